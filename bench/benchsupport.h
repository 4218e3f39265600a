#pragma once

// What the benchmarks share: a structure that owns its objects, test data, the tables as the
// schema layer makes them, and the figures they print.
#include "benchmeasure.h"
#include "engine/projectstructure.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "storage/db.h"
#include "storage/sqlitecipherdriver.h"

#include <QList>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <cstdio>

namespace benchSupport {

// A project structure of the objects it is given, which it owns.
class ownedStructure : public projectStructure
{
public:
    ~ownedStructure() override { qDeleteAll(m_objects); }
    QList<omObject *> Objects() const override { return m_objects; }

protected:
    // A new list object, owned by the structure.
    omObject *addObject(int id, const QString &name)
    {
        auto *object = new omObject(id, name, 1);
        m_objects << object;
        return object;
    }
    static omField *addField(omObject *object, Enums::FieldType type, int id, const QString &name)
    {
        omField *field = omField::createField(type, id, name);
        object->AppendField(field);
        return field;
    }
    static void addLink(omObject *object, int id, const QString &name, int linkedObjectId)
    {
        static_cast<omObjLinkField *>(addField(object, Enums::FT_Object, id, name))->objectId =
            linkedObjectId;
    }

    QList<omObject *> m_objects;
};

inline void registerDriver()
{
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
}

// --db: a database file to keep, instead of a temporary one.
inline QCommandLineOption databaseOption()
{
    return QCommandLineOption(QStringLiteral("db"),
                              QStringLiteral("Database file, kept and reused when it has the "
                                             "records already."),
                              QStringLiteral("path"));
}

// The file --db names, or one in the temporary folder.
inline QString databaseFile(const QCommandLineParser &parser, const QCommandLineOption &option,
                            const QTemporaryDir &dir)
{
    return parser.isSet(option) ? parser.value(option)
                                : dir.filePath(QStringLiteral("Tirn6_1.tdb"));
}

// Opens the file under the connection name; says so on the error output when it cannot.
inline bool openDatabase(const QString &connection, const QString &file)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), connection);
    db.setDatabaseName(file);
    if (db.open())
        return true;
    std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
    return false;
}

// The tables of the structure's objects; with `replace`, tables left from another run go
// first.
inline bool createTables(QSqlDatabase db, const projectStructure &structure, bool replace)
{
    for (const omObject *object : structure.Objects()) {
        // A missing table is no error.
        if (replace)
            DB::DeleteTable(&db, omObject::TableName(object));
        QString error = DB::CreateTableWithPK(&db, object->id);
        if (error.isEmpty())
            error = DB::AddColumns(&db, object);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
    }
    return true;
}

// The records of a table, or -1 when it cannot be counted.
inline qlonglong rowCount(QSqlDatabase db, const QString &table)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) && query.next()
               ? query.value(0).toLongLong()
               : -1;
}

inline QString letters(QRandomGenerator &random, int count)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString text;
    for (int i = 0; i < count; ++i)
        text += QLatin1Char(alphabet[random.bounded(52)]);
    return text;
}

// Every row the query returns, each cell written with its storage class so that 5 and "5"
// differ; an empty list with a line on the error output when the query fails.
inline QStringList storedRows(QSqlDatabase db, const QString &sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        std::fprintf(stderr, "cannot read: %s\n", qPrintable(sql));
        return {};
    }
    const int columns = query.record().count();
    QStringList rows;
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < columns; ++i) {
            const QVariant value = query.value(i);
            if (value.isNull())
                cells << QStringLiteral("NULL");
            else if (value.type() == QVariant::Double)
                cells << QStringLiteral("r:") + QString::number(value.toDouble(), 'g', 17);
            else if (value.type() == QVariant::LongLong || value.type() == QVariant::Int)
                cells << QStringLiteral("i:") + value.toString();
            else
                cells << QStringLiteral("t:") + value.toString();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Whether both sides stored the same rows; says where they first differ when not.
inline bool sameStoredRows(const char *what, const QStringList &ours, const QStringList &plain)
{
    if (ours == plain && !ours.isEmpty())
        return true;
    std::fprintf(stderr, "STORED VALUES DIFFER (%s): %d rows against %d plain\n", what,
                 int(ours.size()), int(plain.size()));
    for (int i = 0; i < std::max(ours.size(), plain.size()); ++i)
        if (ours.value(i) != plain.value(i)) {
            std::fprintf(stderr, "  first at row %d: ours \"%s\", plain \"%s\"\n", i + 1,
                         qPrintable(ours.value(i)), qPrintable(plain.value(i)));
            break;
        }
    return false;
}

} // namespace benchSupport
