#include "structure/calcresulttyper.h"

#include "core/enums2.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/calcfunc.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omobject.h"

#include <cmath>

namespace {

bool isOperator(QChar c)
{
    return c == QLatin1Char('*') || c == QLatin1Char('/') || c == QLatin1Char('+') ||
           c == QLatin1Char('-');
}

bool isBracketed(const QString &text)
{
    return text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'));
}

QString withoutBrackets(QString text)
{
    return text.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
}

// Where the left operand of the operator at op begins: after the nearest operator outside a
// field reference, never looking at position 0.
int leftStart(const QString &expression, int op)
{
    bool inside = false;
    for (int i = op - 1; i >= 1; --i) {
        const QChar c = expression.at(i);
        if (c == QLatin1Char(']'))
            inside = true;
        else if (c == QLatin1Char('['))
            inside = false;
        else if (!inside && isOperator(c))
            return i + 1;
    }
    return 0;
}

// Where the right operand of the operator at op ends; a "-" right after "*" or "/" is a sign.
int rightEnd(const QString &expression, int op)
{
    const bool product =
        expression.at(op) == QLatin1Char('*') || expression.at(op) == QLatin1Char('/');
    bool inside = false;
    for (int i = op + 1; i < expression.size(); ++i) {
        const QChar c = expression.at(i);
        if (c == QLatin1Char('['))
            inside = true;
        else if (c == QLatin1Char(']'))
            inside = false;
        else if (!inside && isOperator(c) && !(product && c == QLatin1Char('-') && i == op + 1))
            return i;
    }
    return expression.size();
}

// Six decimals at most, without trailing zeros and without a trailing separator.
QString writeNumber(double value)
{
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

// Day and minute counts are the values cut to whole numbers; false when that does not fit.
bool wholeCount(double value, qint64 *count)
{
    const double cut = std::trunc(value);
    if (!(std::fabs(cut) < 1e15))
        return false;
    *count = static_cast<qint64>(cut);
    return true;
}

bool isAddFunction(const QString &name)
{
    return name == QLatin1String("ADDDAY") || name == QLatin1String("ADDMONTH") ||
           name == QLatin1String("ADDYEAR");
}

} // namespace

// One operand of "+" or "-". A time that is not a number, and an operand of no kind, act as a
// date without a value: shifting it gives an empty text, a difference with it gives 0.
struct calcResultTyper::Operand
{
    bool number = false;
    double value = 0;
    bool time = false;
    QTime clock;
    QDate day;
};

calcResultTyper::calcResultTyper(const ExportHelper &catalogue, const usefulFunctions &useful,
                                 const QDate &today, const QTime &now)
    : m_catalogue(catalogue), m_useful(useful), m_displayFormat(useful.DateFormat()),
      m_operandFormat(useful.operandDateFormat()), m_locale(useful.SystemLocale()), m_today(today),
      m_now(QTime(now.hour(), now.minute()))
{}

QString calcResultTyper::dateText(const QDate &date) const
{
    return date.toString(m_operandFormat);
}

QString calcResultTyper::displayDate(const QString &text) const
{
    const QDate date = QDate::fromString(text, m_operandFormat);
    return date.isValid() ? date.toString(m_displayFormat) : text;
}

QDate calcResultTyper::readDate(const QString &text) const
{
    const QDate date = QDate::fromString(text, m_operandFormat);
    return date.isValid() ? date : QDate::fromString(text, m_displayFormat);
}

bool calcResultTyper::readNumber(const QString &text, double *value) const
{
    bool ok = false;
    *value = text.toDouble(&ok);
    if (!ok)
        *value = m_locale.toDouble(text, &ok);
    return ok;
}

const omField *calcResultTyper::catalogueField(const QString &bracketed) const
{
    const int index = m_catalogue.IndexOf(withoutBrackets(bracketed));
    return index < 0 ? nullptr : m_catalogue.fields.value(index);
}

QString calcResultTyper::FuncName(const QString &formula, int open)
{
    int begin = open;
    while (begin > 0) {
        const QChar c = formula.at(begin - 1);
        const bool letter = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                            (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                            (c.unicode() >= 128 && c.isLetter());
        if (!letter)
            break;
        --begin;
    }
    return formula.mid(begin, open - begin).toUpper();
}

QString calcResultTyper::argumentSample(const QString &argument) const
{
    bool failed = false;
    const int type = FlatType(argument, &failed);
    if (failed)
        return QString();
    return type == Enums2::CR_Date ? dateText(m_today) : QStringLiteral("1");
}

int calcResultTyper::FormulaType(QString formula, QString *reason) const
{
    formula = m_useful.protectDates(formula);
    for (;;) {
        const int open = formula.lastIndexOf(QLatin1Char('('));
        if (open < 0) {
            bool failed = false;
            const int type = FlatType(formula, &failed);
            return failed ? Enums2::CR_Undecided : type;
        }
        const int close = formula.indexOf(QLatin1Char(')'), open);
        if (close < 0)
            return Enums2::CR_Undecided;
        const QString inner = formula.mid(open + 1, close - open - 1);
        const QString name = FuncName(formula, open);
        // The arguments of a call with several must each have a kind; the date functions take
        // theirs unexamined.
        const QStringList arguments = inner.split(QLatin1Char(';'));
        if (arguments.size() > 1 && !isAddFunction(name)) {
            for (const QString &argument : arguments) {
                if (argumentSample(argument.trimmed()).isEmpty())
                    return Enums2::CR_Undecided;
            }
        }
        int start = open;
        QString sample;
        if (!CheckFunction(formula, name, open, close, &start, &sample, reason))
            return Enums2::CR_Undecided;
        if (sample.isEmpty()) {
            bool failed = false;
            const int type = FlatType(inner, &failed);
            if (failed)
                return Enums2::CR_Undecided;
            formula.replace(open, close - open + 1,
                            type == Enums2::CR_Date ? dateText(m_today) : QStringLiteral("1"));
            formula.replace(QLatin1String("+-"), QLatin1String("-"));
            formula.replace(QLatin1String("--"), QLatin1String("+"));
        } else {
            formula.replace(start, close - start + 1, sample);
        }
    }
}

bool calcResultTyper::CheckFunction(const QString &formula, const QString &name, int open,
                                    int close, int *start, QString *sample, QString *reason) const
{
    const QStringList arguments = formula.mid(open + 1, close - open - 1).split(QLatin1Char(';'));
    sample->clear();
    if (name.isEmpty()) {
        if (arguments.size() < 2) {
            *start = open;
            return true;
        }
        *reason = Translator::Tr(QStringLiteral("Function name cannot be empty"));
        return false;
    }
    QString argument;
    if (arguments.size() == 1) {
        argument = argumentSample(arguments.first().trimmed());
        if (argument.isEmpty())
            return false;
    }
    static const CalcFunc table;
    const auto counted = table.Functions().constFind(name);
    if (counted == table.Functions().constEnd()) {
        *reason = Translator::Tr(QStringLiteral("Unknown function name <b>%1</b>")).arg(name);
        return false;
    }
    if (*counted != arguments.size()) {
        *reason = Translator::Tr(QStringLiteral("The number of function %1 arguments: %2"))
                      .arg(name)
                      .arg(*counted);
        return false;
    }
    if (isAddFunction(name)) {
        *sample = dateText(m_today);
    } else if (name == QLatin1String("POW") || name == QLatin1String("FRAC")) {
        *sample = QStringLiteral("1");
    } else {
        double value = 0;
        if (!readNumber(argument, &value)) {
            *reason = Translator::Tr(QStringLiteral("Unknown function argument: %1"))
                          .arg(displayDate(argument));
            return false;
        }
        *sample = QStringLiteral("1");
    }
    *start = open - name.size();
    return true;
}

int calcResultTyper::FlatType(QString expression, bool *failed) const
{
    if (!multiply(expression) || !add(expression)) {
        *failed = true;
        return Enums2::CR_Undecided;
    }
    QString rest = expression.trimmed();
    if (isBracketed(rest)) {
        rest = withoutBrackets(rest);
        if (rest == Str::TildaToday())
            return Enums2::CR_Date;
        const int index = m_catalogue.IndexOf(rest);
        const omField *field = index < 0 ? nullptr : m_catalogue.fields.value(index);
        if (!field) {
            *failed = true;
            return Enums2::CR_Undecided;
        }
        if (field->type == Enums::FT_Number || field->type == Enums::FT_Calculation)
            return Enums2::CR_Number;
        if (field->type == Enums::FT_Date)
            return Enums2::CR_Date;
        // Any other field is judged by its name, as plain text.
    }
    double number = 0;
    if (readNumber(rest, &number))
        return Enums2::CR_Number;
    if (readDate(rest).isValid())
        return Enums2::CR_Date;
    if (QTime::fromString(rest, Str::TimeFormatHM()).isValid())
        return Enums2::CR_Time;
    *failed = true;
    return Enums2::CR_Undecided;
}

// Products and quotients, left to right. Every field stands for 1 here; only a literal zero
// divisor fails.
bool calcResultTyper::multiply(QString &expression) const
{
    const auto operandValue = [this](const QString &text, double *value) {
        if (isBracketed(text)) {
            *value = 1;
            return catalogueField(text) != nullptr;
        }
        return readNumber(text, value);
    };
    int start = 1;
    for (;;) {
        const int times = expression.indexOf(QLatin1Char('*'), start);
        const int divide = expression.indexOf(QLatin1Char('/'), start);
        if (times < 0 && divide < 0)
            return true;
        const int op = times < 0 ? divide : divide < 0 ? times : qMin(times, divide);
        const int nextOpen = expression.indexOf(QLatin1Char('['), op + 1);
        const int nextClose = expression.indexOf(QLatin1Char(']'), op + 1);
        if (nextClose >= 0 && (nextOpen < 0 || nextClose < nextOpen)) {
            // Inside a field reference.
            start = op + 1;
            continue;
        }
        const int begin = leftStart(expression, op);
        const int end = rightEnd(expression, op);
        double left = 0;
        double right = 0;
        if (!operandValue(expression.mid(begin, op - begin).trimmed(), &left) ||
            !operandValue(expression.mid(op + 1, end - op - 1).trimmed(), &right))
            return false;
        const bool product = expression.at(op) == QLatin1Char('*');
        if (!product && right == 0)
            return false;
        expression.replace(begin, end - begin, writeNumber(product ? left * right : left / right));
        // A sign at position 0 stays a sign: the search never starts before position 1.
        start = qMax(1, start - (end - begin));
    }
}

bool calcResultTyper::classify(const QString &text, Operand *operand) const
{
    if (isBracketed(text)) {
        if (withoutBrackets(text) == Str::TildaToday()) {
            operand->day = m_today;
            return true;
        }
        const omField *field = catalogueField(text);
        if (!field)
            return false;
        switch (field->type) {
        case Enums::FT_Date:
            operand->day = m_today;
            break;
        case Enums::FT_Time:
            operand->time = true;
            operand->clock = m_now;
            operand->number = true;
            operand->value = 1;
            break;
        case Enums::FT_Number:
            operand->number = true;
            operand->value = 1;
            break;
        case Enums::FT_Calculation: {
            const int result = static_cast<const omCalcField *>(field)->resultType;
            if (result == Enums2::CR_Date)
                operand->day = m_today;
            operand->number = result == Enums2::CR_Number;
            operand->value = 1;
            break;
        }
        default:
            break;
        }
        return true;
    }
    if (readNumber(text, &operand->value)) {
        operand->number = true;
        return true;
    }
    operand->day = readDate(text);
    if (operand->day.isValid())
        return true;
    operand->clock = QTime::fromString(text, Str::TimeFormatHM());
    operand->time = operand->clock.isValid();
    return operand->time;
}

// Sums and differences, left to right; the kinds of the two operands decide each result.
bool calcResultTyper::add(QString &expression) const
{
    const auto shifted = [this](const Operand &date, double days) {
        qint64 count = 0;
        if (date.time || !date.day.isValid() || !wholeCount(days, &count))
            return QString();
        return dateText(date.day.addDays(count));
    };
    const auto later = [](const QTime &clock, double minutes) {
        qint64 count = 0;
        if (!wholeCount(minutes, &count))
            return QString();
        return clock.addSecs(int(count % (24 * 60)) * 60).toString(Str::TimeFormatHM());
    };
    int start = 1;
    for (;;) {
        const int plus = expression.indexOf(QLatin1Char('+'), start);
        const int minus = expression.indexOf(QLatin1Char('-'), start);
        if (plus < 0 && minus < 0)
            return true;
        int op = plus;
        if (minus >= 0 && (plus < 0 || minus < plus)) {
            op = minus;
            const int before = expression.lastIndexOf(QLatin1Char(']'), minus);
            const int opened = expression.lastIndexOf(QLatin1Char('['), minus);
            if (opened > before) {
                // Inside a field reference: the "+" is taken instead, when there is one.
                if (plus < 0) {
                    start = minus + 1;
                    continue;
                }
                op = plus;
            }
        }
        const int begin = leftStart(expression, op);
        const int end = rightEnd(expression, op);
        Operand left;
        Operand right;
        if (!classify(expression.mid(begin, op - begin).trimmed(), &left) ||
            !classify(expression.mid(op + 1, end - op - 1).trimmed(), &right))
            return false;
        QString result;
        if (expression.at(op) == QLatin1Char('+')) {
            if (left.time && right.number)
                result = later(left.clock, right.value);
            else if (right.time && left.number)
                result = later(right.clock, left.value);
            else if (right.time && right.number)
                result = shifted(left, right.value);
            else if (right.time || (!left.number && !right.number))
                return false;
            else if (left.number && right.number)
                result = writeNumber(left.value + right.value);
            else if (left.number)
                result = shifted(right, left.value);
            else
                result = shifted(left, right.value);
        } else {
            if (left.number && right.number) {
                result = writeNumber(std::fabs(left.value - right.value));
            } else if (left.number) {
                return false;
            } else if (right.number) {
                result = shifted(left, -right.value);
            } else {
                const bool dated =
                    !left.time && !right.time && left.day.isValid() && right.day.isValid();
                result = writeNumber(dated ? double(right.day.daysTo(left.day)) : 0.0);
            }
        }
        expression.replace(begin, end - begin, result);
        start = qMax(1, start - (end - begin));
        bool number = false;
        expression.toDouble(&number);
        if (number)
            return true;
    }
}

bool calcResultTyper::TypeObject(omObject *object, const ExportHelper::ObjectFinder &findObject,
                                 unsigned char depth, const usefulFunctions &useful,
                                 const QDate &today, const QTime &now, const omField **failedField,
                                 QString *reason)
{
    ExportHelper catalogue(findObject, nullptr);
    for (omField *field : qAsConst(object->fields)) {
        if (omField::CanBeInCalcFormula(field->type))
            catalogue.processField4Export(object->id, field, QString(), QString(), -1, false, depth,
                                          {Enums::FT_FieldLink});
    }
    const calcResultTyper typer(catalogue, useful, today, now);
    const QList<omField *> calculations = omObject::FindFieldsByType(object, Enums::FT_Calculation);
    for (omField *field : calculations) {
        auto *calculation = static_cast<omCalcField *>(field);
        if (calculation->formula.isEmpty())
            continue;
        QString why;
        calculation->resultType = typer.FormulaType(calculation->formula, &why);
        if (calculation->resultType == Enums2::CR_Undecided) {
            *failedField = field;
            *reason = why;
            return false;
        }
    }
    return true;
}
