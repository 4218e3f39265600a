#pragma once

#include "model/omformfield.h"

// Base of the fields of an e-mail notification form: one field of the form's object with
// its place in the form's list and filter.
class omFormEmailField : public omFormField
{
    Q_OBJECT
public:
    explicit omFormEmailField(Enums::FormFieldType type);
    // Copies id, type, in-list flag and filter; the QObject part is new.
    omFormEmailField(const omFormEmailField &other);
    ~omFormEmailField() override;

    // A new field of the kind for the type, owned by the caller; null for a type that has
    // no e-mail form field class.
    static omFormEmailField *createField(Enums::FormFieldType type, int id);
    // A new field of the source's kind with every member copied, owned by the caller; null
    // for a type that has no e-mail form field class.
    static omFormEmailField *createFieldCopy(const omFormEmailField *field);
};
