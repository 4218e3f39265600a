#pragma once

#include "formulas/conditionvaluesource.h"
#include "runtime/detail/linkfieldinfo.h"

class ExportHelper;
class omObject;
class windowHost;

// A detail panel's values as conditions read them: the raw cells of its last detail answer,
// keyed by link field, object and field, shown in display form. A name reached through links
// is read through the panel object's first Object-link field whose name begins it.
class detailConditionSource : public conditionValueSource
{
public:
    detailConditionSource(const omObject *object, const ExportHelper *catalogue,
                          const QHash<linkFieldInfo, QString> *values, const windowHost *host);

    bool FieldType(const QString &name, Enums::FieldType *type) const override;
    bool IsOwnField(const QString &name) const override;
    // storedForm gives the raw cell.
    QString OwnFieldValue(const QString &name, bool storedForm) const override;
    bool LinkedValue(const QString &name, QString *value) const override;
    QHash<QString, QString> UserData() const override;

private:
    QString display(const QString &raw, int entry) const;

    const omObject *m_object;
    const ExportHelper *m_catalogue;
    const QHash<linkFieldInfo, QString> *m_values;
    const windowHost *m_host;
};
