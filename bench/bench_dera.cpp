// Times the first list page and a deep one of request 4 (a text filter, an order by a sort
// index, two chained columns through object links) against a hand-written SQLite query returning
// the same rows, and against the floor of a full scan: the same filtered count by plain SQLite,
// with its built-in UPPER and LIKE, on a copy of the table.
#include "benchmillion.h"
#include "benchsupport.h"
#include "core/str.h"
#include "engine/dera.h"
#include "storage/sqliteunicode.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {
using benchMillion::benchStructure;
using benchMillion::generate;
constexpr int PageSize = 500;

const char handWrittenPage[] =
    "SELECT t.f0, t.f1, t.f2, t.f3, t.f4, t.f5, t.f6, t.f7, t.f8, a.f1, b.f1 FROM t100 t "
    "LEFT JOIN t101 a ON t.f9 = a.f0 LEFT JOIN t102 b ON t.f10 = b.f0 "
    "WHERE UPPER(t.f1) LIKE ? ORDER BY t.f1 COLLATE LOCALE, t.f0 LIMIT ? OFFSET ?";

// The rows of the page as the list answer writes them.
QString handWrittenRows(QSqlDatabase db, const QString &pattern, int offset)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QString::fromLatin1(handWrittenPage));
    query.addBindValue(pattern);
    query.addBindValue(PageSize);
    query.addBindValue(offset);
    if (!query.exec())
        return QString();
    QStringList rows;
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < 11; ++i)
            cells << query.value(i).toString();
        rows << cells.join(Str::Sep4());
    }
    return rows.join(Str::Sep3());
}

const char filteredCount[] = "SELECT COUNT(*) FROM t100 WHERE UPPER(f1) LIKE ?";

int handWrittenCount(QSqlDatabase db, const QString &pattern)
{
    QSqlQuery query(db);
    query.prepare(QString::fromLatin1(filteredCount));
    query.addBindValue(pattern);
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

// A copy of the main table in a file of its own, opened by plain SQLite without the program's
// functions, so that UPPER and LIKE are SQLite's built-in ASCII ones.
class plainCopy
{
public:
    plainCopy(QSqlDatabase db, const QString &file)
    {
        QFile::remove(file);
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("ATTACH DATABASE '%1' AS plain").arg(file)))
            return;
        const bool copied =
            query.exec(QStringLiteral("CREATE TABLE plain.t100 AS SELECT * FROM t100"));
        query.exec(QStringLiteral("DETACH DATABASE plain"));
        // Opened while the process has no automatic extensions, the program's functions
        // included; the driver loads them again for its next connection.
        sqlite3_unicode_free();
        if (!copied || sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db,
                                       SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return;
        m_ok = sqlite3_prepare_v2(m_db, filteredCount, -1, &m_count, nullptr) == SQLITE_OK;
    }
    ~plainCopy()
    {
        sqlite3_finalize(m_count);
        sqlite3_close(m_db);
    }
    plainCopy(const plainCopy &) = delete;
    plainCopy &operator=(const plainCopy &) = delete;

    bool ok() const { return m_ok; }

    // Whether UPPER and LIKE are the built-in ones, which leave letters outside ASCII alone.
    bool builtIn() const
    {
        sqlite3_stmt *statement = nullptr;
        bool plain = false;
        if (sqlite3_prepare_v2(m_db,
                               "SELECT upper('\xc3\xa4') = '\xc3\xa4' "
                               "AND NOT '\xc3\xa4' LIKE '\xc3\x84'",
                               -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            plain = sqlite3_column_int(statement, 0) == 1;
        sqlite3_finalize(statement);
        return plain;
    }

    int count(const QString &pattern)
    {
        const QByteArray bytes = pattern.toUtf8();
        sqlite3_reset(m_count);
        sqlite3_bind_text(m_count, 1, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        return sqlite3_step(m_count) == SQLITE_ROW ? sqlite3_column_int(m_count, 0) : -1;
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_count = nullptr;
    bool m_ok = false;
};

// The whole list answer the page must give, from the hand-written queries; empty when they
// find no rows.
QString handWrittenAnswer(QSqlDatabase db, const QString &pattern, int offset)
{
    const QString rows = handWrittenRows(db, pattern, offset);
    if (rows.isEmpty())
        return QString();
    return QStringList{QStringLiteral("L"),
                       QString::number(benchSupport::rowCount(db, QStringLiteral("t100"))),
                       QString::number(handWrittenCount(db, pattern)),
                       QString::number(offset / PageSize + 1), rows}
        .join(Str::Sep2());
}

// Gives a record that the filter leaves out the filter text, so that one more record passes,
// and puts its name back; false when there is no such record or a write fails.
class passingWrite
{
public:
    passingWrite(QSqlDatabase db, const QString &pattern) : m_db(db)
    {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT f0, f1 FROM t100 WHERE NOT UPPER(f1) LIKE ? "
                                     "ORDER BY f0 LIMIT 1"));
        query.addBindValue(pattern);
        if (query.exec() && query.next()) {
            m_record = query.value(0).toLongLong();
            m_name = query.value(1).toString();
        }
    }

    bool write(const QString &filter) { return setName(m_name + filter); }
    bool restore() { return setName(m_name); }

private:
    bool setName(const QString &name)
    {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("UPDATE t100 SET f1 = ? WHERE f0 = ?"));
        query.addBindValue(name);
        query.addBindValue(m_record);
        return m_record > 0 && query.exec() && query.numRowsAffected() == 1;
    }

    QSqlDatabase m_db;
    qlonglong m_record = 0;
    QString m_name;
};

// Times one page of the engine against the hand-written queries and the plain floor; false
// when their answers differ.
bool timePage(Dera &engine, QSqlDatabase db, const QString &pattern, const QString &filter,
              int offset, int runs, double floorMs)
{
    const QString columns = QStringLiteral("100||.0||:100||.1||:100||.2||:100||.3||:100||.4||:"
                                           "100||.5||:100||.6||:100||.7||:100||.8||:"
                                           "100||.9||,101||.1||:100||.10||,102||.1");
    const QString request = QStringList{QStringLiteral("100"),
                                        QStringLiteral("L"),
                                        QStringLiteral("t100"),
                                        columns,
                                        QStringLiteral("1||,1||.") + filter,
                                        QStringLiteral("%1||,%2").arg(PageSize).arg(offset),
                                        QStringLiteral("0:1:ASC")}
                                .join(Str::Sep2());
    QString answer;
    const requestEngine::Responder respond = [&answer](int code, const QByteArray &data, int) {
        if (code > 0)
            answer = QString::fromUtf8(data);
    };
    const auto page = [&] {
        answer.clear();
        engine.RunBatch(Enums::RC_List, {request}, respond);
    };
    // Both give the same answer: counts, page number and rows.
    const auto same = [&](const char *when) {
        const QString expected = handWrittenAnswer(db, pattern, offset);
        page();
        if (!expected.isEmpty() && answer == expected)
            return true;
        std::fprintf(stderr, "%s, the engine's page differs from the hand-written query's\n", when);
        return false;
    };

    // Warm both once and check them, also right after a write that lets one more record pass
    // the filter and after the write that takes it out again: a kept count must not survive
    // either.
    const int filtered = handWrittenCount(db, pattern);
    passingWrite passing(db, pattern);
    if (!same("at first"))
        return false;
    if (!passing.write(filter) || handWrittenCount(db, pattern) != filtered + 1) {
        std::fprintf(stderr, "the write that lets a record pass failed\n");
        return false;
    }
    const bool sameWritten = same("after a write");
    if (!passing.restore() || handWrittenCount(db, pattern) != filtered) {
        std::fprintf(stderr, "the record's name could not be put back\n");
        return false;
    }
    if (!sameWritten || !same("after the write was undone"))
        return false;
    const QString expected = answer;

    QVector<double> engineTimes;
    QVector<double> pageTimes;
    QVector<double> answerTimes;
    QVector<double> writtenTimes;
    QSqlQuery write(db);
    for (int i = 0; i < runs; ++i) {
        engineTimes << benchSupport::cpuTime(page);
        const bool kept = answer == expected;
        // A write that changes nothing still makes the engine count again.
        write.exec(QStringLiteral("UPDATE t101 SET f1 = f1 WHERE f0 = 1"));
        writtenTimes << benchSupport::cpuTime(page);
        if (!kept || answer != expected) {
            std::fprintf(stderr, "a timed page differs from the checked one\n");
            return false;
        }
        pageTimes << benchSupport::cpuTime([&] { handWrittenRows(db, pattern, offset); });
        answerTimes << benchSupport::cpuTime([&] {
            benchSupport::rowCount(db, QStringLiteral("t100"));
            handWrittenCount(db, pattern);
            handWrittenRows(db, pattern, offset);
        });
    }
    const double engineMs = benchSupport::median(engineTimes);
    const double pageMs = benchSupport::median(pageTimes);
    const double answerMs = benchSupport::median(answerTimes);
    const double writtenMs = benchSupport::median(writtenTimes);
    std::printf("page %d (offset %d)\n", offset / PageSize + 1, offset);
    std::printf("  engine, request 4:                      %8.1f ms   ratio to plain count %.2f\n",
                engineMs, engineMs / floorMs);
    std::printf("  engine, after a write:                  %8.1f ms   ratio to plain count %.2f\n",
                writtenMs, writtenMs / floorMs);
    std::printf("  hand-written page query:                %8.1f ms   ratio %.2f\n", pageMs,
                engineMs / pageMs);
    std::printf("  hand-written page query and two counts: %8.1f ms   ratio %.2f\n", answerMs,
                engineMs / answerMs);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption recordsOption = benchSupport::numberOption(
        QStringLiteral("records"), QStringLiteral("Records of the main object."),
        QStringLiteral("1000000"));
    const QCommandLineOption fileOption = benchSupport::databaseOption();
    const QCommandLineOption filterOption(QStringLiteral("filter"),
                                          QStringLiteral("Upper-case text the names contain."),
                                          QStringLiteral("text"), QStringLiteral("AB"));
    const QCommandLineOption depthOption(QStringLiteral("depth"),
                                         QStringLiteral("Where the page lies among the filtered "
                                                        "records, 0 to 1."),
                                         QStringLiteral("fraction"), QStringLiteral("0.9"));
    const QCommandLineOption runsOption = benchSupport::runsOption(QStringLiteral("5"));
    benchSupport::readOptions(parser, app,
                              QStringLiteral("List page of request 4 against hand-written SQL"),
                              {recordsOption, fileOption, filterOption, depthOption, runsOption});

    const int records = parser.value(recordsOption).toInt();
    const QString filter = parser.value(filterOption).toUpper();
    const int runs = benchSupport::atLeast(parser, runsOption, 1);
    QTemporaryDir dir;
    const QString file = benchSupport::databaseFile(parser, fileOption, dir);

    benchSupport::registerDriver();
    {
        if (!benchSupport::openDatabase(QStringLiteral("bench"), file))
            return 1;
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
        benchStructure structure;
        if (benchSupport::rowCount(db, QStringLiteral("t100")) != records &&
            !generate(db, structure, records))
            return 1;

        Dera engine(&structure, [db] { return db; });

        const QString pattern = QLatin1Char('%') + filter + QLatin1Char('%');
        const int filtered = handWrittenCount(db, pattern);
        plainCopy plain(db, file + QStringLiteral(".plain"));
        if (!plain.ok() || !plain.builtIn() || plain.count(pattern) != filtered) {
            std::fprintf(stderr, "the plain copy does not count the same records\n");
            return 1;
        }
        QVector<double> floorTimes;
        for (int i = 0; i < runs; ++i) {
            floorTimes << benchSupport::cpuTime([&] { plain.count(pattern); });
        }
        const double floorMs = benchSupport::median(floorTimes);
        std::printf("records %d, filter \"%s\": %d pass, %d runs, processor time\n", records,
                    qPrintable(filter), filtered, runs);
        std::printf("plain SQLite count, built-in LIKE:      %8.1f ms\n", floorMs);

        const double depth = parser.value(depthOption).toDouble();
        for (const double fraction : {0.0, depth}) {
            const int offset = int(filtered * fraction) / PageSize * PageSize;
            if (!timePage(engine, db, pattern, filter, offset, runs, floorMs))
                return 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
