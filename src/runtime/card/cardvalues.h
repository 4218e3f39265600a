#pragma once

#include "core/enums.h"

#include <QDate>
#include <QLocale>
#include <QString>

// Conversions between the stored and the display form of the record card's values.
class cardValues
{
public:
    // A number written with '.' (C locale), else as the locale writes it; 0 when neither.
    static double ReadNumber(const QString &text, const QLocale &locale, bool *ok);
    // The number as the locale writes it with that many decimals, without group separators.
    static QString LocaleNumber(double value, int decimals, const QLocale &locale);
    // The text of a Text or Executable field: every "||" removed, trimmed.
    static QString PlainText(QString text);
    // A whole number other than 0 is a Julian day; any other text is read in the format.
    // Invalid for "0", empty or unreadable texts.
    static QDate ReadDate(const QString &value, const QString &format);
    // A value kept without a control, shown: a day number as a date, "HHmm" as "HH:mm", a
    // combination as its items joined by ", ".
    static QString HiddenForDisplay(Enums::FieldType type, const QString &value,
                                    const QString &dateFormat);
    // A formula with values put in: "+-" becomes "-", then "--" becomes "+".
    static QString FoldSigns(QString formula);
    // Whether a link's value names a record: neither empty nor "-1".
    static bool IsRecordId(const QString &value);
};
