// Reading a CSV file's records and matching them with what is stored: the linked records
// their links name and the stored records they duplicate.
#include "engine/csvimport.h"
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "core/translator.h"
#include "engine/projectstructure.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "storage/utf8text.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextCodec>

namespace {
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
} // namespace

void csvImport::storedValues::add(const QVariant &stored)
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

void csvImport::storedValues::add(const QString &text, bool numeric)
{
    double number = 0;
    if (numeric && asNumber(text, &number))
        m_numbers.insert(number);
    else
        m_texts.insert(text);
}

bool csvImport::storedValues::contains(const QString &text, bool numeric) const
{
    if (text.isNull())
        return false;
    double number = 0;
    if (numeric && asNumber(text, &number))
        return m_numbers.contains(number);
    return m_texts.contains(text);
}

void csvImport::storedPairs::add(const QVariant &first, const QVariant &second)
{
    if (!first.isNull() && !second.isNull())
        m_pairs.insert(qMakePair(first.toDouble(), second.toDouble()));
}

bool csvImport::storedPairs::contains(const QString &first, const QString &second) const
{
    double a = 0;
    double b = 0;
    return asNumber(first, &a) && asNumber(second, &b) && m_pairs.contains(qMakePair(a, b));
}

csvImport::csvImport(Dera *engine, const omObject *object, const QString &table, int mode)
    : e(engine), object(object), table(table), mode(mode), statements(engine->db())
{}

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
            // In the order of the ids, never an index's: of two records with one text, the
            // later one is found.
            if (!query.exec(QStringLiteral("SELECT f0, f%1 FROM %2 ORDER BY f0")
                                .arg(lookup.textFieldId)
                                .arg(linkedTable))) {
                fail(Err::DbOperationFailed() + Str::NewLine() + errorText(query.lastError()));
                return false;
            }
            while (query.next())
                lookup.idOfText.insert(linkKey(query.value(1).toString(), lookup.display),
                                       query.value(0).toString());
            lookup.keyedByCell = cellIsOwnKey(lookup.display);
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
