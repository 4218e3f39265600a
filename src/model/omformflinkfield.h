#pragma once

#include "core/enums.h"

#include <QJsonObject>

#include <memory>

class QDomNode;

// A form field of a Link-to-field field, for the list form's columns and the result form's
// fields alike (Field is that form's field base). It wraps the field of the kind the link
// finally reaches (same field id), which holds every setting; the element written is the
// inner field's with "t" 26 and the inner type under "it".
template <class Field> class omFormFLinkField : public Field
{
public:
    // Starts without an inner field.
    explicit omFormFLinkField(int id) : Field(Enums::FT_FieldLink) { this->id = id; }
    // Takes id, type, in-list flag and filter, and a new copy of the inner field.
    omFormFLinkField(const omFormFLinkField &other)
        : Field(other), innerField(Field::Copy(other.innerField.get()))
    {}

    // Without an inner field nothing is read.
    void LoadJson(const QJsonObject &json) override
    {
        if (!innerField)
            return;
        innerField->LoadJson(json);
        takeInnerSettings();
    }

    // An empty object without an inner field; the form's reader skips it.
    QJsonObject ToJsonObject() override
    {
        if (!innerField)
            return QJsonObject();
        takeInnerSettings();
        QJsonObject json = innerField->ToJsonObject();
        json.insert(QLatin1String("t"), int(Enums::FT_FieldLink));
        json.insert(QLatin1String("it"), int(innerField->type));
        return json;
    }

    void Load(QDomNode *node) override
    {
        if (!innerField)
            return;
        innerField->Load(node);
        takeInnerSettings();
    }

    // Takes ownership of the field and gives up the previous one. A new non-null inner field
    // and the wrapper both get the previous inner field's in-list flag and filter (not in the
    // list and no filter when there was none); null keeps the wrapper's settings.
    void SetInnerField(Field *inner)
    {
        const bool listed = innerField ? innerField->inList : false;
        const int placement = innerField ? innerField->filter : int(Enums::Filter_No);
        if (inner != innerField.get())
            innerField.reset(inner);
        if (!innerField)
            return;
        this->inList = innerField->inList = listed;
        this->filter = innerField->filter = placement;
    }
    Field *InnerField() const { return innerField.get(); }

    // The field of a form's element from its "t", "id" and, for a Link-to-field field, "it";
    // null when the element names no usable field.
    static Field *createElementField(int type, int id, int innerType)
    {
        if (type == -1 || id == -1)
            return nullptr;
        Field *field = Field::createField(Enums::FormFieldType(type), id);
        if (field && type == Enums::FT_FieldLink && innerType != -1) {
            static_cast<omFormFLinkField *>(field)->SetInnerField(
                Field::createField(Enums::FormFieldType(innerType), id));
        }
        return field;
    }

private:
    // The inner field's in-list flag and filter become the wrapper's.
    void takeInnerSettings()
    {
        this->inList = innerField->inList;
        this->filter = innerField->filter;
    }

    std::unique_ptr<Field> innerField;
};
