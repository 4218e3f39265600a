#pragma once

#include "core/enums.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class QDomElement;
class QDomNode;

// Base of the macro classes. Every member is a value, so a copy is independent.
class omOperation : public QObject
{
public:
    // An id of -1 becomes 1.
    omOperation(int id, const QString &name);
    omOperation(const omOperation &other);
    omOperation &operator=(const omOperation &other);
    ~omOperation() override;

    virtual void LoadJson(const QJsonObject &json);
    virtual QJsonObject ToJsonObject();
    virtual void Load(QDomNode *node);

    QString PrefixedName() const { return prefix + name; }
    // Every macro belongs to an object or a list form; callers compare the owner id.
    bool IsObjFormMacro() const { return true; }

    // How windows show an access key or token of an outside service: never the key itself.
    static QString MaskedSecret(const QString &secret);

    // A new default macro of the kind, owned by the caller; null for a kind without a class.
    static omOperation *createMacro(Enums::MacroType type);
    // A new copy of the source made by its kind's copy constructor; null for other kinds.
    static omOperation *createMacro(const omOperation *source);

    int id = 1;                                            // "id"
    Enums::MacroType type = Enums::MacroType(0);           // "t"; set by each kind
    QString name;                                          // "n"
    QString prefix;                                        // "pr"
    bool active = true;                                    // "a"
    Enums::MacroExecType execType = Enums::MET_ManualEdit; // "et"
    int ownerId = -1;                                      // "ofid": object or form
    QList<int> tabs;                                       // "tabs": record-card tabs, from 1

protected:
    // The shared keys: "id", "n", "t", "pr" when set, "a" (1) when active, "tabs" always,
    // "ofid" always and, with execType, "et".
    QJsonObject commonJson(bool withExecType) const;
    // Reads the shared keys except "t"; "n" and "a" are always read, the others when present.
    void loadCommonJson(const QJsonObject &json, bool withExecType);
    // The shared attributes of an element of the older XML structure: "id", "n", "pr" and
    // "a" when present, "ofid" and (with execType) "et" always, "tabs" with withTabs.
    // Gives the element, null for a missing node.
    QDomElement loadCommonXml(QDomNode *node, bool withExecType, bool withTabs);
};
