#pragma once

#include <QString>
#include <QStringList>

// A result-form page answer (codes 27 and 28): seven "||;" parts, the total, the filtered
// count, the page, the rows and the comma lists of the usual, result-column and
// final-calculation totals. A single non-empty part is a message to show; any other shape is
// ignored.
struct resultAnswer
{
    enum Kind { Ignored, Page, Message };

    Kind kind = Ignored;
    int total = 0;
    int filtered = 0;
    int page = 1;
    QStringList rows;
    QStringList usualTotals;
    QStringList resultTotals;
    QStringList postTotals;
    QString message;

    static resultAnswer Parse(const QString &answer);
};
