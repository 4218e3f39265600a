#pragma once

#include "core/enums.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class QDomElement;
class QDomNode;

// Base of the fields a list, result or e-mail form keeps of its object: the field's id and
// type, whether the form's list shows it and where its filter sits. Each form's own base
// adds the kinds it knows; each kind adds its type's settings.
class omFormField : public QObject
{
    Q_OBJECT
public:
    explicit omFormField(Enums::FormFieldType type = Enums::FormFieldType(-1));
    // Copies id, type, in-list flag and filter; the QObject part is new.
    omFormField(const omFormField &other);
    omFormField &operator=(const omFormField &) = delete;
    ~omFormField() override;

    // The form has made the field from "id" and "t"; these read the rest.
    virtual void LoadJson(const QJsonObject &json);
    virtual QJsonObject ToJsonObject();
    virtual void Load(QDomNode *node);

    // The first field with the id in a form's list of fields (pointers or shared pointers to
    // Field), or null.
    template <class Field, class List> static Field *firstWithId(const List &fields, int id)
    {
        for (const auto &field : fields) {
            if (field->id == id)
                return &*field;
        }
        return nullptr;
    }
    // Every field of the type in such a list, in list order.
    template <class Field, class List>
    static QList<Field *> allOfType(const List &fields, Enums::FormFieldType type)
    {
        QList<Field *> found;
        for (const auto &field : fields) {
            if (field->type == type)
                found.append(&*field);
        }
        return found;
    }

    int id = -1;                   // "id": the object's field
    Enums::FormFieldType type;     // "t"
    bool inList = true;            // "l": shown in the form's list
    int filter = Enums::Filter_No; // "f", an Enums::FilterType

protected:
    // A copy made by the kind's copy constructor when the field really is of that kind.
    template <class Kind, class Base> static Base *copyAs(const Base *field)
    {
        const auto *source = qobject_cast<const Kind *>(field);
        return source ? new Kind(*source) : nullptr;
    }

    // "id", "t", and "l" as 1 when in the list; with withFilter, "f" when not 0.
    QJsonObject commonJson(bool withFilter) const;
    // "l" by presence; with withFilter, "f" when present.
    void loadCommonJson(const QJsonObject &json, bool withFilter);
    // The same from the attributes of the older XML structure; "f" that is no number gives 0.
    void loadCommonXml(const QDomElement &e, bool withFilter);
    // The filter's initial value "fini" counts only while the field has a filter.
    void writeFilterValue(QJsonObject &json, const QString &value) const;
    void readFilterValue(const QJsonObject &json, QString &value) const;
    void readFilterValue(const QDomElement &e, QString &value) const;
};
