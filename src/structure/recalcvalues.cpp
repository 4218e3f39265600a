#include "structure/recalcvalues.h"

#include "formulas/numbertext.h"
#include "formulas/usefulfunctions.h"
#include "structure/recalcplan.h"

#include <QDate>
#include <QTime>
#include <QVariant>

QString recalcValues::FromDatabase(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.type()) {
    case QVariant::Double:
        return numberText::Fixed(value.toDouble(), 9);
    case QVariant::LongLong:
    case QVariant::Int:
        return numberText::Whole(value.toLongLong());
    default:
        return value.toString();
    }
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
        numberText::Read(value, &number);
        return number ? value : QStringLiteral("0");
    }
    default:
        return value;
    }
}

recalcValues::cutFormula::cutFormula(const QString &formula, const QStringList &names)
    : m_empty(formula.isEmpty())
{
    QHash<QString, int> placeOf;
    for (int i = 0; i < names.size(); ++i)
        placeOf.insert(names.at(i), i);
    QString text;
    int from = 0;
    while (from < formula.size()) {
        const int open = formula.indexOf(QLatin1Char('['), from);
        const int close = open < 0 ? -1 : formula.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0) {
            text += formula.midRef(from);
            break;
        }
        const auto hit = placeOf.constFind(formula.mid(open + 1, close - open - 1));
        if (hit == placeOf.constEnd()) {
            // Not a name we know: keep the bracket and look for the next one after it.
            text += formula.midRef(from, open - from + 1);
            from = open + 1;
            continue;
        }
        text += formula.midRef(from, open - from);
        m_textSize += text.size();
        m_texts.last() = text;
        m_texts << QString();
        m_places << hit.value();
        text.clear();
        from = close + 1;
    }
    m_textSize += text.size();
    m_texts.last() = text;
}

QString recalcValues::Substitute(const QString &formula, const QHash<QString, QString> &values)
{
    const QStringList texts = values.values();
    return cutFormula(formula, values.keys()).Fill([&texts](int i) { return texts.at(i); });
}

recalcValues::cutFormula recalcValues::Cut(const QString &formula, const QList<argument> &arguments)
{
    QStringList names{RecalcToday};
    for (const argument &a : arguments)
        names << a.name;
    return cutFormula(formula, names);
}

namespace {
// What the names of a cut formula stand for: "~today", then the arguments in turn.
struct recordValues
{
    const QString &today;
    const QList<recalcValues::argument> &arguments;
    const QString &operator()(int i) const { return i == 0 ? today : arguments.at(i - 1).value; }
};
} // namespace

QString recalcValues::Calc(const usefulFunctions &useful, const cutFormula &formula, int decimals,
                           const QList<argument> &arguments, const QString &today, bool *error,
                           QStringList *errors, const QString &suffix)
{
    if (formula.isEmpty())
        return QString();
    for (const argument &a : arguments) {
        if (a.value.isEmpty() && (a.type == Enums::FT_Date || a.type == Enums::FT_Time))
            return QString();
    }
    const QString expression = formula.Fill(recordValues{today, arguments});
    return useful.CalcFormulaResult(expression, decimals, error, errors, suffix);
}

QString recalcValues::Period(const usefulFunctions &useful, const QString &lang,
                             const cutFormula &formula, Enums::PeriodDisplay display,
                             const QString &negative, const QList<argument> &arguments,
                             const QString &today, bool *error, QStringList *errors,
                             const QString &suffix)
{
    if (formula.isEmpty())
        return QString();
    for (const argument &a : arguments) {
        if (a.value.isEmpty())
            return QString();
    }
    const QString expression = formula.Fill(recordValues{today, arguments});
    return useful.CalcPeriod(lang, expression, display, negative, error, errors, suffix);
}
