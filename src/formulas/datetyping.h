#pragma once

#include <QDate>
#include <QString>

// A date typed over a fixed-width edit in the display date format: the edit's own format and
// input mask, and the date a typed text stands for. Every digit stays where the user put it;
// nothing is completed or moved to a neighbouring day.
class dateTyping
{
public:
    // The display format with the day and month at two digits and the year at four, so that
    // every date fills the same places.
    static QString EditFormat(const QString &displayFormat);
    // The input mask of an edit format: a digit for every part character, the other characters
    // as they are; empty places show "_".
    static QString InputMask(const QString &editFormat);
    // The date the edit's text (empty places as "_" or blanks) stands for in the edit format.
    // A day or month of one digit counts; a year needs all four. Invalid when a part is missing
    // or the date does not exist.
    static QDate Read(const QString &text, const QString &editFormat);
    // The edit's text for keys typed one after another when they make up a whole date by
    // themselves: all the digits of the format, or its parts in order with their separators
    // (a day or month of one digit, the last part at its full width). Empty otherwise. Whether
    // the date exists is left to Read.
    static QString Typed(const QString &keys, const QString &editFormat);
};
