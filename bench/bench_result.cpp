// Times a result-form page of request 27 (two result columns over a million sales with a value
// condition and a period, one final calculation, a page deep in the order) against hand-written
// SQLite queries that group the same sums for the same page; once without totals and once with
// the totals over every record, which the page computes over all main records.
#include "benchsupport.h"
#include "core/str.h"
#include "engine/dera.h"
#include "formulas/usefulfunctions.h"
#include "model/omformres.h"
#include "model/omformrespostcalc.h"
#include "model/omformresresfield.h"
#include "model/omformresresfieldcalc.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
constexpr int Clients = 200;
constexpr int Sales = 201;
constexpr int FormId = 300;
constexpr int PageSize = 500;
constexpr int FirstDay = 2459000;
constexpr int Days = 1000;
constexpr int Begin = FirstDay + 300;
constexpr int End = FirstDay + 700;

class benchStructure : public benchSupport::ownedStructure
{
public:
    benchStructure()
    {
        omObject *clients = addObject(Clients, QStringLiteral("Clients"));
        addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        addField(clients, Enums::FT_Number, 2, QStringLiteral("Limit"));
        omObject *sales = addObject(Sales, QStringLiteral("Sales"));
        addLink(sales, 1, QStringLiteral("Client"), Clients);
        addField(sales, Enums::FT_Number, 2, QStringLiteral("Amount"));
        addField(sales, Enums::FT_Date, 3, QStringLiteral("Day"));
        addField(sales, Enums::FT_String, 4, QStringLiteral("Kind"));

        // A: sales of kind A within the period; B: every sale before it; D = A - B.
        m_form = std::make_unique<omFormRes>(FormId, QStringLiteral("Result"), Clients);
        m_form->resultType = Enums::FRT_ForPeriod;
        m_form->resFields << column(QStringLiteral("A"), Enums::CP_InPeriod,
                                    QStringLiteral("[Kind]=A"))
                          << column(QStringLiteral("B"), Enums::CP_BeforeStart, QString());
        auto *difference = new omFormResPostCalc;
        difference->name = QStringLiteral("D");
        difference->formula = QStringLiteral("[A]-[B]");
        difference->decimals = 2;
        m_form->postCalcs << QSharedPointer<omFormResPostCalc>(difference);
    }
    QList<omForm *> Forms() const override { return {m_form.get()}; }

    void SetTotals(bool on)
    {
        m_form->resFields.first()->total = on ? Enums::TV_Bottom : Enums::TV_None;
        m_form->postCalcs.first()->total = on ? Enums::TV_Bottom : Enums::TV_None;
    }

private:
    static QSharedPointer<omFormResResField> column(const QString &name, int period,
                                                    const QString &condition)
    {
        auto *column = new omFormResResField;
        column->name = name;
        column->decimals = 2;
        column->periodType = period;
        auto *calc = new omFormResResFieldCalc;
        calc->objectId = Sales;
        calc->linkFieldId = 1;
        calc->sumFieldId = 2;
        calc->condition = condition;
        calc->dateField = QStringLiteral("[Day]");
        column->calcs << QSharedPointer<omFormResResFieldCalc>(calc);
        return QSharedPointer<omFormResResField>(column);
    }

    std::unique_ptr<omFormRes> m_form;
};

// The tables and the sort index as the schema layer makes them.
bool generate(QSqlDatabase db, const projectStructure &structure, int clients, int sales)
{
    QSqlQuery query(db);
    QRandomGenerator random(20240611);
    QElapsedTimer timer;
    timer.start();
    if (!benchSupport::createTables(db, structure, true) || !db.transaction())
        return false;
    query.prepare(QStringLiteral("INSERT INTO t200 (f1, f2) VALUES (?, ?)"));
    for (int i = 0; i < clients; ++i) {
        query.addBindValue(benchSupport::letters(random, 8));
        query.addBindValue(random.bounded(1000));
        if (!query.exec())
            return false;
    }
    query.prepare(QStringLiteral("INSERT INTO t201 (f1, f2, f3, f4) VALUES (?, ?, ?, ?)"));
    const QStringList kinds{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int i = 0; i < sales; ++i) {
        // Some clients buy nothing; some sales belong to no client.
        const int client = random.bounded(clients + clients / 10) + 1;
        query.addBindValue(client <= clients ? QVariant(client) : QVariant(-1));
        query.addBindValue(random.bounded(100000) / 100.0);
        query.addBindValue(FirstDay + random.bounded(Days));
        query.addBindValue(kinds.at(random.bounded(3)));
        if (!query.exec())
            return false;
    }
    if (!db.commit() || !DB::CreateIndex(&db, QStringLiteral("t200"), 1).isEmpty())
        return false;
    std::printf("generated %d clients and %d sales in %lld ms\n", clients, sales, timer.elapsed());
    return true;
}

QString fixed(double value)
{
    const QString text = QString::number(value, 'f', 2);
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}

// The page's rows and both sums of each of its clients, grouped in one pass over the sales.
const char handWrittenPage[] =
    "WITH page AS (SELECT f0, f1 FROM t200 ORDER BY f1 COLLATE LOCALE, f0 LIMIT ? OFFSET ?) "
    "SELECT p.f0, p.f1, g.a, g.b, g.ca, g.cb FROM page p LEFT JOIN ("
    " SELECT s.f1 AS client,"
    " SUM(CASE WHEN s.f4 = 'A' AND s.f3 >= ? AND s.f3 <= ? THEN s.f2 END) AS a,"
    " SUM(CASE WHEN s.f3 < ? THEN s.f2 END) AS b,"
    " COUNT(CASE WHEN s.f4 = 'A' AND s.f3 >= ? AND s.f3 <= ? THEN 1 END) AS ca,"
    " COUNT(CASE WHEN s.f3 < ? THEN 1 END) AS cb"
    " FROM t201 s WHERE s.f1 IN (SELECT f0 FROM page) GROUP BY s.f1) g ON g.client = p.f0 "
    "ORDER BY p.f1 COLLATE LOCALE, p.f0";

// The rows as the result page writes them: id, name, A, B and D; a sum over no sales is no
// value, and so is a difference of 0.
QString handWrittenRows(QSqlDatabase db, int offset)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QString::fromLatin1(handWrittenPage));
    for (const QVariant &value :
         {QVariant(PageSize), QVariant(offset), QVariant(Begin), QVariant(End), QVariant(Begin),
          QVariant(Begin), QVariant(End), QVariant(Begin)})
        query.addBindValue(value);
    if (!query.exec())
        return QString();
    QStringList rows;
    while (query.next()) {
        const QString a = query.value(4).toInt() > 0 ? fixed(query.value(2).toDouble()) : QString();
        const QString b = query.value(5).toInt() > 0 ? fixed(query.value(3).toDouble()) : QString();
        const double d = a.toDouble() - b.toDouble();
        rows << QStringList{query.value(0).toString(), query.value(1).toString(), a, b,
                            fixed(d) == QLatin1String("0.00") ? QString() : fixed(d)}
                    .join(Str::Sep4());
    }
    return rows.join(Str::Sep3());
}

// The totals over every client: the sum of A, and the sum of D over the rows.
const char handWrittenTotals[] =
    "SELECT c.f0, SUM(CASE WHEN s.f4 = 'A' AND s.f3 >= ? AND s.f3 <= ? THEN s.f2 END),"
    " SUM(CASE WHEN s.f3 < ? THEN s.f2 END) FROM t200 c JOIN t201 s ON s.f1 = c.f0 "
    "GROUP BY c.f0";

QString handWrittenTotalsText(QSqlDatabase db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QString::fromLatin1(handWrittenTotals));
    for (const QVariant &value : {QVariant(Begin), QVariant(End), QVariant(Begin)})
        query.addBindValue(value);
    if (!query.exec())
        return QString();
    double a = 0;
    double d = 0;
    while (query.next()) {
        a += query.value(1).toDouble();
        d += fixed(query.value(1).toDouble()).toDouble() -
             fixed(query.value(2).toDouble()).toDouble();
    }
    return fixed(a) + Str::Sep2() + fixed(d);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption clientsOption = benchSupport::numberOption(
        QStringLiteral("clients"), QStringLiteral("Records of the main object."),
        QStringLiteral("100000"));
    const QCommandLineOption salesOption = benchSupport::numberOption(
        QStringLiteral("sales"), QStringLiteral("Records of the summed object."),
        QStringLiteral("1000000"));
    const QCommandLineOption fileOption = benchSupport::databaseOption();
    const QCommandLineOption depthOption(QStringLiteral("depth"),
                                         QStringLiteral("Where the page lies, 0 to 1."),
                                         QStringLiteral("fraction"), QStringLiteral("0.9"));
    const QCommandLineOption indexOption(QStringLiteral("link-index"),
                                         QStringLiteral("Index the sales' link to the client."));
    const QCommandLineOption runsOption = benchSupport::runsOption(QStringLiteral("5"));
    benchSupport::readOptions(
        parser, app, QStringLiteral("Result page of request 27 against hand-written grouped SQL"),
        {clientsOption, salesOption, fileOption, depthOption, indexOption, runsOption});

    const int clients = parser.value(clientsOption).toInt();
    const int sales = parser.value(salesOption).toInt();
    const int runs = benchSupport::atLeast(parser, runsOption, 1);
    QTemporaryDir dir;
    const QString file = benchSupport::databaseFile(parser, fileOption, dir);
    usefulFunctions useful(nullptr, QLocale::c());

    benchSupport::registerDriver();
    {
        if (!benchSupport::openDatabase(QStringLiteral("bench"), file))
            return 1;
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
        benchStructure structure;
        if ((benchSupport::rowCount(db, QStringLiteral("t200")) != clients ||
             benchSupport::rowCount(db, QStringLiteral("t201")) != sales) &&
            !generate(db, structure, clients, sales))
            return 1;
        QSqlQuery(db).exec(
            parser.isSet(indexOption)
                ? QStringLiteral("CREATE INDEX IF NOT EXISTS bench_link ON t201 (f1)")
                : QStringLiteral("DROP INDEX IF EXISTS bench_link"));

        Dera engine(&structure, [db] { return db; });
        const int offset =
            int(clients * parser.value(depthOption).toDouble()) / PageSize * PageSize;
        const QString request = QStringList{QString::number(Clients),
                                            QString::number(FormId),
                                            QStringLiteral("200||.0||:200||.1"),
                                            QStringLiteral("f0||:Name||:A||:B||:D"),
                                            QString(),
                                            QStringLiteral("%1||,%2").arg(PageSize).arg(offset),
                                            QStringLiteral("0:1:ASC"),
                                            QString(),
                                            QString(),
                                            QStringLiteral("%1:%2").arg(Begin).arg(End)}
                                    .join(Str::Sep2());
        QString answer;
        const requestEngine::Responder respond = [&answer](int code, const QByteArray &data, int) {
            answer = (code > 0 ? QString() : QStringLiteral("failed: ")) + QString::fromUtf8(data);
        };

        std::printf(
            "clients %d, sales %d, page %d (offset %d), link index %s, %d runs, processor time\n",
            clients, sales, offset / PageSize + 1, offset, parser.isSet(indexOption) ? "yes" : "no",
            runs);
        for (const bool totals : {false, true}) {
            structure.SetTotals(totals);
            // Warm both once and check that they give the same numbers.
            engine.RunBatch(Enums::RC_Result, {request}, respond);
            const QStringList parts = answer.split(Str::Sep2());
            const QString expected = handWrittenRows(db, offset);
            if (parts.size() != 7 || parts.at(3) != expected || expected.isEmpty()) {
                std::fprintf(stderr, "the engine's rows differ from the hand-written query's\n");
                return 1;
            }
            if (totals && parts.at(5) + Str::Sep2() + parts.at(6) != handWrittenTotalsText(db)) {
                std::fprintf(stderr, "the engine's totals differ from the hand-written query's\n");
                return 1;
            }

            QVector<double> engineTimes;
            QVector<double> handTimes;
            for (int i = 0; i < runs; ++i) {
                engineTimes << benchSupport::cpuTime(
                    [&] { engine.RunBatch(Enums::RC_Result, {request}, respond); });
                handTimes << benchSupport::cpuTime([&] {
                    handWrittenRows(db, offset);
                    if (totals)
                        handWrittenTotalsText(db);
                });
            }
            const double engineMs = benchSupport::median(engineTimes);
            const double handMs = benchSupport::median(handTimes);
            std::printf("%s\n",
                        totals ? "with the totals over every client" : "page only, no totals");
            std::printf("  engine, request 27:   %8.1f ms\n", engineMs);
            std::printf("  hand-written SQL:     %8.1f ms   ratio %.2f\n", handMs,
                        engineMs / std::max(handMs, 0.1));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
