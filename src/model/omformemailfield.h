#pragma once

#include "core/enums.h"

#include <QJsonObject>
#include <QObject>

class QDomNode;

// Base of the fields of an e-mail notification form: one field of the form's object with
// its place in the form's list and filter.
class omFormEmailField : public QObject
{
    Q_OBJECT
public:
    explicit omFormEmailField(Enums::FormFieldType type);
    // Copies id, type, in-list flag and filter; the QObject part is new.
    omFormEmailField(const omFormEmailField &other);
    omFormEmailField &operator=(const omFormEmailField &) = delete;
    ~omFormEmailField() override;

    virtual void LoadJson(const QJsonObject &json);
    virtual QJsonObject ToJsonObject();
    virtual void Load(QDomNode *node);

    // A new field of the kind for the type, owned by the caller; null for a type that has
    // no e-mail form field class.
    static omFormEmailField *createField(Enums::FormFieldType type, int id);
    // A new field of the source's kind with every member copied, owned by the caller; null
    // for a type that has no e-mail form field class.
    static omFormEmailField *createFieldCopy(const omFormEmailField *field);

    int id = -1;                   // "id": the object's field
    Enums::FormFieldType type;     // "t"
    bool inList = true;            // "l": a column of the form's list
    int filter = Enums::Filter_No; // "f": 0 none, 1 visible, 2 hidden

protected:
    // "id", "t" and "l" (the number 1, when in the list).
    QJsonObject commonJson() const;
};
