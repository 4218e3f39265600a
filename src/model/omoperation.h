#pragma once

#include "core/enums.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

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
};
