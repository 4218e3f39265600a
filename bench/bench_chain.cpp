// Times what the engine does for a list form after one child of a parent with many children
// was saved (the add, the sum of the children into the parent, the composite text rebuilt
// from them, and the page that reloads) and after 50 records were linked in one batch, against
// one plain transaction of 50 INSERTs and one UPDATE that sums the children; prints both.
// Before timing, the batch and the plain transaction must store the same values.
#include "benchsupport.h"
#include "core/str.h"
#include "engine/dera.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {
constexpr int Orders = 1;
constexpr int Lines = 2;
constexpr int Products = 3;
constexpr int OrderProducts = 4;
constexpr int LinkedRows = 50;

// Orders with a total and a summary of their lines; products paired with orders through a
// link object.
class benchStructure : public benchSupport::ownedStructure
{
public:
    benchStructure()
    {
        omObject *orders = addObject(Orders, QStringLiteral("Orders"));
        addField(orders, Enums::FT_String, 1, QStringLiteral("Title"));
        addField(orders, Enums::FT_Number, 2, QStringLiteral("Total"));
        addField(orders, Enums::FT_Composite, 3, QStringLiteral("Summary"));
        omObject *lines = addObject(Lines, QStringLiteral("Lines"));
        addField(lines, Enums::FT_String, 1, QStringLiteral("Name"));
        addLink(lines, 2, QStringLiteral("Order"), Orders);
        static_cast<omObjLinkField *>(omObject::FindField(lines, 2))->innerLink = true;
        addField(lines, Enums::FT_Number, 3, QStringLiteral("Amount"));
        addField(addObject(Products, QStringLiteral("Products")), Enums::FT_String, 1,
                 QStringLiteral("Name"));
        omObject *pairs = addObject(OrderProducts, QStringLiteral("Order products"));
        pairs->type = Enums::OT_Link;
        addLink(pairs, 1, QStringLiteral("Order"), Orders);
        addLink(pairs, 2, QStringLiteral("Product"), Products);
        for (int fid : {1, 2})
            static_cast<omObjLinkField *>(omObject::FindField(pairs, fid))->innerLink = true;
    }
};

class bench
{
public:
    bench(QSqlDatabase db, const benchStructure *structure)
        : m_db(db), m_engine(structure, [db] { return db; })
    {}

    bool fill(int children)
    {
        QSqlQuery query(m_db);
        m_db.transaction();
        bool ok = query.exec(QStringLiteral("INSERT INTO t1 (f1) VALUES ('order')"));
        query.prepare(QStringLiteral("INSERT INTO t2 (f1, f2, f3) VALUES (?, 1, ?)"));
        for (int i = 0; ok && i < children; ++i) {
            query.addBindValue(QStringLiteral("line %1").arg(i));
            query.addBindValue(i % 17);
            ok = query.exec();
        }
        query.prepare(QStringLiteral("INSERT INTO t3 (f1) VALUES (?)"));
        for (int i = 0; ok && i < LinkedRows; ++i) {
            query.addBindValue(QStringLiteral("product %1").arg(i));
            ok = query.exec();
        }
        return m_db.commit() && ok;
    }

    // The child's add, request 26, request 34 and the reloaded page.
    benchSupport::timing chain(int salt)
    {
        const QString add = QStringList{QString::number(Lines), QStringLiteral("t2"),
                                        QStringLiteral("1||,new %1||:2||,1||:3||,%1").arg(salt),
                                        QString(), QStringLiteral("new")}
                                .join(Str::Sep2());
        const QString sum = QStringLiteral("1||;t2||;3||;2||;1||;2||;1||;2");
        const QString composite = QStringList{QStringLiteral("2"),
                                              QStringLiteral("2"),
                                              QStringLiteral("1"),
                                              QStringLiteral("3"),
                                              QStringLiteral("1"),
                                              QStringLiteral("[Name], "),
                                              QStringLiteral("-1||,2||+0||:Name||,2||+1"),
                                              QStringLiteral("[Del(2)].")}
                                      .join(Str::Sep2());
        const QString page = QStringLiteral("1||;L||;t1||;1||.0||:1||.1||:1||.2||:1||.3||;"
                                            "100||,1||.-1||;500||,0||;||;");
        const benchSupport::stopwatch watch;
        batch(Enums::RC_Add, {add});
        single(Enums::RC_CalcSum, sum);
        single(Enums::RC_CompositeFromChildren, composite);
        batch(Enums::RC_List, {page});
        return watch.read();
    }

    // One request-9 batch of 50 link rows.
    benchSupport::timing link()
    {
        QStringList rows;
        for (int i = 1; i <= LinkedRows; ++i)
            rows << QStringList{QString::number(OrderProducts), QStringLiteral("t1_3"),
                                QStringLiteral("1||,1||:2||,%1").arg(i), QString(),
                                QStringLiteral("product")}
                        .join(Str::Sep2());
        const benchSupport::stopwatch watch;
        batch(Enums::RC_Add, rows);
        return watch.read();
    }

    // 50 INSERTs and the sum in one transaction.
    benchSupport::timing plain()
    {
        QSqlQuery query(m_db);
        const benchSupport::stopwatch watch;
        m_db.transaction();
        query.prepare(QStringLiteral("INSERT INTO t1_3 (f1, f2) VALUES (1, ?)"));
        for (int i = 1; i <= LinkedRows; ++i) {
            query.addBindValue(i);
            if (!query.exec())
                m_failed = true;
        }
        if (!query.exec(QStringLiteral(
                "UPDATE t1 SET f2=(SELECT SUM(f3) FROM t2 WHERE f2==1) WHERE f0==1")) ||
            !m_db.commit())
            m_failed = true;
        return watch.read();
    }

    // Whether a batch of links and the plain transaction leave the same stored values: every
    // row of the orders, lines and products, and the link rows each adds (their ids apart).
    bool sameStored()
    {
        const auto stored = [this](qlonglong after) {
            QStringList rows;
            for (const char *table : {"t1", "t2", "t3"})
                rows += benchSupport::storedRows(
                    m_db, QStringLiteral("SELECT * FROM %1 ORDER BY f0").arg(table));
            rows += benchSupport::storedRows(
                m_db,
                QStringLiteral("SELECT f1, f2 FROM t1_3 WHERE f0 > %1 ORDER BY f0").arg(after));
            return rows;
        };
        const auto lastLink = [this] {
            QSqlQuery query(QStringLiteral("SELECT COALESCE(MAX(f0), 0) FROM t1_3"), m_db);
            return query.next() ? query.value(0).toLongLong() : -1;
        };
        qlonglong before = lastLink();
        link();
        const QStringList ours = stored(before);
        before = lastLink();
        plain();
        return !m_failed && benchSupport::sameStoredRows("links and orders", ours, stored(before));
    }

    bool failed() const { return m_failed; }

private:
    void batch(Enums::RCode code, const QStringList &requests)
    {
        m_engine.RunBatch(code, requests, [this, code](int answered, const QByteArray &, int) {
            if (answered != code)
                m_failed = true;
        });
    }
    void single(Enums::RCode code, const QString &request)
    {
        m_engine.ProcessRequest(code, request.toUtf8(),
                                [this, code](int answered, const QByteArray &, int) {
                                    if (answered != code)
                                        m_failed = true;
                                });
    }

    QSqlDatabase m_db;
    Dera m_engine;
    bool m_failed = false;
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption childrenOption = benchSupport::numberOption(
        QStringLiteral("children"), QStringLiteral("Children of the parent."),
        QStringLiteral("1000"));
    const QCommandLineOption runsOption = benchSupport::runsOption(QStringLiteral("9"));
    benchSupport::readOptions(
        parser, app, QStringLiteral("The recalculation after a child save and a batch of links"),
        {childrenOption, runsOption});

    benchSupport::registerDriver();
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    bool ok = true;
    {
        if (!benchSupport::openDatabase(QStringLiteral("bench"), folder.filePath("chain.tdb")))
            return 1;
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
        benchStructure structure;
        const int children = benchSupport::atLeast(parser, childrenOption, 1);
        bench b(db, &structure);
        if (!benchSupport::createTables(db, structure, false) || !b.fill(children)) {
            std::fprintf(stderr, "cannot prepare the database\n");
            return 1;
        }
        // One untimed chain sums the children as the plain side does; then both sides of the
        // batch must store the same values before they are timed.
        b.chain(-1);
        if (!b.sameStored())
            return 1;
        benchSupport::timings chains;
        benchSupport::timings links;
        benchSupport::timings plains;
        const int runs = benchSupport::atLeast(parser, runsOption, 1);
        for (int run = 0; run < runs; ++run) {
            chains.add(b.chain(run));
            links.add(b.link());
            plains.add(b.plain());
        }
        ok = !b.failed();
        std::printf("parent with %d children, median of %d runs (clock / processor time)\n",
                    children, runs);
        const auto line = [&](const char *what, const benchSupport::timings &timings) {
            std::printf("  %-41s %9.2f ms %9.2f ms\n", what, timings.wallMedian(),
                        timings.cpuMedian());
        };
        line("child saved, sum, composite text, page:", chains);
        line("50 links in one request-9 batch:", links);
        line("plain: 50 INSERTs + UPDATE SET SUM:", plains);
        std::printf("  batch against plain:                      %9.2fx %9.2fx\n",
                    links.wallMedian() / plains.wallMedian(),
                    links.cpuMedian() / plains.cpuMedian());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    if (!ok)
        std::fprintf(stderr, "an engine request failed\n");
    return ok ? 0 : 1;
}
