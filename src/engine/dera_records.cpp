// Record writes: add and copy (9), edit (10), deletion of records (11) and of one sub-list
// row (24). Each request writes in one transaction, its back-links included, so a failure or a
// crash leaves either the whole change or none of it; in a batch of several, in a savepoint of
// the batch's transaction.
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/projectstructure.h"
#include "engine/sqlclause.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "storage/transactionguard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {
constexpr int MinAddFields = 5;
constexpr int MinEditFields = 6;
constexpr int MinDeleteFields = 6;
constexpr int MinDeleteSubFields = 4;
constexpr int SaveBackLinkParts = 4;
constexpr int LinkRowParts = 3;
// SQLite binds at most 999 parameters in one statement.
constexpr int IdChunk = 500;

QString clearedLink()
{
    return QStringLiteral("-1");
}

// The ids of a deletion, joined with ", "; false when one is not a whole number.
bool parseIds(const QString &text, QVector<qlonglong> *ids)
{
    const QStringList pieces = text.split(Str::Comma(), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        bool ok = false;
        const qlonglong id = piece.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        ids->append(id);
    }
    return true;
}

QVariantList boundIds(const QVector<qlonglong> &ids)
{
    QVariantList values;
    values.reserve(ids.size());
    for (const qlonglong id : ids)
        values << id;
    return values;
}

// The column of a link table that holds the inner link's record: the first for the object with
// the smaller id; for two links to one object, the links' own order.
int innerLinkColumn(const omObject *linkObject, const omObjLinkField *link)
{
    const QList<omObjLinkField *> links = omObject::FindInnerLinks(linkObject);
    if (links.size() != omObject::InnerLinkCount)
        return 1;
    const int first = links.at(0)->objectId;
    const int second = links.at(1)->objectId;
    if (first == second)
        return links.at(0) == link ? 1 : 2;
    return link->objectId == qMin(first, second) ? 1 : 2;
}

bool run(QSqlQuery &query, const sqlClause &statement)
{
    return statement.prepare(query) && query.exec();
}
} // namespace

bool Dera::serveWrite(const QStringList &fields, QString *answer)
{
    const int minimum = currentCode == Enums::RC_Add      ? MinAddFields
                        : currentCode == Enums::RC_Edit   ? MinEditFields
                        : currentCode == Enums::RC_Delete ? MinDeleteFields
                                                          : MinDeleteSubFields;
    if (fields.size() < minimum) {
        report(Err::WrongRequest());
        return false;
    }
    const QString table = writeTable(fields.at(1));
    bool ok = false;
    switch (currentCode) {
    case Enums::RC_Add:
        *answer = AddRecord(table, fields.at(2), fields.at(3));
        return true;
    case Enums::RC_Edit: {
        const int recordId = fields.at(5).toInt(&ok);
        if (!ok)
            return false;
        *answer = EditRecord(table, recordId, fields.at(2), fields.at(3));
        return true;
    }
    case Enums::RC_Delete:
        *answer = DelRecords(table, fields.at(2), fields.at(3), fields.at(5));
        return true;
    default: {
        const int rowId = fields.at(2).toInt(&ok);
        if (!ok)
            return false;
        *answer = DelSubRecord(currentObjectId, table, rowId);
        return true;
    }
    }
}

TransactionGuard::nesting Dera::writeNesting() const
{
    return batchTransaction ? TransactionGuard::nesting::Savepoint
                            : TransactionGuard::nesting::Refused;
}

// The table of the object the request is for; empty when the request names another table or
// an object the model lacks, so that a write never goes where the request merely says.
QString Dera::writeTable(const QString &sent) const
{
    const omObject *object = m_structure ? m_structure->FindObj(currentObjectId) : nullptr;
    const QString table = omObject::TableName(object);
    return !table.isEmpty() && table == sent ? table : QString();
}

QString Dera::AddRecord(const QString &table, const QString &items, const QString &backLinks)
{
    return saveRecord(table, std::nullopt, items, backLinks);
}

QString Dera::EditRecord(const QString &table, int recordId, const QString &items,
                         const QString &backLinks)
{
    return saveRecord(table, recordId, items, backLinks);
}

// Adds a record, or edits the given one, and writes its back-links; answers its id.
QString Dera::saveRecord(const QString &table, std::optional<int> editedId, const QString &items,
                         const QString &backLinks)
{
    QElapsedTimer timer;
    timer.start();
    const omObject *object = tableObject(table);
    QList<fieldValue> values;
    if (!object || !parseItems(items, object, &values)) {
        report(Err::WriteData());
        return QString();
    }
    const QList<backLink> links = parseBackLinks(backLinks, object);

    QStringList columns;
    QVariantList bound;
    for (const fieldValue &item : qAsConst(values)) {
        columns << QStringLiteral("f%1").arg(item.fieldId);
        bound << item.value;
    }
    sqlClause statement;
    if (editedId) {
        for (QString &column : columns)
            column += QStringLiteral("=?");
        bound << *editedId;
        statement = sqlClause(QStringLiteral("UPDATE %1 SET %2 WHERE f0==?")
                                  .arg(table, columns.join(QStringLiteral(", "))),
                              bound);
    } else {
        statement = sqlClause(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(table, columns.join(QStringLiteral(", ")),
                                       sqlClause::Placeholders(bound.size())),
                              bound);
    }

    QSqlDatabase database = db();
    TransactionGuard write(database, writeNesting());
    if (!write.isActive()) {
        report(Err::DbOperationFailed());
        return QString();
    }
    QSqlQuery query(database);
    if (!run(query, statement)) {
        if (!editedId) {
            log(QStringLiteral("AddRecord %1/%2")
                    .arg(query.lastError().text(), database.lastError().text()));
        }
        report(Err::WriteData());
        return QString();
    }
    // A record deleted meanwhile is not saved: the card must not take it for saved.
    if (editedId && query.numRowsAffected() != 1) {
        report(Err::WriteData());
        return QString();
    }
    bool ok = true;
    const qlonglong recordId = editedId ? *editedId : query.lastInsertId().toLongLong(&ok);
    if (!ok) {
        report(Err::DbOperationFailed());
        return QString();
    }
    if (!writeBackLinks(query, links, recordId)) {
        report(Err::WriteData());
        return QString();
    }
    if (!write.commit()) {
        report(Err::DbOperationFailed());
        return QString();
    }
    log((editedId ? QStringLiteral("edit: %1") : QStringLiteral("ADD : %1")).arg(timer.elapsed()));
    return QString::number(recordId);
}

// Points the linked records back to the saved one, or takes a cleared link's back-link away.
bool Dera::writeBackLinks(QSqlQuery &query, const QList<backLink> &links, qlonglong savedId)
{
    for (const backLink &link : links) {
        // Clearing takes back only a back-link that still names the saved record: another
        // record may have linked the same record since.
        const sqlClause update =
            link.cleared ? sqlClause(QStringLiteral("UPDATE t%1 SET f%2=? WHERE f0==? AND f%2==?")
                                         .arg(link.objectId)
                                         .arg(link.fieldId),
                                     {clearedLink(), link.recordId, savedId})
                         : sqlClause(QStringLiteral("UPDATE t%1 SET f%2=? WHERE f0==?")
                                         .arg(link.objectId)
                                         .arg(link.fieldId),
                                     {QString::number(savedId), link.recordId});
        if (!run(query, update))
            return false;
    }
    return true;
}

// Items "field||,value" joined by "||:". A piece that is not one such pair is skipped; a field
// the object does not store, the record id among them, refuses the whole save, as does a save
// with nothing to write.
bool Dera::parseItems(const QString &items, const omObject *object, QList<fieldValue> *values) const
{
    const QStringList pieces = items.split(Str::Sep3(), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const QStringList parts = piece.split(Str::Sep4());
        if (parts.size() != 2)
            continue;
        bool ok = false;
        const int fieldId = parts.at(0).toInt(&ok);
        if (!ok || fieldId == 0 || !isColumn(object, fieldId))
            return false;
        // The sender doubles the double quotes of a value; the stored text has them single.
        QString value = parts.at(1);
        value.replace(QStringLiteral("\"\""), Str::DblQuote());
        values->append({fieldId, value});
    }
    return !values->isEmpty();
}

// Pieces "object:field:record:flag" joined by ";". Only pieces of four parts whose field is an
// Object field of that object linking back to the saved object are kept.
QList<Dera::backLink> Dera::parseBackLinks(const QString &text, const omObject *saved) const
{
    QList<backLink> links;
    const QStringList pieces = text.split(Str::Semicolon(), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const QStringList parts = piece.split(Str::Colon(), Qt::SkipEmptyParts);
        backLink link{-1, -1, QVariant(), false};
        if (parts.size() != SaveBackLinkParts ||
            !isBackLinkField(parts.at(0), parts.at(1), saved->id, &link.objectId, &link.fieldId))
            continue;
        link.recordId = sqlClause::RecordKey(parts.at(2));
        link.cleared = parts.at(3) != QLatin1String("0");
        links << link;
    }
    return links;
}

bool Dera::isBackLinkField(const QString &objectId, const QString &fieldId, int savedObjectId,
                           int *linkedObjectId, int *linkedFieldId) const
{
    const omObject *linked = listObject(objectId);
    bool ok = false;
    const int id = fieldId.toInt(&ok);
    const omField *field = ok ? omObject::FindField(linked, id) : nullptr;
    if (!field || field->type != Enums::FT_Object ||
        static_cast<const omObjLinkField *>(field)->objectId != savedObjectId)
        return false;
    *linkedObjectId = linked->id;
    *linkedFieldId = id;
    return true;
}

QString Dera::DelRecords(const QString &table, const QString &ids, const QString &backLinks,
                         const QString &linkRows)
{
    // The engine finds every reference to the deleted records in the model itself; the
    // windows' back-link lists name only some of them.
    Q_UNUSED(backLinks)
    const omObject *object = tableObject(table);
    QVector<qlonglong> recordIds;
    if (!object || !parseIds(ids, &recordIds))
        return deletionFailed();

    QList<sqlClause> rowDeletions;
    const QStringList rows = linkRows.split(Str::Sep3(), Qt::SkipEmptyParts);
    for (const QString &row : rows) {
        const QStringList parts = row.split(Str::Sep4(), Qt::SkipEmptyParts);
        if (parts.size() != LinkRowParts)
            continue;
        const omObject *rowObject = tableObject(parts.at(0));
        bool fieldOk = false;
        bool valueOk = false;
        const int fieldId = parts.at(1).toInt(&fieldOk);
        const qlonglong value = parts.at(2).toLongLong(&valueOk);
        if (!fieldOk || !valueOk || !isColumn(rowObject, fieldId))
            return deletionFailed();
        rowDeletions << sqlClause(
            QStringLiteral("DELETE FROM %1 WHERE f%2 == ?").arg(parts.at(0)).arg(fieldId), {value});
    }

    QSqlDatabase database = db();
    TransactionGuard write(database, writeNesting());
    if (!write.isActive())
        return deletionFailed();
    QSqlQuery query(database);
    // The rows the window names go first (a list form's sub-list records): what is left
    // pointing at the deleted records afterwards is let go of below.
    for (const sqlClause &deletion : qAsConst(rowDeletions)) {
        if (!run(query, deletion))
            return deletionFailed();
    }
    for (int start = 0; start < recordIds.size(); start += IdChunk) {
        const QVector<qlonglong> chunk = recordIds.mid(start, IdChunk);
        const sqlClause deletion(QStringLiteral("DELETE FROM %1 WHERE f0 IN (%2)")
                                     .arg(table, sqlClause::Placeholders(chunk.size())),
                                 boundIds(chunk));
        if (!clearReferences(query, object, chunk) || !run(query, deletion))
            return deletionFailed();
    }
    return write.commit() ? QString() : deletionFailed();
}

// Whichever window deletes records, no record is left pointing at them: every Object field
// of the project that links to their object is cleared where it names one of them, and the
// rows of link tables that pair them with another record go.
bool Dera::clearReferences(QSqlQuery &query, const omObject *deleted, const QVector<qlonglong> &ids)
{
    if (!m_structure)
        return true;
    const QStringList tables =
        query.driver() ? query.driver()->tables(QSql::Tables) : QStringList();
    const QString marks = sqlClause::Placeholders(ids.size());
    for (const omObject *object : m_structure->Objects()) {
        // An object whose table is missing holds nothing to clear.
        const QString table = omObject::TableName(object);
        if (table.isEmpty() || !tables.contains(table))
            continue;
        for (const omObjLinkField *link : object->FindLinksToObject(deleted->id)) {
            if (link->type != Enums::FT_Object)
                continue;
            sqlClause statement;
            if (link->innerLink && object->type == Enums::OT_Link) {
                statement = sqlClause(QStringLiteral("DELETE FROM %1 WHERE f%2 IN (%3)")
                                          .arg(table)
                                          .arg(innerLinkColumn(object, link))
                                          .arg(marks),
                                      boundIds(ids));
            } else {
                statement = sqlClause(QStringLiteral("UPDATE %1 SET f%2=? WHERE f%2 IN (%3)")
                                          .arg(table)
                                          .arg(link->id)
                                          .arg(marks),
                                      QVariantList{clearedLink()} + boundIds(ids));
            }
            if (!run(query, statement))
                return false;
        }
    }
    return true;
}

QString Dera::DelSubRecord(int objectId, const QString &table, int rowId)
{
    const omObject *object = tableObject(table);
    if (!object)
        return deletionFailed();
    QSqlDatabase database = db();
    TransactionGuard write(database);
    QSqlQuery query(database);
    if (!write.isActive() || !clearReferences(query, object, {rowId}) ||
        !run(query,
             sqlClause(QStringLiteral("DELETE FROM %1 WHERE f0 == ?").arg(table), {rowId})) ||
        !write.commit())
        return deletionFailed();
    // Only a committed deletion takes the row's files with it.
    deleteRecordFiles(rowId);
    return QString::number(objectId);
}

// The deletion is told to the user as well as answered: the windows only stop waiting on it.
QString Dera::deletionFailed() const
{
    report(Err::ErrorCode(Enums::RC_DeleteFailed, QString()));
    return QString::number(Enums::RC_DeleteFailed);
}

// Moves "_files/<object>/<record>" in the project folder, the folder of the database file, to
// the trash, as every other deletion of a record does with its files.
void Dera::deleteRecordFiles(int recordId)
{
    const QString file = db().databaseName();
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (file.isEmpty() || !useful)
        return;
    QDir folder = QFileInfo(file).absoluteDir();
    if (!folder.cd(Str::dirFiles()) || !folder.cd(QString::number(currentObjectId)))
        return;
    const QFileInfo record(folder.filePath(QString::number(recordId)));
    // A record folder that is a link goes as the link: what it points to is not the project's.
    if (!record.isSymLink() && !record.isDir())
        return;
    QDir recordFolder(record.absoluteFilePath());
    useful->MoveFolderToRecycleBin(recordFolder);
}
