#include "model/omhelpers.h"

#include "core/str.h"
#include "core/str2.h"

QString omHelpers::DecodedIfBase64(const QString &text)
{
    return Str2::IsBase64(text) ? Str2::FromBase64(text) : text;
}

QString omHelpers::JoinInts(const QList<int> &list)
{
    QStringList parts;
    parts.reserve(list.size());
    for (const int value : list)
        parts.append(QString::number(value));
    return parts.join(Str::Comma());
}

QList<int> omHelpers::SplitInts(const QString &text, bool distinct)
{
    QStringList parts = text.split(Str::Comma(), Qt::SkipEmptyParts);
    if (distinct)
        parts.removeDuplicates();
    QList<int> result;
    for (const QString &part : qAsConst(parts)) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (ok)
            result.append(value);
    }
    return result;
}

QString omHelpers::UserReference(QString fieldName)
{
    if (fieldName.startsWith(QLatin1Char('['))) {
        fieldName.remove(QLatin1Char('['));
        fieldName.remove(QLatin1Char(']'));
    }
    return QStringLiteral("[~User.%1]").arg(fieldName);
}

QString omHelpers::JoinButtons(const QList<Enums::BtnType> &buttons)
{
    QList<int> numbers;
    numbers.reserve(buttons.size());
    for (const Enums::BtnType button : buttons)
        numbers.append(int(button));
    return JoinInts(numbers);
}

QList<Enums::BtnType> omHelpers::SplitButtons(const QString &text)
{
    const QList<int> numbers = SplitInts(text, false);
    QList<Enums::BtnType> buttons;
    buttons.reserve(numbers.size());
    for (const int number : numbers)
        buttons.append(Enums::BtnType(number));
    return buttons;
}

QStringList omHelpers::BracketedTexts(const QString &text)
{
    QStringList result;
    int pos = 0;
    while (pos < text.size()) {
        const int open = text.indexOf(QLatin1Char('['), pos);
        if (open < 0)
            break;
        const int close = text.indexOf(QLatin1Char(']'), open);
        if (close < 0)
            break;
        result.append(text.mid(open + 1, close - open - 1));
        pos = close + 1;
    }
    return result;
}

QStringList omHelpers::FormulaNames(const QString &formula)
{
    QStringList result;
    const QStringList items = BracketedTexts(formula);
    for (const QString &item : items) {
        if (!item.contains(QLatin1Char('(')) && !result.contains(item))
            result.append(item);
    }
    return result;
}
