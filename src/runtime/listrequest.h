#pragma once

#include <QString>
#include <QStringList>

// The list part of a page request (code 4) and the filter string around it, as the object
// window sends them.
class listRequest
{
public:
    // The column list: the record id column of the object first, then the shown columns, then
    // the extra columns (colouring conditions).
    static QString Columns(int objId, const QStringList &columns, const QStringList &extra);
    // Object id, "L", table, columns, filter, paging and sort joined by "||;".
    static QString ListPart(int objId, const QString &table, const QString &columns,
                            const QString &filter, const QString &paging, const QString &sort);
    // The filter entries (key "||," value each) with, for a record to select, the position
    // item that moves the page onto it; joined by "||:".
    static QString FilterString(const QStringList &entries, int rIdToSel);
    // The position item of a record: 100, "||,", the id, "||." and -1.
    static QString PositionItem(int recId);
    // The hint request (code 42) for one Hint field of one record.
    static QString HintRequest(int objId, int fieldId, int recId);
    // Its answer: the object id and the hint text; false unless it has just those two parts.
    static bool HintAnswer(const QString &answer, int *objId, QString *text);
};
