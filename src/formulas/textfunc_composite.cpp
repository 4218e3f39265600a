#include "core/enums2.h"
#include "formulas/exporthelper.h"
#include "formulas/textfunc.h"
#include "formulas/textfunc_rules.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omfield.h"

#include <QDate>
#include <QLocale>

namespace {

const QString DefaultDateFormat = QStringLiteral("dd.MM.yyyy");

enum class Outcome { None, Result, Trim, Abandon };

// What one evaluation reads: the caller's tables, the display date format and the locale
// that names the days, read once.
struct Context
{
    TextFunc &words;
    QHash<QString, Func> functions;
    const QHash<QString, QString> &values;
    const ExportHelper &catalogue;
    bool cardRules;
    const TextFunc::ControlLookup &controlLookup;
    QString dateFormat;
    QString dateSeparator;
    QLocale locale;
};

bool isDateField(const omField *field)
{
    if (field->type == Enums::FT_Date)
        return true;
    return field->type == Enums::FT_Calculation &&
           static_cast<const omCalcField *>(field)->resultType == Enums2::CR_Date;
}

// A number written with "." as decimal point, or else in the system locale.
bool readCompositeNumber(const QString &text, const QLocale &locale, double *number)
{
    bool ok = false;
    *number = text.toDouble(&ok);
    if (!ok)
        *number = locale.toDouble(text, &ok);
    return ok;
}

Outcome conditional(const Context &c, const QString &function, const QString &argument,
                    QString *result)
{
    int at = -1;
    for (int i = 0; i < argument.size() && at < 0; ++i) {
        const QChar ch = argument.at(i);
        if (ch == QLatin1Char('=') || ch == QLatin1Char('>') || ch == QLatin1Char('<'))
            at = i;
    }
    if (at < 0)
        return Outcome::None;
    const QChar op = argument.at(at);
    const QString name = argument.left(at);
    const QStringList parts = argument.mid(at + 1).split(QLatin1Char('?'));
    if (parts.size() != 2)
        return Outcome::None;
    const int colon = parts.at(1).indexOf(QLatin1Char(':'));
    if (colon < 0)
        return Outcome::None;
    if (!c.values.contains(name) || function != QLatin1String("String("))
        return Outcome::None;

    const QString value = c.values.value(name);
    const QString comparison = parts.at(0).trimmed();
    bool then = false;
    double expected = 0;
    if (readCompositeNumber(comparison, c.locale, &expected)) {
        double actual = 0;
        if (!readCompositeNumber(value, c.locale, &actual)) {
            result->clear();
            return Outcome::Result;
        }
        then = (op == QLatin1Char('=') && actual == expected) ||
               (op == QLatin1Char('>') && actual > expected) ||
               (op == QLatin1Char('<') && actual < expected);
    } else {
        then = value == comparison;
    }

    const QString chosen = then ? parts.at(1).left(colon) : parts.at(1).mid(colon + 1);
    const auto enclosed = [&chosen](const QString &open, const QString &close) {
        return chosen.startsWith(open) && chosen.endsWith(close);
    };
    QString control;
    if (c.cardRules && enclosed(QStringLiteral("''"), QStringLiteral("''")))
        *result = chosen.size() >= 4 ? chosen.mid(2, chosen.size() - 4) : QString();
    else if (enclosed(QStringLiteral("\""), QStringLiteral("\"")) ||
             enclosed(QStringLiteral("«"), QStringLiteral("»")) ||
             enclosed(QStringLiteral("“"), QStringLiteral("”")))
        *result = chosen.size() >= 2 ? chosen.mid(1, chosen.size() - 2) : QString();
    else if (c.values.contains(chosen))
        *result = c.values.value(chosen);
    else if (c.cardRules && c.controlLookup && c.controlLookup(chosen, &control))
        *result = control;
    else
        *result = chosen;
    return Outcome::Result;
}

Outcome fill(const Context &c, const QString &argument, QString *result)
{
    const int comma = argument.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        return Outcome::None;
    const QString name = argument.left(comma);
    bool ok = false;
    const int width = argument.mid(comma + 1).toInt(&ok);
    if (!ok || !c.values.contains(name))
        return Outcome::None;
    *result = TextFunc::FillNumber(c.values.value(name), width);
    return Outcome::Result;
}

Outcome split(const Context &c, const QString &argument, QString *result)
{
    const int start = argument.indexOf(QLatin1String(",\""));
    const int end = argument.lastIndexOf(QLatin1String("\","));
    // The opening and the closing quote must be two different characters.
    const bool paired = start >= 0 && end >= start + 2;
    const int item = paired ? argument.mid(end + 2).toInt() : 0;
    if (item < 1)
        return c.cardRules ? Outcome::Abandon : Outcome::None;
    const QString separator = argument.mid(start + 2, end - start - 2);
    const QStringList pieces = c.values.value(argument.left(start)).split(separator);
    *result = pieces.value(item - 1);
    return Outcome::Result;
}

Outcome week(const Context &c, const QString &function, const QString &argument, QString *result)
{
    const int comma = argument.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        return Outcome::None;
    const QDate date = QDate::fromString(c.values.value(argument.left(comma)), c.dateFormat);
    result->clear();
    if (!date.isValid())
        return Outcome::Result;
    const QString form = argument.mid(comma + 1).trimmed();
    if (form == QLatin1String("number"))
        *result = QString::number(date.dayOfWeek());
    else if (form == QLatin1String("short") || form == QLatin1String("\"ddd\""))
        *result = c.locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    else if (form == QLatin1String("full") || form == QLatin1String("\"dddd\""))
        *result = c.locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
    if (!result->isEmpty()) {
        const QChar first = result->at(0);
        (*result)[0] = function == QLatin1String("Week(") ? first.toUpper() : first.toLower();
    }
    return Outcome::Result;
}

// Day, month, year, month names and single digits of a date field's value.
Outcome datePart(const Context &c, const QString &function, const QString &value, QString *result)
{
    const QDate date = QDate::fromString(value, c.dateFormat);
    result->clear();
    if (!date.isValid())
        return Outcome::Result;
    bool isPosition = false;
    const int n = function.left(function.size() - 1).toInt(&isPosition);
    if (isPosition) {
        QString digits = date.toString(c.dateFormat);
        if (!c.dateSeparator.isEmpty())
            digits.remove(c.dateSeparator);
        if (n < 1 || n > digits.size())
            return Outcome::None;
        *result = digits.at(n - 1);
        return Outcome::Result;
    }
    const auto twoDigits = [](int number) {
        return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    };
    QString language;
    if (function == QLatin1String("Day("))
        *result = twoDigits(date.day());
    else if (function == QLatin1String("Month("))
        *result = twoDigits(date.month());
    else if (function == QLatin1String("Year("))
        *result = QString::number(date.year());
    else if (TextFunc::Is_MonthW(function, &language))
        *result = c.words.MonthName(language, date.month());
    else if (TextFunc::Is_monthW(function, &language))
        *result = c.words.MonthName(language, date.month()).toLower();
    else if (TextFunc::Is_monthW2(function, &language))
        *result = c.words.monthNameG(language, date.month()).toLower();
    else
        return Outcome::None;
    return Outcome::Result;
}

// One character of a value: n counts from 1 at the start, -1 is the last character.
Outcome character(const QString &function, const QString &value, QString *result)
{
    bool isPosition = false;
    const int n = function.left(function.size() - 1).toInt(&isPosition);
    if (!isPosition)
        return Outcome::None;
    const int at = n > 0 ? n - 1 : value.size() + n;
    *result = n != 0 && at >= 0 && at < value.size() ? QString(value.at(at)) : QString();
    return Outcome::Result;
}

Outcome generic(const Context &c, const QString &function, const QString &argument, QString *result)
{
    if (!c.values.contains(argument))
        return Outcome::None;
    const QString value = c.values.value(argument);
    QString language;
    const auto number = c.functions.constFind(function);
    if (number != c.functions.constEnd())
        *result = c.words.NumAsText(number->kind, number->language, value, number->capital);
    else if (function == QLatin1String("Lower("))
        *result = value.toLower();
    else if (function == QLatin1String("Upper("))
        *result = value.toUpper();
    else if (function == QLatin1String("Capital("))
        *result = TextFuncRules::capitalized(value);
    else if (TextFunc::Is_Date(function, &language))
        *result = c.words.DateAsText(language, value, c.dateFormat, false, false);
    else if (TextFunc::Is_DateW(function, &language))
        *result = c.words.DateAsText(language, value, c.dateFormat, true, false);
    else if (TextFunc::Is_DateW2(function, &language))
        *result = c.words.DateAsText(language, value, c.dateFormat, true, true);
    else if (TextFunc::Is_TimeW(function, &language))
        *result = c.words.TimeAsText(language, value, false);
    else if (TextFunc::Is_TimeW2(function, &language))
        *result = c.words.TimeAsText(language, value, true);
    else {
        const omField *field = c.catalogue.FieldOf(argument);
        if (!field)
            return Outcome::None;
        return isDateField(field) ? datePart(c, function, value, result)
                                  : character(function, value, result);
    }
    return Outcome::Result;
}

Outcome item(const Context &c, const QString &text, QString *result)
{
    const int open = text.indexOf(QLatin1Char('('));
    const int close = text.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return Outcome::None;
    const QString function = text.left(open + 1);
    const QString argument = text.mid(open + 1, close - open - 1);
    if (argument.contains(QLatin1Char('?')))
        return conditional(c, function, argument, result);
    if (function == QLatin1String("Del("))
        return c.cardRules ? Outcome::Trim : generic(c, function, argument, result);
    if (function == QLatin1String("Fill("))
        return fill(c, argument, result);
    if (function == QLatin1String("Split("))
        return split(c, argument, result);
    if (function.compare(QLatin1String("Week("), Qt::CaseInsensitive) == 0)
        return week(c, function, argument, result);
    return generic(c, function, argument, result);
}

// Removes the first [Del(n)] marker and the n characters before it.
void trim(QString &text)
{
    const int start = text.indexOf(QLatin1String("[Del("));
    if (start < 0)
        return;
    const int end = text.indexOf(QLatin1Char(']'), start);
    if (end < 0)
        return;
    const int open = start + 4;
    const int close = text.lastIndexOf(QLatin1Char(')'), end);
    if (close < open)
        return;
    const int count = qMin(qAbs(text.mid(open + 1, close - open - 1).toInt()), start);
    text.remove(start, end - start + 1);
    text.remove(start - count, count);
}

// Every "[name]" replaced by its value, name by name in the table's order, as
// QString::replace does it: left to right, a value put in not searched again. Built without
// a token per name, as it runs for every record of a rewrite.
void replaceNames(QString &text, const QHash<QString, QString> &table)
{
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QString &name = it.key();
        const int tokenSize = name.size() + 2;
        QString replaced;
        int copied = 0;
        for (int open = text.indexOf(QLatin1Char('[')); open >= 0 && open + tokenSize <= text.size();
             open = text.indexOf(QLatin1Char('['), open)) {
            if (text.at(open + tokenSize - 1) != QLatin1Char(']') ||
                QStringView(text).mid(open + 1, name.size()) != name) {
                ++open;
                continue;
            }
            if (copied == 0 && replaced.isNull())
                replaced.reserve(text.size() + it.value().size());
            replaced.append(QStringView(text).mid(copied, open - copied));
            replaced.append(it.value());
            open += tokenSize;
            copied = open;
        }
        if (copied > 0) {
            replaced.append(QStringView(text).mid(copied));
            text = replaced;
        }
    }
}

} // namespace

QString TextFunc::GetCompositeValue(const QString &formula,
                                    const QHash<QString, QString> &directValues,
                                    const QHash<QString, QString> &values,
                                    const QStringList &functionItems, const ExportHelper &catalogue,
                                    bool cardRules, const ControlLookup &controlLookup,
                                    bool *completed)
{
    if (completed)
        *completed = true;
    QString text = formula;
    replaceNames(text, directValues);
    replaceNames(text, values);

    const usefulFunctions *uf = usefulFunctions::s_pInstance;
    const Context c{*this,
                    GetNumFunctions(),
                    values,
                    catalogue,
                    cardRules,
                    controlLookup,
                    uf ? uf->DateFormat() : DefaultDateFormat,
                    uf ? uf->DateSeparator() : QStringLiteral("."),
                    uf ? uf->SystemLocale() : QLocale::system()};

    // Items are worked out from the formula as written, before any of them is replaced.
    QList<QPair<QString, QString>> results;
    bool trimmed = false;
    for (const QString &functionItem : functionItems) {
        QString result;
        switch (item(c, functionItem, &result)) {
        case Outcome::Result:
            results.append(qMakePair(functionItem, result));
            break;
        case Outcome::Trim:
            trimmed = true;
            break;
        case Outcome::Abandon:
            if (completed)
                *completed = false;
            return QString();
        case Outcome::None:
            break;
        }
    }
    for (const auto &result : qAsConst(results))
        text.replace(QLatin1Char('[') + result.first + QLatin1Char(']'), result.second);
    if (trimmed && !text.isEmpty())
        trim(text);
    return text;
}
