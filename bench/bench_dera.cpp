// Times a deep list page of request 4 (a text filter, an order by a sort index, two chained
// columns through object links) against a hand-written SQLite query returning the same rows.
#include "benchsupport.h"
#include "core/str.h"
#include "engine/dera.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int MainObject = 100;
constexpr int FirstLinked = 101;
constexpr int SecondLinked = 102;
constexpr int LinkedRecords = 1000;
constexpr int PageSize = 500;

class benchStructure : public benchSupport::ownedStructure
{
public:
    benchStructure()
    {
        omObject *main = addObject(MainObject, QStringLiteral("Main"));
        const Enums::FieldType types[] = {Enums::FT_String, Enums::FT_Number, Enums::FT_Date,
                                          Enums::FT_String, Enums::FT_Number, Enums::FT_Switch,
                                          Enums::FT_Text,   Enums::FT_Number};
        for (int i = 0; i < 8; ++i)
            addField(main, types[i], i + 1, QStringLiteral("F%1").arg(i));
        // Fields 9 and 10 link to the two linked objects.
        const int links[][2] = {{9, FirstLinked}, {10, SecondLinked}};
        for (const auto &pair : links) {
            addLink(main, pair[0], QStringLiteral("Link"), pair[1]);
            addField(addObject(pair[1], QStringLiteral("Linked")), Enums::FT_String, 1,
                     QStringLiteral("Name"));
        }
    }
};

// The tables and the sort index as the schema layer makes them.
bool generate(QSqlDatabase db, const projectStructure &structure, int records)
{
    QSqlQuery query(db);
    QRandomGenerator random(20221229);
    QElapsedTimer timer;
    timer.start();
    // A table left from another size goes.
    if (!benchSupport::createTables(db, structure, true) || !db.transaction())
        return false;
    for (const char *table : {"t101", "t102"}) {
        query.prepare(QStringLiteral("INSERT INTO %1 (f1) VALUES (?)").arg(QLatin1String(table)));
        for (int i = 0; i < LinkedRecords; ++i) {
            query.addBindValue(benchSupport::letters(random, 8));
            if (!query.exec())
                return false;
        }
    }
    query.prepare(QStringLiteral("INSERT INTO t100 (f1, f2, f3, f4, f5, f6, f7, f8, f9, f10) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QStringList variants = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int i = 0; i < records; ++i) {
        query.addBindValue(benchSupport::letters(random, 6));
        query.addBindValue(random.bounded(100000) / 100.0);
        query.addBindValue(2450000 + random.bounded(10000));
        query.addBindValue(benchSupport::letters(random, 10));
        query.addBindValue(random.bounded(1000) / 10.0);
        query.addBindValue(variants.at(random.bounded(3)));
        query.addBindValue(benchSupport::letters(random, 24));
        query.addBindValue(double(random.bounded(500)));
        query.addBindValue(random.bounded(20) == 0 ? QVariant(QVariant::Int)
                                                   : QVariant(1 + random.bounded(LinkedRecords)));
        query.addBindValue(1 + random.bounded(LinkedRecords));
        if (!query.exec())
            return false;
    }
    if (!db.commit() || !DB::CreateIndex(&db, QStringLiteral("t100"), 1).isEmpty())
        return false;
    std::printf("generated %d records in %lld ms\n", records, timer.elapsed());
    return true;
}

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

int handWrittenCount(QSqlDatabase db, const QString &pattern)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM t100 WHERE UPPER(f1) LIKE ?"));
    query.addBindValue(pattern);
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("List page of request 4 against hand-written SQL"));
    parser.addHelpOption();
    const QCommandLineOption recordsOption(QStringLiteral("records"),
                                           QStringLiteral("Records of the main object."),
                                           QStringLiteral("n"), QStringLiteral("1000000"));
    const QCommandLineOption fileOption(QStringLiteral("db"),
                                        QStringLiteral("Database file, kept and reused when it "
                                                       "has the records already."),
                                        QStringLiteral("path"));
    const QCommandLineOption filterOption(QStringLiteral("filter"),
                                          QStringLiteral("Upper-case text the names contain."),
                                          QStringLiteral("text"), QStringLiteral("AB"));
    const QCommandLineOption depthOption(QStringLiteral("depth"),
                                         QStringLiteral("Where the page lies among the filtered "
                                                        "records, 0 to 1."),
                                         QStringLiteral("fraction"), QStringLiteral("0.9"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Timed runs."),
                                        QStringLiteral("n"), QStringLiteral("5"));
    parser.addOptions({recordsOption, fileOption, filterOption, depthOption, runsOption});
    parser.process(app);

    const int records = parser.value(recordsOption).toInt();
    const QString filter = parser.value(filterOption).toUpper();
    const int runs = std::max(1, parser.value(runsOption).toInt());
    QTemporaryDir dir;
    const QString file = parser.isSet(fileOption) ? parser.value(fileOption)
                                                  : dir.filePath(QStringLiteral("Tirn6_1.tdb"));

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
        const int offset =
            int(filtered * parser.value(depthOption).toDouble()) / PageSize * PageSize;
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

        // Warm both once and check that they return the same rows.
        engine.RunBatch(Enums::RC_List, {request}, respond);
        const QStringList parts = answer.split(Str::Sep2());
        const QString expected = handWrittenRows(db, pattern, offset);
        if (parts.size() != 5 || parts.at(4) != expected || expected.isEmpty()) {
            std::fprintf(stderr, "the engine's rows differ from the hand-written query's\n");
            return 1;
        }

        QVector<qint64> engineTimes;
        QVector<qint64> pageTimes;
        QVector<qint64> answerTimes;
        QElapsedTimer timer;
        for (int i = 0; i < runs; ++i) {
            timer.start();
            engine.RunBatch(Enums::RC_List, {request}, respond);
            engineTimes << timer.elapsed();
            timer.start();
            handWrittenRows(db, pattern, offset);
            pageTimes << timer.elapsed();
            timer.start();
            benchSupport::rowCount(db, QStringLiteral("t100"));
            handWrittenCount(db, pattern);
            handWrittenRows(db, pattern, offset);
            answerTimes << timer.elapsed();
        }
        const double engineMs = benchSupport::median(engineTimes);
        const double pageMs = benchSupport::median(pageTimes);
        const double answerMs = benchSupport::median(answerTimes);
        std::printf("records %d, filter \"%s\": %d pass, page %d (offset %d), %d runs\n", records,
                    qPrintable(filter), filtered, offset / PageSize + 1, offset, runs);
        std::printf("engine, request 4:                      %8.1f ms\n", engineMs);
        std::printf("hand-written page query:                %8.1f ms   ratio %.2f\n", pageMs,
                    engineMs / pageMs);
        std::printf("hand-written page query and two counts: %8.1f ms   ratio %.2f\n", answerMs,
                    engineMs / answerMs);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
