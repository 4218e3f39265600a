#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QSqlDatabase;
class omObject;

// The layout of a project database and every change of it: one table "t<object id>" per
// object with the record id "f0" and one column "f<field id>" per field that has one, link
// tables "t<id>_<id>", sort indexes "index_<table without t>_<field id>" and link indexes
// "link_<table without t>_<field id>" on every column that holds a record link.
//
// Nothing here shows a message: a function that can fail returns an error text, empty on
// success, for the caller to show. Writes run in one transaction each; the caller must not
// have a transaction of its own open on the same connection.
class DB
{
public:
    DB() = delete;

    static QString DBFile() { return QStringLiteral("Tirn6_1.tdb"); }

    // Opens the database file on a connection of its own under name, made, used and removed
    // on the calling thread (a worker's), with the driver's connect options, and hands it to
    // use; false, with the driver's text in openError, when it does not open.
    static bool WithOwnConnection(const QString &name, const QString &path, const QString &key,
                                  const QString &options,
                                  const std::function<void(QSqlDatabase &)> &use,
                                  QString *openError);
    static QString StructFile() { return QStringLiteral("Tirn6_1.tst"); }

    // Creating an existing table changes nothing and succeeds. A link table gets the link
    // indexes of its two record columns.
    static QString CreateTableWithPK(QSqlDatabase *db, int oid);
    static QString CreateTable(QSqlDatabase *db, int oid1, int oid2);
    static QString DeleteTable(QSqlDatabase *db, const QString &table);

    // Column type text of a field type; empty for types without a column.
    static QString FieldDBType(Enums::FieldType type);
    // A column that exists already is left as it is.
    static QString AddColumn(QSqlDatabase *db, const QString &table, const QString &column,
                             const QString &type);
    // The same by field; an Object field's column gets its link index.
    static QString AddColumn(QSqlDatabase *db, int oid, int fid, Enums::FieldType type);
    static QString AddColumn(QSqlDatabase *db, const QString &table, int fid,
                             Enums::FieldType type);
    // Adds the missing columns of the object's fields, or creates its table with them, and
    // their link indexes.
    static QString AddColumns(QSqlDatabase *db, const omObject *object);

    // Rebuild table t<oid> without the named columns / with only the named columns; "f0",
    // the record ids and the other columns' values stay. The table keeps the link indexes of
    // the columns that stay and loses its other indexes.
    static QString DeleteColumns(QSqlDatabase *db, int oid, const QStringList &columns);
    // The same for a table named by the caller, such as a link object's "t<a>_<b>".
    static QString DeleteColumns(QSqlDatabase *db, const QString &table,
                                 const QStringList &columns);
    static QString DeleteColumnsExcept(QSqlDatabase *db, int oid, const QStringList &keep);
    // Removes the columns of fields that the older XML structure file of the project no
    // longer has.
    static QString DeleteDeletedFields(const QString &projectDir, QSqlDatabase *db);

    // Drops every index of the table except the named one (an empty name drops all).
    static QString DropIndexes(QSqlDatabase *db, const QString &table, const QString &keep);
    // Leaves the table with the one sort index on the field, "COLLATE LOCALE", beside its
    // link indexes.
    static QString CreateIndex(QSqlDatabase *db, const QString &table, int fid);
    // A deletion looks up every record that links to the deleted ones: the columns that hold
    // record links are indexed, so that it reads no whole table. An index changes no stored
    // value; creating one that exists changes nothing.
    static QString LinkIndexName(const QString &table, int fid);
    static QString CreateLinkIndex(QSqlDatabase *db, const QString &table, int fid);
    // The link indexes of the object's table: of every Object field, and of a link object's two
    // record columns. A missing table or column is skipped; the first error is returned, after
    // the other indexes were tried.
    static QString CreateLinkIndexes(QSqlDatabase *db, const omObject *object);
    static QString Vacuum(QSqlDatabase *db);

    // Inserts the initial records of a ready-made object, skipping those whose key field
    // value is already stored (keyFid -1: no key). All or nothing.
    static QString AddOrIgnoreValues(QSqlDatabase *db, int oid,
                                     const QList<QHash<int, QString>> &records, int keyFid);

    static int GetRecordsCount(QSqlDatabase *db, const QString &table);
    // Record id to the field's value as text; empty when the table cannot be read.
    static QHash<int, QString> GetRecordIds(QSqlDatabase *db, const QString &table, int fid);
    // From (object key, table) to the names of its File columns: each stored file name to
    // the (object key, record id) pairs that hold it.
    static QMultiHash<QString, QPair<QString, QString>>
    GetFilesHash(QSqlDatabase *db, const QMultiHash<QPair<QString, QString>, QString> &columns);

    // The key of the project's encrypted database, from its settings file; empty for a plain
    // one.
    static QString ProjectKey(const QString &projectDir);
    // Whether the project's database is enciphered and opens only with a key. An archive
    // carries no key, so the import of such a project asks for it.
    static bool NeedsKey(const QString &projectDir);
    // Keeps the key in the project's settings once it has opened the database (an empty key:
    // a plain database, and no key kept). The error text never holds the key.
    static QString SetProjectKey(const QString &projectDir, const QString &key);

    // The uncompressed structure file of the project folder; empty when it cannot be read.
    static QByteArray GetStructData5(const QString &projectDir);
    // The same as text, up to its first zero byte.
    static QString GetStructText(const QString &projectDir);
};
