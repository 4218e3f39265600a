// CSV import (13): the records of a file become records of an object's table, all in one
// transaction that is kept only when the whole file was read and written.
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "core/translator.h"
#include "engine/boundvalues.h"
#include "engine/csvbytereader.h"
#include "engine/projectstructure.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omcombifield.h"
#include "model/omfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "storage/bulkstatement.h"
#include "storage/transactionguard.h"
#include "storage/utf8text.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextCodec>
#include <QTimer>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>

namespace {
constexpr int ImportFields = 6;
constexpr int TitleIntervalMs = 1000;
// Pending events are let through at most this often; a file of a million records would
// otherwise spend longer in the event loop than in reading.
constexpr int UpdateIntervalMs = 40;
// Records inserted by one statement, and the values one statement may bind.
constexpr int MaxBatchRows = 100;
constexpr int MaxBoundValues = 999;

QString fallbackDateFormat()
{
    return QStringLiteral("dd.MM.yyyy");
}

// The database's own words for a failure, else Qt's.
QString errorText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// Whether the column of a field type holds numbers: the database then compares a text that
// reads as a number by its value.
bool numericColumn(Enums::FieldType type)
{
    switch (type) {
    case Enums::FT_Number:
    case Enums::FT_Calculation:
    case Enums::FT_Date:
    case Enums::FT_Object:
        return true;
    default:
        return false;
    }
}

// A text that the database reads as a number when it compares it with a column of numbers.
bool asNumber(const QString &text, double *number)
{
    bool ok = false;
    *number = text.trimmed().toDouble(&ok);
    return ok;
}

// The values stored in a column as the database compares them with a text: numbers by their
// value, anything else by its text. No value equals nothing.
class storedValues
{
public:
    void add(const QVariant &stored)
    {
        if (stored.isNull())
            return;
        switch (stored.userType()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
            m_numbers.insert(stored.toDouble());
            break;
        default:
            m_texts.insert(stored.toString());
        }
    }
    // A text written into the column, as the column keeps it.
    void add(const QString &text, bool numeric)
    {
        double number = 0;
        if (numeric && asNumber(text, &number))
            m_numbers.insert(number);
        else
            m_texts.insert(text);
    }
    bool contains(const QString &text, bool numeric) const
    {
        if (text.isNull())
            return false;
        double number = 0;
        if (numeric && asNumber(text, &number))
            return m_numbers.contains(number);
        return m_texts.contains(text);
    }

private:
    QSet<double> m_numbers;
    QSet<QString> m_texts;
};

// The pairs of linked record ids stored in a link object's table.
class storedPairs
{
public:
    void add(const QVariant &first, const QVariant &second)
    {
        if (!first.isNull() && !second.isNull())
            m_pairs.insert(qMakePair(first.toDouble(), second.toDouble()));
    }
    bool contains(const QString &first, const QString &second) const
    {
        double a = 0;
        double b = 0;
        return asNumber(first, &a) && asNumber(second, &b) && m_pairs.contains(qMakePair(a, b));
    }

private:
    QSet<QPair<double, double>> m_pairs;
};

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

// A linked record's stored value in the form a link cell is compared in: numbers with the
// decimals the list shows them with, day numbers as whole numbers, other texts trimmed.
QString linkKey(const QString &stored, const omField *display)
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

// The prepared statements of one import by their shape: whether a record is inserted or
// updates the stored ones, and the columns it writes. A file's records mostly share one.
class statementCache
{
public:
    explicit statementCache(const QSqlDatabase &db) : m_db(db) {}

    // The statement of the shape; its text is made only for a shape not seen before.
    template <typename MakeText> bulkStatement *get(const QString &shapeKey, MakeText makeText)
    {
        auto found = m_statements.find(shapeKey);
        if (found == m_statements.end())
            found =
                m_statements.emplace(shapeKey, std::make_unique<bulkStatement>(m_db, makeText()))
                    .first;
        return found->second.get();
    }
    void clear() { m_statements.clear(); }

private:
    QSqlDatabase m_db;
    std::map<QString, std::unique_ptr<bulkStatement>> m_statements;
};

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}
} // namespace

// One import: the file's columns, the lookups it keeps and the transaction it writes in.
// Records are written as they are read; the transaction is kept only when the whole file was
// read and written.
class csvImport
{
public:
    csvImport(Dera *engine, const omObject *object, const QString &table, int mode)
        : e(engine), object(object), table(table), mode(mode), statements(engine->db())
    {}

    QString run(QFile *file, const QString &codecName, QChar separator);

private:
    struct column
    {
        int position;
        const omField *field;
        QString name;
    };
    // A linked object's record ids by the text of its first field.
    struct linkLookup
    {
        const omObject *linked = nullptr;
        int textFieldId = -1;
        // The field the list shows a link by; a cell holds its value in the shown form.
        const omField *display = nullptr;
        QHash<QString, QString> idOfText;
        // The same ids by the UTF-8 of a text, when a trimmed cell is its own key (the linked
        // field holds text); a text missing here is looked for as above.
        bool keyedByCell = false;
        QHash<QByteArray, QString> idOfUtf8;
    };

    bool readLookups();
    bool readKeys();
    bool leftOut(bool stored, bool *insert) const;
    bool ordinaryRecord(const csvByteReader::record &cells);
    bool linkObjectRecord(const QStringList &cells);
    // The id of the record of the link's object whose text is `text`, creating that record
    // when there is none; empty when the column is not written. False after a failure.
    bool linkedId(const omField *field, const QString &text, const QString &stored, QString *id);
    // The same for a cell of the record read; false after a failure.
    bool linkedId(const omField *field, const csvByteReader::record &cells, int position,
                  QString *id);
    // Keeps the id of a key for the cells that are their own key.
    static void keepUtf8Key(linkLookup *lookup, const QString &key, const QString &id);
    // Adds the cell as its field stores it to the values.
    void addPrepared(const csvByteReader::record &cells, int position, const omField *field);
    QString prepared(const QString &cell, const omField *field) const;
    // A number cell with the decimals; false when it does not read as a number.
    bool storedNumber(const QString &cell, int decimals, QString *stored) const;
    // A link cell as the linked record's first field stores it; a text that does not read as
    // that field's value stays as it is.
    QString linkedStored(const QString &cell, const omField *display) const;
    // The key a link cell finds its linked record by.
    QString keyOf(const linkLookup &lookup, const QString &cell) const
    {
        return linkKey(linkedStored(cell, lookup.display), lookup.display);
    }
    // Writes the record just read: an insert of its written columns, or an update of them
    // where the condition holds. False after a failure.
    bool write(bool insert, const QString &where, const QStringList &whereValues);
    bool flush();
    // Binds `count` values from `from` on and runs the statement.
    bool run(bulkStatement *statement, const boundValues &bound, int from, int count);
    // Whether a column holds whole numbers (dates and links).
    static bool wholeColumn(const omField *field)
    {
        return field->type == Enums::FT_Date || field->type == Enums::FT_Object;
    }
    static QString shapeKey(const QVector<int> &shape, const QString &kind);
    QStringList columnNames(const QVector<int> &shape) const;
    // Undoes what the import wrote, keeping the linked records it made; false when they could
    // not be kept, with the reason.
    bool abandon(QString *error);
    void fail(const QString &message) const;

    Dera *e;
    const omObject *object;
    QString table;
    int mode;
    QString dateFormat;
    QLocale locale;
    QList<column> columns;
    QHash<int, linkLookup> lookups;
    int keyFieldId = -1;
    QString keyCondition;
    int keyPosition = -1;
    bool keyNumeric = false;
    storedValues storedKeys;
    storedPairs storedLinks;
    std::optional<TransactionGuard> transaction;
    statementCache statements;
    // Linked records made while reading, to be made again when the import is undone.
    struct madeRecord
    {
        QString table;
        int fieldId;
        qlonglong id;
        QString text;
    };
    QList<madeRecord> made;
    // What the record being read writes: indexes into the columns, and the values.
    QVector<int> written;
    boundValues values;
    // Inserts of records that write the same columns, gathered to go in together: one
    // statement for many records costs the database far less than one for each.
    QVector<int> pendingWritten;
    boundValues pending;
    int pendingRows = 0;
    int batchRows = 1;
};

void csvImport::fail(const QString &message) const
{
    e->answer(Enums::RC_ImportFailed, message);
}

QString csvImport::run(QFile *file, const QString &codecName, QChar separator)
{
    dateFormat = e->importDateFormat();
    locale = e->importLocale();

    csvByteReader reader(file, QTextCodec::codecForName(codecName.toLatin1()), separator);
    const QStringList header = reader.readHeader();

    for (const omField *field : object->fields) {
        const int position = header.indexOf(field->PrefixedName());
        if (position >= 0)
            columns << column{position, field, QStringLiteral("f%1").arg(field->id)};
    }
    if (columns.isEmpty()) {
        e->answer(Enums::RC_ImportCsv, QStringLiteral("13"));
        return QString();
    }
    if (!readLookups() || !readKeys())
        return QString();

    transaction.emplace(e->db());
    if (!transaction->isActive()) {
        fail(Err::DbOperationFailed() + Str::NewLine() + transaction->error());
        return QString();
    }
    const bool linkObject = object->type == Enums::OT_Link;
    int recordsBefore = 0;
    csvByteReader::record cells;
    QString error;
    while (!reader.atEnd()) {
        if (e->importCanceled) {
            if (abandon(&error))
                return QStringLiteral("13");
            fail(Err::DbOperationFailed() + Str::NewLine() + error);
            return QString();
        }
        if (recordsBefore % 2 == 0) {
            e->importCounter = QString::number(recordsBefore + 1);
            e->progressUpdate();
        }
        const csvReader::Outcome outcome = reader.readCsvRecord(header.size(), &cells);
        if (outcome == csvReader::Fault) {
            abandon(&error);
            fail(Translator::Tr(QStringLiteral("Invalid CSV file (line %1/%2: %3)"))
                     .arg(QString::number(recordsBefore + 2),
                          QString::number(reader.lineBreaks() + 1), cells.texts().join(separator)));
            return QString();
        }
        if (outcome == csvReader::Dropped)
            break;
        ++recordsBefore;
        if (linkObject && omObject::FindInnerLinks(object).size() != 2)
            break;
        if (!(linkObject ? linkObjectRecord(cells.texts()) : ordinaryRecord(cells)))
            return QString();
    }

    e->importTitleFormat.clear();
    if (e->m_progress.setTitle)
        e->m_progress.setTitle(Translator::Tr(QStringLiteral("Database update")));
    if (!flush())
        return QString();
    statements.clear();
    if (!transaction->commit()) {
        const QString reason = transaction->error();
        abandon(&error);
        fail(Err::DbOperationFailed() + Str::NewLine() + reason);
        return QString();
    }
    return QStringLiteral("13");
}

bool csvImport::readLookups()
{
    QSqlQuery query(e->db());
    query.setForwardOnly(true);
    for (const column &c : qAsConst(columns)) {
        if (c.field->type != Enums::FT_Object || lookups.contains(c.field->id))
            continue;
        linkLookup lookup;
        const int linkedId = static_cast<const omObjLinkField *>(c.field)->objectId;
        lookup.linked = e->m_structure ? e->m_structure->FindObj(linkedId) : nullptr;
        lookup.display = omObject::GetFirstField(lookup.linked);
        lookup.textFieldId = omObject::GetFirstFid(lookup.linked);
        const QString linkedTable = omObject::TableName(lookup.linked);
        if (lookup.textFieldId != -1 && !linkedTable.isEmpty()) {
            if (!query.exec(QStringLiteral("SELECT f0, f%1 FROM %2")
                                .arg(lookup.textFieldId)
                                .arg(linkedTable))) {
                fail(Err::DbOperationFailed() + Str::NewLine() + errorText(query.lastError()));
                return false;
            }
            while (query.next())
                lookup.idOfText.insert(linkKey(query.value(1).toString(), lookup.display),
                                       query.value(0).toString());
            const Enums::FieldType shown = lookup.display ? lookup.display->type : Enums::FT_String;
            int decimals = 0;
            lookup.keyedByCell = kindOf(lookup.display, &decimals) == valueKind::Text &&
                                 shown != Enums::FT_Time && shown != Enums::FT_Combination;
            for (auto i = lookup.idOfText.constBegin(); i != lookup.idOfText.constEnd(); ++i)
                keepUtf8Key(&lookup, i.key(), i.value());
        } else {
            lookup.textFieldId = -1;
        }
        lookups.insert(c.field->id, lookup);
    }
    return true;
}

// The stored values that make a record of the file a duplicate, read once: a file of any
// length costs one pass over the table.
bool csvImport::readKeys()
{
    if (mode == Enums::IM_NoCheck)
        return true;
    QString select;
    if (object->type == Enums::OT_Link) {
        const QList<omObjLinkField *> links = omObject::FindInnerLinks(object);
        if (links.size() != 2)
            return true;
        select =
            QStringLiteral("SELECT f%1, f%2 FROM %3").arg(links.at(0)->id).arg(links.at(1)->id);
    } else {
        keyFieldId = omObject::GetFirstFid(object);
        keyCondition = QStringLiteral("f%1==?").arg(keyFieldId);
        for (const column &c : qAsConst(columns)) {
            if (c.field->id == keyFieldId) {
                keyPosition = c.position;
                keyNumeric = numericColumn(c.field->type);
                break;
            }
        }
        if (keyPosition < 0)
            return true;
        select = QStringLiteral("SELECT f%1 FROM %2").arg(keyFieldId);
    }
    QSqlQuery query(e->db());
    query.setForwardOnly(true);
    if (!query.exec(select.arg(table))) {
        fail(Err::DbOperationFailed() + Str::NewLine() + errorText(query.lastError()));
        return false;
    }
    const bool pairs = object->type == Enums::OT_Link;
    while (query.next()) {
        if (pairs) {
            storedLinks.add(query.value(0), query.value(1));
        } else {
            storedKeys.add(query.value(0));
        }
    }
    return true;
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

bool csvImport::linkedId(const omField *field, const QString &text, const QString &stored,
                         QString *id)
{
    linkLookup &lookup = lookups[field->id];
    const auto found = lookup.idOfText.constFind(keyOf(lookup, text));
    if (found != lookup.idOfText.constEnd()) {
        *id = found.value();
        return true;
    }
    if (text.isEmpty()) {
        *id = QStringLiteral("-1");
        return true;
    }
    if (lookup.textFieldId == -1) {
        id->clear();
        return true;
    }
    // A missing linked record is made at once, so that the records after it link to the same
    // one; it is kept even when the import is undone.
    QSqlQuery insert(e->db());
    insert.prepare(QStringLiteral("INSERT INTO %1 (f%2) VALUES (?)")
                       .arg(omObject::TableName(lookup.linked))
                       .arg(lookup.textFieldId));
    const QString value =
        linkedStored(stored.isNull() ? QStringLiteral("") : stored, lookup.display);
    insert.addBindValue(value);
    bool ok = insert.exec();
    const QString reason = errorText(insert.lastError());
    const qlonglong newId = ok ? insert.lastInsertId().toLongLong(&ok) : -1;
    if (!ok) {
        QString error;
        abandon(&error);
        fail(Err::DbOperationFailed() + Str::NewLine() + reason);
        return false;
    }
    made << madeRecord{omObject::TableName(lookup.linked), lookup.textFieldId, newId, value};
    *id = QString::number(newId);
    lookup.idOfText.insert(keyOf(lookup, text), *id);
    keepUtf8Key(&lookup, keyOf(lookup, text), *id);
    // A record linked to its own object counts as stored for the records after it.
    if (lookup.linked == object && lookup.textFieldId == keyFieldId)
        storedKeys.add(value, keyNumeric);
    return true;
}

void csvImport::keepUtf8Key(linkLookup *lookup, const QString &key, const QString &id)
{
    if (!lookup->keyedByCell || key.isEmpty())
        return;
    QByteArray utf8(key.size() * 3, Qt::Uninitialized);
    utf8.truncate(int(utf8Text::encode(key.constData(), key.size(), utf8.data()) - utf8.data()));
    // A key that is not its own UTF-8 (a lone half of a surrogate pair) is only found as text.
    if (utf8Text::decode(utf8.constData(), utf8.size()) == key)
        lookup->idOfUtf8.insert(utf8, id);
}

bool csvImport::linkedId(const omField *field, const csvByteReader::record &cells, int position,
                         QString *id)
{
    const linkLookup &lookup = lookups[field->id];
    if (lookup.keyedByCell) {
        // Trimmed of ASCII blanks, a cell whose ends are then ASCII is trimmed as a text is.
        const char *from = cells.data(position);
        const char *to = from + cells.length(position);
        auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (from < to && blank(*from))
            ++from;
        while (to > from && blank(to[-1]))
            --to;
        if (from < to && uchar(*from) < 0x80 && uchar(to[-1]) < 0x80) {
            const auto found =
                lookup.idOfUtf8.constFind(QByteArray::fromRawData(from, int(to - from)));
            if (found != lookup.idOfUtf8.constEnd()) {
                *id = found.value();
                return true;
            }
        }
    }
    const QString cell = cells.text(position);
    return linkedId(field, cell.trimmed(), cell, id);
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

// Duplicates by mode: replacing makes a stored record's duplicate an update, skipping leaves it
// out.
bool csvImport::leftOut(bool stored, bool *insert) const
{
    if (mode == Enums::IM_Replace)
        *insert = !stored;
    return mode != Enums::IM_Replace && stored;
}

bool csvImport::ordinaryRecord(const csvByteReader::record &cells)
{
    bool insert = true;
    QString keyValue;
    if (mode != Enums::IM_NoCheck && keyPosition >= 0) {
        keyValue = prepared(cells.text(keyPosition), omObject::FindField(object, keyFieldId));
        if (leftOut(storedKeys.contains(keyValue, keyNumeric), &insert))
            return true;
    }
    written.clear();
    values.clear();
    for (int i = 0; i < columns.size(); ++i) {
        const column &c = columns.at(i);
        if (c.field->type == Enums::FT_Object) {
            QString id;
            if (!linkedId(c.field, cells, c.position, &id))
                return false;
            if (id.isEmpty())
                continue;
            written << i;
            values.add(id, true);
        } else if (omField::IsDBField(c.field->type)) {
            written << i;
            addPrepared(cells, c.position, c.field);
        }
    }
    if (written.isEmpty())
        return true;
    return write(insert, keyCondition, {keyValue});
}

bool csvImport::linkObjectRecord(const QStringList &cells)
{
    const QList<omObjLinkField *> links = omObject::FindInnerLinks(object);
    QString texts[2];
    QString ids[2];
    for (int i = 0; i < 2; ++i) {
        for (const column &c : qAsConst(columns)) {
            if (c.field == links.at(i)) {
                texts[i] = cells.at(c.position);
                break;
            }
        }
        const auto lookup = lookups.constFind(links.at(i)->id);
        if (lookup != lookups.constEnd())
            ids[i] = lookup->idOfText.value(keyOf(*lookup, texts[i]));
        if (ids[i].isEmpty())
            ids[i] = QStringLiteral("-1");
    }
    bool insert = true;
    if (mode != Enums::IM_NoCheck && leftOut(storedLinks.contains(ids[0], ids[1]), &insert))
        return true;
    written.clear();
    values.clear();
    for (int i = 0; i < columns.size(); ++i) {
        const column &c = columns.at(i);
        if (!omField::IsDBField(c.field->type))
            continue;
        const QString &cell = cells.at(c.position);
        QString value = cell.isNull() ? QStringLiteral("") : cell;
        const int link = c.field == links.at(0) ? 0 : c.field == links.at(1) ? 1 : -1;
        if (link >= 0) {
            value = ids[link];
            if (value == QLatin1String("-1") && !texts[link].isEmpty() &&
                !linkedId(c.field, texts[link], texts[link], &value))
                return false;
            if (value.isEmpty())
                continue;
        }
        written << i;
        values.add(value, wholeColumn(c.field));
    }
    if (written.isEmpty())
        return true;
    return write(insert,
                 QStringLiteral("f%1==? AND f%2==?").arg(links.at(0)->id).arg(links.at(1)->id),
                 {ids[0], ids[1]});
}

QString csvImport::shapeKey(const QVector<int> &shape, const QString &kind)
{
    QString key = kind;
    for (const int i : shape)
        key += QChar(ushort(i + 1));
    return key;
}

QStringList csvImport::columnNames(const QVector<int> &shape) const
{
    QStringList names;
    for (const int i : shape)
        names << columns.at(i).name;
    return names;
}

bool csvImport::run(bulkStatement *statement, const boundValues &bound, int from, int count)
{
    bound.bind(statement, from, count);
    if (statement->isValid() && statement->exec())
        return true;
    const QString reason = statement->error();
    QString error;
    abandon(&error);
    fail(Err::DbOperationFailed() + Str::NewLine() + reason);
    return false;
}

bool csvImport::write(bool insert, const QString &where, const QStringList &whereValues)
{
    if (pendingRows > 0 && (!insert || written != pendingWritten) && !flush())
        return false;
    if (insert) {
        if (pendingRows == 0) {
            pendingWritten = written;
            batchRows = qBound(1, MaxBoundValues / qMax(1, written.size()), MaxBatchRows);
        }
        pending.append(values);
        return ++pendingRows < batchRows || flush();
    }
    // The condition's values are compared as the texts they are.
    for (const QString &value : whereValues)
        values.add(value, false);
    bulkStatement *statement = statements.get(shapeKey(written, QStringLiteral("u")), [&] {
        return QStringLiteral("UPDATE %1 SET %2=? WHERE %3")
            .arg(table, columnNames(written).join(QStringLiteral("=?, ")), where);
    });
    return run(statement, values, 0, values.size());
}

// Runs the gathered inserts: a full batch as one statement, a shorter one record by record.
bool csvImport::flush()
{
    const int rows = pendingRows;
    pendingRows = 0;
    if (rows == 0)
        return true;
    const int per = pendingWritten.size();
    const int together = rows == batchRows ? rows : 1;
    bulkStatement *statement =
        statements.get(shapeKey(pendingWritten, QStringLiteral("i%1:").arg(together)), [&] {
            const QString record = QLatin1Char('(') + placeholders(per) + QLatin1Char(')');
            QStringList records;
            for (int r = 0; r < together; ++r)
                records << record;
            return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                .arg(table, columnNames(pendingWritten).join(Str::CommaSpace()),
                     records.join(Str::CommaSpace()));
        });
    for (int r = 0; r < rows; r += together) {
        if (!run(statement, pending, r * per, together * per))
            return false;
    }
    pending.clear();
    return true;
}

bool csvImport::abandon(QString *error)
{
    pendingRows = 0;
    pending.clear();
    statements.clear();
    if (transaction)
        transaction->rollback();
    transaction.reset();
    if (made.isEmpty())
        return true;
    TransactionGuard again(e->db());
    QSqlQuery insert(e->db());
    for (const madeRecord &record : qAsConst(made)) {
        insert.prepare(QStringLiteral("INSERT INTO %1 (f0, f%2) VALUES (?, ?)")
                           .arg(record.table)
                           .arg(record.fieldId));
        insert.addBindValue(record.id);
        insert.addBindValue(record.text);
        if (!insert.exec()) {
            *error = errorText(insert.lastError());
            return false;
        }
    }
    if (!again.commit()) {
        *error = again.error();
        return false;
    }
    return true;
}

QString Dera::ImportCSV(const QStringList &fields)
{
    if (fields.size() != ImportFields) {
        answer(Enums::RC_ImportFailed, Err::WrongRequest());
        return QString();
    }
    const omObject *object = m_structure ? m_structure->FindObj(fields.at(0).toInt()) : nullptr;
    if (!object) {
        answer(Enums::RC_ImportFailed, Err::ObjNotFound());
        return QString();
    }
    // The table, the mode and the separator must be the ones the import dialog can give.
    bool modeOk = false;
    const int mode = fields.at(2).toInt(&modeOk);
    const bool knownMode = modeOk && (mode == Enums::IM_NoCheck || mode == Enums::IM_Skip ||
                                      mode == Enums::IM_Replace);
    // A link object without its two links has no table; its import reads no record.
    const QString table = omObject::TableName(object);
    const bool tableOk = table.isEmpty() ? object->type == Enums::OT_Link : table == fields.at(1);
    if (!tableOk || !knownMode || fields.at(4).size() != 1) {
        answer(Enums::RC_ImportFailed, Err::WrongRequest());
        return QString();
    }
    QFile file(fields.at(5));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        answer(Enums::RC_ImportFailed,
               Translator::Tr(QStringLiteral("Unable to open file")) + Str::Space() + fields.at(5));
        return QString();
    }

    // The title timer lives as long as the import reads; events reach it only through the
    // progress updates.
    auto *timer = new QTimer(this);
    timer->setInterval(TitleIntervalMs);
    connect(timer, &QTimer::timeout, this, &Dera::importProgressTimeout);
    timer->start();
    importCanceled = false;
    importCounter.clear();
    importCounter2.clear();
    m_progressThrottle.invalidate();
    if (m_progress.show)
        m_progress.show();
    if (m_progress.setTitle)
        m_progress.setTitle(Translator::Tr(QStringLiteral("Data import")));
    importTitleFormat = Translator::Tr(QStringLiteral("Data import (%1)"));

    csvImport import(this, object, fields.at(1), mode);
    const QString result = import.run(&file, fields.at(3), fields.at(4).at(0));
    importTitleFormat.clear();
    delete timer;
    return result;
}

void Dera::SetProgressHooks(progressHooks hooks)
{
    m_progress = std::move(hooks);
}

void Dera::SetImportFormats(const QString &dateFormat, const QLocale &locale)
{
    m_importDateFormat = dateFormat;
    m_importLocale = locale;
}

QString Dera::importDateFormat() const
{
    if (!m_importDateFormat.isEmpty())
        return m_importDateFormat;
    const usefulFunctions *uf = usefulFunctions::s_pInstance;
    return uf && !uf->DateFormat().isEmpty() ? uf->DateFormat() : fallbackDateFormat();
}

QLocale Dera::importLocale() const
{
    if (m_importLocale)
        return *m_importLocale;
    const usefulFunctions *uf = usefulFunctions::s_pInstance;
    return uf ? uf->SystemLocale() : QLocale::system();
}

void Dera::progressUpdate()
{
    if (!m_progress.update)
        return;
    if (m_progressThrottle.isValid() && m_progressThrottle.elapsed() < UpdateIntervalMs)
        return;
    m_progressThrottle.start();
    m_progress.update();
}

void Dera::importProgressTimeout()
{
    if (!importTitleFormat.isEmpty() && m_progress.setTitle)
        m_progress.setTitle(importTitleFormat.arg(importCounter));
}

void Dera::importProgressCanceled()
{
    importCanceled = true;
}
