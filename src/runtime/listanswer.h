#pragma once

#include <QString>
#include <QStringList>

// One list part of a page answer: the view code, the unfiltered and the filtered record
// counts, the page, the rows (each the record id and the cells joined by "||,") and, when
// asked for, the column totals.
struct listAnswer
{
    bool valid = false;
    QString code;
    int total = 0;
    int filtered = 0;
    int page = 1;
    QStringList rows;
    QString totals;

    // Valid only for the view code and exactly five parts, or six with totals allowed, whose
    // counts and page are numbers.
    static listAnswer Parse(const QString &part, const QString &code, bool totalsAllowed);
    // The cells of a row: the record id first; empty cells kept.
    static QStringList Cells(const QString &row);
};
