// Two costs of the object editor.
//
// The rewrite of a Composite field "[Code] [Born] [Sum] [Client.Region.Name]" (three own
// fields and one two links away) in every record, against a plain baseline on a copy of the
// same file: one prepared SELECT with two LEFT JOINs, the same texts built in C++ and one
// prepared UPDATE, in one transaction. Two table sizes show how both grow. An untimed pass of
// each side comes first, and the benchmark fails when they store different values.
//
// The typing of 20 Calculation fields when the editor saves an object of a project of 30
// objects with three links each, over a catalogue that follows links 8 objects deep against
// one that stops at 2.
#include "benchsupport.h"
#include "formulas/compositerewrite.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omcompositefield.h"
#include "model/omnumberfield.h"
#include "storage/transactionguard.h"
#include "structure/calcresulttyper.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTime>

#include <cstdio>

namespace {
constexpr int Orders = 1;
constexpr int Clients = 2;
constexpr int Regions = 3;
constexpr int ClientRecords = 1000;
constexpr int RegionRecords = 50;
const QString Own = QStringLiteral("bench_composite_own");
const QString Plain = QStringLiteral("bench_composite_plain");

class rewriteStructure : public benchSupport::ownedStructure
{
public:
    rewriteStructure()
    {
        omObject *orders = addObject(Orders, QStringLiteral("Orders"));
        addField(orders, Enums::FT_String, 1, QStringLiteral("Code"));
        addField(orders, Enums::FT_Date, 2, QStringLiteral("Born"));
        static_cast<omNumberField *>(addField(orders, Enums::FT_Number, 3, QStringLiteral("Sum")))
            ->decimals = 2;
        addLink(orders, 4, QStringLiteral("Client"), Clients);
        static_cast<omCompositeField *>(
            addField(orders, Enums::FT_Composite, 5, QStringLiteral("Label")))
            ->formula = QStringLiteral("[Code] [Born] [Sum] [Client.Region.Name]");
        omObject *clients = addObject(Clients, QStringLiteral("Clients"));
        addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        addLink(clients, 2, QStringLiteral("Region"), Regions);
        omObject *regions = addObject(Regions, QStringLiteral("Regions"));
        addField(regions, Enums::FT_String, 1, QStringLiteral("Name"));
    }
};

bool fill(QSqlDatabase db, int records)
{
    QSqlQuery query(db);
    TransactionGuard transaction(db);
    for (const char *table : {"t1", "t2", "t3"})
        if (!query.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))))
            return false;
    query.prepare(QStringLiteral("INSERT INTO t3 (f0, f1) VALUES (?, ?)"));
    for (int r = 1; r <= RegionRecords; ++r) {
        query.addBindValue(r);
        query.addBindValue(QStringLiteral("region %1").arg(r));
        if (!query.exec())
            return false;
    }
    query.prepare(QStringLiteral("INSERT INTO t2 (f0, f1, f2) VALUES (?, ?, ?)"));
    for (int c = 1; c <= ClientRecords; ++c) {
        query.addBindValue(c);
        query.addBindValue(QStringLiteral("client %1").arg(c));
        query.addBindValue(c % 7 ? QVariant(1 + c % RegionRecords) : QVariant());
        if (!query.exec())
            return false;
    }
    const qint64 first = QDate(2020, 1, 1).toJulianDay();
    query.prepare(QStringLiteral("INSERT INTO t1 (f0, f1, f2, f3, f4) VALUES (?, ?, ?, ?, ?)"));
    for (int i = 1; i <= records; ++i) {
        query.addBindValue(i);
        query.addBindValue(QStringLiteral("order %1").arg(i));
        query.addBindValue(first + i % 1500);
        query.addBindValue((i % 977) * 1.25);
        query.addBindValue(1 + (i * 7) % ClientRecords);
        if (!query.exec())
            return false;
    }
    return transaction.commit();
}

// The plain way: one joined read, the texts in C++, one prepared write.
bool baseline(QSqlDatabase db, const QString &dateFormat)
{
    TransactionGuard transaction(db);
    QSqlQuery read(db);
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT t1.f0, t1.f1, t1.f2, t1.f3, t3.f1 FROM t1 "
                                  "LEFT JOIN t2 ON t2.f0 = t1.f4 LEFT JOIN t3 ON t3.f0 = t2.f2")))
        return false;
    QVector<qint64> ids;
    QStringList texts;
    while (read.next()) {
        ids << read.value(0).toLongLong();
        const QDate born = QDate::fromJulianDay(read.value(2).toLongLong());
        texts << read.value(1).toString() + QLatin1Char(' ') + born.toString(dateFormat) +
                     QLatin1Char(' ') + QString::number(read.value(3).toDouble(), 'f', 2) +
                     QLatin1Char(' ') + read.value(4).toString();
    }
    read.finish();
    QSqlQuery write(db);
    if (!write.prepare(QStringLiteral("UPDATE t1 SET f5 = ? WHERE f0 = ?")))
        return false;
    for (int i = 0; i < ids.size(); ++i) {
        write.addBindValue(texts.at(i));
        write.addBindValue(ids.at(i));
        if (!write.exec())
            return false;
    }
    return transaction.commit();
}

// Every record's stored values.
QStringList storedOrders(QSqlDatabase db)
{
    return benchSupport::storedRows(db, QStringLiteral("SELECT * FROM t1 ORDER BY f0"));
}

bool clearLabels(QSqlDatabase db)
{
    return QSqlQuery(db).exec(QStringLiteral("UPDATE t1 SET f5 = NULL"));
}

int benchRewrite(const usefulFunctions &useful, const QTemporaryDir &dir)
{
    const rewriteStructure structure;
    const QString ownFile = dir.filePath(QStringLiteral("own.tdb"));
    const QString plainFile = dir.filePath(QStringLiteral("plain.tdb"));
    const CompositeRewrite rewrite(*structure.FindObj(Orders), 5,
                                   [&structure](int id) { return structure.FindObj(id); });
    std::printf("Composite rewrite\n%9s %12s %12s %8s %14s\n", "records", "rewrite ms",
                "baseline ms", "ratio", "rewrite us/rec");
    for (const int records : {25000, 100000}) {
        QFile::remove(ownFile);
        QFile::remove(plainFile);
        const QString filling = QStringLiteral("bench_composite_fill");
        {
            if (!benchSupport::openDatabase(filling, ownFile))
                return 1;
            QSqlDatabase db = QSqlDatabase::database(filling);
            if (!benchSupport::createTables(db, structure, true) || !fill(db, records)) {
                std::fprintf(stderr, "cannot fill the tables\n");
                return 1;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(filling);
        QFile::copy(ownFile, plainFile);
        if (!benchSupport::openDatabase(Own, ownFile) ||
            !benchSupport::openDatabase(Plain, plainFile))
            return 1;
        QSqlDatabase own = QSqlDatabase::database(Own);
        QSqlDatabase plain = QSqlDatabase::database(Plain);
        for (QSqlDatabase db : {own, plain})
            QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = OFF"));

        QString error;
        // An untimed pass of each side first: they must store the same values.
        if (rewrite.Apply(own, {}, {}, &error) != CompositeRewrite::Done ||
            !baseline(plain, useful.DateFormat()) ||
            !benchSupport::sameStoredRows("rewritten orders", storedOrders(own),
                                          storedOrders(plain)) ||
            !clearLabels(own) || !clearLabels(plain)) {
            std::fprintf(stderr, "the check pass failed %s\n", qPrintable(error));
            return 1;
        }
        const double ownMs = benchSupport::cpuTime([&] {
            if (rewrite.Apply(own, {}, {}, &error) != CompositeRewrite::Done)
                std::fprintf(stderr, "rewrite failed: %s\n", qPrintable(error));
        });
        const double plainMs = benchSupport::cpuTime([&] {
            if (!baseline(plain, useful.DateFormat()))
                std::fprintf(stderr, "baseline failed: %s\n", qPrintable(plain.lastError().text()));
        });
        if (!benchSupport::sameStoredRows("rewritten orders, timed pass", storedOrders(own),
                                          storedOrders(plain)))
            return 1;
        std::printf("%9d %12.1f %12.1f %8.2f %14.2f\n", records, ownMs, plainMs, ownMs / plainMs,
                    ownMs * 1000 / records);
        own.close();
        plain.close();
        own = QSqlDatabase();
        plain = QSqlDatabase();
        QSqlDatabase::removeDatabase(Own);
        QSqlDatabase::removeDatabase(Plain);
    }
    return 0;
}

// 30 objects, each with a Number, a Date and links to the next three; the first also has 20
// Calculation fields over its own fields and those one link away.
class typingStructure : public benchSupport::ownedStructure
{
public:
    typingStructure()
    {
        constexpr int Count = 30;
        for (int id = 1; id <= Count; ++id) {
            omObject *object = addObject(id, QStringLiteral("Object %1").arg(id));
            addField(object, Enums::FT_Number, 1, QStringLiteral("A"));
            addField(object, Enums::FT_Date, 2, QStringLiteral("D"));
            for (int link = 1; link <= 3; ++link)
                addLink(object, 2 + link, QStringLiteral("L%1").arg(link),
                        1 + (id - 1 + link) % Count);
        }
        omObject *first = m_objects.first();
        static const char *const formulas[] = {
            "[A]*[L1.A]+[L2.A]",       "[D]+[L3.A]",         "[L1.D]-[D]",
            "SQRT(POW([A];2))+[L2.A]", "ADDDAY([L1.D];[A])", "([A]+[L3.A])*2",
            "[~today]-[L2.D]",         "[A]/[L1.A]-[L3.A]",  "ADDMONTH([D];1)-[L1.D]",
            "ABS([L2.A]-[A])",
        };
        for (int i = 0; i < 20; ++i)
            static_cast<omCalcField *>(
                addField(first, Enums::FT_Calculation, 10 + i, QStringLiteral("C%1").arg(i)))
                ->formula = QLatin1String(formulas[i % 10]);
    }
};

int benchTyping(const usefulFunctions &useful)
{
    typingStructure structure;
    omObject *first = structure.Objects().first();
    const auto finder = [&structure](int id) { return structure.FindObj(id); };
    constexpr int Rounds = 20;
    std::printf("\nTyping 20 Calculation fields (30 objects, 3 links each), %d saves\n%7s %12s "
                "%14s\n",
                Rounds, "depth", "total ms", "ms per save");
    double shallow = 0;
    for (const unsigned char depth : {2, 8}) {
        const double start = benchSupport::cpuMs();
        for (int round = 0; round < Rounds; ++round) {
            const omField *failed = nullptr;
            QString reason;
            if (!calcResultTyper::TypeObject(first, finder, depth, useful, QDate::currentDate(),
                                             QTime::currentTime(), &failed, &reason)) {
                std::fprintf(stderr, "typing failed at %s: %s\n",
                             qPrintable(failed->PrefixedName()), qPrintable(reason));
                return 1;
            }
        }
        const double ms = benchSupport::cpuMs() - start;
        std::printf("%7d %12.1f %14.2f\n", depth, ms, ms / Rounds);
        if (depth == 2)
            shallow = ms;
        else
            std::printf("ratio depth 8 / depth 2: %.2f\n", ms / shallow);
    }
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchSupport::registerDriver();
    usefulFunctions useful(nullptr, QLocale(QLocale::C));
    QTemporaryDir dir;
    const int result = benchRewrite(useful, dir);
    return result != 0 ? result : benchTyping(useful);
}
