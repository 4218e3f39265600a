#pragma once

#include "model/omformlinkfield.h"

#include <QString>

// Base of the list-form columns of String and Text fields, whose own setting is the value of
// a record created from the form.
class omFormLinkInitialValueField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkInitialValueField(const omFormLinkInitialValueField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString initialValue; // "ini": value of a record created from the form

protected:
    omFormLinkInitialValueField(Enums::FormFieldType type, int id);
};
