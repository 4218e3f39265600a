#pragma once

#include <QString>
#include <QStringList>

// Reads the values editors of the Switch and Combination pages and the Time page's list of
// times into the stored list. Values are kept in the order typed, empty ones and repeats
// included; a stored list is joined by commas, so no value can hold one.
class valueListParser
{
public:
    struct rules
    {
        // Once the text holds a line break every line is read on its own (each still split
        // at commas) and a final line break gives no value; otherwise line breaks are
        // white space inside a value.
        bool linesSeparate = false;
        // Trimmed with inner runs of white space reduced to one blank, else only trimmed.
        bool simplify = false;
        // Characters removed from the whole text first.
        QString strip;
    };

    static QStringList Parse(QString text, const rules &how);

    static rules SwitchRules();
    static rules CombinationRules();
    static rules TimeListRules();
};
