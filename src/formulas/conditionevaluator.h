#pragma once

#include "core/enums.h"

#include <QDate>
#include <QLocale>
#include <QString>

class conditionValueSource;

// Evaluates condition texts such as "[Amount]>=100, [Status]=Closed" over the values a source
// supplies. Items combine with AND; an empty or malformed text matches; a name that neither
// the user data nor the field catalogue knows makes the whole text fail.
//
// Three windows read the same language a little differently. The record card (Card) reads
// its controls and compares dates by the display format. The read-only detail panels (Panel)
// read the values of one detail answer: a name reached through links without a kept value
// fails, dates compare only as the same or another day, "*=" holds only on user data, and a
// field named as the value gives its stored value. The row colours of every list (RowColour)
// read one table row: no user data and no field references, a missing row value fails,
// Numbers compare in the locale with "*=" as "=", every other type as text.
class conditionEvaluator
{
public:
    enum Dialect { Card, Panel, RowColour };

    // dateFormat: the display date format that field values and written dates use.
    conditionEvaluator(const conditionValueSource *source, const QString &dateFormat,
                       const QLocale &locale, Dialect dialect = Card);

    // The date "~today" stands for; the current date unless set.
    void SetToday(const QDate &day) { m_today = day; }

    // storedForm: names reached through links must have a kept value; with ownFieldsOnly as
    // well, no such name may be used at all.
    bool Matches(const QString &condition, bool storedForm, bool ownFieldsOnly) const;

    // The result of one item: it holds (the next item is looked at), fails (no match) or
    // holds and decides (a match at once).
    enum Outcome { Holds, Fails, Decides };

    static Outcome CompareNumber(const QString &fieldValue, Enums::FormulaOperand op,
                                 const QString &value, const QLocale &locale);
    static Outcome CompareDate(const QString &fieldValue, Enums::FormulaOperand op,
                               const QString &value, const QString &dateFormat, const QDate &today);
    static Outcome CompareCombination(const QString &fieldValue, Enums::FormulaOperand op,
                                      const QString &value);
    static Outcome CompareText(const QString &fieldValue, Enums::FormulaOperand op, QString value);
    // The panels' dates: a day number or a date in the display format against "~today" or a
    // day number (any other text is day 0); only "=" and "!=" can hold.
    static Outcome ComparePanelDate(const QString &fieldValue, Enums::FormulaOperand op,
                                    const QString &value, const QString &dateFormat,
                                    const QDate &today);

private:
    // The value side with the empty-value forms and field references resolved.
    QString resolveValue(QString value, bool storedForm) const;
    Outcome compare(Enums::FieldType type, const QString &fieldValue, Enums::FormulaOperand op,
                    const QString &value) const;

    const conditionValueSource *m_source;
    QString m_dateFormat;
    QLocale m_locale;
    Dialect m_dialect;
    QDate m_today;
};
