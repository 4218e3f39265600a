#include "storage/db.h"

#include "core/const.h"
#include "core/str.h"
#include "core/str2.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "storage/tirnzip.h"
#include "storage/transactionguard.h"

#include <QAtomicInt>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace {

QString errorText(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("Unknown database error") : text;
}

// A name read from the file, quoted whatever it holds.
QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Empty on success, else the statement's error text.
QString exec(QSqlDatabase *db, const QString &sql)
{
    QSqlQuery query(*db);
    return query.exec(sql) ? QString() : errorText(query.lastError());
}

// Prepares the statement, binds the values in order and runs it; empty on success.
QString execBound(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        return errorText(query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec() ? QString() : errorText(query.lastError());
}

// The column names of a table, in lower case.
QString columnNames(QSqlDatabase *db, const QString &table, QSet<QString> &names)
{
    QSqlQuery query(*db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        return errorText(query.lastError());
    while (query.next())
        names.insert(query.value(1).toString().toLower());
    return QString();
}

// The CREATE TABLE text of a table; exists tells whether there is one.
QString tableDefinition(QSqlDatabase *db, const QString &table, QString &sql, bool &exists)
{
    QSqlQuery query(*db);
    const QString error = execBound(
        query,
        QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type = 'table'"),
        {table});
    if (!error.isEmpty())
        return error;
    exists = query.next();
    sql = exists ? query.value(0).toString() : QString();
    return QString();
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`') ||
           c == QLatin1Char('[');
}

// The column definitions and table constraints of a CREATE TABLE text, split at the commas
// outside quotes and parentheses; false when the text has no complete list.
bool splitDefinitions(const QString &sql, QStringList &parts)
{
    const int open = sql.indexOf(QLatin1Char('('));
    if (open < 0)
        return false;
    QString current;
    QChar quote;
    int depth = 0;
    for (int i = open + 1; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && depth > 0) {
            --depth;
        } else if (c == QLatin1Char(')') || (c == QLatin1Char(',') && depth == 0)) {
            if (!current.trimmed().isEmpty())
                parts.append(current.trimmed());
            current.clear();
            if (c == QLatin1Char(')'))
                return true;
            continue;
        }
        current += c;
    }
    return false;
}

// The first token of a definition as written (quotes included).
QString firstToken(const QString &definition)
{
    if (!definition.isEmpty() && isQuote(definition.at(0))) {
        const QChar close =
            definition.at(0) == QLatin1Char('[') ? QLatin1Char(']') : definition.at(0);
        int end = definition.indexOf(close, 1);
        // A doubled quote stands for one quote inside the name.
        while (end >= 0 && end + 1 < definition.size() && definition.at(end + 1) == close &&
               close != QLatin1Char(']'))
            end = definition.indexOf(close, end + 2);
        return end < 0 ? definition : definition.left(end + 1);
    }
    const int blank = definition.indexOf(QRegularExpression(QStringLiteral("\\s")));
    return blank < 0 ? definition : definition.left(blank);
}

QString unquoted(const QString &token)
{
    if (token.size() < 2 || !isQuote(token.at(0)))
        return token;
    const QString close = token.at(0) == QLatin1Char('[') ? QStringLiteral("]") : token.left(1);
    QString name = token.mid(1, token.size() - 2);
    return close == QLatin1String("]") ? name : name.replace(close + close, close);
}

bool isTableConstraint(const QString &token)
{
    static const QStringList words{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                   QStringLiteral("UNIQUE"), QStringLiteral("CHECK"),
                                   QStringLiteral("FOREIGN")};
    return words.contains(token, Qt::CaseInsensitive);
}

QSet<QString> lowerSet(const QStringList &names)
{
    QSet<QString> set;
    for (const QString &name : names)
        set.insert(name.trimmed().toLower());
    return set;
}

QString linkIndexStatement(const QString &table, int fid)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(f%3)")
        .arg(DB::LinkIndexName(table, fid), table)
        .arg(fid);
}

// The columns, "f<id>" in lower case, whose link index the table has.
QString linkIndexColumns(QSqlDatabase *db, const QString &table, QStringList *columns)
{
    QSqlQuery query(*db);
    const QString error = execBound(
        query,
        QStringLiteral("SELECT name FROM sqlite_master WHERE tbl_name = ? AND type = 'index'"),
        {table});
    if (!error.isEmpty())
        return error;
    while (query.next()) {
        const QString name = query.value(0).toString();
        const QString prefix = DB::LinkIndexName(table, 0).chopped(1);
        bool ok = false;
        const int fid = name.startsWith(prefix) ? name.mid(prefix.size()).toInt(&ok) : 0;
        if (ok && name == DB::LinkIndexName(table, fid))
            columns->append(QStringLiteral("f%1").arg(fid));
    }
    return QString();
}

// Rebuilds t<oid> with the columns that keep() accepts, in one transaction. "f0" always stays.
// noTable is returned when the table does not exist.
QString rebuildTable(QSqlDatabase *db, const QString &table,
                     const std::function<bool(const QString &)> &keep, const QString &noTable)
{
    QString sql;
    bool exists = false;
    const QString error = tableDefinition(db, table, sql, exists);
    if (!error.isEmpty())
        return error;
    if (!exists)
        return noTable;

    QStringList definitions;
    if (!splitDefinitions(sql, definitions))
        return QStringLiteral("The definition of table %1 cannot be read.").arg(table);
    QStringList kept;
    QStringList names;
    QSet<QString> keptNames;
    bool autoincrement = false;
    for (const QString &definition : qAsConst(definitions)) {
        const QString token = firstToken(definition);
        const bool constraint = !isQuote(token.at(0)) && isTableConstraint(token);
        const QString name = unquoted(token).toLower();
        if (!constraint && name != QLatin1String("f0") && !keep(name))
            continue;
        kept.append(definition);
        if (constraint)
            continue;
        names.append(token);
        keptNames.insert(name);
        if (name == QLatin1String("f0"))
            autoincrement =
                definition.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    }
    if (kept.size() == definitions.size())
        return QString();

    const QString list = names.join(QStringLiteral(", "));
    QStringList statements{
        QStringLiteral("CREATE TABLE %1_new (%2)").arg(table, kept.join(QStringLiteral(", "))),
        QStringLiteral("INSERT INTO %1_new (%2) SELECT %2 FROM %1").arg(table, list)};
    if (autoincrement) {
        // Ids of deleted records are not handed out again after the rebuild.
        statements << QStringLiteral("DELETE FROM sqlite_sequence WHERE name = '%1_new'").arg(table)
                   << QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT '%1_new', "
                                     "seq FROM sqlite_sequence WHERE name = '%1'")
                          .arg(table);
    }
    statements << QStringLiteral("DROP TABLE %1").arg(table)
               << QStringLiteral("ALTER TABLE %1_new RENAME TO %1").arg(table);
    // The link indexes of the columns that stay are made again: deletions rely on them.
    QStringList linkIndexes;
    const QString indexError = linkIndexColumns(db, table, &linkIndexes);
    if (!indexError.isEmpty())
        return indexError;
    for (const QString &column : qAsConst(linkIndexes)) {
        if (keptNames.contains(column))
            statements << linkIndexStatement(table, column.midRef(1).toInt());
    }

    TransactionGuard transaction(*db);
    if (!transaction.isActive())
        return transaction.error();
    for (const QString &statement : qAsConst(statements)) {
        QSqlQuery step(*db);
        if (!step.exec(statement))
            return errorText(step.lastError());
    }
    if (!transaction.commit())
        return transaction.error();
    return QString();
}

// Runs the statements in one transaction; empty on success.
QString execAll(QSqlDatabase *db, const QStringList &statements)
{
    if (statements.isEmpty())
        return QString();
    TransactionGuard transaction(*db);
    if (!transaction.isActive())
        return transaction.error();
    for (const QString &statement : statements) {
        const QString error = exec(db, statement);
        if (!error.isEmpty())
            return error;
    }
    return transaction.commit() ? QString() : transaction.error();
}

// The ids of the columns of the object's table that hold record links: its Object fields'
// and, for a link object, the two fixed record columns.
QList<int> linkColumns(const omObject *object)
{
    QList<int> ids;
    if (object->type == Enums::OT_Link)
        ids << 1 << 2;
    for (const omField *field : object->fields) {
        // A link object's inner links live in the fixed columns.
        if (field->type != Enums::FT_Object || ids.contains(field->id) ||
            (object->type == Enums::OT_Link && omField::IsInnerLink(field)))
            continue;
        ids << field->id;
    }
    return ids;
}

// The statements that give the table the link indexes of those of the columns it has.
QStringList linkIndexStatements(const QString &table, const QList<int> &fids,
                                const QSet<QString> &present)
{
    QStringList statements;
    for (const int fid : fids) {
        if (present.contains(QStringLiteral("f%1").arg(fid)))
            statements << linkIndexStatement(table, fid);
    }
    return statements;
}

bool isLinkIndex(const QString &table, const QString &name)
{
    return name.startsWith(DB::LinkIndexName(table, 0).chopped(1));
}

QString dropIndexes(QSqlDatabase *db, const QString &table,
                    const std::function<bool(const QString &)> &keep)
{
    QSqlQuery query(*db);
    // Indexes SQLite makes for its own constraints have no text and cannot be dropped.
    const QString failure = execBound(query,
                                      QStringLiteral("SELECT name FROM sqlite_master WHERE "
                                                     "tbl_name = ? AND type = 'index' AND sql IS "
                                                     "NOT NULL"),
                                      {table});
    if (!failure.isEmpty())
        return failure;
    QStringList statements;
    while (query.next()) {
        const QString name = query.value(0).toString();
        if (!keep(name))
            statements.append(QStringLiteral("DROP INDEX %1").arg(quotedName(name)));
    }
    query.finish();
    if (statements.isEmpty())
        return QString();

    TransactionGuard transaction(*db);
    if (!transaction.isActive())
        return transaction.error();
    QString error;
    for (const QString &statement : qAsConst(statements)) {
        error = exec(db, statement);
        if (!error.isEmpty())
            break;
    }
    // The drops before a failing one stay done.
    if (!transaction.commit() && error.isEmpty())
        error = transaction.error();
    return error;
}

} // namespace

QString DB::CreateTableWithPK(QSqlDatabase *db, int oid)
{
    const QString error = exec(
        db, QStringLiteral("CREATE TABLE IF NOT EXISTS t%1 (f0 INTEGER PRIMARY KEY AUTOINCREMENT)")
                .arg(oid));
    return error.isEmpty() ? error : QStringLiteral("Create table error: %1.").arg(error);
}

QString DB::CreateTable(QSqlDatabase *db, int oid1, int oid2)
{
    const QString table = QStringLiteral("t%1_%2").arg(oid1).arg(oid2);
    const QString error = execAll(
        db, {QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "f1 INTEGER NOT NULL, f2 INTEGER NOT NULL)")
                 .arg(table),
             linkIndexStatement(table, 1), linkIndexStatement(table, 2)});
    return error.isEmpty() ? error : QStringLiteral("Create table error: %1.").arg(error);
}

QString DB::DeleteTable(QSqlDatabase *db, const QString &table)
{
    const QString error = exec(db, QStringLiteral("DROP TABLE %1").arg(table));
    return error.isEmpty() ? error : QStringLiteral("Delete table error: %1.").arg(error);
}

QString DB::FieldDBType(Enums::FieldType type)
{
    switch (type) {
    case Enums::FT_String:
    case Enums::FT_Text:
    case Enums::FT_Time:
    case Enums::FT_Switch:
    case Enums::FT_Composite:
    case Enums::FT_Combination:
    case Enums::FT_File:
    case Enums::FT_Period:
    case Enums::FT_Executable:
        return QStringLiteral("TEXT default \"\"");
    case Enums::FT_Number:
    case Enums::FT_Calculation:
        return QStringLiteral("REAL default 0");
    case Enums::FT_Date:
        return QStringLiteral("INTEGER default 0");
    case Enums::FT_Object:
        return QStringLiteral("INTEGER");
    default:
        return QString();
    }
}

QString DB::AddColumn(QSqlDatabase *db, const QString &table, const QString &column,
                      const QString &type)
{
    QSet<QString> present;
    QString error = columnNames(db, table, present);
    if (error.isEmpty() && present.contains(column.toLower()))
        return QString();
    if (error.isEmpty())
        error =
            exec(db, QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column, type).trimmed());
    return error.isEmpty() ? error : QStringLiteral("Edit table error: %1.").arg(error);
}

QString DB::AddColumn(QSqlDatabase *db, int oid, int fid, Enums::FieldType type)
{
    return AddColumn(db, QStringLiteral("t%1").arg(oid), fid, type);
}

QString DB::AddColumn(QSqlDatabase *db, const QString &table, int fid, Enums::FieldType type)
{
    const QString error = AddColumn(db, table, QStringLiteral("f%1").arg(fid), FieldDBType(type));
    if (!error.isEmpty() || type != Enums::FT_Object)
        return error;
    const QString indexError = CreateLinkIndex(db, table, fid);
    return indexError.isEmpty() ? indexError
                                : QStringLiteral("Edit table error: %1.").arg(indexError);
}

QString DB::AddColumns(QSqlDatabase *db, const omObject *object)
{
    const QString table = omObject::TableName(object);
    if (table.isEmpty())
        return QStringLiteral("Edit table error: object %1 has no table; a link object needs "
                              "two linked objects.")
            .arg(object ? object->id : -1);
    QString sql;
    bool exists = false;
    QString error = tableDefinition(db, table, sql, exists);
    if (!error.isEmpty())
        return error;

    QList<QPair<QString, QString>> columns;
    for (const omField *field : object->fields) {
        if (!omField::IsDBField(field->type))
            continue;
        const QString type = FieldDBType(field->type);
        if (type.isEmpty())
            return QStringLiteral("Unknown database type: ") + Str2::FieldType(field->type);
        columns.append(qMakePair(QStringLiteral("f%1").arg(field->id), type));
    }

    if (!exists) {
        // Every table needs its record id, also one made here instead of by CreateTableWithPK.
        QStringList definitions{QStringLiteral("f0 INTEGER PRIMARY KEY AUTOINCREMENT")};
        QSet<QString> made;
        for (const auto &column : qAsConst(columns)) {
            definitions.append(column.first + QLatin1Char(' ') + column.second);
            made.insert(column.first);
        }
        error = execAll(db, QStringList{QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                                            .arg(table, definitions.join(QStringLiteral(", ")))} +
                                linkIndexStatements(table, linkColumns(object), made));
        return error.isEmpty() ? error : QStringLiteral("Create table error: %1.").arg(error);
    }

    QSet<QString> present;
    error = columnNames(db, table, present);
    if (!error.isEmpty())
        return QStringLiteral("Edit table error: %1.").arg(error);
    QStringList statements;
    for (const auto &column : qAsConst(columns)) {
        if (!present.contains(column.first))
            statements.append(
                QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column.first, column.second));
        present.insert(column.first);
    }
    error = execAll(db, statements + linkIndexStatements(table, linkColumns(object), present));
    return error.isEmpty() ? error : QStringLiteral("Edit table error: %1.").arg(error);
}

QString DB::DeleteColumns(QSqlDatabase *db, int oid, const QStringList &columns)
{
    return DeleteColumns(db, QStringLiteral("t%1").arg(oid), columns);
}

QString DB::DeleteColumns(QSqlDatabase *db, const QString &table, const QStringList &columns)
{
    // The name goes into the statements as it stands.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(table).hasMatch())
        return QStringLiteral("Invalid table name: %1").arg(table);
    const QSet<QString> removed = lowerSet(columns);
    return rebuildTable(
        db, table, [&removed](const QString &name) { return !removed.contains(name); },
        QStringLiteral("no such table: %1").arg(table));
}

QString DB::DeleteColumnsExcept(QSqlDatabase *db, int oid, const QStringList &keep)
{
    const QSet<QString> kept = lowerSet(keep);
    return rebuildTable(
        db, QStringLiteral("t%1").arg(oid),
        [&kept](const QString &name) { return kept.contains(name); }, QString());
}

QString DB::DeleteDeletedFields(const QString &projectDir, QSqlDatabase *db)
{
    QDomDocument document;
    document.setContent(GetStructText(projectDir));
    const QDomElement root = document.documentElement();
    if (root.isNull())
        return QString();
    const QDomElement objects = root.firstChildElement(QStringLiteral("OO"));
    for (QDomNode node = objects.firstChild(); !node.isNull(); node = node.nextSibling()) {
        // Without its own id the model would take id 1 and strip another object's table.
        if (!node.toElement().hasAttribute(QStringLiteral("id")))
            continue;
        omObject object(-1, QString(), -1);
        object.Load(&node);
        // No fields read means an element this version cannot read, not an empty object.
        if (object.id == 0 || object.type != Enums::OT_List || object.fieldIds.isEmpty())
            continue;
        QStringList keep;
        for (int fid : qAsConst(object.fieldIds))
            keep.append(QStringLiteral("f%1").arg(fid));
        const QString error = DeleteColumnsExcept(db, object.id, keep);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

QString DB::DropIndexes(QSqlDatabase *db, const QString &table, const QString &keep)
{
    return dropIndexes(db, table, [&keep](const QString &name) { return name == keep; });
}

QString DB::CreateIndex(QSqlDatabase *db, const QString &table, int fid)
{
    const QString name = QStringLiteral("index_%1_%2").arg(table.mid(1)).arg(fid);
    dropIndexes(db, table, [&name, &table](const QString &index) {
        return index == name || isLinkIndex(table, index);
    });
    return exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %3 ON %1(f%2 COLLATE LOCALE)")
                        .arg(table)
                        .arg(fid)
                        .arg(name));
}

QString DB::LinkIndexName(const QString &table, int fid)
{
    return QStringLiteral("link_%1_%2").arg(table.mid(1)).arg(fid);
}

QString DB::CreateLinkIndex(QSqlDatabase *db, const QString &table, int fid)
{
    return exec(db, linkIndexStatement(table, fid));
}

QString DB::CreateLinkIndexes(QSqlDatabase *db, const omObject *object)
{
    const QString table = omObject::TableName(object);
    if (table.isEmpty())
        return QString();
    QSet<QString> present;
    const QString error = columnNames(db, table, present);
    if (!error.isEmpty())
        return error;
    QString first;
    for (const QString &statement : linkIndexStatements(table, linkColumns(object), present)) {
        const QString failed = exec(db, statement);
        if (first.isEmpty())
            first = failed;
    }
    return first;
}

QString DB::Vacuum(QSqlDatabase *db)
{
    return exec(db, QStringLiteral("VACUUM"));
}

QString DB::AddOrIgnoreValues(QSqlDatabase *db, int oid, const QList<QHash<int, QString>> &records,
                              int keyFid)
{
    if (records.isEmpty())
        return QString();
    TransactionGuard transaction(*db);
    if (!transaction.isActive())
        return QStringLiteral("Add values error: %1.").arg(transaction.error());

    for (const QHash<int, QString> &record : records) {
        if (keyFid != -1) {
            if (!record.contains(keyFid))
                return QStringLiteral("Add values error: a record has no value for the key "
                                      "field f%1.")
                    .arg(keyFid);
            // Checked inside the transaction, so that two new records with one key give one.
            QSqlQuery count(*db);
            QString error = execBound(
                count,
                QStringLiteral("SELECT COUNT(*) FROM t%1 WHERE f%2 = ?").arg(oid).arg(keyFid),
                {record.value(keyFid)});
            if (error.isEmpty() && !count.next())
                error = errorText(count.lastError());
            if (!error.isEmpty())
                return QStringLiteral("Add values error: %1.").arg(error);
            if (count.value(0).toInt() > 0)
                continue;
        }
        QStringList columns;
        QStringList marks;
        QVariantList values;
        for (auto it = record.cbegin(); it != record.cend(); ++it) {
            columns.append(QStringLiteral("f%1").arg(it.key()));
            marks.append(QStringLiteral("?"));
            values.append(it.value());
        }
        QSqlQuery insert(*db);
        const QString sql =
            columns.isEmpty()
                ? QStringLiteral("INSERT INTO t%1 DEFAULT VALUES").arg(oid)
                : QStringLiteral("INSERT INTO t%1 (%2) VALUES(%3)")
                      .arg(oid)
                      .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        const QString error = execBound(insert, sql, values);
        if (!error.isEmpty())
            return QStringLiteral("Add values error: %1.").arg(error);
    }
    if (!transaction.commit())
        return QStringLiteral("Add values error: %1.").arg(transaction.error());
    return QString();
}

int DB::GetRecordsCount(QSqlDatabase *db, const QString &table)
{
    QSqlQuery query(*db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !query.next())
        return 0;
    return query.value(0).toInt();
}

QHash<int, QString> DB::GetRecordIds(QSqlDatabase *db, const QString &table, int fid)
{
    QHash<int, QString> ids;
    QSqlQuery query(*db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT f0, f%2 FROM %1 ORDER BY f0").arg(table).arg(fid)))
        return ids;
    while (query.next())
        ids.insert(query.value(0).toInt(), query.value(1).toString());
    return ids;
}

QMultiHash<QString, QPair<QString, QString>>
DB::GetFilesHash(QSqlDatabase *db, const QMultiHash<QPair<QString, QString>, QString> &columns)
{
    QMultiHash<QString, QPair<QString, QString>> files;
    const QList<QPair<QString, QString>> keys = columns.uniqueKeys();
    for (const auto &key : keys) {
        const QStringList names = columns.values(key);
        QSqlQuery query(*db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT f0, %2 FROM %1")
                            .arg(key.second, names.join(QStringLiteral(", ")))))
            continue;
        while (query.next()) {
            const QString recordId = query.value(0).toString();
            for (int i = 1; i <= names.size(); ++i) {
                const QString file = query.value(i).toString();
                if (!file.isEmpty())
                    files.insert(file, qMakePair(key.first, recordId));
            }
        }
    }
    return files;
}

namespace {

QString keySetting()
{
    return Str::GroupProperties() + QStringLiteral("/DbKey");
}

QString settingsFile(const QString &projectDir)
{
    return QDir(projectDir).filePath(Const::INIFile());
}

// Empty when the key opens the database file for reading.
QString checkKey(const QString &path, const QString &key)
{
    static QAtomicInt counter;
    const QString name = QStringLiteral("db_key_%1").arg(counter.fetchAndAddRelaxed(1));
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), name);
        db.setDatabaseName(path);
        db.setPassword(key);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            error = errorText(db.lastError());
        } else {
            // Without a key the driver opens any file; only reading tells a wrong one.
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
                error = errorText(query.lastError());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

} // namespace

bool DB::WithOwnConnection(const QString &name, const QString &path, const QString &key,
                           const QString &options, const std::function<void(QSqlDatabase &)> &use,
                           QString *openError)
{
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), name);
        db.setDatabaseName(path);
        db.setPassword(key);
        db.setConnectOptions(options);
        opened = db.open();
        if (opened)
            use(db);
        else if (openError)
            *openError = db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return opened;
}

QString DB::ProjectKey(const QString &projectDir)
{
    const QString ini = settingsFile(projectDir);
    if (!QFileInfo::exists(ini))
        return QString();
    return QSettings(ini, QSettings::IniFormat).value(keySetting()).toString();
}

bool DB::NeedsKey(const QString &projectDir)
{
    QFile file(QDir(projectDir).filePath(DBFile()));
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    return file.read(16) != QByteArray("SQLite format 3", 16);
}

QString DB::SetProjectKey(const QString &projectDir, const QString &key)
{
    const QString path = QDir(projectDir).filePath(DBFile());
    // Checked first: opening a missing database would create an empty one.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("The database file %1 cannot be read.").arg(path);
    const QString error = checkKey(path, key);
    if (!error.isEmpty())
        return QStringLiteral("The key does not open the database %1: %2").arg(path, error);
    QSettings ini(settingsFile(projectDir), QSettings::IniFormat);
    if (key.isEmpty())
        ini.remove(keySetting());
    else
        ini.setValue(keySetting(), key);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        return QStringLiteral("The settings file %1 cannot be written.").arg(ini.fileName());
    return QString();
}

QByteArray DB::GetStructData5(const QString &projectDir)
{
    return tirnZip::UnzipFile(QDir(projectDir).filePath(StructFile()));
}

QString DB::GetStructText(const QString &projectDir)
{
    QByteArray data = GetStructData5(projectDir);
    const int end = data.indexOf('\0');
    if (end >= 0)
        data.truncate(end);
    return QString::fromUtf8(data);
}
