#pragma once

#include "core/enums.h"

#include <QDomElement>
#include <QJsonObject>
#include <QObject>
#include <QString>

class QDomNode;

// Base of the filter fields of a balance form: a field of the main object offered in the
// form's filter panels.
class omFormBalField : public QObject
{
public:
    explicit omFormBalField(Enums::FormFieldType type);
    ~omFormBalField() override;

    virtual void LoadJson(const QJsonObject &json);
    virtual QJsonObject ToJsonObject();
    virtual void Load(QDomNode *node);

    // A new filter field of the kind for the type, owned by the caller; null for a type
    // that has no balance filter class.
    static omFormBalField *createField(Enums::FormFieldType type, int id);

    int id = -1;                      // "id": the main object's field
    Enums::FormFieldType type;        // "t"
    int filter = Enums::Filter_Below; // "f": 1 below the list, 2 hidden
    // "fini": literal text or "[~User.%1]", resolved for the logged-in user; kept only
    // while the field is in a filter.
    QString initialFilter;

protected:
    // "id", "t", "f", and with a placement "fini" when set.
    QJsonObject commonJson() const;
    void loadCommonJson(const QJsonObject &json);
    // "f" and "fini" of an element of the older XML structure; gives the element.
    QDomElement loadCommonXml(QDomNode *node);
    // The older structure named the user's field for the initial value in "fini_usr".
    void loadUserReference(const QDomElement &e);
};
