#pragma once

#include "core/enums.h"

#include <QJsonObject>
#include <QObject>

class QDomElement;
class QDomNode;

// Base of the columns of a list form: one field of the form's object, whether the list shows
// it and where its filter sits. Each column class adds the form's own settings for its type.
class omFormLinkField : public QObject
{
    Q_OBJECT
public:
    explicit omFormLinkField(Enums::FormFieldType type);
    // Copies id, type, in-list flag and filter; the QObject part is new.
    omFormLinkField(const omFormLinkField &other);
    omFormLinkField &operator=(const omFormLinkField &) = delete;
    ~omFormLinkField() override;

    // The list form has made the column from "id" and "t"; these read the rest.
    virtual void LoadJson(const QJsonObject &json);
    virtual QJsonObject ToJsonObject();
    virtual void Load(QDomNode *node);

    // A new column of the class for the type with the field id, owned by the caller; null
    // for a type that has no column class. A Link-to-field column starts without an inner one.
    static omFormLinkField *createField(Enums::FormFieldType type, int id);
    // A new column of the source's class with every setting (a Link-to-field column with a
    // copy of its inner column), owned by the caller; null for a type without a column class.
    static omFormLinkField *Copy(const omFormLinkField *column);

    int id = -1;                   // "id": the object's field
    Enums::FormFieldType type;     // "t"
    bool inList = true;            // "l": shown in the list
    int filter = Enums::Filter_No; // "f", an Enums::FilterType

protected:
    // "id", "t", and "l" as 1 when shown; with withFilter, "f" when not 0.
    QJsonObject commonJson(bool withFilter) const;
    // "l" by presence; with withFilter, "f" when present.
    void loadCommonJson(const QJsonObject &json, bool withFilter);
    // The same from the attributes of the older XML structure; "f" that is no number gives 0.
    void loadCommonXml(const QDomElement &e, bool withFilter);
};
