#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The texts of the record card's requests: the code 6 data requests by sub-code, the save
// (codes 9 and 10) and the unlock (code 22).
class cardRequest
{
public:
    using item = QPair<int, QString>;

    // One code 6 sub-request: object id, table, sub-code and payload joined by "||;".
    static QString Frame(int objId, const QString &table, int subCode, const QString &payload);
    // Sub-code 0: the record lock, served by the server.
    static QString Lock(int objId, const QString &table, int recId);
    // Sub-codes 1 (values) and 4 (hidden values): the record id, then the field ids.
    static QString Values(int objId, const QString &table, int subCode, int recId,
                          const QList<int> &fieldIds);
    // Sub-code 2: the next automatic number; with a dependency field its id and the
    // placeholder for the dependency's record id follow.
    static QString Autogen(int objId, const QString &table, int fieldId, int kind, int decimals,
                           int dependencyId);
    // Sub-code 12: the text a linked record shows; displayPath is the link's id, "||:" and the
    // steps from the linked object to the shown field.
    static QString LinkArea(int objId, const QString &table, const QString &displayPath, int recId);
    // Sub-code 5: the display text of the parent record in the inner link.
    static QString ParentDisplay(int parentObjId, int linkId, int firstFieldId, int parentRecId);
    // Sub-code 5 for a default: the record of the linked object whose first field holds the
    // text (its double quotes doubled).
    static QString LinkDefault(int linkId, int linkedObjId, int firstFieldId, const QString &text);
    // Sub-code 13: the same when the parent's first field is itself an object link.
    static QString ParentDisplayByPath(int parentObjId, const QStringList &pathParts,
                                       int parentRecId, int linkId);
    // Sub-code 15: the text a link's record shows, for the record picker's filters.
    static QString PassParams(int objId, const QString &table, int linkId, const QString &steps);
    // Sub-code 7: the record id (-1 for a new one), then each unique field with its value.
    static QString Unique(int objId, const QString &table, int recId, const QList<item> &values);

    // A value as the save carries it: every double quote doubled, nothing else changed (the
    // engine and the server halve exactly those).
    static QString QuoteValue(const QString &value);
    // The field items of a save, each "id||,value", joined by "||:".
    static QString SaveItems(const QList<item> &values);
    // One back-link item: "<object>:<back-link field>:<record>:<cleared>".
    static QString BackLink(int linkedObjId, int backLinkFid, int recId, bool cleared);
    // Codes 9 (editRecId -1) and 10: object, table, items, back-links, record key[, record].
    static QString Save(int objId, const QString &table, const QString &items,
                        const QStringList &backLinks, const QString &recordKey, int editRecId);
    // Code 22: "object||;record".
    static QString Unlock(int objId, int recId);
    // Whether the value holds "||", with which every separator of the request texts begins.
    static bool HoldsSeparator(const QString &value);
};
