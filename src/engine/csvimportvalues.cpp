// Converting a CSV file's cells into the values their fields store: dates, numbers, times,
// combinations and the texts links are found by.
#include "engine/csvimport.h"
#include "engine/dera.h"

#include "core/str.h"
#include "model/omcalcfield.h"
#include "model/omcombifield.h"
#include "model/omfield.h"
#include "model/omnumberfield.h"

#include <QDate>

namespace {
// The code of a text's unit: a UTF-16 unit, or a byte of UTF-8 that is ASCII; -1 for any other
// byte, which is part of a character the rules below have no use for.
inline int unitOf(QChar c)
{
    return c.unicode();
}
inline int unitOf(char c)
{
    return uchar(c) < 0x80 ? uchar(c) : -1;
}

// Digits of the text from `from`, `count` of them; -1 when one is not a digit.
template <typename Char> int digitsAt(const Char *text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const int c = unitOf(text[i]);
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The date of a text of the shape of a format made of "dd", "MM", "yyyy" and separators,
// read here: the date-time parser asks the system for its time zone on every call, which a
// file of a million dates feels. False for other formats and texts of another shape.
template <typename Char>
bool shapedDate(const Char *text, int size, const QString &format, QDate *date)
{
    int parts[3] = {-1, -1, -1}; // day, month, year
    bool shape = size == format.size();
    for (int i = 0; shape && i < format.size();) {
        const QChar f = format.at(i);
        int run = 1;
        while (i + run < format.size() && format.at(i + run) == f)
            ++run;
        const int part = f == QLatin1Char('d') && run == 2   ? 0
                         : f == QLatin1Char('M') && run == 2 ? 1
                         : f == QLatin1Char('y') && run == 4 ? 2
                                                             : -1;
        if (part >= 0)
            shape = (parts[part] = digitsAt(text, i, run)) >= 0;
        else
            shape = !f.isLetter() && run == 1 && unitOf(text[i]) == f.unicode();
        i += run;
    }
    if (!shape || parts[0] < 0 || parts[1] < 0 || parts[2] < 0)
        return false;
    *date = QDate(parts[2], parts[1], parts[0]);
    return true;
}

// A date of the format; texts of another shape than shapedDate reads go to the date-time
// parser.
QDate readDate(const QString &text, const QString &format)
{
    if (text.isEmpty())
        return QDate();
    QDate date;
    if (shapedDate(text.constData(), text.size(), format, &date))
        return date;
    return QDate::fromString(text, format);
}

// The four digits "HHmm" a time shown as "H:mm" or "HH:mm" is stored in; false for a text
// that is no such time.
template <typename Char> bool timeDigits(const Char *text, int size, char digits[4])
{
    int colon = -1;
    for (int i = 0; i < size && colon < 0; ++i) {
        if (unitOf(text[i]) == ':')
            colon = i;
    }
    if (colon < 1 || colon > 2 || size != colon + 3)
        return false;
    const int hour = digitsAt(text, 0, colon);
    const int minute = digitsAt(text, colon + 1, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return false;
    digits[0] = char('0' + hour / 10);
    digits[1] = char('0' + hour % 10);
    digits[2] = char('0' + minute / 10);
    digits[3] = char('0' + minute % 10);
    return true;
}

// A time in the form it is stored in; empty for a text that is no time.
QString storedTime(const QString &text)
{
    char digits[4];
    return timeDigits(text.constData(), text.size(), digits) ? QString::fromLatin1(digits, 4)
                                                             : QString();
}

// How plainDecimal() writes a text: not at all, as it stands, or in another form.
enum class decimalForm { None, AsItStands, Rewritten };

// A plain decimal is an optional minus, digits without a leading zero, and a fraction after
// the decimal point of no more than `decimals` digits. *pointAt is where the point is, -1
// without one.
template <typename Char>
decimalForm plainDecimalForm(const Char *text, int size, QChar point, int decimals, int *pointAt)
{
    const int sign = size > 0 && unitOf(text[0]) == '-' ? 1 : 0;
    int digits = 0;
    *pointAt = -1;
    bool zero = true;
    for (int i = sign; i < size; ++i) {
        const int c = unitOf(text[i]);
        if (c == point.unicode() && *pointAt < 0) {
            *pointAt = i;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            zero = zero && c == '0';
        } else {
            return decimalForm::None;
        }
    }
    const int whole = (*pointAt < 0 ? size : *pointAt) - sign;
    const int fraction = *pointAt < 0 ? 0 : size - *pointAt - 1;
    // Long numbers lose digits as numbers, "-0" keeps its sign, and "007" loses its zeros.
    if (whole < 1 || (*pointAt >= 0 && fraction < 1) || fraction > decimals || digits > 15 ||
        (sign && zero) || (whole > 1 && unitOf(text[sign]) == '0'))
        return decimalForm::None;
    // Already in that form: the usual cell.
    if (fraction == decimals && (*pointAt < 0 || point == QLatin1Char('.')))
        return decimalForm::AsItStands;
    return decimalForm::Rewritten;
}

// A plain decimal written with `decimals` decimals, as the number it stands for would be;
// empty for any other text. It saves reading and writing a number for each cell of the usual
// kind.
QString plainDecimal(const QString &text, QChar point, int decimals)
{
    int pointAt = -1;
    switch (plainDecimalForm(text.constData(), text.size(), point, decimals, &pointAt)) {
    case decimalForm::None:
        return QString();
    case decimalForm::AsItStands:
        return text;
    case decimalForm::Rewritten:
        break;
    }
    const int size = text.size();
    const int sign = text.at(0) == QLatin1Char('-') ? 1 : 0;
    const int whole = (pointAt < 0 ? size : pointAt) - sign;
    const int fraction = pointAt < 0 ? 0 : size - pointAt - 1;
    QString result;
    result.reserve(sign + whole + 1 + decimals);
    result += QStringView(text).left(sign + whole);
    if (decimals > 0) {
        result += QLatin1Char('.');
        if (fraction > 0)
            result += QStringView(text).mid(pointAt + 1);
        result += QString(decimals - fraction, QLatin1Char('0'));
    }
    return result;
}

// How a field's values are shown and read back: numbers with the field's decimals, dates as
// day numbers, anything else as text.
enum class valueKind { Text, Number, Date };

valueKind kindOf(const omField *field, int *decimals)
{
    *decimals = 0;
    if (!field)
        return valueKind::Text;
    if (field->type == Enums::FT_Date)
        return valueKind::Date;
    if (field->type == Enums::FT_Number) {
        *decimals = static_cast<const omNumberField *>(field)->decimals;
        return valueKind::Number;
    }
    if (field->type != Enums::FT_Calculation)
        return valueKind::Text;
    const auto *calc = static_cast<const omCalcField *>(field);
    if (calc->resultType == Enums2::CR_Date)
        return valueKind::Date;
    if (calc->resultType == Enums2::CR_Time)
        return valueKind::Text;
    *decimals = calc->decimals;
    return valueKind::Number;
}

// The text without the blanks that some locales group thousands with.
QString withoutBlanks(const QString &text)
{
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            compact += c;
    }
    return compact;
}
} // namespace

QString csvImport::linkKey(const QString &stored, const omField *display)
{
    int decimals = 0;
    const valueKind kind = kindOf(display, &decimals);
    const QString text = stored.trimmed();
    if (kind == valueKind::Text)
        return text;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        return text;
    return kind == valueKind::Date ? QString::number(qint64(number))
                                   : QString::number(number, 'f', decimals);
}

bool csvImport::cellIsOwnKey(const omField *display)
{
    const Enums::FieldType shown = display ? display->type : Enums::FT_String;
    int decimals = 0;
    return kindOf(display, &decimals) == valueKind::Text && shown != Enums::FT_Time &&
           shown != Enums::FT_Combination;
}

bool csvImport::wholeColumn(const omField *field)
{
    return field->type == Enums::FT_Date || field->type == Enums::FT_Object;
}

// A cell as its field stores it: dates as day numbers, numbers with the field's decimals,
// times and combinations back from the forms an export writes them in.
QString csvImport::prepared(const QString &cell, const omField *field) const
{
    switch (field->type) {
    case Enums::FT_Date: {
        const QDate date = readDate(cell, dateFormat);
        return date.isValid() ? QString::number(date.toJulianDay()) : QStringLiteral("0");
    }
    case Enums::FT_Number: {
        // An empty or unreadable cell is 0, as a record card saves an empty Number.
        const int decimals = static_cast<const omNumberField *>(field)->decimals;
        QString number;
        return storedNumber(cell, decimals, &number) ? number : QString::number(0.0, 'f', decimals);
    }
    case Enums::FT_Calculation: {
        int decimals = 0;
        const valueKind kind = kindOf(field, &decimals);
        // A date as for a Date field; a number shows 0 as "0", so an empty cell is a
        // calculation not made yet: no value.
        if (kind == valueKind::Date) {
            const QDate date = readDate(cell, dateFormat);
            return date.isValid() ? QString::number(date.toJulianDay()) : QStringLiteral("0");
        }
        if (kind == valueKind::Text)
            return cell.isNull() ? QStringLiteral("") : cell;
        if (cell.trimmed().isEmpty())
            return QString();
        QString number;
        return storedNumber(cell, decimals, &number) ? number : QString::number(0.0, 'f', decimals);
    }
    case Enums::FT_Time: {
        const QString time = storedTime(cell.trimmed());
        return !time.isEmpty() ? time : cell.isNull() ? QStringLiteral("") : cell;
    }
    case Enums::FT_Combination: {
        // Ticked values are shown joined by ", "; a variant holds no comma.
        if (cell.isEmpty() || cell.startsWith(QLatin1Char('#')))
            return cell.isNull() ? QStringLiteral("") : cell;
        QStringList items;
        const QStringList pieces = cell.split(Str::Comma());
        for (const QString &piece : pieces) {
            const QString item = piece.trimmed();
            if (!item.isEmpty())
                items << item;
        }
        return items.isEmpty()
                   ? QStringLiteral("")
                   : QLatin1Char('#') + items.join(QStringLiteral("##")) + QLatin1Char('#');
    }
    default:
        return cell.isNull() ? QStringLiteral("") : cell;
    }
}

bool csvImport::storedNumber(const QString &cell, int decimals, QString *stored) const
{
    QString plain = plainDecimal(cell, locale.decimalPoint(), decimals);
    // A point that the locale groups thousands with is the locale's to read.
    if (plain.isEmpty() && locale.decimalPoint() != QLatin1Char('.') &&
        locale.groupSeparator() != QLatin1Char('.'))
        plain = plainDecimal(cell, QLatin1Char('.'), decimals);
    if (!plain.isEmpty()) {
        *stored = plain;
        return true;
    }
    bool ok = false;
    double number = locale.toDouble(cell, &ok);
    if (!ok)
        number = QLocale::c().toDouble(cell.trimmed(), &ok);
    // Thousands grouped with blanks, as a list shows them in many locales.
    if (!ok) {
        const QString compact = withoutBlanks(cell);
        number = locale.toDouble(compact, &ok);
        if (!ok)
            number = QLocale::c().toDouble(compact, &ok);
    }
    if (ok)
        *stored = QString::number(number, 'f', decimals);
    return ok;
}

QString csvImport::linkedStored(const QString &cell, const omField *display) const
{
    if (!display)
        return cell;
    int decimals = 0;
    switch (kindOf(display, &decimals)) {
    case valueKind::Number: {
        QString number;
        return storedNumber(cell, decimals, &number) ? number : cell;
    }
    case valueKind::Date: {
        const QDate date = readDate(cell.trimmed(), dateFormat);
        return date.isValid() ? QString::number(date.toJulianDay()) : cell;
    }
    case valueKind::Text:
        break;
    }
    return display->type == Enums::FT_Time || display->type == Enums::FT_Combination
               ? prepared(cell, display)
               : cell;
}

void csvImport::addPrepared(const csvByteReader::record &cells, int position, const omField *field)
{
    const char *cell = cells.data(position);
    const int size = cells.length(position);
    switch (field->type) {
    case Enums::FT_Date: {
        QDate date;
        if (size > 0 && shapedDate(cell, size, dateFormat, &date)) {
            values.addWhole(date.isValid() ? date.toJulianDay() : 0);
            return;
        }
        break;
    }
    case Enums::FT_Number: {
        const int decimals = static_cast<const omNumberField *>(field)->decimals;
        int pointAt = -1;
        decimalForm form = plainDecimalForm(cell, size, locale.decimalPoint(), decimals, &pointAt);
        if (form == decimalForm::None && locale.decimalPoint() != QLatin1Char('.') &&
            locale.groupSeparator() != QLatin1Char('.'))
            form = plainDecimalForm(cell, size, QLatin1Char('.'), decimals, &pointAt);
        if (form == decimalForm::AsItStands) {
            values.addUtf8(cell, size);
            return;
        }
        break;
    }
    case Enums::FT_Time: {
        char digits[4];
        if (timeDigits(cell, size, digits)) {
            values.addUtf8(digits, 4);
            return;
        }
        break;
    }
    case Enums::FT_Calculation:
    case Enums::FT_Combination:
        break;
    default:
        // Stored as it stands, an empty cell as an empty text.
        values.addUtf8(cell, size);
        return;
    }
    values.add(prepared(cells.text(position), field), wholeColumn(field));
}
