#pragma once

#include "formulas/conditionvaluesource.h"

class ExportHelper;
class formModal;
class omObject;
class windowHost;

// The record card's values as conditions read them: own fields from the controls or the kept
// values, names reached through links from the card's named values.
class cardConditionSource : public conditionValueSource
{
public:
    cardConditionSource(const formModal *card, const omObject *object,
                        const ExportHelper *catalogue, windowHost *host);

    bool FieldType(const QString &name, Enums::FieldType *type) const override;
    bool IsOwnField(const QString &name) const override;
    QString OwnFieldValue(const QString &name, bool storedForm) const override;
    bool LinkedValue(const QString &name, QString *value) const override;
    QHash<QString, QString> UserData() const override;

private:
    const formModal *m_card;
    const omObject *m_object;
    const ExportHelper *m_catalogue;
    windowHost *m_host;
};
