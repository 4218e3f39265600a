// Record writes: add and copy (9), edit (10), deletion of records (11) and of one sub-list
// row (24). Each request writes in one transaction, its back-links and the records a deletion
// takes along included, so a failure or a crash leaves either the whole change or none of it;
// in a batch of several, in a savepoint of the batch's transaction.
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/deletionquestion.h"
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
#include <QHash>
#include <QSet>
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

    // Rows the window names besides (a list form's sub-list records): they go as the records
    // do, with what belongs to them and what points at them.
    struct namedRows
    {
        const omObject *object;
        sqlClause select;
    };
    QVector<namedRows> named;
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
        const QString select = QStringLiteral("SELECT f0 FROM %1 WHERE f%2 == ?");
        named.append({rowObject, sqlClause(select.arg(parts.at(0)).arg(fieldId), {value})});
    }

    QSqlDatabase database = db();
    TransactionGuard write(database, writeNesting());
    if (!write.isActive())
        return deletionFailed();
    QSqlQuery query(database);
    QVector<deletionSet> asked{{object, recordIds}};
    for (const namedRows &rowsOf : qAsConst(named)) {
        deletionSet set{rowsOf.object, {}};
        if (!run(query, rowsOf.select))
            return deletionFailed();
        while (query.next())
            set.ids.append(query.value(0).toLongLong());
        query.finish();
        asked.append(set);
    }
    QVector<recordRef> deleted;
    if (!deleteRecords(query, asked, &deleted) || !write.commit())
        return deletionFailed();
    // The window moves the folders of the records it deleted; the engine those of the others.
    const QSet<qlonglong> own(recordIds.cbegin(), recordIds.cend());
    QVector<recordRef> others;
    for (const recordRef &record : qAsConst(deleted)) {
        if (record.objectId != object->id || !own.contains(record.recordId))
            others.append(record);
    }
    moveRecordFoldersOnCommit(others);
    return QString();
}

namespace {
// A column of the project that names records of a deleted object.
struct reference
{
    const omObject *holder;
    QString table;
    int column;
    // The holder's records belong to the named one through an inner link and go with it;
    // otherwise the column is cleared.
    bool owned;
};

QVector<reference> referencesTo(const projectStructure *structure, const omObject *deleted,
                                const QSet<QString> &tables)
{
    QVector<reference> found;
    if (!structure)
        return found;
    for (const omObject *holder : structure->Objects()) {
        // An object whose table is missing holds nothing to clear.
        const QString table = omObject::TableName(holder);
        if (table.isEmpty() || !tables.contains(table))
            continue;
        for (const omObjLinkField *link : holder->FindLinksToObject(deleted->id)) {
            if (link->type != Enums::FT_Object)
                continue;
            const bool owned = deletionQuestion::TakenAlong(link);
            const bool linkTable = holder->type == Enums::OT_Link;
            const int column = owned && linkTable ? innerLinkColumn(holder, link) : link->id;
            found.append({holder, table, column, owned});
        }
    }
    return found;
}
} // namespace

// One rule for every window: the asked records go together with every record that belongs to
// one of them through an inner link (a sub-list's record, a link table's row), at any depth;
// every Object field of the project that names any of them is cleared. Each look-up goes
// through the column's link index. deleted receives every record taken, in order.
bool Dera::deleteRecords(QSqlQuery &query, const QVector<deletionSet> &asked,
                         QVector<recordRef> *deleted)
{
    const QStringList listed =
        query.driver() ? query.driver()->tables(QSql::Tables) : QStringList();
    const QSet<QString> tables(listed.cbegin(), listed.cend());
    QHash<const omObject *, QVector<reference>> references;
    QHash<const omObject *, QSet<qlonglong>> taken;
    QVector<deletionSet> pending;
    // Each record is taken once, so that records that belong to each other end.
    const auto take = [&taken, &pending](const omObject *object, const QVector<qlonglong> &ids) {
        QSet<qlonglong> &seen = taken[object];
        deletionSet fresh{object, {}};
        for (const qlonglong id : ids) {
            if (!seen.contains(id)) {
                seen.insert(id);
                fresh.ids.append(id);
            }
        }
        if (!fresh.ids.isEmpty())
            pending.append(fresh);
    };
    for (const deletionSet &set : asked)
        take(set.object, set.ids);

    QSqlQuery lookup(db());
    lookup.setForwardOnly(true);
    for (int next = 0; next < pending.size(); ++next) {
        const deletionSet set = pending.at(next);
        if (!references.contains(set.object))
            references.insert(set.object, referencesTo(m_structure, set.object, tables));
        const QVector<reference> columns = references.value(set.object);
        const QString table = omObject::TableName(set.object);
        for (int start = 0; start < set.ids.size(); start += IdChunk) {
            const QVector<qlonglong> chunk = set.ids.mid(start, IdChunk);
            const QString marks = sqlClause::Placeholders(chunk.size());
            for (const reference &ref : columns) {
                const QString where = QStringLiteral("f%1 IN (%2)").arg(ref.column).arg(marks);
                if (!ref.owned) {
                    if (!run(query, sqlClause(QStringLiteral("UPDATE %1 SET f%2=? WHERE %3")
                                                  .arg(ref.table)
                                                  .arg(ref.column)
                                                  .arg(where),
                                              QVariantList{clearedLink()} + boundIds(chunk))))
                        return false;
                    continue;
                }
                const QString select = QStringLiteral("SELECT f0 FROM %1 WHERE %2");
                if (!run(lookup, sqlClause(select.arg(ref.table, where), boundIds(chunk))))
                    return false;
                QVector<qlonglong> owned;
                while (lookup.next())
                    owned.append(lookup.value(0).toLongLong());
                lookup.finish();
                take(ref.holder, owned);
            }
            const QString deletion = QStringLiteral("DELETE FROM %1 WHERE f0 IN (%2)");
            if (!run(query, sqlClause(deletion.arg(table, marks), boundIds(chunk))))
                return false;
        }
        for (const qlonglong id : set.ids)
            deleted->append({set.object->id, id});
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
    QVector<recordRef> deleted;
    if (!write.isActive() || !deleteRecords(query, {{object, {rowId}}}, &deleted) ||
        !write.commit())
        return deletionFailed();
    // Only a committed deletion takes the rows' files with it.
    moveRecordFolders(deleted);
    return QString::number(objectId);
}

// The deletion is told to the user as well as answered: the windows only stop waiting on it.
QString Dera::deletionFailed() const
{
    report(Err::ErrorCode(Enums::RC_DeleteFailed, QString()));
    return QString::number(Enums::RC_DeleteFailed);
}

void Dera::moveRecordFoldersOnCommit(const QVector<recordRef> &records)
{
    if (batchTransaction)
        batchFolders += records;
    else
        moveRecordFolders(records);
}

// Moves "_files/<object>/<record>" in the project folder, the folder of the database file, to
// the trash, as every other deletion of a record does with its files.
void Dera::moveRecordFolders(const QVector<recordRef> &records)
{
    const QString file = db().databaseName();
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (records.isEmpty() || file.isEmpty() || !useful)
        return;
    const QDir files(QFileInfo(file).absoluteDir().filePath(Str::dirFiles()));
    QHash<int, bool> hasFolders;
    for (const recordRef &record : records) {
        const QString objectFolder = files.filePath(QString::number(record.objectId));
        auto known = hasFolders.find(record.objectId);
        if (known == hasFolders.end())
            known = hasFolders.insert(record.objectId, QFileInfo(objectFolder).isDir());
        if (!known.value())
            continue;
        const QFileInfo folder(objectFolder + QLatin1Char('/') + QString::number(record.recordId));
        // A record folder that is a link goes as the link: what it points to is not the
        // project's.
        if (!folder.isSymLink() && !folder.isDir())
            continue;
        QDir recordFolder(folder.absoluteFilePath());
        useful->MoveFolderToRecycleBin(recordFolder);
    }
}
