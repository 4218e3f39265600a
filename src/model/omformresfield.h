#pragma once

#include "core/enums.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

class QDomElement;
class QDomNode;

// Base of the fields of a result form: one field of the form's main object, whether the
// result list shows it and where its filter sits. Each kind adds its type's own settings.
class omFormResField : public QObject
{
    Q_OBJECT
public:
    omFormResField();
    explicit omFormResField(Enums::FormFieldType type);
    // Copies id, type, in-list flag and filter; the QObject part is new.
    omFormResField(const omFormResField &other);
    omFormResField &operator=(const omFormResField &) = delete;
    ~omFormResField() override;

    // The form has made the field from "id" and "t"; these read the rest.
    virtual void LoadJson(const QJsonObject &json);
    virtual QJsonObject ToJsonObject();
    virtual void Load(QDomNode *node);

    // A new field of the kind for the type with the field id, owned by the caller; null for
    // a type without a result-form kind. A Link-to-field field starts without an inner one.
    static omFormResField *createField(Enums::FormFieldType type, int id);
    // A new field of the source's kind with every setting (a Link-to-field field with a copy
    // of its inner field), owned by the caller; null for a type without a kind.
    static omFormResField *Copy(const omFormResField *field);

    int id = -1;                                          // "id": the main object's field
    Enums::FormFieldType type = Enums::FormFieldType(-1); // "t"
    bool inList = true;                                   // "l": a column of the result list
    int filter = Enums::Filter_No;                        // "f", an Enums::FilterType

protected:
    // "id", "t", and "l" as 1 when in the list; with withFilter, "f" when not 0.
    QJsonObject commonJson(bool withFilter) const;
    // "l" by presence; with withFilter, "f" when present.
    void loadCommonJson(const QJsonObject &json, bool withFilter);
    // The same from the attributes of the older XML structure.
    void loadCommonXml(const QDomElement &e, bool withFilter);
    // The filter's initial value "fini" counts only while the field has a filter.
    void writeFilterValue(QJsonObject &json, const QString &value) const;
    void readFilterValue(const QJsonObject &json, QString &value) const;
    void readFilterValue(const QDomElement &e, QString &value) const;
};
