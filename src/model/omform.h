#pragma once

#include "core/enums.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

class QDomNode;

// Base of the six form kinds. The structure readers make a form with createForm from the
// element's kind, id, name and object id, then let it read the rest of the element.
class omForm : public QObject
{
    Q_OBJECT
public:
    omForm();
    // Copies the shared members; the QObject part is new (no parent, no object name).
    omForm(const omForm &other);
    omForm &operator=(const omForm &other);
    ~omForm() override;

    // Reads the kind's own keys and the shared ones it uses; never "t", "id", "n" or "oid".
    virtual void LoadJson(const QJsonObject &json);
    // The whole element of the structure file. The base gives an empty object, which the
    // structure writers refuse.
    virtual QJsonObject ToJsonObject();
    // Reads the form from its element of the older XML structure.
    virtual void Load(QDomNode *node);

    // A new form of the kind made with (id, name, objectId), owned by the caller; the HTML
    // form takes no object. Null for a kind outside 1 to 6.
    static omForm *createForm(Enums::FormType type, int id, const QString &name, int objectId);

    QString PrefixedName() const { return prefix + name; }

    Enums::FormType type = Enums::FormType(-1); // "t"; set by each kind
    int id = 1;                                 // "id"; objects and forms share one id range
    QString name;                               // "n"
    int objectId = -1;                          // "oid": the object the form works on
    QString prefix;                             // "pr"
    QString group;                              // "g": navigation group, empty for none
    bool hideRecordCount = false;               // "hrc"
    bool inMenu = true;                         // "lp"

protected:
    // A new form of the kind; an id of -1 becomes 1.
    omForm(Enums::FormType type, int id, const QString &name, int objectId);

    // Shared keys a kind writes besides "t", "id", "n", "pr" and "g".
    enum BaseKey { BK_Object = 1, BK_HideRecordCount = 2, BK_InMenu = 4 };
    // "t", "id", "n", "pr" and "g" when not empty, and the chosen keys: "oid" always, "hrc"
    // as 1 when set, "lp" always as a boolean.
    QJsonObject baseJson(int keys) const;
    // "pr" and "g" when present, and the chosen keys among "hrc" (by presence) and "lp" (by
    // its boolean value, kept when absent).
    void loadBaseJson(const QJsonObject &json, int keys);
    // The same from the attributes of an element of the older XML structure; "lp" is true
    // when its number is not 0.
    void loadBaseXml(QDomNode *node, int keys);
};
