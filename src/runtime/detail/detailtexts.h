#pragma once

#include <QString>

// How the detail panels show stored values that need no field or window: dates, times,
// combinations and the links inside texts.
class detailTexts
{
public:
    // A Julian day number in the display format; empty for "", "0" or a text that is no
    // whole number.
    static QString DateText(const QString &stored, const QString &format);
    // "HHmm" as "HH:mm"; empty when it is no valid time.
    static QString TimeText(const QString &stored);
    // "#a##b#" as "a, b".
    static QString CombiText(const QString &stored);
    // The rich text of a Text field: web addresses become links, line breaks "<br/>"; a text
    // that already holds a link is returned unchanged.
    static QString ProcessHyperlinks(const QString &text);
};
