// Times the recalculation of a Calculation field "[Amount]*[Client.Rate]" (an own Number and
// a Number through a link to 1,000 records) against a plain baseline: one SELECT with a LEFT
// JOIN, the arithmetic in C++ and a prepared UPDATE in one transaction. Each side runs once
// from empty values and once more with nothing to change, at two table sizes, and the
// processor times and their ratios are printed. An untimed pass of each side comes first, and
// the benchmark fails when they store different values.
#include "benchsupport.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "storage/transactionguard.h"
#include "structure/recalcpass.h"
#include "structure/recalcplanner.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlError>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {
constexpr int Orders = 1;
constexpr int Clients = 2;
constexpr int ClientRecords = 1000;
const QString Connection = QStringLiteral("bench_recalc");

class benchStructure : public benchSupport::ownedStructure
{
public:
    benchStructure()
    {
        omObject *orders = addObject(Orders, QStringLiteral("Orders"));
        addField(orders, Enums::FT_String, 1, QStringLiteral("Name"));
        addField(orders, Enums::FT_Number, 2, QStringLiteral("Amount"));
        addLink(orders, 3, QStringLiteral("Client"), Clients);
        auto *total = static_cast<omCalcField *>(
            addField(orders, Enums::FT_Calculation, 4, QStringLiteral("Total")));
        total->formula = QStringLiteral("[Amount]*[Client.Rate]");
        total->decimals = 2;
        omObject *clients = addObject(Clients, QStringLiteral("Clients"));
        addField(clients, Enums::FT_Number, 1, QStringLiteral("Rate"));
    }
};

bool fill(QSqlDatabase db, int records)
{
    QSqlQuery query(db);
    TransactionGuard transaction(db);
    if (!query.exec(QStringLiteral("DELETE FROM t1")) || !query.exec("DELETE FROM t2"))
        return false;
    query.prepare(QStringLiteral("INSERT INTO t2 (f0, f1) VALUES (?, ?)"));
    for (int c = 1; c <= ClientRecords; ++c) {
        query.addBindValue(c);
        query.addBindValue(1.0 + (c % 40) * 0.05);
        if (!query.exec())
            return false;
    }
    query.prepare(QStringLiteral("INSERT INTO t1 (f0, f1, f2, f3) VALUES (?, ?, ?, ?)"));
    for (int i = 1; i <= records; ++i) {
        query.addBindValue(i);
        query.addBindValue(QStringLiteral("order %1").arg(i));
        query.addBindValue((i % 977) * 1.25);
        query.addBindValue(1 + (i * 7) % ClientRecords);
        if (!query.exec())
            return false;
    }
    return transaction.commit();
}

bool clearTotals(QSqlDatabase db)
{
    return QSqlQuery(db).exec(QStringLiteral("UPDATE t1 SET f4 = NULL"));
}

// The plain way: everything in one statement each way.
bool baseline(QSqlDatabase db)
{
    TransactionGuard transaction(db);
    QSqlQuery read(db);
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT t1.f0, t1.f2, t2.f1 FROM t1 LEFT JOIN t2 "
                                  "ON t2.f0 = t1.f3")))
        return false;
    QVector<qint64> ids;
    QVector<double> totals;
    while (read.next()) {
        ids << read.value(0).toLongLong();
        // As the formula does: the product to 9 decimals, then to the field's 2.
        const double product =
            std::round(read.value(1).toDouble() * read.value(2).toDouble() * 1e9) / 1e9;
        totals << std::round(product * 100) / 100;
    }
    read.finish();
    QSqlQuery write(db);
    if (!write.prepare(QStringLiteral("UPDATE t1 SET f4 = ? WHERE f0 = ? AND f4 IS NOT ?")))
        return false;
    for (int i = 0; i < ids.size(); ++i) {
        write.addBindValue(totals.at(i));
        write.addBindValue(ids.at(i));
        write.addBindValue(totals.at(i));
        if (!write.exec())
            return false;
    }
    return transaction.commit();
}

struct timing
{
    double first;
    double second;
};

// Every record's stored values after a pass from empty totals.
template <typename Run> QStringList storedAfter(QSqlDatabase db, Run run)
{
    if (!clearTotals(db) || !run())
        std::fprintf(stderr, "check run failed: %s\n", qPrintable(db.lastError().text()));
    return benchSupport::storedRows(db, QStringLiteral("SELECT * FROM t1 ORDER BY f0"));
}

template <typename Run> timing measure(QSqlDatabase db, Run run)
{
    clearTotals(db);
    const double first = benchSupport::cpuTime([&] {
        if (!run())
            std::fprintf(stderr, "run failed: %s\n", qPrintable(db.lastError().text()));
    });
    const double second = benchSupport::cpuTime([&] {
        if (!run())
            std::fprintf(stderr, "second run failed\n");
    });
    return timing{first, second};
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchSupport::registerDriver();
    usefulFunctions useful(nullptr, QLocale(QLocale::C));
    QTemporaryDir dir;
    if (!benchSupport::openDatabase(Connection, dir.filePath(QStringLiteral("bench.tdb"))))
        return 1;
    QSqlDatabase db = QSqlDatabase::database(Connection);
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = OFF"));
    const benchStructure structure;
    if (!benchSupport::createTables(db, structure, true))
        return 1;
    const recalcPlan plan = recalcPlanner([&structure](int id) {
                                return structure.FindObj(id);
                            }).Plan(structure.FindObj(Orders));
    if (!plan.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(plan.error));
        return 1;
    }

    std::printf("%9s  %-9s %12s %12s %8s %14s\n", "records", "run", "recalc ms", "baseline ms",
                "ratio", "recalc us/rec");
    for (const int records : {25000, 100000}) {
        if (!fill(db, records)) {
            std::fprintf(stderr, "cannot fill the tables\n");
            return 1;
        }
        const auto ownRun = [&] {
            recalcPass pass(db, useful, QStringLiteral("en"), QDate::currentDate());
            return pass.Run(plan);
        };
        const auto plainRun = [&] { return baseline(db); };
        // Both sides must store the same values before their times mean anything.
        if (!benchSupport::sameStoredRows("recalculated orders", storedAfter(db, ownRun),
                                          storedAfter(db, plainRun)))
            return 1;
        const timing own = measure(db, ownRun);
        const timing plain = measure(db, plainRun);
        std::printf("%9d  %-9s %12.1f %12.1f %8.2f %14.2f\n", records, "first", own.first,
                    plain.first, own.first / plain.first, own.first * 1000 / records);
        std::printf("%9d  %-9s %12.1f %12.1f %8.2f %14.2f\n", records, "unchanged", own.second,
                    plain.second, own.second / plain.second, own.second * 1000 / records);
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(Connection);
    return 0;
}
