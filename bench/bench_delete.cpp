// Times the deletion (request 11) of 1 and of 1,000 records from an object of a million records
// that two other objects point at: notes through an ordinary link, which is cleared, and lines
// through an inner link, which go along. Against plain SQLite running the same deletes and
// updates in one transaction, with the same indexes (the tables as the schema layer makes
// them); both sides must leave no row pointing at a deleted record. Ends with the engine's
// deletion after the link indexes were dropped, to show what they save.
#include "benchsupport.h"
#include "core/enums.h"
#include "core/str.h"
#include "engine/dera.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>

namespace {
constexpr int Orders = 100;
constexpr int Notes = 101;
constexpr int Lines = 102;
// The engine's statements bind at most this many ids; the plain side does the same.
constexpr int Chunk = 500;

// Orders; notes that name an order; lines that belong to one.
class benchStructure : public benchSupport::ownedStructure
{
public:
    benchStructure()
    {
        addField(addObject(Orders, QStringLiteral("Orders")), Enums::FT_String, 1,
                 QStringLiteral("Title"));
        omObject *notes = addObject(Notes, QStringLiteral("Notes"));
        addField(notes, Enums::FT_String, 1, QStringLiteral("Text"));
        addLink(notes, 2, QStringLiteral("Order"), Orders);
        omObject *lines = addObject(Lines, QStringLiteral("Lines"));
        addField(lines, Enums::FT_String, 1, QStringLiteral("Name"));
        addLink(lines, 2, QStringLiteral("Order"), Orders);
        static_cast<omObjLinkField *>(omObject::FindField(lines, 2))->innerLink = true;
    }
};

bool generate(QSqlDatabase db, const benchStructure &structure, int orders, int linked)
{
    QRandomGenerator random(20240611);
    benchSupport::stopwatch clock;
    if (!benchSupport::createTables(db, structure, true) || !db.transaction())
        return false;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO t100 (f1) VALUES (?)"));
    for (int i = 0; i < orders; ++i) {
        query.addBindValue(benchSupport::letters(random, 12));
        if (!query.exec())
            return false;
    }
    for (const char *table : {"t101", "t102"}) {
        query.prepare(
            QStringLiteral("INSERT INTO %1 (f1, f2) VALUES (?, ?)").arg(QLatin1String(table)));
        for (int i = 0; i < linked; ++i) {
            query.addBindValue(benchSupport::letters(random, 12));
            query.addBindValue(1 + random.bounded(orders));
            if (!query.exec())
                return false;
        }
    }
    if (!db.commit())
        return false;
    std::printf("generated %d orders, %d notes and %d lines in %.0f ms\n", orders, linked, linked,
                clock.wallMs());
    return true;
}

QString joined(const QVector<qlonglong> &ids)
{
    QStringList texts;
    for (const qlonglong id : ids)
        texts << QString::number(id);
    return texts.join(QStringLiteral(", "));
}

class bench
{
public:
    bench(QSqlDatabase db, const benchStructure *structure, int orders)
        : m_db(db), m_engine(structure, [db] { return db; }), m_orders(orders)
    {}

    // Ids of orders that are still there and were never handed out before.
    QVector<qlonglong> freshIds(int count)
    {
        QVector<qlonglong> ids;
        while (ids.size() < count && m_taken.size() < m_orders) {
            const qlonglong id = 1 + m_random.bounded(m_orders);
            if (!m_taken.contains(id)) {
                m_taken.insert(id);
                ids << id;
            }
        }
        return ids;
    }

    benchSupport::timing engine(const QVector<qlonglong> &ids)
    {
        const QString request = QStringList{QString::number(Orders),
                                            QStringLiteral("t100"),
                                            joined(ids),
                                            QString(),
                                            QStringLiteral("key"),
                                            QString()}
                                    .join(Str::Sep2());
        bool ok = false;
        benchSupport::stopwatch clock;
        m_engine.RunBatch(Enums::RC_Delete, {request},
                          [&ok](int code, const QByteArray &data, int) {
                              ok = code == Enums::RC_Delete && data.isEmpty();
                          });
        const benchSupport::timing taken = clock.read();
        check(ok && nothingLeft(ids), "engine");
        return taken;
    }

    benchSupport::timing plain(const QVector<qlonglong> &ids)
    {
        benchSupport::stopwatch clock;
        bool ok = m_db.transaction();
        QSqlQuery query(m_db);
        for (int start = 0; ok && start < ids.size(); start += Chunk) {
            const QVector<qlonglong> chunk = ids.mid(start, Chunk);
            const QString marks =
                QStringList(QVector<QString>(chunk.size(), QStringLiteral("?")).toList())
                    .join(QStringLiteral(", "));
            const QStringList statements{
                QStringLiteral("UPDATE t101 SET f2 = -1 WHERE f2 IN (%1)").arg(marks),
                QStringLiteral("DELETE FROM t102 WHERE f2 IN (%1)").arg(marks),
                QStringLiteral("DELETE FROM t100 WHERE f0 IN (%1)").arg(marks)};
            for (const QString &statement : statements) {
                ok = ok && query.prepare(statement);
                for (const qlonglong id : chunk)
                    query.addBindValue(id);
                ok = ok && query.exec();
            }
        }
        ok = m_db.commit() && ok;
        const benchSupport::timing taken = clock.read();
        check(ok && nothingLeft(ids), "plain");
        return taken;
    }

    bool failed() const { return m_failed; }

private:
    // No order of the ids, and no note or line that names one, is left.
    bool nothingLeft(const QVector<qlonglong> &ids)
    {
        QSqlQuery query(m_db);
        for (int start = 0; start < ids.size(); start += Chunk) {
            const QString list = joined(ids.mid(start, Chunk));
            for (const QString &sql :
                 {QStringLiteral("SELECT COUNT(*) FROM t100 WHERE f0 IN (%1)"),
                  QStringLiteral("SELECT COUNT(*) FROM t101 WHERE f2 IN (%1)"),
                  QStringLiteral("SELECT COUNT(*) FROM t102 WHERE f2 IN (%1)")}) {
                if (!query.exec(sql.arg(list)) || !query.next() || query.value(0).toInt() != 0)
                    return false;
            }
        }
        return true;
    }

    void check(bool ok, const char *side)
    {
        if (!ok) {
            std::fprintf(stderr, "the %s deletion failed or left references\n", side);
            m_failed = true;
        }
    }

    QSqlDatabase m_db;
    Dera m_engine;
    int m_orders;
    QRandomGenerator m_random{7};
    QSet<qlonglong> m_taken;
    bool m_failed = false;
};

void printLine(const char *what, const benchSupport::timings &ours,
               const benchSupport::timings &plain)
{
    const double ratio = ours.wallMedian() / plain.wallMedian();
    std::printf("%-22s %s   %s   %6.2f   %s\n", what, qPrintable(ours.medians(9)),
                qPrintable(plain.medians(9)), ratio, ratio <= 2.0 ? "met" : "NOT met");
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption ordersOption = benchSupport::numberOption(
        QStringLiteral("orders"), QStringLiteral("Records of the object deleted from."),
        QStringLiteral("1000000"));
    const QCommandLineOption linkedOption = benchSupport::numberOption(
        QStringLiteral("linked"),
        QStringLiteral("Records of each of the two objects that point at it."),
        QStringLiteral("500000"));
    const QCommandLineOption runsOption = benchSupport::runsOption(QStringLiteral("7"));
    benchSupport::readOptions(
        parser, app,
        QStringLiteral("Deletion of records that others point at, against plain SQLite"),
        {ordersOption, linkedOption, runsOption});
    const int orders = benchSupport::atLeast(parser, ordersOption, 2000);
    const int linked = benchSupport::atLeast(parser, linkedOption, 1);
    const int runs = benchSupport::atLeast(parser, runsOption, 1);

    QTemporaryDir dir;
    benchSupport::registerDriver();
    if (!dir.isValid() || !benchSupport::openDatabase(QStringLiteral("bench"),
                                                      dir.filePath(QStringLiteral("Tirn6_1.tdb"))))
        return 1;
    bool failed = false;
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
        benchStructure structure;
        if (!generate(db, structure, orders, linked)) {
            std::fprintf(stderr, "cannot generate the records\n");
            return 1;
        }
        bench b(db, &structure, orders);
        // Warm both sides.
        b.engine(b.freshIds(10));
        b.plain(b.freshIds(10));

        std::printf("%d runs each, median of clock / processor ms; aim: engine within 2x of "
                    "plain\n",
                    runs);
        std::printf("%-22s %21s   %21s   %6s\n", "deleted records", "engine", "plain", "ratio");
        for (const int count : {1, 1000}) {
            benchSupport::timings ours;
            benchSupport::timings plain;
            for (int run = 0; run < runs; ++run) {
                // Alternated, so that neither side has the warmer cache.
                ours.add(b.engine(b.freshIds(count)));
                plain.add(b.plain(b.freshIds(count)));
            }
            printLine(qPrintable(QString::number(count)), ours, plain);
        }

        // What the look-ups cost without their indexes: every chunk reads both tables whole.
        QSqlQuery(db).exec(QStringLiteral("DROP INDEX link_101_2"));
        QSqlQuery(db).exec(QStringLiteral("DROP INDEX link_102_2"));
        for (const int count : {1, 1000}) {
            benchSupport::timings ours;
            ours.add(b.engine(b.freshIds(count)));
            std::printf("%-22s %s   (engine without the link indexes, one run)\n",
                        qPrintable(QString::number(count)), qPrintable(ours.medians(9)));
        }
        failed = b.failed();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return failed ? 1 : 0;
}
