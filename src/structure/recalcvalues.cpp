#include "structure/recalcvalues.h"

#include "formulas/usefulfunctions.h"
#include "structure/recalcplan.h"

#include <QDate>
#include <QTime>
#include <QVariant>

namespace {
// Expressions a memo keeps before it starts again.
constexpr int MemoLimit = 200000;

template <typename Evaluate>
QString remembered(const QString &expression, QHash<QString, QString> *memo, bool *error,
                   Evaluate evaluate)
{
    if (memo) {
        const auto hit = memo->constFind(expression);
        if (hit != memo->constEnd())
            return hit.value();
    }
    bool failed = false;
    const QString result = evaluate(&failed);
    if (failed) {
        *error = true;
        return result;
    }
    if (memo) {
        if (memo->size() >= MemoLimit)
            memo->clear();
        memo->insert(expression, result);
    }
    return result;
}
} // namespace

QString recalcValues::FromDatabase(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.type() == QVariant::Double)
        return QString::number(value.toDouble(), 'f', 9);
    return value.toString();
}

QString recalcValues::Convert(const QString &value, Enums::FieldType type,
                              const QString &dateFormat, bool dateOnly)
{
    switch (type) {
    case Enums::FT_Date: {
        if (value.isEmpty() || value == QLatin1String("0"))
            return QString();
        bool number = false;
        qint64 day = value.toLongLong(&number);
        if (!number) {
            // A day number read back as a REAL.
            const double real = value.toDouble(&number);
            number = number && real == double(qint64(real));
            day = qint64(real);
        }
        if (!number || day == 0)
            return value;
        return QDate::fromJulianDay(day).toString(dateFormat);
    }
    case Enums::FT_Time:
        if (dateOnly)
            return value;
        if (value.isEmpty())
            return QStringLiteral("0");
        return QTime::fromString(value, QStringLiteral("HHmm")).toString(QStringLiteral("HH:mm"));
    case Enums::FT_Number: {
        if (dateOnly)
            return value;
        bool number = false;
        value.toDouble(&number);
        return number ? value : QStringLiteral("0");
    }
    default:
        return value;
    }
}

QString recalcValues::Substitute(const QString &formula, const QHash<QString, QString> &values)
{
    QString result;
    result.reserve(formula.size() + 16);
    int from = 0;
    while (from < formula.size()) {
        const int open = formula.indexOf(QLatin1Char('['), from);
        const int close = open < 0 ? -1 : formula.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0) {
            result += formula.midRef(from);
            break;
        }
        const QString name = formula.mid(open + 1, close - open - 1);
        const auto hit = values.constFind(name);
        if (hit == values.constEnd()) {
            // Not a name we know: keep the bracket and look for the next one after it.
            result += formula.midRef(from, open - from + 1);
            from = open + 1;
            continue;
        }
        result += formula.midRef(from, open - from);
        result += hit.value();
        from = close + 1;
    }
    return result;
}

QString recalcValues::Calc(const usefulFunctions &useful, const QString &formula, int decimals,
                           const QList<argument> &arguments, const QString &today, bool *error,
                           QStringList *errors, const QString &suffix,
                           QHash<QString, QString> *memo)
{
    if (formula.isEmpty())
        return QString();
    QHash<QString, QString> values;
    values.insert(RecalcToday, today);
    for (const argument &a : arguments) {
        if (a.value.isEmpty() && (a.type == Enums::FT_Date || a.type == Enums::FT_Time))
            return QString();
        values.insert(a.name, a.value);
    }
    const QString expression = Substitute(formula, values);
    return remembered(expression, memo, error, [&](bool *failed) {
        return useful.CalcFormulaResult(expression, decimals, failed, errors, suffix);
    });
}

QString recalcValues::Period(const usefulFunctions &useful, const QString &lang,
                             const QString &formula, Enums::PeriodDisplay display,
                             const QString &negative, const QList<argument> &arguments,
                             const QString &today, bool *error, QStringList *errors,
                             const QString &suffix, QHash<QString, QString> *memo)
{
    if (formula.isEmpty())
        return QString();
    QHash<QString, QString> values;
    values.insert(RecalcToday, today);
    for (const argument &a : arguments) {
        if (a.value.isEmpty())
            return QString();
        values.insert(a.name, a.value);
    }
    const QString expression = Substitute(formula, values);
    return remembered(expression, memo, error, [&](bool *failed) {
        return useful.CalcPeriod(lang, expression, display, negative, failed, errors, suffix);
    });
}
