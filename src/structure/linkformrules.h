#pragma once

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QString>
#include <QStringList>

class omField;
class omFormLink;
class omFormLinkField;
class omObject;
class projectStructure;

// The list-form designer's rules that need no widget: names, tab and button choices, the
// child objects its column panel offers, and making and pruning columns.
class linkFormRules
{
public:
    // Whether the prefixed name cannot be a form's: empty, held by an object or form
    // (compared case-sensitively), or naming the project folder or its parent as the form's
    // templates folder.
    static bool NameRefused(const QString &prefixedName, const QStringList &existing);

    // Titles of the detail tabs 1..8: the object's own, else the tab's number.
    static QMap<int, QString> TabTitles(const omObject *object);

    // The keys of the ticked titles in the order given; of equal titles the lowest key wins,
    // a title no key has gives 0.
    static QList<int> KeysOf(const QMap<int, QString> &titles, const QStringList &ticked);

    // For each child list whose object exists: its name to that object; for an equal link
    // also the link object of the two under its prefixed name.
    static QMultiMap<QString, omObject *> ChildObjects(const omFormLink &form,
                                                       const projectStructure &structure);

    // A new column for the field, owned by the caller; null when the field's type has no
    // column. A Link-to-field column gets an inner column of inner's type (inner is the
    // field it finally shows, null when the link is broken).
    static omFormLinkField *MakeColumn(const omField *field, const omField *inner);

    // Removes and deletes the columns whose field the object lacks, so that every column left
    // has a row in the designer's column list.
    static void DropMissingColumns(omFormLink &form, const omObject *object);

    // The three roles of a form of table's fields.
    enum TableRole { TableColumn, TableRow, TableValue };
    // The object's fields that may take the role in a table of that type, in field order.
    // Column: Date fields (period fixed), Time fields shown as interval or list (day fixed),
    // Object fields (objects). Row: Time and Object fields (period fixed), Object fields
    // otherwise. Value: every field a table can show but password strings. An unknown type
    // offers no column and no row.
    static QList<const omField *> TableCandidates(const omObject *object, int tableType,
                                                  TableRole role);
};
