#pragma once

#include "model/omformfield.h"

// Base of the columns of a list form: one field of the form's object, whether the list shows
// it and where its filter sits. Each column class adds the form's own settings for its type.
class omFormLinkField : public omFormField
{
    Q_OBJECT
public:
    explicit omFormLinkField(Enums::FormFieldType type);
    // Copies id, type, in-list flag and filter; the QObject part is new.
    omFormLinkField(const omFormLinkField &other);
    ~omFormLinkField() override;

    // A new column of the class for the type with the field id, owned by the caller; null
    // for a type that has no column class. A Link-to-field column starts without an inner one.
    static omFormLinkField *createField(Enums::FormFieldType type, int id);
    // A new column of the source's class with every setting (a Link-to-field column with a
    // copy of its inner column), owned by the caller; null for a type without a column class.
    static omFormLinkField *Copy(const omFormLinkField *column);
};
