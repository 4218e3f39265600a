#include "core/translator.h"
#include "formulas/compositerewrite.h"
#include "formulas/textfunc.h"
#include "formulas/usefulfunctions.h"
#include "model/omcompositefield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omstringfield.h"
#include "storage/sqlitecipherdriver.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// A changed composite formula applied to stored records: values read through links, written
// the way the formula reads them, and every record written or none.
class tst_CompositeRewrite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void valueTableFromStoredForms();
    void languageEdgeCases_data();
    void languageEdgeCases();
    void rewritesEveryRecord();
    void linkObjectUsesItsOwnTable();
    void linkedRecordsReadOnceServeEveryRecord();
    void failureAndCancelKeepEveryText_data();
    void failureAndCancelKeepEveryText();
    void runsOnAWorkerBesideTheCard();

private:
    QStringList labels(const QSqlDatabase &db) const;
    void build(const QString &formula);

    std::unique_ptr<Translator> m_translator;
    std::unique_ptr<usefulFunctions> m_useful;
    std::vector<std::unique_ptr<omObject>> m_objects;
    QTemporaryDir m_dir;
    QString m_file;
};

namespace {

const QString Connection = QStringLiteral("main");
const QString Formula = QStringLiteral(
    "[Code] \"[Client.Title]\" [Client.City.Name] [Born] [Sum] [At] [Tags] [Upper(Code)] "
    "[Secret] [Memo] [Label]");

const qint64 Born = QDate(2021, 3, 5).toJulianDay();

template <class T> T *add(omObject *object, Enums::FieldType type, int id, const QString &name)
{
    auto *field = static_cast<T *>(omField::createField(type, id, name));
    object->AppendField(field);
    return field;
}

bool exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        qWarning() << sql;
    return query.isActive();
}

} // namespace

void tst_CompositeRewrite::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QLocale::setDefault(QLocale::c());
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_translator->LoadLanguages();
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("records.tdb"));
}

// Order 1 (Code, Born, Sum, Label, Client, At, Tags, Secret, Memo) links to Client 2 (Title,
// City), which links to City 3 (Name).
void tst_CompositeRewrite::build(const QString &formula)
{
    m_objects.clear();
    m_objects.push_back(std::make_unique<omObject>(1, QStringLiteral("Order"), -1));
    omObject *order = m_objects.back().get();
    add<omField>(order, Enums::FT_String, 1, QStringLiteral("Code"));
    add<omField>(order, Enums::FT_Date, 2, QStringLiteral("Born"));
    add<omNumberField>(order, Enums::FT_Number, 3, QStringLiteral("Sum"))->decimals = 2;
    add<omCompositeField>(order, Enums::FT_Composite, 5, QStringLiteral("Label"))->formula =
        formula;
    add<omObjLinkField>(order, Enums::FT_Object, 6, QStringLiteral("Client"))->objectId = 2;
    add<omField>(order, Enums::FT_Time, 7, QStringLiteral("At"));
    add<omField>(order, Enums::FT_Combination, 8, QStringLiteral("Tags"));
    add<omStringField>(order, Enums::FT_String, 9, QStringLiteral("Secret"))->subtype =
        Enums::ST_Password;
    add<omField>(order, Enums::FT_Text, 10, QStringLiteral("Memo"));

    m_objects.push_back(std::make_unique<omObject>(2, QStringLiteral("Client"), -1));
    add<omField>(m_objects.back().get(), Enums::FT_String, 1, QStringLiteral("Title"));
    add<omObjLinkField>(m_objects.back().get(), Enums::FT_Object, 2, QStringLiteral("City"))
        ->objectId = 3;
    add<omStringField>(m_objects.back().get(), Enums::FT_String, 3, QStringLiteral("Secret"))
        ->subtype = Enums::ST_Password;
    m_objects.push_back(std::make_unique<omObject>(3, QStringLiteral("City"), -1));
    add<omField>(m_objects.back().get(), Enums::FT_String, 1, QStringLiteral("Name"));
}

void tst_CompositeRewrite::init()
{
    build(Formula);
    QFile::remove(m_file);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), Connection);
    db.setDatabaseName(m_file);
    QVERIFY(db.open());
    QVERIFY(exec(db, "CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER, f3 REAL, "
                     "f5 TEXT, f6 INTEGER, f7 TEXT, f8 TEXT, f9 TEXT, f10 TEXT)"));
    QVERIFY(exec(db, "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)"));
    QVERIFY(exec(db, "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)"));
    QVERIFY(exec(db, "INSERT INTO t3 VALUES (1, 'Paris')"));
    QVERIFY(exec(db, "INSERT INTO t2 VALUES (1, 'acme', 1), (2, 'solo', NULL)"));
    QVERIFY(exec(db, QStringLiteral("INSERT INTO t1 VALUES "
                                    "(1, 'A\"b', %1, 12.5, 'old', 1, '0930', '#x##y#', 'pw', 'm'),"
                                    "(2, 'f0', 0, NULL, 'old', NULL, '', '', '', ''),"
                                    "(3, 'it''s', NULL, 3, 'old', 7, '2400', '#z#', '', ''),"
                                    "(4, 'q', NULL, '', 'old', 2, NULL, NULL, NULL, NULL)")
                         .arg(Born)));
}

void tst_CompositeRewrite::cleanup()
{
    QSqlDatabase::database(Connection, false).close();
    QSqlDatabase::removeDatabase(Connection);
}

void tst_CompositeRewrite::cleanupTestCase()
{
    m_objects.clear();
    m_useful.reset();
    m_translator.reset();
}

QStringList tst_CompositeRewrite::labels(const QSqlDatabase &db) const
{
    QStringList texts;
    QSqlQuery query(db);
    query.exec(QStringLiteral("SELECT f5 FROM t1 ORDER BY f0"));
    while (query.next())
        texts << query.value(0).toString();
    return texts;
}

void tst_CompositeRewrite::valueTableFromStoredForms()
{
    build(QStringLiteral("[Born] [Sum] [At] [Tags] [Code] [Memo] [Secret] [Client] "
                         "[Client.Secret]"));
    const CompositeRewrite rewrite(*m_objects.front(), 5, [this](int id) {
        return id >= 1 && id <= 3 ? m_objects.at(id - 1).get() : nullptr;
    });
    QVERIFY(rewrite.IsValid());
    // Text, Composite and Password fields of the object, Password fields of linked objects,
    // and object links are no catalogue names, so the formula cannot read them.
    QCOMPARE(rewrite.ReadNames(), (QStringList{"Code", "Born", "Sum", "At", "Tags"}));

    const QHash<QString, QString> table =
        rewrite.ValueTable(QHash<int, QString>{{1, "x"},
                                               {2, QString::number(Born)},
                                               {3, "7"},
                                               {7, "0905"},
                                               {8, "#a##b c#"},
                                               {10, "memo"}});
    QCOMPARE(table, (QHash<QString, QString>{{"Code", "x"},
                                             {"Born", "05.03.2021"},
                                             {"Sum", "7.00"},
                                             {"At", "09:05"},
                                             {"Tags", "a, b c"}}));

    const auto stored = [&rewrite](const QString &name, const QString &value) {
        return rewrite.ValueTable(QHash<QString, QString>{{name, value}}).value(name);
    };
    QCOMPARE(stored("Born", "0"), QStringLiteral("0"));
    QCOMPARE(stored("Born", ""), QString());
    QCOMPARE(stored("Born", "soon"), QStringLiteral("soon"));
    QCOMPARE(stored("Sum", ""), QString());
    QCOMPARE(stored("At", "930"), QStringLiteral("930"));
    QCOMPARE(stored("Tags", ""), QString());

    TextFunc words;
    QCOMPARE(rewrite.Evaluate(words, {{"Code", "constant"}}, table),
             QStringLiteral("05.03.2021 7.00 09:05 a, b c constant [Memo] [Secret] [Client] "
                            "[Client.Secret]"));
}

void tst_CompositeRewrite::languageEdgeCases_data()
{
    QTest::addColumn<QString>("formula");
    // Stored values of Name, Code, Sum (2 decimals) and Day (a day number, empty for none).
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("constant"); // "name=value", empty for none
    QTest::addColumn<QString>("expected");
    const auto day = [](int year, int month, int dayOfMonth) {
        return QString::number(QDate(year, month, dayOfMonth).toJulianDay());
    };
    const QString wednesday = day(2021, 3, 3);
    const QStringList ann{"ann", "A-B-C", "150", day(2021, 3, 5)};
    const auto with = [&ann](int index, const QString &value) {
        QStringList stored = ann;
        stored[index] = value;
        return stored;
    };
    QString longDay = QDate(2021, 3, 3).toString("dddd");
    longDay[0] = longDay.at(0).toUpper();

    QTest::newRow("no brackets") << "just text" << ann << ""
                                 << "just text";
    QTest::newRow("unknown name stays") << "[Nobody] [Name]" << ann << ""
                                        << "[Nobody] ann";
    QTest::newRow("constant before field") << "[Name]" << ann << "Name=Boss"
                                           << "Boss";
    QTest::newRow("upper") << "[Upper(Name)]" << ann << ""
                           << "ANN";
    QTest::newRow("capital") << "[Capital(Name)]" << ann << ""
                             << "Ann";
    QTest::newRow("fill") << "[Fill(Sum,6)]" << with(2, "42.5") << ""
                          << "000042";
    QTest::newRow("split") << R"([Split(Code,"-",2)])" << ann << ""
                           << "B";
    QTest::newRow("split beyond") << R"([Split(Code,"-",4)])" << ann << ""
                                  << "";
    QTest::newRow("split zero") << R"([Split(Code,"-",0)])" << ann << ""
                                << R"([Split(Code,"-",0)])";
    QTest::newRow("week number") << "[Week(Day,number)]" << with(3, wednesday) << ""
                                 << "3";
    QTest::newRow("week full") << "[Week(Day,full)]" << with(3, wednesday) << "" << longDay;
    QTest::newRow("week of no day") << "[Week(Day,number)]" << with(3, "") << ""
                                    << "";
    QTest::newRow("day") << "[Day(Day)]" << ann << ""
                         << "05";
    QTest::newRow("month") << "[Month(Day)]" << ann << ""
                           << "03";
    QTest::newRow("date position") << "[3(Day)]" << ann << ""
                                   << "0";
    QTest::newRow("position") << "[2(Code)]" << with(1, "XYZ") << ""
                              << "Y";
    QTest::newRow("position from the end") << "[-1(Code)]" << with(1, "XYZ") << ""
                                           << "Z";
    QTest::newRow("position beyond") << "[5(Code)]" << with(1, "XYZ") << ""
                                     << "";
    QTest::newRow("position zero") << "[0(Code)]" << with(1, "XYZ") << ""
                                   << "";
    QTest::newRow("greater") << R"([String(Sum>100?"big":"small")])" << ann << ""
                             << "big";
    QTest::newRow("not greater") << R"([String(Sum>100?"big":"small")])" << with(2, "100") << ""
                                 << "small";
    QTest::newRow("text against a number") << R"([String(Name>100?"big":"small")])" << ann << ""
                                           << "";
    QTest::newRow("texts compared exactly") << R"([String(Name=Ann?"yes":"no")])" << ann << ""
                                            << "no";
    QTest::newRow("outcome a field") << "[String(Sum>0?Name:Code)]" << ann << ""
                                     << "ann";
    QTest::newRow("outcome in guillemets") << "[String(Sum>0?«x»:Code)]" << ann << ""
                                           << "x";
    QTest::newRow("question mark makes a conditional") << R"([Split(Code,"?",2)])" << ann << ""
                                                       << R"([Split(Code,"?",2)])";
}

// The composite language as a rewrite evaluates it, from the stored values of one record.
void tst_CompositeRewrite::languageEdgeCases()
{
    QFETCH(QString, formula);
    QFETCH(QStringList, stored);
    QFETCH(QString, constant);
    omObject people(5, QStringLiteral("People"), -1);
    add<omField>(&people, Enums::FT_String, 1, QStringLiteral("Name"));
    add<omField>(&people, Enums::FT_String, 2, QStringLiteral("Code"));
    add<omNumberField>(&people, Enums::FT_Number, 3, QStringLiteral("Sum"))->decimals = 2;
    add<omField>(&people, Enums::FT_Date, 4, QStringLiteral("Day"));
    add<omCompositeField>(&people, Enums::FT_Composite, 5, QStringLiteral("Label"))->formula =
        formula;
    const CompositeRewrite rewrite(people, 5, {});
    QVERIFY(rewrite.IsValid());
    QHash<int, QString> record;
    for (int i = 0; i < stored.size(); ++i)
        record.insert(i + 1, stored.at(i));
    QHash<QString, QString> constants;
    if (!constant.isEmpty())
        constants.insert(constant.section('=', 0, 0), constant.section('=', 1));
    TextFunc words;
    QTEST(rewrite.Evaluate(words, constants, rewrite.ValueTable(record)), "expected");
}

void tst_CompositeRewrite::rewritesEveryRecord()
{
    const QSqlDatabase db = QSqlDatabase::database(Connection);
    const CompositeRewrite rewrite(*m_objects.front(), 5, [this](int id) {
        return id >= 1 && id <= 3 ? m_objects.at(id - 1).get() : nullptr;
    });
    QList<QPair<int, int>> steps;
    QString error;
    QCOMPARE(rewrite.Apply(
                 db, {},
                 [&steps](int done, int total) {
                     steps.append(qMakePair(done, total));
                     return true;
                 },
                 &error),
             CompositeRewrite::Done);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(steps, (QList<QPair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));

    // Quotes are stored as computed, and a text that names a column stays a text: the value
    // is bound, not spliced into the statement.
    QCOMPARE(
        labels(db),
        (QStringList{"A\"b \"acme\" Paris 05.03.2021 12.50 09:30 x, y A\"B [Secret] [Memo] [Label]",
                     "f0 \"\"  0    F0 [Secret] [Memo] [Label]",
                     "it's \"\"   3.00 2400 z IT'S [Secret] [Memo] [Label]",
                     "q \"solo\"      Q [Secret] [Memo] [Label]"}));
}

// A link object keeps its records in its own table, named after the two objects it links.
void tst_CompositeRewrite::linkObjectUsesItsOwnTable()
{
    const QSqlDatabase db = QSqlDatabase::database(Connection);
    QVERIFY(exec(db, "CREATE TABLE t1_2 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 INTEGER, "
                     "f3 TEXT, f4 TEXT)"));
    QVERIFY(exec(db, "INSERT INTO t1_2 VALUES (1, 1, 1, 'x', 'old'), (2, 4, 2, 'y', 'old')"));
    omObject pairs(9, QStringLiteral("Order-Client"), -1);
    pairs.type = Enums::OT_Link;
    for (int side : {1, 2}) {
        auto *key = add<omObjLinkField>(&pairs, Enums::FT_Object, side, QString::number(side));
        key->objectId = side;
        key->innerLink = true;
    }
    add<omField>(&pairs, Enums::FT_String, 3, QStringLiteral("Note"));
    add<omCompositeField>(&pairs, Enums::FT_Composite, 4, QStringLiteral("Label"))->formula =
        QStringLiteral("[Note]/[2.Title]");
    const CompositeRewrite rewrite(pairs, 4, [this](int id) {
        return id >= 1 && id <= 3 ? m_objects.at(id - 1).get() : nullptr;
    });
    QCOMPARE(rewrite.Table(), QStringLiteral("t1_2"));
    QString error;
    QCOMPARE(rewrite.Apply(db, {}, {}, &error), CompositeRewrite::Done);
    QSqlQuery query(db);
    QVERIFY(query.exec("SELECT f4 FROM t1_2 ORDER BY f0"));
    QStringList texts;
    while (query.next())
        texts << query.value(0).toString();
    QCOMPARE(texts, (QStringList{"x/acme", "y/solo"}));
    QCOMPARE(labels(db), (QStringList{"old", "old", "old", "old"}));
}

// Linked rows are kept between records: a record found, one missing and an empty link each
// give the same text every time they come back, and more records than a page of own rows.
void tst_CompositeRewrite::linkedRecordsReadOnceServeEveryRecord()
{
    const QSqlDatabase db = QSqlDatabase::database(Connection);
    build(QStringLiteral("[Code]:[Client.Title]:[Client.City.Name]"));
    QVERIFY(exec(db, "DELETE FROM t1"));
    QSqlQuery insert(db);
    QVERIFY(insert.prepare("INSERT INTO t1 (f0, f1, f6) VALUES (?, ?, ?)"));
    const QVariant links[] = {1, 7, QVariant(), 2};
    const QString expected[] = {":acme:Paris", "::", "::", ":solo:"};
    constexpr int Records = 2500;
    QStringList texts;
    for (int i = 1; i <= Records; ++i) {
        insert.addBindValue(i * 3);
        insert.addBindValue(QString::number(i));
        insert.addBindValue(links[i % 4]);
        QVERIFY(insert.exec());
        texts << QString::number(i) + expected[i % 4];
    }
    const CompositeRewrite rewrite(*m_objects.front(), 5, [this](int id) {
        return id >= 1 && id <= 3 ? m_objects.at(id - 1).get() : nullptr;
    });
    QString error;
    QCOMPARE(rewrite.Apply(db, {}, {}, &error), CompositeRewrite::Done);
    QCOMPARE(labels(db), texts);
}

void tst_CompositeRewrite::failureAndCancelKeepEveryText_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("outcome");
    QTest::newRow("failed statement") << false << int(CompositeRewrite::Failed);
    QTest::newRow("cancelled") << true << int(CompositeRewrite::Cancelled);
}

void tst_CompositeRewrite::failureAndCancelKeepEveryText()
{
    QFETCH(bool, cancel);
    const QSqlDatabase db = QSqlDatabase::database(Connection);
    if (!cancel)
        QVERIFY(exec(db, "CREATE TRIGGER refuse BEFORE UPDATE ON t1 WHEN NEW.f0 = 3 "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const CompositeRewrite rewrite(*m_objects.front(), 5, [this](int id) {
        return id >= 1 && id <= 3 ? m_objects.at(id - 1).get() : nullptr;
    });
    QString error;
    const int outcome = rewrite.Apply(
        db, {}, [cancel](int done, int) { return !cancel || done < 2; }, &error);
    QTEST(outcome, "outcome");
    QCOMPARE(error.contains(QStringLiteral("refused")), !cancel);
    QCOMPARE(labels(db), (QStringList{"old", "old", "old", "old"}));
    QCOMPARE(CompositeRewrite(*m_objects.front(), 3, {}).Apply(db, {}, {}, &error),
             CompositeRewrite::Failed);
}

// The rewrite runs on a worker thread with its own connection and TextFunc while the GUI
// thread keeps evaluating the card's formulas with its own; both read the translator and the
// date format at once. A plain thread keeps the hand-over visible to ThreadSanitizer.
void tst_CompositeRewrite::runsOnAWorkerBesideTheCard()
{
    const CompositeRewrite rewrite(*m_objects.front(), 5, [this](int id) {
        return id >= 1 && id <= 3 ? m_objects.at(id - 1).get() : nullptr;
    });
    const QString file = m_file;
    QString workerError;
    std::atomic<bool> finished{false};
    std::thread worker([&rewrite, &workerError, &finished, file]() {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), QStringLiteral("worker"));
            db.setDatabaseName(file);
            if (!db.open())
                workerError = QStringLiteral("not opened");
            else if (rewrite.Apply(db, {}, {}, &workerError) != CompositeRewrite::Done)
                workerError += QStringLiteral(" failed");
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("worker"));
        finished = true;
    });

    const QString formula = QStringLiteral("[NumW_RU(Sum)] [DateW(Born)] [Week(Born,full)]");
    const QHash<QString, QString> values = {{"Sum", "42"}, {"Born", "05.03.2021"}};
    TextFunc words;
    QStringList texts;
    for (int round = 0; !finished || round < 50; ++round)
        texts << words.GetCompositeValue(formula, {}, values, m_useful->GetFunctionsList(formula),
                                         rewrite.Catalogue(), true);
    worker.join();

    QCOMPARE(workerError, QString());
    texts.removeDuplicates();
    QCOMPARE(texts, QStringList{"Сорок два 5th day of March, 2021 Friday"});
    QCOMPARE(labels(QSqlDatabase::database(Connection)).value(0),
             QStringLiteral(
                 "A\"b \"acme\" Paris 05.03.2021 12.50 09:30 x, y A\"B [Secret] [Memo] [Label]"));
}

QTEST_GUILESS_MAIN(tst_CompositeRewrite)
#include "tst_compositerewrite.moc"
