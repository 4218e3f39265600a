#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class omField;
class omObject;
class projectStructure;

// What the operation editors and the operation panel decide without widgets: the record-card
// tabs an owner offers, whether a name is free, the fields a set-value operation may target.
class macroEditorRules
{
public:
    macroEditorRules() = delete;

    // A record card has at most this many tabs that can carry operation buttons.
    static constexpr int TabCount = 8;

    // The owner's object: a form's main object when the id names a form, else the object
    // with the id; null for neither.
    static omObject *OwnerObject(const projectStructure &structure, int ownerId);
    // The titles of card tabs 1 to 8: the object's detail-tab titles, the number past them.
    static QStringList TabTitles(const omObject *object);
    // Prefix and name with runs of white space made one blank and both ends trimmed, joined.
    static QString TypedName(const QString &prefix, const QString &name);
    // Empty, or one of the forbidden prefixed names (case-sensitive).
    static bool NameRefused(const QString &prefixedName, const QStringList &forbidden);
    // The object's fields a set-value operation can fill (String, Number, Date, Time, Switch,
    // Object link), by prefixed name in code-unit order; of equal names the later field.
    static QList<omField *> SetValueFields(const omObject *object);
    // The stored tab numbers as the panel shows them: the title at that place, else the
    // number, joined by ", ".
    static QString TabsText(const QList<int> &tabs, const QStringList &detailTabs);
};
