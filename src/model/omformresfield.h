#pragma once

#include "model/omformfield.h"

// Base of the fields of a result form: one field of the form's main object, whether the
// result list shows it and where its filter sits. Each kind adds its type's own settings.
class omFormResField : public omFormField
{
    Q_OBJECT
public:
    omFormResField();
    explicit omFormResField(Enums::FormFieldType type);
    // Copies id, type, in-list flag and filter; the QObject part is new.
    omFormResField(const omFormResField &other);
    ~omFormResField() override;

    // A new field of the kind for the type with the field id, owned by the caller; null for
    // a type without a result-form kind. A Link-to-field field starts without an inner one.
    static omFormResField *createField(Enums::FormFieldType type, int id);
    // A new field of the source's kind with every setting (a Link-to-field field with a copy
    // of its inner field), owned by the caller; null for a type without a kind.
    static omFormResField *Copy(const omFormResField *field);
};
