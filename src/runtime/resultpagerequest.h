#pragma once

#include <QString>
#include <QStringList>

// The page requests of a result form: 27, and 28 when the form has post-conditions, which
// also names the fields its post-conditions compare with.
class resultPageRequest
{
public:
    struct Parts
    {
        int objId = -1;
        int formId = -1;
        // Column chains after the record-id column, in answer order.
        QStringList columns;
        QStringList columnKeys;
        QString filter;
        QString paging;
        QString sort;
        QString totals;
        QString condDate;
        QString condPeriod;
    };

    // The fields of request 27 joined by "||;"; with postConditions those of 28, which add
    // the operand columns last and their names after the columns.
    static QString Page(const Parts &parts, bool postConditions, const QStringList &operandColumns,
                        const QStringList &operandNames);
};
