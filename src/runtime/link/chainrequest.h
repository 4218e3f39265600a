#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ExportHelper;
class omFormChild;
class omFormLink;
class omObject;
class windowHost;

// The requests a list-form view sends for the records of its object and of its sub-lists:
// the sums and composite texts of the form's records rebuilt from their child records after
// a child was saved or deleted, the deletion of a record with the rows that link to it, and
// the rows of an equal link.
class chainRequest
{
public:
    // Request 26: one item per Number column of the list forms of the form's object that
    // sums the saved object (kind 1) or the object the saved link object pairs with the form's
    // object (kind 2). Empty when the saved object has no inner link to the form's object, or
    // is a link object without exactly two inner links.
    static QStringList SumItems(const windowHost *host, int formObjId, const omObject *saved,
                                int recId);
    // Request 34: one item per Composite column of the form built from the child object.
    static QStringList CompositeItems(const windowHost *host, const omFormLink *form,
                                      const omObject *child, int recId);
    // The items in their order with repeated ones left out.
    static QStringList Unique(const QStringList &items);

    // The catalogue of the fields a child entry's records offer to a composite formula: the
    // child object's fields, or those of the link object of an equal link.
    static void prepareChildExportRequest(ExportHelper *catalogue, const windowHost *host,
                                          const omFormChild *child, int formObjId);
    // Keeps only the catalogue entries at the positions.
    static void preciseChildHashes(ExportHelper *catalogue, const QList<int> &positions);
    // The bracketed references of a formula, each from a "[" to the next "]", in order and
    // without repeats; with brackets true the brackets stay.
    static QStringList getSearchList(const QString &formula, bool brackets);

    // The back links a deletion of the object's records must clear: "object:field:-1" for
    // every Object field whose linked object links back, joined by ";".
    static QString BackLinks(const windowHost *host, int objId);
    // Request 11 of one record: its back-link items and the rows of the form's child entries
    // that point to it.
    static QString Delete(const windowHost *host, const omFormLink *form, int recId,
                          const QString &recordKey);
    // Request 11 of one record of an object: its table, back-link items, key and the child
    // rows (joined by "||:") that point to it.
    static QString DeleteRecord(const windowHost *host, int objId, int recId,
                                const QString &recordKey, const QString &childRows);
    // Request 9 of one new row of the link object that pairs the form's object with another:
    // the form's record in the column of the form's object, the chosen record in the other.
    static QString EqualLink(const omObject *linkObject, int formObjId, int otherObjId,
                             int formRecId, int chosenRecId, const QString &displayName);
    // Request 24 of one sub-list row.
    static QString DeleteSub(const omObject *object, int rowId, const QString &recordKey);
};
