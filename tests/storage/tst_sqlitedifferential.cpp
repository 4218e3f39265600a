#include "testconnection.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Runs one script of statements through this program's driver and through Qt's own SQLite
// driver, each on its own unencrypted file, and compares what the caller sees.
class tst_SQLiteDifferential : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void librariesAreSeparate();
    void sameResults_data();
    void sameResults();

private:
    QStringList run(const QString &driver,
                    const std::function<void(QSqlDatabase &, QStringList &)> &script);
    QTemporaryDir m_dir;
};

using Script = std::function<void(QSqlDatabase &, QStringList &)>;
Q_DECLARE_METATYPE(Script)

namespace {

QString describe(const QVariant &value)
{
    const QString text = value.userType() == QMetaType::QByteArray
                             ? QString::fromLatin1(value.toByteArray().toHex())
                             : value.toString();
    return QStringLiteral("%1%2:%3").arg(QString::fromLatin1(value.typeName()),
                                         value.isNull() ? "(null)" : "", text);
}

QString describe(const QSqlError &error)
{
    if (!error.isValid())
        return QStringLiteral("no error");
    return QStringLiteral("error %1 '%2' code %3 '%4'")
        .arg(error.type())
        .arg(error.driverText(), error.nativeErrorCode(), error.databaseText());
}

QString describe(const QSqlRecord &record)
{
    QStringList fields;
    for (int i = 0; i < record.count(); ++i)
        fields << QStringLiteral("%1 %2").arg(record.fieldName(i)).arg(record.field(i).type());
    return QStringLiteral("record [%1]").arg(fields.join(QStringLiteral(", ")));
}

// Everything the caller can see of an executed query, rows included.
void trace(QSqlQuery &query, bool executed, QStringList &out)
{
    out << QStringLiteral("exec %1 active %2 select %3 size %4 %5")
               .arg(executed)
               .arg(query.isActive())
               .arg(query.isSelect())
               .arg(query.size())
               .arg(describe(query.lastError()));
    if (!executed)
        return;
    out << describe(query.record());
    if (!query.isSelect()) {
        out << QStringLiteral("affected %1 id %2")
                   .arg(query.numRowsAffected())
                   .arg(describe(query.lastInsertId()));
        return;
    }
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << describe(query.value(i));
        out << values.join(QStringLiteral(" | "));
    }
    out << QStringLiteral("end at %1 %2").arg(query.at()).arg(describe(query.lastError()));
}

void execTrace(QSqlDatabase &db, const QString &sql, QStringList &out)
{
    QSqlQuery query(db);
    const bool executed = query.exec(sql);
    trace(query, executed, out);
}

void preparedTrace(QSqlDatabase &db, const QString &sql, const QVariantList &values,
                   QStringList &out)
{
    QSqlQuery query(db);
    out << QStringLiteral("prepare %1").arg(query.prepare(sql));
    for (const QVariant &value : values)
        query.addBindValue(value);
    const bool executed = query.exec();
    trace(query, executed, out);
}

const char createTable[] = "CREATE TABLE d (id INTEGER PRIMARY KEY AUTOINCREMENT, i INTEGER, "
                           "r REAL, t TEXT NOT NULL DEFAULT '', b BLOB, bo BOOLEAN, "
                           "nm NUMERIC(10,2), dt DATETIME, v, k TEXT UNIQUE)";

void fill(QSqlDatabase &db, QStringList &out)
{
    execTrace(db, QLatin1String(createTable), out);
    const QString insert = QStringLiteral("INSERT INTO d (i, r, t, b, bo, nm, dt, v, k) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    preparedTrace(db, insert,
                  {42, 2.5, QStringLiteral("Ёлка"), QByteArray("a\0b", 3), true, 12.25,
                   QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6, 7)), QTime(1, 2, 3),
                   QStringLiteral("k1")},
                  out);
    preparedTrace(db, insert,
                  {QVariant(QVariant::Int), QVariant(QVariant::Double), QString(""), QByteArray(""),
                   false, qint64(1) << 40, QVariant(QVariant::DateTime), QDate(2024, 2, 3),
                   QVariant()},
                  out);
    preparedTrace(db, insert,
                  {4000000000u, -0.5, QStringLiteral("x"), QVariant(QVariant::ByteArray), 0,
                   QStringLiteral("7"), QStringLiteral("text"), 3.0, QStringLiteral("k3")},
                  out);
}

} // namespace

void tst_SQLiteDifferential::initTestCase()
{
    TestConnection::registerDriver();
    QVERIFY(m_dir.isValid());
    QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")),
             "Qt's SQLite plugin is missing");
}

QStringList tst_SQLiteDifferential::run(const QString &driver, const Script &script)
{
    static int files = 0;
    TestConnection c(m_dir.filePath(QStringLiteral("%1-%2.db").arg(driver).arg(++files)), QString(),
                     QString(), driver);
    if (!c.opened())
        return {QStringLiteral("not open: ") + c.db().lastError().text()};
    QStringList out;
    QSqlDatabase db = c.db();
    script(db, out);
    return out;
}

// Both SQLite libraries live in this process without binding to each other.
void tst_SQLiteDifferential::librariesAreSeparate()
{
    const auto versions = [](QSqlDatabase &db, QStringList &out) {
        QSqlQuery query(db);
        out << (query.exec(QStringLiteral("SELECT sqlite_version()")) && query.next()
                    ? query.value(0).toString()
                    : QString());
        out << (query.exec(QStringLiteral("PRAGMA cipher_version")) && query.next()
                    ? query.value(0).toString()
                    : QStringLiteral("no cipher"));
    };
    const QStringList ours = run(QStringLiteral("TSQLITE"), versions);
    const QStringList theirs = run(QStringLiteral("QSQLITE"), versions);
    QCOMPARE(ours.size(), 2);
    QVERIFY2(ours.at(1) != QLatin1String("no cipher"), qPrintable(ours.join(' ')));
    QCOMPARE(theirs.at(1), QStringLiteral("no cipher"));
    QVERIFY(ours.at(0) != theirs.at(0));
    // The plugin's library is still usable after ours ran, and ours after it.
    QCOMPARE(run(QStringLiteral("TSQLITE"), versions), ours);
}

void tst_SQLiteDifferential::sameResults_data()
{
    QTest::addColumn<Script>("script");

    QTest::newRow("types, nulls and blobs") << Script([](QSqlDatabase &db, QStringList &out) {
        fill(db, out);
        execTrace(db, QStringLiteral("SELECT * FROM d ORDER BY id"), out);
        execTrace(db,
                  QStringLiteral("SELECT 1, 1.5, 'x', x'00ff', NULL, typeof(b), length(b) "
                                 "FROM d ORDER BY id"),
                  out);
        execTrace(db, QStringLiteral("SELECT count(*), sum(i), avg(r) FROM d"), out);
        execTrace(db, QStringLiteral("SELECT i, t, v FROM d WHERE 0"), out);
        execTrace(db, QStringLiteral("UPDATE d SET i = i + 1"), out);
    });
    QTest::newRow("placeholders") << Script([](QSqlDatabase &db, QStringList &out) {
        fill(db, out);
        preparedTrace(db, QStringLiteral("SELECT id, t FROM d WHERE i > ? OR k = ?"),
                      {10, QStringLiteral("k3")}, out);
        QSqlQuery named(db);
        out << QStringLiteral("prepare %1")
                   .arg(named.prepare(QStringLiteral("SELECT :a + :b AS s, :a || :c AS c")));
        named.bindValue(QStringLiteral(":b"), 2);
        named.bindValue(QStringLiteral(":a"), 40);
        named.bindValue(QStringLiteral(":c"), QStringLiteral("z"));
        trace(named, named.exec(), out);
        preparedTrace(db, QStringLiteral("SELECT ?, ?"), {1}, out);
        preparedTrace(db, QStringLiteral("SELECT ?"), {1, 2}, out);
    });
    QTest::newRow("errors") << Script([](QSqlDatabase &db, QStringList &out) {
        fill(db, out);
        execTrace(db, QStringLiteral("SELEC 1"), out);
        execTrace(db, QStringLiteral("SELECT 1; SELECT 2"), out);
        execTrace(db, QStringLiteral("SELECT 1;  "), out);
        execTrace(db, QStringLiteral("SELECT * FROM nosuch"), out);
        execTrace(db, QStringLiteral("INSERT INTO d (k) VALUES ('k1')"), out);
        execTrace(db, QStringLiteral("INSERT INTO d (t) VALUES (NULL)"), out);
        execTrace(db, QStringLiteral("INSERT INTO d (id) VALUES ('abc')"), out);
        execTrace(db, QStringLiteral("SELECT abs(-9223372036854775807 - 1)"), out);
        out << QStringLiteral("commit %1 %2").arg(db.commit()).arg(describe(db.lastError()));
        out << QStringLiteral("begin %1").arg(db.transaction());
        out << QStringLiteral("begin %1 %2").arg(db.transaction()).arg(describe(db.lastError()));
        out << QStringLiteral("rollback %1").arg(db.rollback());
    });
    QTest::newRow("navigation") << Script([](QSqlDatabase &db, QStringList &out) {
        fill(db, out);
        for (const bool forwardOnly : {false, true}) {
            QSqlQuery query(db);
            query.setForwardOnly(forwardOnly);
            query.exec(QStringLiteral("SELECT id FROM d ORDER BY id"));
            out << QStringLiteral("seek %1 %2").arg(query.seek(1)).arg(describe(query.value(0)));
            out << QStringLiteral("previous %1").arg(query.previous());
            out << QStringLiteral("last %1 at %2 %3")
                       .arg(query.last())
                       .arg(query.at())
                       .arg(describe(query.value(0)));
            out << QStringLiteral("next %1 at %2").arg(query.next()).arg(query.at());
            out << QStringLiteral("first %1").arg(query.first());
            query.exec(QStringLiteral("SELECT id FROM d WHERE 0"));
            out << QStringLiteral("empty next %1 at %2").arg(query.next()).arg(query.at());
            query.exec(QStringLiteral("SELECT id FROM d ORDER BY id"));
            out << QStringLiteral("seek 2 %1 %2").arg(query.seek(2)).arg(describe(query.value(0)));
            out << QStringLiteral("last %1 at %2 %3")
                       .arg(query.last())
                       .arg(query.at())
                       .arg(describe(query.value(0)));
        }
    });
    QTest::newRow("precision") << Script([](QSqlDatabase &db, QStringList &out) {
        for (const auto policy : {QSql::LowPrecisionInt32, QSql::LowPrecisionInt64,
                                  QSql::LowPrecisionDouble, QSql::HighPrecision}) {
            QSqlQuery query(db);
            query.setNumericalPrecisionPolicy(policy);
            trace(query, query.exec(QStringLiteral("SELECT 2.75, -1.5, 7, '3.5'")), out);
        }
    });
    QTest::newRow("schema") << Script([](QSqlDatabase &db, QStringList &out) {
        fill(db, out);
        execTrace(db, QStringLiteral("CREATE VIEW w AS SELECT t FROM d"), out);
        out << db.tables(QSql::AllTables).join(',');
        out << describe(db.record(QStringLiteral("d")));
        const QSqlIndex key = db.primaryIndex(QStringLiteral("d"));
        out << describe(key) << QString::number(key.field(0).isAutoValue());
        out << db.driver()->escapeIdentifier(QStringLiteral("a.b\"c"), QSqlDriver::TableName);
    });
}

void tst_SQLiteDifferential::sameResults()
{
    QFETCH(Script, script);
    const QStringList ours = run(QStringLiteral("TSQLITE"), script);
    const QStringList theirs = run(QStringLiteral("QSQLITE"), script);
    for (int i = 0; i < std::min(ours.size(), theirs.size()); ++i)
        QVERIFY2(ours.at(i) == theirs.at(i),
                 qPrintable(QStringLiteral("line %1\n   ours: %2\n theirs: %3")
                                .arg(i)
                                .arg(ours.at(i), theirs.at(i))));
    QCOMPARE(ours.size(), theirs.size());
}

QTEST_GUILESS_MAIN(tst_SQLiteDifferential)
#include "tst_sqlitedifferential.moc"
