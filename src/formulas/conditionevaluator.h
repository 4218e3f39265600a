#pragma once

#include "core/enums.h"

#include <QDate>
#include <QLocale>
#include <QString>

class conditionValueSource;

// Evaluates condition texts such as "[Amount]>=100, [Status]=Closed" over the values a source
// supplies. Items combine with AND; an empty or malformed text matches; a name that neither
// the user data nor the field catalogue knows makes the whole text fail.
class conditionEvaluator
{
public:
    // dateFormat: the display date format that field values and written dates use.
    conditionEvaluator(const conditionValueSource *source, const QString &dateFormat,
                       const QLocale &locale);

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

private:
    // The value side with the empty-value forms and field references resolved.
    QString resolveValue(QString value, bool storedForm) const;

    const conditionValueSource *m_source;
    QString m_dateFormat;
    QLocale m_locale;
    QDate m_today;
};
