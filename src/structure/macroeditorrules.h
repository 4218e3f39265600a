#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class omField;
class omObject;
class omOperation;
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
    // The object's fields of the types, then those of the later types, by prefixed name in
    // code-unit order; of equal names the field met last.
    static QList<omField *> FieldsByName(const omObject *object,
                                         const QList<Enums::FieldType> &types,
                                         const QList<Enums::FieldType> &later = {});
    // The operations another one may run (neither run-another nor make-document), as
    // prefixed name and id, by name ignoring case; each keeps its own id.
    static QList<QPair<QString, int>> RunnableMacros(const QList<omOperation *> &macros);
    // The encodings a URL-encoding operation offers: in the "ru" interface the fixed Cyrillic
    // ones and UTF-8 that the platform has, in their fixed order; in any other every codec
    // name the platform has, in its order.
    static QStringList EncodingNames(const QString &languageCode,
                                     const QList<QByteArray> &available);
    // The stored tab numbers as the panel shows them: the title at that place, else the
    // number, joined by ", ".
    static QString TabsText(const QList<int> &tabs, const QStringList &detailTabs);
};
