// CSV import (13): the records of a file become records of an object's table, written in one
// transaction after the whole file was read.
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "core/translator.h"
#include "engine/csvreader.h"
#include "engine/projectstructure.h"
#include "formulas/usefulfunctions.h"
#include "model/omcombifield.h"
#include "model/omfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "storage/transactionguard.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextCodec>
#include <QTextStream>
#include <QTime>
#include <QTimer>
#include <QVariant>

#include <memory>

namespace {
constexpr int ImportFields = 6;
constexpr int TitleIntervalMs = 1000;
// Pending events are let through at most this often; a file of a million records would
// otherwise spend longer in the event loop than in reading.
constexpr int UpdateIntervalMs = 40;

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

// A stored value as the database compares it with a text: numbers by their value, anything
// else by its text; empty for no value, which equals nothing.
QString comparable(const QVariant &stored)
{
    if (stored.isNull())
        return QString();
    switch (stored.userType()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QLatin1Char('n') + QString::number(stored.toDouble(), 'g', 17);
    default:
        return QLatin1Char('s') + stored.toString();
    }
}

// A text compared with a column as the database compares it.
QString comparable(const QString &text, bool numeric)
{
    if (text.isNull())
        return QString();
    if (numeric) {
        bool ok = false;
        const double number = QLocale::c().toDouble(text.trimmed(), &ok);
        if (ok)
            return QLatin1Char('n') + QString::number(number, 'g', 17);
    }
    return QLatin1Char('s') + text;
}

// The statements of one import, held compactly until they run: each names its shape (the
// statement text, shared by all statements that write the same columns) and the values it
// binds, packed into blocks of text.
class pendingStatements
{
public:
    void add(const QString &sql, const QStringList &values)
    {
        int shape = m_shapeOf.value(sql, -1);
        if (shape < 0) {
            shape = m_shapes.size();
            m_shapes << sql;
            m_shapeOf.insert(sql, shape);
        }
        if (m_blocks.isEmpty() || m_blocks.constLast().size() > BlockChars)
            m_blocks << QString();
        QString &block = m_blocks.last();
        m_statements << statement{shape, m_blocks.size() - 1, m_ends.size(), values.size(),
                                  block.size()};
        for (const QString &value : values) {
            block += value;
            m_ends << block.size();
            m_null << value.isNull();
        }
    }

    bool isEmpty() const { return m_statements.isEmpty(); }
    int size() const { return m_statements.size(); }
    int shapes() const { return m_shapes.size(); }

    // Runs statement i on the query prepared for its shape.
    bool run(int i, QVector<std::shared_ptr<QSqlQuery>> *queries, const QSqlDatabase &db,
             QString *error) const
    {
        const statement &s = m_statements.at(i);
        auto &query = (*queries)[s.shape];
        if (!query) {
            query = std::make_shared<QSqlQuery>(db);
            if (!query->prepare(m_shapes.at(s.shape))) {
                *error = errorText(query->lastError());
                return false;
            }
        }
        const QString &block = m_blocks.at(s.block);
        int start = s.start;
        for (int v = 0; v < s.count; ++v) {
            const int index = s.first + v;
            const int end = m_ends.at(index);
            // An empty value is an empty text; only a value read as no value binds NULL.
            query->bindValue(v, m_null.at(index)
                                    ? QVariant(QVariant::String)
                                    : QVariant(QString(block.constData() + start, end - start)));
            start = end;
        }
        if (!query->exec()) {
            *error = errorText(query->lastError());
            return false;
        }
        return true;
    }

private:
    // A block is closed once it holds this many characters.
    static constexpr int BlockChars = 1 << 24;
    struct statement
    {
        int shape;
        int block;
        int first; // index of its first value
        int count;
        int start; // where its first value begins in its block
    };
    QStringList m_shapes;
    QHash<QString, int> m_shapeOf;
    QVector<statement> m_statements;
    QList<QString> m_blocks;
    QVector<int> m_ends;
    QVector<bool> m_null;
};

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}
} // namespace

// One import: the file's columns, the lookups it keeps and the statements it gathers.
class csvImport
{
public:
    csvImport(Dera *engine, const omObject *object, const QString &table, int mode)
        : e(engine), object(object), table(table), mode(mode)
    {}

    QString run(QFile *file, const QString &codecName, QChar separator);

private:
    struct column
    {
        int position;
        const omField *field;
    };
    // A linked object's record ids by the text of its first field.
    struct linkLookup
    {
        const omObject *linked = nullptr;
        int textFieldId = -1;
        QHash<QString, QString> idOfText;
    };

    bool readLookups();
    bool readKeys();
    bool ordinaryRecord(const QStringList &cells);
    bool linkObjectRecord(const QStringList &cells);
    // The id of the record of the link's object whose text is `text`, creating that record
    // when there is none; empty when the column is not written. False after a failure.
    bool linkedId(const omField *field, const QString &text, const QString &stored, QString *id);
    QString prepared(const QString &cell, const omField *field) const;
    void gather(bool insert, const QStringList &columns, QStringList values, const QString &where,
                const QStringList &whereValues);
    bool writeAll();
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
    int keyPosition = -1;
    bool keyNumeric = false;
    QSet<QString> storedKeys;
    pendingStatements statements;
};

void csvImport::fail(const QString &message) const
{
    e->answer(Enums::RC_ImportFailed, message);
}

QString csvImport::run(QFile *file, const QString &codecName, QChar separator)
{
    dateFormat = e->importDateFormat();
    locale = e->importLocale();

    QTextStream stream(file);
    QTextCodec *codec = QTextCodec::codecForName(codecName.toLatin1());
    stream.setCodec(codec ? codec : QTextCodec::codecForName("UTF-8"));
    csvReader reader(&stream, separator);
    const QStringList header = reader.readHeader();

    for (const omField *field : object->fields) {
        const int position = header.indexOf(field->PrefixedName());
        if (position >= 0)
            columns << column{position, field};
    }
    if (columns.isEmpty()) {
        e->answer(Enums::RC_ImportCsv, QStringLiteral("13"));
        return QString();
    }
    if (!readLookups() || !readKeys())
        return QString();

    const bool linkObject = object->type == Enums::OT_Link;
    int recordsBefore = 0;
    QStringList cells;
    while (!reader.atEnd()) {
        if (e->importCanceled)
            return QStringLiteral("13");
        if (recordsBefore % 2 == 0) {
            e->importCounter = QString::number(recordsBefore + 1);
            e->progressUpdate();
        }
        const csvReader::Outcome outcome = reader.readCsvRecord(header.size(), &cells);
        if (outcome == csvReader::Fault) {
            fail(Translator::Tr(QStringLiteral("Invalid CSV file (line %1/%2: %3)"))
                     .arg(QString::number(recordsBefore + 2),
                          QString::number(reader.lineBreaks() + 1), cells.join(separator)));
            return QString();
        }
        if (outcome == csvReader::Dropped)
            break;
        ++recordsBefore;
        if (linkObject && omObject::FindInnerLinks(object).size() != 2)
            break;
        if (!(linkObject ? linkObjectRecord(cells) : ordinaryRecord(cells)))
            return QString();
    }

    e->importTitleFormat.clear();
    if (e->m_progress.setTitle)
        e->m_progress.setTitle(Translator::Tr(QStringLiteral("Database update")));
    return writeAll() ? QStringLiteral("13") : QString();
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
                lookup.idOfText.insert(query.value(1).toString().trimmed(),
                                       query.value(0).toString());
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
            storedKeys.insert(comparable(query.value(0)) + QLatin1Char('|') +
                              comparable(query.value(1)));
        } else {
            const QString key = comparable(query.value(0));
            if (!key.isEmpty())
                storedKeys.insert(key);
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
        const QDate date = QDate::fromString(cell, dateFormat);
        return date.isValid() ? QString::number(date.toJulianDay()) : QStringLiteral("0");
    }
    case Enums::FT_Number: {
        // An empty cell is no value, not zero.
        if (cell.trimmed().isEmpty())
            return QString();
        bool ok = false;
        double number = locale.toDouble(cell, &ok);
        if (!ok)
            number = QLocale::c().toDouble(cell.trimmed(), &ok);
        return QString::number(ok ? number : 0.0, 'f',
                               static_cast<const omNumberField *>(field)->decimals);
    }
    case Enums::FT_Time: {
        const QString text = cell.trimmed();
        for (const char *format : {"HH:mm", "H:mm"}) {
            const QTime time = QTime::fromString(text, QLatin1String(format));
            if (time.isValid())
                return time.toString(Str::TimeFormatInner());
        }
        return cell.isNull() ? QStringLiteral("") : cell;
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

bool csvImport::linkedId(const omField *field, const QString &text, const QString &stored,
                         QString *id)
{
    linkLookup &lookup = lookups[field->id];
    const auto found = lookup.idOfText.constFind(text);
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
    // A missing linked record is made at once, outside the import's transaction, so that the
    // records after it link to the same one.
    QSqlQuery insert(e->db());
    insert.prepare(QStringLiteral("INSERT INTO %1 (f%2) VALUES (?)")
                       .arg(omObject::TableName(lookup.linked))
                       .arg(lookup.textFieldId));
    insert.addBindValue(stored.isNull() ? QStringLiteral("") : stored);
    if (!insert.exec()) {
        fail(Err::DbOperationFailed() + Str::NewLine() + errorText(insert.lastError()));
        return false;
    }
    bool ok = false;
    const qlonglong newId = insert.lastInsertId().toLongLong(&ok);
    if (!ok) {
        fail(Err::DbOperationFailed());
        return false;
    }
    *id = QString::number(newId);
    lookup.idOfText.insert(text, *id);
    // A record linked to its own object counts as stored for the records after it.
    if (lookup.linked == object && lookup.textFieldId == keyFieldId)
        storedKeys.insert(comparable(stored, keyNumeric));
    return true;
}

bool csvImport::ordinaryRecord(const QStringList &cells)
{
    bool insert = true;
    QString keyValue;
    if (mode != Enums::IM_NoCheck && keyPosition >= 0) {
        keyValue = prepared(cells.at(keyPosition), omObject::FindField(object, keyFieldId));
        const bool stored = storedKeys.contains(comparable(keyValue, keyNumeric));
        if (mode == Enums::IM_Replace)
            insert = !stored;
        else if (stored)
            return true;
    }
    QStringList names;
    QStringList values;
    for (const column &c : qAsConst(columns)) {
        const QString &cell = cells.at(c.position);
        if (c.field->type == Enums::FT_Object) {
            QString id;
            if (!linkedId(c.field, cell.trimmed(), cell, &id))
                return false;
            if (id.isEmpty())
                continue;
            names << QStringLiteral("f%1").arg(c.field->id);
            values << id;
        } else if (omField::IsDBField(c.field->type)) {
            names << QStringLiteral("f%1").arg(c.field->id);
            values << prepared(cell, c.field);
        }
    }
    if (names.isEmpty())
        return true;
    gather(insert, names, values, QStringLiteral("f%1==?").arg(keyFieldId), {keyValue});
    return true;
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
        ids[i] = lookups.value(links.at(i)->id).idOfText.value(texts[i], QStringLiteral("-1"));
    }
    bool insert = true;
    if (mode != Enums::IM_NoCheck) {
        const bool stored = storedKeys.contains(comparable(ids[0], true) + QLatin1Char('|') +
                                                comparable(ids[1], true));
        if (mode == Enums::IM_Replace)
            insert = !stored;
        else if (stored)
            return true;
    }
    QStringList names;
    QStringList values;
    for (const column &c : qAsConst(columns)) {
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
        names << QStringLiteral("f%1").arg(c.field->id);
        values << value;
    }
    if (names.isEmpty())
        return true;
    gather(insert, names, values,
           QStringLiteral("f%1==? AND f%2==?").arg(links.at(0)->id).arg(links.at(1)->id),
           {ids[0], ids[1]});
    return true;
}

void csvImport::gather(bool insert, const QStringList &columns, QStringList values,
                       const QString &where, const QStringList &whereValues)
{
    if (insert) {
        statements.add(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), placeholders(columns.size())),
            values);
        return;
    }
    QStringList items;
    for (const QString &name : columns)
        items << name + QStringLiteral("=?");
    values += whereValues;
    statements.add(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(table, items.join(Str::CommaSpace()), where),
                   values);
}

bool csvImport::writeAll()
{
    if (statements.isEmpty())
        return true;
    const QSqlDatabase db = e->db();
    TransactionGuard write(db);
    if (!write.isActive()) {
        fail(Err::DbOperationFailed() + Str::NewLine() + write.error());
        return false;
    }
    QVector<std::shared_ptr<QSqlQuery>> queries(statements.shapes());
    for (int i = 0; i < statements.size(); ++i) {
        QString error;
        if (!statements.run(i, &queries, db, &error)) {
            queries.clear();
            write.rollback();
            fail(Err::DbOperationFailed() + Str::NewLine() + error);
            return false;
        }
        e->progressUpdate();
    }
    queries.clear();
    if (!write.commit()) {
        fail(Err::DbOperationFailed() + Str::NewLine() + write.error());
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
    if (!file.open(QIODevice::ReadOnly)) {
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
