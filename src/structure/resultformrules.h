#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class omField;
class omFormResField;

// The result-form designer's rules that need no widget: the name test of Save, making a
// form field for an object field, and where a row of the field list stands in the form's
// own list, which may hold fields whose object field is gone and so have no row.
class resultFormRules
{
public:
    resultFormRules() = delete;

    // Whether Save refuses the prefixed name: refused as a list form's name is, unless it is
    // the prefixed name the form was loaded with. Any other change of prefix or name is
    // tested, so that two forms never share one prefixed name.
    static bool NameRefused(const QString &prefixedName, const QString &loadedPrefixedName,
                            const QStringList &existing);

    // A new form field for the object field, owned by the caller; null for a type a result
    // form does not list. A Link-to-field field gets an inner field of inner's type (inner is
    // the field the link finally shows, null when the chain is broken) with the outer id.
    static omFormResField *MakeField(const omField *field, const omField *inner);

    // Where a field dropped before row goes in the form's list: before the field of that
    // row, or at the end for a row past the last. fieldIds: the form's fields in order;
    // rowIds: the field list's rows in order, a subsequence of fieldIds.
    static int IndexAtRow(const QList<int> &fieldIds, const QList<int> &rowIds, int row);

    // Where the field of row from ends up when its row is dropped before row to (to may be
    // one past the last row): the index to give QList::move; -1 for no move.
    static int MovedIndex(const QList<int> &fieldIds, const QList<int> &rowIds, int from, int to);
};
