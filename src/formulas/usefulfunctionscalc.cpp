// The formula calculator of calculation fields and final calculations, and the period of
// Period fields.
#include "core/str.h"
#include "core/translator.h"
#include "formulas/calcfunc.h"
#include "formulas/numbertext.h"
#include "formulas/textfunc.h"
#include "formulas/usefulfunctions.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

const int IntermediateDecimals = 9;
// FRAC writes the fraction with this many digits at most: a double holds far fewer, and an
// unbounded count would build a text of any size.
const int MaxFracDigits = 99;

enum class Kind { None, Number, Date, Time };

struct Operand
{
    Kind kind = Kind::None;
    double number = 0;
    QDate date;
    QTime time;
};

bool isSign(QChar c)
{
    return c == QLatin1Char('*') || c == QLatin1Char('/') || c == QLatin1Char('+') ||
           c == QLatin1Char('-');
}

// The leftmost of the two operators from position 1 on: a sign at 0 belongs to the number.
int firstOperator(const QString &expression, QChar one, QChar other)
{
    for (int i = 1; i < expression.size(); ++i) {
        if (expression.at(i) == one || expression.at(i) == other)
            return i;
    }
    return -1;
}

int leftOperandStart(const QString &expression, int op)
{
    for (int i = op - 1; i >= 1; --i) {
        if (isSign(expression.at(i)))
            return i + 1;
    }
    return 0;
}

// Two signs in a row become one; a "+" before a number is a sign like "-".
QString foldSigns(QString text)
{
    // Most texts hold no two signs in a row: one scan spares the six searches.
    bool pair = false;
    for (int i = 1; i < text.size() && !pair; ++i)
        pair = isSign(text.at(i)) && isSign(text.at(i - 1));
    if (!pair)
        return text;
    static const char *const rules[][2] = {{"+-", "-"}, {"--", "+"}, {"-+", "-"},
                                           {"++", "+"}, {"*+", "*"}, {"/+", "/"}};
    bool changed = true;
    while (changed) {
        changed = false;
        for (const auto &rule : rules) {
            if (text.contains(QLatin1String(rule[0]))) {
                text.replace(QLatin1String(rule[0]), QLatin1String(rule[1]));
                changed = true;
            }
        }
    }
    return text;
}

bool readNumber(const QString &text, const QLocale &locale, double *value)
{
    bool ok = false;
    double number = numberText::Read(text, &ok);
    if (!ok)
        number = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(number))
        return false;
    *value = number;
    return true;
}

double numberOrZero(const QString &text, const QLocale &locale)
{
    double value = 0;
    return readNumber(text, locale, &value) ? value : 0;
}

// Cuts toward zero; false when the whole part does not fit 64 bits.
bool toWhole(double value, qint64 *whole)
{
    const double cut = std::trunc(value);
    if (!(std::fabs(cut) < 9.2e18))
        return false;
    *whole = static_cast<qint64>(cut);
    return true;
}

// Fixed notation; a value that rounds to zero loses its sign, as "-0.00" is no number a user
// writes.
QString writeFixed(double value, int decimals)
{
    QString text = numberText::Fixed(value, decimals);
    if (text.startsWith(QLatin1Char('-')) &&
        std::all_of(text.cbegin() + 1, text.cend(),
                    [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); }))
        text.remove(0, 1);
    return text;
}

QString writeIntermediate(double value)
{
    QString text = writeFixed(value, IntermediateDecimals);
    int size = text.size();
    while (size > 0 && text.at(size - 1) == QLatin1Char('0'))
        --size;
    if (size > 0 &&
        (text.at(size - 1) == QLatin1Char('.') || text.at(size - 1) == QLatin1Char(',')))
        --size;
    text.truncate(size);
    return text;
}

// Adding minutes to a time wraps around midnight.
QString addMinutes(const QTime &time, double minutes)
{
    const double wrapped = std::fmod(std::trunc(minutes), 1440.0);
    return time.addSecs(static_cast<int>(wrapped) * 60).toString(Str::TimeFormatHM());
}

// A regular expression that finds dates written with the format, or an empty text when the
// format holds codes other than day, month and year.
QString datePattern(const QString &format)
{
    QString pattern;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        int run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        i += run;
        if (c == QLatin1Char('d') || c == QLatin1Char('M')) {
            if (run > 2)
                return QString();
            pattern += run == 1 ? QLatin1String("\\d{1,2}") : QLatin1String("\\d{2}");
        } else if (c == QLatin1Char('y')) {
            if (run != 2 && run != 4)
                return QString();
            pattern += QStringLiteral("\\d{%1}").arg(run);
        } else if (QStringLiteral("hHmszaAt'").contains(c)) {
            return QString();
        } else {
            pattern += QRegularExpression::escape(QString(run, c));
        }
    }
    return pattern;
}

// False when the text lacks one of the format's separators, so it holds no date of it: the
// parser matches each separator as it stands.
bool mayHoldDate(const QString &text, const QString &format)
{
    if (format.contains(QLatin1Char('\'')))
        return true;
    for (const QChar c : format) {
        if (!c.isLetter() && !c.isSpace() && text.count(c) < format.count(c))
            return false;
    }
    return true;
}

// QDate::fromString and QTime::fromString cost far more than a number's formula (they read
// the time zone on every call): the same texts come back record after record, so the answers
// are kept for the thread's next calls.
template <typename Value, typename Parse>
Value parseKept(const QString &text, const QString &format, Parse parse)
{
    struct memo
    {
        // The parser reads with the default locale.
        QLocale locale;
        // By format: the calculator reads in two of them in turn.
        QHash<QString, QHash<QString, Value>> formats;
    };
    thread_local memo kept;
    const QLocale locale;
    // Bounded, as any number of distinct texts and formats may pass through.
    if (kept.locale != locale || kept.formats.size() > 8) {
        kept.locale = locale;
        kept.formats.clear();
    }
    QHash<QString, Value> &values = kept.formats[format];
    const auto hit = values.constFind(text);
    if (hit != values.constEnd())
        return hit.value();
    if (values.size() >= 4096)
        values.clear();
    const Value value = parse(text, format);
    values.insert(text, value);
    return value;
}

QDate parseDate(const QString &text, const QString &format)
{
    return parseKept<QDate>(
        text, format, [](const QString &t, const QString &f) { return QDate::fromString(t, f); });
}

QTime readTime(const QString &text)
{
    return parseKept<QTime>(text, Str::TimeFormatHM(), [](const QString &t, const QString &f) {
        return QTime::fromString(t, f);
    });
}

QDate dateFromString(const QString &text, const QString &format)
{
    return mayHoldDate(text, format) ? parseDate(text, format) : QDate();
}

// The expression that finds the format's dates, built once per format and thread.
const QRegularExpression *dateFinder(const QString &format)
{
    struct memo
    {
        QString format;
        QString pattern;
        QRegularExpression finder;
    };
    thread_local memo kept;
    if (kept.format.isNull() || kept.format != format) {
        kept.format = format;
        kept.pattern = datePattern(format);
        kept.finder =
            kept.pattern.isEmpty()
                ? QRegularExpression()
                : QRegularExpression(QStringLiteral("(?<!\\d)%1(?!\\d)").arg(kept.pattern));
    }
    return kept.pattern.isEmpty() ? nullptr : &kept.finder;
}

QString convertDates(const QString &text, const QString &from, const QString &to)
{
    if (from == to || !mayHoldDate(text, from))
        return text;
    const QRegularExpression *dates = dateFinder(from);
    if (!dates)
        return text;
    QString converted;
    int done = 0;
    QRegularExpressionMatchIterator it = dates->globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QDate date = parseDate(match.captured(), from);
        if (!date.isValid())
            continue;
        converted += text.midRef(done, match.capturedStart() - done);
        converted += date.toString(to);
        done = match.capturedEnd();
    }
    return converted + text.midRef(done);
}

// What the calculator reads from the singleton, taken once per operation.
struct Calc
{
    QLocale locale;
    QString displayFormat;
    QString operandFormat;
    bool *error;
    QStringList *errors;
    QString context;

    QDate readDate(const QString &text) const
    {
        const QDate date = dateFromString(text, operandFormat);
        return date.isValid() ? date : dateFromString(text, displayFormat);
    }

    Operand readOperand(const QString &text) const
    {
        Operand operand;
        if (readNumber(text, locale, &operand.number)) {
            operand.kind = Kind::Number;
        } else if ((operand.date = readDate(text)).isValid()) {
            operand.kind = Kind::Date;
        } else if ((operand.time = readTime(text)).isValid()) {
            operand.kind = Kind::Time;
            operand.number = operand.time.hour() * 60 + operand.time.minute();
        }
        return operand;
    }

    void fail() const
    {
        if (error)
            *error = true;
    }

    // Messages show dates the way the user wrote them.
    void report(const char *key, const QString &subject) const
    {
        fail();
        if (errors) {
            const QString shown = convertDates(subject, operandFormat, displayFormat);
            errors->append(Translator::Tr(QLatin1String(key)).arg(shown) + context);
        }
    }

    QString writeNumber(double value, const QString &subject) const
    {
        if (std::isfinite(value))
            return writeIntermediate(value);
        report("Result out of range: \"%1\"", subject);
        return QString();
    }

    QString shiftDate(const QDate &date, double days, const QString &subject) const
    {
        qint64 whole = 0;
        const QDate shifted = toWhole(days, &whole) ? date.addDays(whole) : QDate();
        if (shifted.isValid())
            return shifted.toString(operandFormat);
        report("Result out of range: \"%1\"", subject);
        return QString();
    }

    QString add(const Operand &a, const Operand &b, const QString &expression) const;
    QString subtract(const Operand &a, const Operand &b, const QString &expression) const;
    QString evaluate(QString expression, int decimals) const;
};

QString Calc::add(const Operand &a, const Operand &b, const QString &expression) const
{
    switch (a.kind) {
    case Kind::Number:
        if (b.kind == Kind::Date)
            return shiftDate(b.date, a.number, expression);
        if (b.kind == Kind::Time)
            return addMinutes(b.time, a.number);
        return writeNumber(a.number + b.number, expression);
    case Kind::Date:
        if (b.kind == Kind::Date) {
            report("Addition of dates: \"%1\"", expression);
            return QString();
        }
        return shiftDate(a.date, b.number, expression);
    case Kind::Time:
        if (b.kind == Kind::Date)
            return shiftDate(b.date, a.number, expression);
        return addMinutes(a.time, b.number);
    case Kind::None:
        break;
    }
    return QString();
}

QString Calc::subtract(const Operand &a, const Operand &b, const QString &expression) const
{
    if (b.kind == Kind::Date && a.kind != Kind::Date) {
        report("Substract date/time from number: \"%1\"", expression);
        return QString();
    }
    if (a.kind == Kind::Date) {
        if (b.kind == Kind::Date)
            return QString::number(b.date.daysTo(a.date));
        return shiftDate(a.date, -b.number, expression);
    }
    return writeNumber(a.number - b.number, expression);
}

QString Calc::evaluate(QString expression, int decimals) const
{
    expression = foldSigns(expression);

    for (;;) {
        const int op = firstOperator(expression, QLatin1Char('*'), QLatin1Char('/'));
        if (op < 0)
            break;
        const int leftStart = leftOperandStart(expression, op);
        int rightEnd = op + 1;
        if (rightEnd < expression.size() && expression.at(rightEnd) == QLatin1Char('-'))
            ++rightEnd;
        while (rightEnd < expression.size() && !isSign(expression.at(rightEnd)))
            ++rightEnd;
        const double a = numberOrZero(expression.mid(leftStart, op - leftStart).trimmed(), locale);
        const double b = numberOrZero(expression.mid(op + 1, rightEnd - op - 1).trimmed(), locale);
        double value = a * b;
        if (expression.at(op) == QLatin1Char('/')) {
            if (b == 0) {
                report("Division by zero: \"%1\"", expression);
                return QString();
            }
            value = a / b;
        }
        const QString written = writeNumber(value, expression);
        if (written.isEmpty())
            return QString();
        expression.replace(leftStart, rightEnd - leftStart, written);
        expression = foldSigns(expression);
    }

    for (;;) {
        const int op = firstOperator(expression, QLatin1Char('+'), QLatin1Char('-'));
        if (op < 0)
            break;
        const int leftStart = leftOperandStart(expression, op);
        int rightEnd = op + 1;
        while (rightEnd < expression.size() && !isSign(expression.at(rightEnd)))
            ++rightEnd;
        const Operand a = readOperand(expression.mid(leftStart, op - leftStart).trimmed());
        const Operand b = readOperand(expression.mid(op + 1, rightEnd - op - 1).trimmed());
        if (a.kind == Kind::None || b.kind == Kind::None)
            return QString();
        const QString result = expression.at(op) == QLatin1Char('+') ? add(a, b, expression)
                                                                     : subtract(a, b, expression);
        if (result.isEmpty())
            return QString();
        expression.replace(leftStart, rightEnd - leftStart, result);
    }

    const QString value = expression.trimmed();
    bool ok = false;
    const double number = numberText::Read(value, &ok);
    if (ok && std::isfinite(number))
        return writeFixed(number, decimals);
    double local = 0;
    if (readNumber(value, locale, &local) || readDate(value).isValid() || readTime(value).isValid())
        return value;
    return QString();
}

} // namespace

QString usefulFunctions::operandDateFormat() const
{
    QString format = m_dateFormatParse;
    return format.replace(QLatin1Char('-'), QLatin1Char('\\'));
}

QString usefulFunctions::protectDates(const QString &text) const
{
    return convertDates(text, m_dateFormat, operandDateFormat());
}

QString usefulFunctions::evalFlat(QString expression, int decimals, bool *error,
                                  QStringList *errors, const QString &context) const
{
    const Calc calc{m_locale, m_dateFormat, operandDateFormat(), error, errors, context};
    return calc.evaluate(expression, decimals);
}

QString usefulFunctions::toDisplay(const QString &value) const
{
    const QDate date = dateFromString(value, operandDateFormat());
    return date.isValid() ? date.toString(m_dateFormat) : value;
}

QString usefulFunctions::ProcessCalc(const QString &expression, int decimals, bool *error,
                                     QStringList *errors, const QString &context) const
{
    return toDisplay(evalFlat(protectDates(expression), decimals, error, errors, context));
}

QString usefulFunctions::CalcFormulaResult(const QString &formula, int decimals, bool *error,
                                           QStringList *errors, const QString &context) const
{
    const Calc calc{m_locale, m_dateFormat, operandDateFormat(), error, errors, context};
    if (formula.contains(QLatin1Char('[')) || formula.contains(QLatin1Char(']'))) {
        calc.report("Superfluous square brackets: \"%1\"", formula);
        return QString();
    }

    QString text = protectDates(formula);
    for (;;) {
        const int open = text.lastIndexOf(QLatin1Char('('));
        if (open < 0)
            break;
        int close = text.indexOf(QLatin1Char(')'), open);
        if (close < 0) {
            calc.report("Missed round bracket: \"%1\"", formula);
            return QString();
        }

        QStringList pieces = text.mid(open + 1, close - open - 1).split(QLatin1Char(';'));
        if (pieces.size() >= 2) {
            for (QString &piece : pieces) {
                bool failed = false;
                piece = evalFlat(piece.trimmed(), IntermediateDecimals, &failed, errors, context);
                if (failed) {
                    calc.fail();
                    return QString();
                }
            }
            const QString values = pieces.join(QLatin1Char(';'));
            text.replace(open + 1, close - open - 1, values);
            close = open + 1 + values.size();
        }

        int start = open;
        QString result;
        if (!getCalcFunctionResult(text, open, close, start, result, error, errors, context))
            return QString();
        if (!result.isEmpty()) {
            text.replace(start, close - start + 1, result);
            continue;
        }

        bool failed = false;
        const QString value = evalFlat(foldSigns(text.mid(open + 1, close - open - 1)),
                                       IntermediateDecimals, &failed, errors, context);
        if (failed) {
            calc.fail();
            return QString();
        }
        text.replace(open, close - open + 1, value);
        text = foldSigns(text);
    }
    return toDisplay(evalFlat(foldSigns(text), decimals, error, errors, context));
}

bool usefulFunctions::getCalcFunctionResult(const QString &formula, int open, int close, int &start,
                                            QString &result, bool *error, QStringList *errors,
                                            const QString &context) const
{
    const Calc calc{m_locale, m_dateFormat, operandDateFormat(), error, errors, context};
    const QString inner = formula.mid(open + 1, close - open - 1);
    const QStringList args = inner.split(QLatin1Char(';'));

    int nameStart = open;
    while (nameStart > 0 && formula.at(nameStart - 1).isLetter())
        --nameStart;
    const QString name = formula.mid(nameStart, open - nameStart).toUpper();
    result.clear();

    if (name.isEmpty()) {
        if (args.size() == 1) {
            start = open;
            return true;
        }
        calc.report("Wrong number of arguments: \"%1\"", formula.mid(open, close - open + 1));
        return false;
    }
    static const CalcFunc table;
    const auto function = table.Functions().constFind(name);
    if (function == table.Functions().constEnd()) {
        calc.report("Unknown function: \"%1\"", name);
        return false;
    }
    if (function.value() != args.size()) {
        calc.report("Wrong number of arguments: \"%1\"", name);
        return false;
    }

    if (args.size() == 1) {
        bool failed = false;
        const QString value = evalFlat(inner, IntermediateDecimals, &failed, errors, context);
        if (failed) {
            calc.fail();
            return false;
        }
        const double x = numberOrZero(value, m_locale);
        if (name == QLatin1String("INT")) {
            // Whole parts of any size.
            result = writeFixed(std::trunc(x), 0);
        } else {
            const double y = name == QLatin1String("SQRT") ? std::sqrt(x)
                             : name == QLatin1String("LN") ? std::log(x)
                                                           : std::fabs(x);
            if (!std::isfinite(y)) {
                calc.report("Result out of range: \"%1\"", name);
                return false;
            }
            result = writeFixed(y, IntermediateDecimals);
        }
    } else if (name.startsWith(QLatin1String("ADD"))) {
        const QDate date = calc.readDate(args.at(0).trimmed());
        double k = 0;
        if (!date.isValid() || !readNumber(args.at(1), m_locale, &k))
            return false;
        qint64 whole = 0;
        QDate moved;
        if (toWhole(k, &whole)) {
            if (name == QLatin1String("ADDDAY"))
                moved = date.addDays(whole);
            else if (qAbs(whole) <= 100000)
                moved = name == QLatin1String("ADDMONTH") ? date.addMonths(int(whole))
                                                          : date.addYears(int(whole));
        }
        if (!moved.isValid()) {
            calc.report("Result out of range: \"%1\"", name);
            return false;
        }
        result = moved.toString(operandDateFormat());
    } else {
        double x = 0;
        double y = 0;
        if (!readNumber(args.at(0), m_locale, &x) || !readNumber(args.at(1), m_locale, &y))
            return false;
        if (name == QLatin1String("POW")) {
            const double power = std::pow(x, y);
            if (!std::isfinite(power)) {
                calc.report("Result out of range: \"%1\"", name);
                return false;
            }
            result = writeFixed(power, IntermediateDecimals);
        } else {
            const double digits = std::trunc(y);
            if (digits < 0 || digits > MaxFracDigits)
                return false;
            const QString fraction = QString::number(x - std::trunc(x), 'f', int(digits));
            int point = fraction.indexOf(QLatin1Char('.'));
            if (point < 0)
                point = fraction.indexOf(QLatin1Char(','));
            if (point < 0)
                return false;
            result = fraction.mid(point + 1);
            while (result.startsWith(QLatin1Char('0')))
                result.remove(0, 1);
            if (result.isEmpty())
                result = QStringLiteral("0");
        }
    }
    start = nameStart;
    return true;
}

QString usefulFunctions::CalcPeriod(const QString &lang, const QString &expression,
                                    Enums::PeriodDisplay display, const QString &negative,
                                    bool *error, QStringList *errors, const QString &context) const
{
    const Calc calc{m_locale, m_dateFormat, operandDateFormat(), error, errors, context};
    if (expression.contains(QLatin1Char('[')) || expression.contains(QLatin1Char(']'))) {
        calc.report("Superfluous square brackets: \"%1\"", expression);
        return QString();
    }
    const QString text = protectDates(expression);
    const int dash = text.indexOf(QLatin1Char('-'), 1);
    if (dash < 0) {
        calc.report("Invalid expression: \"%1\"", expression);
        return QString();
    }
    const QDate end = calc.readDate(text.left(dash).trimmed());
    const QDate start = calc.readDate(text.mid(dash + 1).trimmed());
    if (!end.isValid() || !start.isValid())
        return QString();
    if (start > end)
        return negative;

    TextFunc words;
    const qint64 total = start.daysTo(end);
    if (display == Enums::PD_Days)
        return words.PeriodStr(lang, 0, 0, total, Enums::PD_Days);

    const QDate monthBeforeEnd = end.addMonths(-1);
    const int daysOfMonthBefore = monthBeforeEnd.daysInMonth();
    const QDate sameDayInStartMonth(start.year(), start.month(),
                                    qMin(end.day(), start.daysInMonth()));
    if (total <= daysOfMonthBefore && sameDayInStartMonth < start)
        return words.PeriodStr(lang, 0, 0, total, display);

    int borrowed = 0;
    int days = end.day() - start.day();
    if (days < 0) {
        days += start.daysInMonth();
        borrowed = 1;
    }
    int years = end.year() - start.year();
    int months = 0;
    if (end.month() < start.month()) {
        --years;
        months = 12 - start.month() + end.month() - borrowed;
    } else if (end.month() == start.month()) {
        if (borrowed) {
            --years;
            months = 11;
        }
    } else {
        months = end.month() - start.month() - borrowed;
    }
    return words.PeriodStr(lang, years, months, days, display);
}
