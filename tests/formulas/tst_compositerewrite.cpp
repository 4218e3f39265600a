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
    void rewritesEveryRecord();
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
