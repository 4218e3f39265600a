#pragma once

#include "formulas/exporthelper.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

class omField;
class omObject;
class usefulFunctions;

// Decides which kind of value a Calculation formula gives (Enums2::CalcResultType) without
// real values: every field reference stands for a sample of its kind (the number 1, today,
// the current time), every function call for a sample of its result, and the flat rest is
// reduced operator by operator while the kinds of the operands decide each partial result.
// Names are looked up in a catalogue of the object's fields (ExportHelper).
class calcResultTyper
{
public:
    // Dates are carried as the calculator carries them, without operator signs (the formula's
    // own dates too), so that splitting at operators never cuts a date apart; they are read
    // back in that form or in the display format. Numbers read in the C locale, then in the
    // system locale of useful.
    calcResultTyper(const ExportHelper &catalogue, const usefulFunctions &useful,
                    const QDate &today, const QTime &now);

    // The kind (1 number, 2 date, 3 time), or 0 with *reason filled where a reason is known.
    int FormulaType(QString formula, QString *reason) const;
    // One call from "(" at open to ")" at close: true when acceptable, with where its name
    // begins and the sample of its result (empty for plain parentheses).
    bool CheckFunction(const QString &formula, const QString &name, int open, int close, int *start,
                       QString *sample, QString *reason) const;
    // The letters right before the "(" at open, upper-cased; empty for plain parentheses.
    static QString FuncName(const QString &formula, int open);
    // The kind of an expression without parentheses; sets *failed and returns 0 when none.
    int FlatType(QString expression, bool *failed) const;

    // Types every Calculation field of the object whose formula is not empty, in list order,
    // over a catalogue of the object's fields that follows at most depth objects along links.
    // A field typed earlier is seen with its new type by later ones. False at the first field
    // whose kind stays undecided: that field keeps result type 0 and later ones are left as
    // they were; *failedField and *reason tell which and why (the reason may be empty).
    static bool TypeObject(omObject *object, const ExportHelper::ObjectFinder &findObject,
                           unsigned char depth, const usefulFunctions &useful, const QDate &today,
                           const QTime &now, const omField **failedField, QString *reason);

private:
    struct Operand;

    QString dateText(const QDate &date) const;
    QString displayDate(const QString &text) const;
    QDate readDate(const QString &text) const;
    bool readNumber(const QString &text, double *value) const;
    const omField *catalogueField(const QString &bracketed) const;
    // The sample text of an argument: today for a date, "1" otherwise; empty when the
    // argument has no kind.
    QString argumentSample(const QString &argument) const;
    // The phases of FlatType; false when the expression fails.
    bool multiply(QString &expression) const;
    bool add(QString &expression) const;
    bool classify(const QString &text, Operand *operand) const;

    const ExportHelper &m_catalogue;
    const usefulFunctions &m_useful;
    QString m_displayFormat;
    QString m_operandFormat;
    QLocale m_locale;
    QDate m_today;
    QTime m_now;
};
