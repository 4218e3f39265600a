#include "formulas/conditionevaluator.h"

#include "core/str2.h"
#include "formulas/conditionvaluesource.h"
#include "model/omobject.h"

#include <QHash>
#include <QStringList>

namespace {
bool isUserName(const QString &name)
{
    return name.contains(QLatin1String("~user"), Qt::CaseInsensitive);
}

QString userKey(QString name)
{
    return name.remove(QLatin1String("~User."), Qt::CaseInsensitive);
}

// "." first, then the locale's decimal point.
bool readConditionNumber(const QString &text, const QLocale &locale, double *number)
{
    bool ok = false;
    *number = text.toDouble(&ok);
    if (!ok)
        *number = locale.toDouble(text.trimmed(), &ok);
    return ok;
}

QDate readDate(const QString &text, const QString &format)
{
    return QDate::fromString(text, format);
}

template <typename T>
bool compareOrdered(const T &left, Enums::FormulaOperand op, const T &right, bool *holds)
{
    switch (op) {
    case Enums::Op_Greater:
        *holds = left > right;
        return true;
    case Enums::Op_GreaterEqual:
        *holds = left >= right;
        return true;
    case Enums::Op_Less:
        *holds = left < right;
        return true;
    case Enums::Op_LessEqual:
        *holds = left <= right;
        return true;
    case Enums::Op_Equal:
        *holds = left == right;
        return true;
    case Enums::Op_NotEqual:
        *holds = left != right;
        return true;
    default:
        return false;
    }
}
} // namespace

conditionEvaluator::conditionEvaluator(const conditionValueSource *source,
                                       const QString &dateFormat, const QLocale &locale,
                                       Dialect dialect)
    : m_source(source), m_dateFormat(dateFormat), m_locale(locale), m_dialect(dialect)
{}

bool conditionEvaluator::Matches(const QString &condition, bool storedForm,
                                 bool ownFieldsOnly) const
{
    const QStringList items = omObject::GetConditionsList(condition);
    if (items.isEmpty() || !m_source)
        return true;

    struct part
    {
        QString name;
        Enums::FormulaOperand op;
        QString value;
        bool user;
    };
    QList<part> parts;
    QHash<QString, QString> userValues;
    const QHash<QString, QString> userData =
        m_dialect == RowColour ? QHash<QString, QString>() : m_source->UserData();
    for (const QString &item : items) {
        const QStringList pieces = omObject::GetFieldOperandValue(item, m_dialect == RowColour);
        if (pieces.size() < 3)
            return false;
        const QString &name = pieces.at(0);
        bool user = false;
        if (m_dialect != RowColour && isUserName(name) && userData.contains(userKey(name))) {
            user = true;
            userValues.insert(name, userData.value(userKey(name)));
        } else {
            Enums::FieldType type;
            if (!m_source->FieldType(name, &type))
                return false;
        }
        parts.append({name, Str2::StrToOperand(pieces.at(1)), pieces.at(2), user});
    }

    for (const part &item : qAsConst(parts)) {
        Outcome outcome = Fails;
        if (item.user) {
            const QString entry = userValues.value(item.name);
            if (item.op == Enums::Op_Equal)
                outcome = entry.compare(item.value, Qt::CaseInsensitive) == 0 ? Holds : Fails;
            else if (item.op == Enums::Op_NotEqual)
                outcome = entry.compare(item.value, Qt::CaseInsensitive) != 0 ? Holds : Fails;
            else if (item.op == Enums::Op_Contains)
                outcome = entry.contains(item.value, Qt::CaseInsensitive) ? Holds : Fails;
        } else {
            Enums::FieldType type = Enums::FT_String;
            m_source->FieldType(item.name, &type);
            QString fieldValue;
            if (m_source->IsOwnField(item.name)) {
                fieldValue = m_source->OwnFieldValue(item.name, m_dialect == Card && storedForm);
            } else {
                if (m_dialect == Card && storedForm && ownFieldsOnly)
                    return false;
                const bool kept = m_source->LinkedValue(item.name, &fieldValue);
                // The panels and rows have only what their answer brought.
                if (!kept && (storedForm || m_dialect != Card))
                    return false;
            }
            outcome = compare(type, fieldValue, item.op, resolveValue(item.value, storedForm));
        }
        if (outcome == Fails)
            return false;
        if (outcome == Decides)
            return true;
    }
    return true;
}

QString conditionEvaluator::resolveValue(QString value, bool storedForm) const
{
    if (m_dialect == RowColour)
        return value.trimmed();
    if (value == QLatin1String("''") || value == QLatin1String("\"\""))
        return QString();
    if (!value.startsWith(QLatin1Char('[')))
        return value;
    value.remove(QLatin1Char('['));
    value.remove(QLatin1Char(']'));
    Enums::FieldType type;
    if (m_dialect == Panel) {
        // A named field gives its stored value; one reached through links has none here.
        if (!m_source->FieldType(value, &type))
            return value;
        return m_source->IsOwnField(value) ? m_source->OwnFieldValue(value, true) : QString();
    }
    if (m_source->IsOwnField(value) && m_source->FieldType(value, &type))
        return m_source->OwnFieldValue(value, storedForm);
    return value;
}

conditionEvaluator::Outcome conditionEvaluator::compare(Enums::FieldType type,
                                                        const QString &fieldValue,
                                                        Enums::FormulaOperand op,
                                                        const QString &value) const
{
    const bool numeric = type == Enums::FT_Number || type == Enums::FT_Calculation;
    if (m_dialect == RowColour) {
        if (numeric)
            return CompareNumber(fieldValue, op == Enums::Op_Contains ? Enums::Op_Equal : op, value,
                                 m_locale);
        return op == Enums::Op_Contains ? Fails : CompareText(fieldValue, op, value);
    }
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    if (numeric)
        return CompareNumber(fieldValue, op, value, m_locale);
    if (type == Enums::FT_Date) {
        return m_dialect == Panel ? ComparePanelDate(fieldValue, op, value, m_dateFormat, today)
                                  : CompareDate(fieldValue, op, value, m_dateFormat, today);
    }
    if (type == Enums::FT_Combination)
        return CompareCombination(fieldValue, op, value);
    if (m_dialect == Panel && op == Enums::Op_Contains)
        return Fails;
    return CompareText(fieldValue, op, value);
}

conditionEvaluator::Outcome conditionEvaluator::CompareNumber(const QString &fieldValue,
                                                              Enums::FormulaOperand op,
                                                              const QString &value,
                                                              const QLocale &locale)
{
    double left = 0;
    double right = 0;
    if (!readConditionNumber(fieldValue, locale, &left) || !readConditionNumber(value, locale, &right))
        return Fails;
    bool holds = false;
    if (!compareOrdered(left, op, right, &holds))
        return Fails;
    return holds ? Holds : Fails;
}

conditionEvaluator::Outcome
conditionEvaluator::CompareDate(const QString &fieldValue, Enums::FormulaOperand op,
                                const QString &value, const QString &dateFormat, const QDate &today)
{
    if (fieldValue.isEmpty()) {
        if (op == Enums::Op_Equal)
            return value.isEmpty() ? Decides : Fails;
        if (op == Enums::Op_NotEqual)
            return value.isEmpty() ? Fails : Decides;
        return Fails;
    }
    const QDate day = readDate(fieldValue, dateFormat);
    if (!day.isValid())
        return Fails;
    if (value.isEmpty())
        return op == Enums::Op_NotEqual ? Decides : Fails;
    const QDate other = value == QLatin1String("~today") ? today : readDate(value, dateFormat);
    if (!other.isValid())
        return Fails;
    bool holds = false;
    if (!compareOrdered(day, op, other, &holds))
        return Fails;
    return holds ? Holds : Fails;
}

conditionEvaluator::Outcome conditionEvaluator::ComparePanelDate(const QString &fieldValue,
                                                                 Enums::FormulaOperand op,
                                                                 const QString &value,
                                                                 const QString &dateFormat,
                                                                 const QDate &today)
{
    bool isDay = false;
    qint64 day = fieldValue.toLongLong(&isDay);
    if (!isDay) {
        const QDate date = readDate(fieldValue, dateFormat);
        if (!date.isValid())
            return Fails;
        day = date.toJulianDay();
    }
    qint64 other = 0;
    if (value == QLatin1String("~today")) {
        other = today.toJulianDay();
    } else {
        bool ok = false;
        other = value.toLongLong(&ok);
        if (!ok)
            other = 0;
    }
    if (op == Enums::Op_Equal)
        return day == other ? Holds : Fails;
    if (op == Enums::Op_NotEqual)
        return day != other ? Holds : Fails;
    return Fails;
}

conditionEvaluator::Outcome conditionEvaluator::CompareCombination(const QString &fieldValue,
                                                                   Enums::FormulaOperand op,
                                                                   const QString &value)
{
    if (value.isEmpty()) {
        if (op == Enums::Op_Equal)
            return fieldValue.isEmpty() ? Decides : Fails;
        if (op == Enums::Op_NotEqual)
            return fieldValue.isEmpty() ? Fails : Decides;
        return Decides;
    }
    const QStringList pieces = fieldValue.split(QLatin1String(", "), Qt::SkipEmptyParts);
    if (op == Enums::Op_Equal)
        return pieces.contains(value) ? Holds : Fails;
    if (op == Enums::Op_NotEqual)
        return pieces.contains(value) ? Fails : Holds;
    return Fails;
}

conditionEvaluator::Outcome conditionEvaluator::CompareText(const QString &fieldValue,
                                                            Enums::FormulaOperand op, QString value)
{
    if (op == Enums::Op_Equal)
        return fieldValue.compare(value, Qt::CaseInsensitive) == 0 ? Holds : Fails;
    if (op == Enums::Op_NotEqual)
        return fieldValue.compare(value, Qt::CaseInsensitive) != 0 ? Holds : Fails;
    if (op == Enums::Op_Contains) {
        if (value.startsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        return fieldValue.contains(value, Qt::CaseInsensitive) ? Holds : Fails;
    }
    return Fails;
}
