// Times record adds (request 9) and edits (request 10) of the engine against a prepared INSERT
// and UPDATE, each write in its own transaction, with the disk synchronised fully and not at
// all, and prints the ratios.
#include "benchsupport.h"
#include "core/str.h"
#include "engine/dera.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace {
constexpr int Orders = 1;
constexpr int Clients = 2;
constexpr int ClientRecords = 100;

// Orders with a name, an amount and a client.
class benchStructure : public benchSupport::ownedStructure
{
public:
    benchStructure()
    {
        omObject *orders = addObject(Orders, QStringLiteral("Orders"));
        addField(orders, Enums::FT_String, 1, QStringLiteral("Name"));
        addField(orders, Enums::FT_Number, 2, QStringLiteral("Amount"));
        addLink(orders, 3, QStringLiteral("Client"), Clients);
        addField(addObject(Clients, QStringLiteral("Clients")), Enums::FT_String, 1,
                 QStringLiteral("Name"));
    }
};

struct write
{
    QString name;
    double amount;
    int client;
};

QVector<write> writes(int count, int salt)
{
    QVector<write> list;
    for (int i = 0; i < count; ++i)
        list << write{QStringLiteral("order %1-%2").arg(salt).arg(i), i * 1.25 + salt,
                      1 + (i * 7 + salt) % ClientRecords};
    return list;
}

QString items(const write &w)
{
    return QStringLiteral("1||,%1||:2||,%2||:3||,%3").arg(w.name).arg(w.amount).arg(w.client);
}

class bench
{
public:
    bench(QSqlDatabase db, const benchStructure *structure)
        : m_db(db), m_engine(structure, [db] { return db; })
    {}

    // Microseconds per write of one block.
    double rawAdd(const QVector<write> &list)
    {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("INSERT INTO t1 (f1, f2, f3) VALUES (?, ?, ?)"));
        return timed(list.size(), [&](int i) {
            m_db.transaction();
            query.addBindValue(list.at(i).name);
            query.addBindValue(list.at(i).amount);
            query.addBindValue(list.at(i).client);
            const bool ok = query.exec();
            return m_db.commit() && ok;
        });
    }

    double engineAdd(const QVector<write> &list)
    {
        QStringList requests;
        for (const write &w : list)
            requests << QStringList{QStringLiteral("1"), QStringLiteral("t1"), items(w), QString(),
                                    w.name}
                            .join(Str::Sep2());
        return timed(list.size(), [&](int i) { return serve(Enums::RC_Add, requests.at(i)); });
    }

    double rawEdit(const QVector<write> &list, const QVector<qlonglong> &ids)
    {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("UPDATE t1 SET f1=?, f2=?, f3=? WHERE f0==?"));
        return timed(list.size(), [&](int i) {
            m_db.transaction();
            query.addBindValue(list.at(i).name);
            query.addBindValue(list.at(i).amount);
            query.addBindValue(list.at(i).client);
            query.addBindValue(ids.at(i % ids.size()));
            const bool ok = query.exec();
            return m_db.commit() && ok;
        });
    }

    double engineEdit(const QVector<write> &list, const QVector<qlonglong> &ids)
    {
        QStringList requests;
        for (int i = 0; i < list.size(); ++i)
            requests << QStringList{QStringLiteral("1"), QStringLiteral("t1"),
                                    items(list.at(i)),   QString(),
                                    list.at(i).name,     QString::number(ids.at(i % ids.size()))}
                            .join(Str::Sep2());
        return timed(list.size(), [&](int i) { return serve(Enums::RC_Edit, requests.at(i)); });
    }

    bool failed() const { return m_failed; }
    // The longest single write of either side since the last call.
    double takeSlowestMs() { return std::exchange(m_slowestMs, 0.0); }

private:
    template <typename F> double timed(int count, F writeOne)
    {
        QElapsedTimer timer;
        timer.start();
        qint64 before = 0;
        for (int i = 0; i < count; ++i) {
            if (!writeOne(i))
                m_failed = true;
            const qint64 now = timer.nsecsElapsed();
            m_slowestMs = std::max(m_slowestMs, (now - before) / 1e6);
            before = now;
        }
        return timer.nsecsElapsed() / 1000.0 / count;
    }

    bool serve(Enums::RCode code, const QString &request)
    {
        bool ok = false;
        m_engine.RunBatch(code, {request}, [&ok, code](int answered, const QByteArray &, int) {
            ok = answered == code;
        });
        return ok;
    }

    QSqlDatabase m_db;
    Dera m_engine;
    bool m_failed = false;
    double m_slowestMs = 0;
};

QVector<qlonglong> someIds(QSqlDatabase db, int count)
{
    QVector<qlonglong> ids;
    QSqlQuery query(db);
    query.exec(QStringLiteral("SELECT f0 FROM t1 ORDER BY f0 LIMIT %1").arg(count));
    while (query.next())
        ids << query.value(0).toLongLong();
    return ids;
}

bool makeTables(QSqlDatabase db, const benchStructure &structure)
{
    if (!benchSupport::createTables(db, structure, false))
        return false;
    QSqlQuery query(db);
    db.transaction();
    for (int i = 0; i < ClientRecords; ++i) {
        query.prepare(QStringLiteral("INSERT INTO t2 (f1) VALUES (?)"));
        query.addBindValue(QStringLiteral("client %1").arg(i));
        if (!query.exec())
            return false;
    }
    return db.commit();
}

// One line per kind of write: raw and engine medians over the blocks, and their ratio.
bool measure(const QString &folder, const QString &synchronous, int count, int blocks)
{
    const QString connection = QStringLiteral("bench_") + synchronous;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), connection);
        db.setDatabaseName(folder + QStringLiteral("/records_") + synchronous +
                           QStringLiteral(".tdb"));
        benchStructure structure;
        if (!db.open() || !makeTables(db, structure)) {
            std::fprintf(stderr, "cannot prepare the database\n");
            return false;
        }
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=") + synchronous);
        bench b(db, &structure);
        // Warm both.
        b.rawAdd(writes(20, 0));
        b.engineAdd(writes(20, 1));
        const QVector<qlonglong> ids = someIds(db, 40);
        b.takeSlowestMs();

        QVector<double> rawAdds;
        QVector<double> engineAdds;
        QVector<double> rawEdits;
        QVector<double> engineEdits;
        for (int block = 0; block < blocks; ++block) {
            rawAdds << b.rawAdd(writes(count, 10 + block));
            engineAdds << b.engineAdd(writes(count, 100 + block));
            rawEdits << b.rawEdit(writes(count, 1000 + block), ids);
            engineEdits << b.engineEdit(writes(count, 2000 + block), ids);
        }
        ok = !b.failed();
        const double ra = benchSupport::median(rawAdds);
        const double ea = benchSupport::median(engineAdds);
        const double re = benchSupport::median(rawEdits);
        const double ee = benchSupport::median(engineEdits);
        std::printf("synchronous=%s, %d writes x %d blocks\n", qPrintable(synchronous), count,
                    blocks);
        std::printf("  add:  prepared INSERT %9.1f us   engine %9.1f us   ratio %.2f\n", ra, ea,
                    ea / ra);
        std::printf("  edit: prepared UPDATE %9.1f us   engine %9.1f us   ratio %.2f\n", re, ee,
                    ee / re);
        // A save used to sleep a quarter of a second on the window's thread.
        const double slowest = b.takeSlowestMs();
        std::printf("  slowest single write %.1f ms; aim: below 250 ms (%s)\n", slowest,
                    slowest < 250 ? "met" : "NOT met");
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption fullOption = benchSupport::numberOption(
        QStringLiteral("full-writes"), QStringLiteral("Writes per block with synchronous=FULL."),
        QStringLiteral("100"));
    const QCommandLineOption offOption = benchSupport::numberOption(
        QStringLiteral("off-writes"), QStringLiteral("Writes per block with synchronous=OFF."),
        QStringLiteral("2000"));
    const QCommandLineOption blocksOption = benchSupport::numberOption(
        QStringLiteral("blocks"), QStringLiteral("Timed blocks of each kind."),
        QStringLiteral("5"));
    const QCommandLineOption folderOption(QStringLiteral("folder"),
                                          QStringLiteral("Folder of the database files (a "
                                                         "temporary one by default)."),
                                          QStringLiteral("path"));
    benchSupport::readOptions(
        parser, app,
        QStringLiteral("Record add and edit of the engine against prepared statements"),
        {fullOption, offOption, blocksOption, folderOption});

    benchSupport::registerDriver();
    const auto temporary = parser.isSet(folderOption)
                               ? std::make_unique<QTemporaryDir>(parser.value(folderOption) +
                                                                 QStringLiteral("/bench-XXXXXX"))
                               : std::make_unique<QTemporaryDir>();
    if (!temporary->isValid()) {
        std::fprintf(stderr, "cannot make a folder for the databases\n");
        return 1;
    }
    const int blocks = benchSupport::atLeast(parser, blocksOption, 1);
    const bool ok = measure(temporary->path(), QStringLiteral("FULL"),
                            benchSupport::atLeast(parser, fullOption, 1), blocks) &&
                    measure(temporary->path(), QStringLiteral("OFF"),
                            benchSupport::atLeast(parser, offOption, 1), blocks);
    if (!ok) {
        std::fprintf(stderr, "a write failed\n");
        return 1;
    }
    return 0;
}
