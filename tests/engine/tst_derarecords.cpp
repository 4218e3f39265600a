#include "derafixture.h"

#include "formulas/usefulfunctions.h"
#include "model/omobjlinkfield.h"
#include "storage/transactionguard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Saving and deleting records: what is stored, what the back-links become, what a failure
// leaves behind, and the attached-file folder of a deleted sub-list row.
class tst_DeraRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addStoresTheValues_data();
    void addStoresTheValues();
    void refusedSave_data();
    void refusedSave();
    void backLinks_data();
    void backLinks();
    void backLinkSetThenCleared();
    void failedBackLinkUndoesTheSave_data();
    void failedBackLinkUndoesTheSave();
    void editOfADeletedRecordFails();
    void editOfANumberlessRecordIdIsNotAnswered();
    void writesAnswerWithWhatTheyWrote();
    void batchKeepsWhatCameBeforeItsEnd_data();
    void batchKeepsWhatCameBeforeItsEnd();
    void editBatchEndingUnansweredKeepsTheEditsBefore();
    void batchWhoseCommitFailsKeepsNothing();
    void batchTellsItsFailuresOnceCommitted();
    void deleteRecords_data();
    void deleteRecords();
    void failedDeletionKeepsEverything();
    void deleteManyRecords();
    void deleteSubRecord_data();
    void deleteSubRecord();
    void linkedRecordFolderGoesAlone();
    void deletionTakesWhatBelongsToTheRecords_data();
    void deletionTakesWhatBelongsToTheRecords();
    void foldersOfWhatBelongsGoAfterTheCommit_data();
    void foldersOfWhatBelongsGoAfterTheCommit();

private:
    QList<engineAnswer> save(Enums::RCode code, const QString &items,
                             const QString &backLinks = QString(), int recordId = -1,
                             const QString &table = QStringLiteral("t10"), int objectId = 10);
    QString value(const QString &sql) const;
    QString backLinksOfClients() const;
    QString filesFolder(int objectId, int recordId) const;
    bool makeFolder(int objectId, int recordId) const;
    QString trashed(const QString &name) const;
    void addLinesAndStages();
    QString idsOf(const QString &table) const;

    std::unique_ptr<deraFixture> m_f;
    // The user's data folder with its trash, emptied before each test.
    QTemporaryDir m_data;
    std::unique_ptr<usefulFunctions> m_useful;
};

namespace {
const QStringList writeRefused{"-9 Data write error", "9 "};
const QStringList editRefused{"-10 Data write error", "10 "};
const QStringList deletionRefused{"-11 Delete record error", "11 -106"};
const QStringList subDeletionRefused{"-24 Delete record error", "24 -106"};
} // namespace

void tst_DeraRecords::initTestCase()
{
    TestConnection::registerDriver();
    QVERIFY(m_data.isValid());
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
}

// Orders (10) link to a client (12) through field 3; a client's field 5 links back to its
// latest order. Field 6 of a client links to notes (14), not back. The link object 30 pairs
// orders with clients (t10_12).
void tst_DeraRecords::init()
{
    QDir trash(m_data.filePath(QStringLiteral("Trash")));
    QVERIFY(trash.removeRecursively() && trash.mkpath(QStringLiteral("files")) &&
            trash.mkpath(QStringLiteral("info")));
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    omObject *orders = m_f->structure.AddObject(10);
    testStructure::AddField(orders, Enums::FT_String, 1);
    testStructure::AddField(orders, Enums::FT_Number, 2);
    testStructure::AddLink(orders, 3, 12);
    static_cast<omObjLinkField *>(omObject::FindField(orders, 3))->backLinkFid = 5;
    testStructure::AddField(orders, Enums::FT_Label, 4);
    omObject *clients = m_f->structure.AddObject(12);
    testStructure::AddField(clients, Enums::FT_String, 1);
    testStructure::AddLink(clients, 5, 10);
    testStructure::AddLink(clients, 6, 14);
    omObject *notes = m_f->structure.AddObject(14);
    testStructure::AddField(notes, Enums::FT_String, 1);
    omObject *pairs = m_f->structure.AddObject(30, Enums::OT_Link);
    testStructure::AddLink(pairs, 1, 10, true);
    testStructure::AddLink(pairs, 2, 12, true);
    testStructure::AddField(pairs, Enums::FT_Number, 3);
    QCOMPARE(m_f->createTables(), QString());

    const QStringList order = {QStringLiteral("f0"), QStringLiteral("f1"), QStringLiteral("f3")};
    const QStringList client = {QStringLiteral("f0"), QStringLiteral("f1"), QStringLiteral("f5")};
    const QStringList pair = {QStringLiteral("f1"), QStringLiteral("f2")};
    const QVariant none(QVariant::Int);
    QVERIFY(m_f->insert(QStringLiteral("t10"), order, {1, "First", 40}) &&
            m_f->insert(QStringLiteral("t10"), order, {2, "Second", 41}) &&
            m_f->insert(QStringLiteral("t10"), order, {3, "Third", 40}) &&
            m_f->insert(QStringLiteral("t10"), order, {4, "Fourth", none}) &&
            m_f->insert(QStringLiteral("t12"), client, {40, "Ann", 3}) &&
            m_f->insert(QStringLiteral("t12"), client, {41, "Bob", 2}) &&
            m_f->insert(QStringLiteral("t10_12"), pair, {1, 40}) &&
            m_f->insert(QStringLiteral("t10_12"), pair, {3, 40}) &&
            m_f->insert(QStringLiteral("t10_12"), pair, {3, 41}) &&
            m_f->insert(QStringLiteral("t10_12"), pair, {2, 41}));
}

void tst_DeraRecords::cleanup()
{
    m_f.reset();
}

// A save request as the record card sends it: code 10 carries the record id in field 5.
QList<engineAnswer> tst_DeraRecords::save(Enums::RCode code, const QString &items,
                                          const QString &backLinks, int recordId,
                                          const QString &table, int objectId)
{
    QStringList fields{QString::number(objectId), table, items, backLinks, QStringLiteral("key")};
    if (code == Enums::RC_Edit)
        fields << QString::number(recordId);
    return m_f->batch(code, fields.join(Str::Sep2()));
}

QString tst_DeraRecords::value(const QString &sql) const
{
    return m_f->connection().scalar(sql).toString();
}

// Field 5 of clients 40 and 41.
QString tst_DeraRecords::backLinksOfClients() const
{
    return value(QStringLiteral("SELECT group_concat(f5, ' ') FROM "
                                "(SELECT f5 FROM t12 WHERE f0 IN (40, 41) ORDER BY f0)"));
}

QString tst_DeraRecords::filesFolder(int objectId, int recordId) const
{
    return QStringLiteral("%1/_files/%2/%3").arg(m_f->folder()).arg(objectId).arg(recordId);
}

QString tst_DeraRecords::trashed(const QString &name) const
{
    return m_data.filePath(QStringLiteral("Trash/files/") + name);
}

bool tst_DeraRecords::makeFolder(int objectId, int recordId) const
{
    const QString folder = filesFolder(objectId, recordId);
    QFile file(folder + QStringLiteral("/scan.pdf"));
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write("pdf") == 3;
}

void tst_DeraRecords::addStoresTheValues_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("stored");

    QTest::newRow("text and number") << "1||,Widget||:2||,2.5"
                                     << "Widget|2.5";
    QTest::newRow("the text f0, a column's name") << "1||,f0"
                                                  << "f0|0";
    QTest::newRow("doubled double quotes come back single") << "1||,say \"\"hi\"\""
                                                            << "say \"hi\"|0";
    QTest::newRow("a value closing its quotes is data") << "1||,x\", f2=\"9"
                                                        << "x\", f2=\"9|0";
    QTest::newRow("a piece of three parts is skipped") << "1||,a||,b||:2||,3"
                                                       << "|3";
    QTest::newRow("empty value") << "1||,||:2||,4"
                                 << "|4";
}

void tst_DeraRecords::addStoresTheValues()
{
    QFETCH(QString, items);
    QFETCH(QString, stored);
    // The id the database gives the new row, whatever ids were used before.
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO t10 (f0) VALUES (76)")));
    QCOMPARE(deraFixture::Written(save(Enums::RC_Add, items)), QStringList{"9 77"});
    QCOMPARE(value(QStringLiteral("SELECT f1 FROM t10 WHERE f0 == 77")) + QLatin1Char('|') +
                 value(QStringLiteral("SELECT f2 FROM t10 WHERE f0 == 77")),
             stored);
}

void tst_DeraRecords::refusedSave_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("objectId");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QStringList>("answers");

    const QString t10 = QStringLiteral("t10");
    const int add = Enums::RC_Add;
    const int edit = Enums::RC_Edit;
    QTest::newRow("no usable item") << add << 10 << t10 << "1||,a||,b" << writeRefused;
    QTest::newRow("field the object lacks") << add << 10 << t10 << "9||,x" << writeRefused;
    QTest::newRow("field without a column") << add << 10 << t10 << "4||,x" << writeRefused;
    QTest::newRow("the record id") << edit << 10 << t10 << "0||,9||:1||,x" << editRefused;
    QTest::newRow("field id with a statement")
        << add << 10 << t10 << "1) VALUES (1); DELETE FROM t12; --||,x" << writeRefused;
    QTest::newRow("table of another object") << add << 10 << "t12"
                                             << "1||,x" << writeRefused;
    QTest::newRow("table with a statement") << edit << 10 << "t10 SET f1=1; --"
                                            << "1||,x" << editRefused;
    QTest::newRow("object the model lacks") << add << 99 << "t99"
                                            << "1||,x" << writeRefused;
    QTest::newRow("four fields") << add << 10 << t10 << QString()
                                 << QStringList{"-9 Wrong request format"};
}

// Refused saves write nothing: the orders and clients are as they were.
void tst_DeraRecords::refusedSave()
{
    QFETCH(int, code);
    QFETCH(int, objectId);
    QFETCH(QString, table);
    QFETCH(QString, items);
    QFETCH(QStringList, answers);
    const QString before = value(QStringLiteral("SELECT group_concat(f0 || f1) FROM t10")) +
                           value(QStringLiteral("SELECT group_concat(f0 || f1) FROM t12"));
    const QList<engineAnswer> got =
        items.isEmpty()
            ? m_f->batch(Enums::RC_Add, QStringLiteral("10||;t10||;1||,x||;"))
            : save(Enums::RCode(code), items, QStringLiteral("12:5:40:0"), 1, table, objectId);
    QCOMPARE(deraFixture::Written(got), answers);
    QCOMPARE(value(QStringLiteral("SELECT group_concat(f0 || f1) FROM t10")) +
                 value(QStringLiteral("SELECT group_concat(f0 || f1) FROM t12")),
             before);
    QCOMPARE(backLinksOfClients(), QStringLiteral("3 2"));
}

void tst_DeraRecords::backLinks_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("recordId");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QString>("clients");

    const int add = Enums::RC_Add;
    const int edit = Enums::RC_Edit;
    // The added record is 5.
    QTest::newRow("add points the linked record back") << add << -1 << "12:5:41:0"
                                                       << "3 5";
    QTest::newRow("two pieces") << add << -1 << "12:5:41:0;12:5:40:0"
                                << "5 5";
    QTest::newRow("piece of three parts") << add << -1 << "12:5:41"
                                          << "3 2";
    QTest::newRow("field that does not link back") << add << -1 << "12:6:41:0"
                                                   << "3 2";
    QTest::newRow("object the model lacks") << add << -1 << "99:5:41:0"
                                            << "3 2";
    QTest::newRow("linked record id with a condition") << add << -1 << "12:5:41 OR 1=1:0"
                                                       << "3 2";
    QTest::newRow("edit points the linked record back") << edit << 1 << "12:5:40:0"
                                                        << "1 2";
    QTest::newRow("cleared link takes its back-link away") << edit << 2 << "12:5:41:1"
                                                           << "3 -1";
    QTest::newRow("any flag but 0 clears") << edit << 2 << "12:5:41:x"
                                           << "3 -1";
    QTest::newRow("cleared link of a record another one took over") << edit << 1 << "12:5:40:1"
                                                                    << "3 2";
}

void tst_DeraRecords::backLinks()
{
    QFETCH(int, code);
    QFETCH(int, recordId);
    QFETCH(QString, pieces);
    QFETCH(QString, clients);
    const QString id = recordId == -1 ? QStringLiteral("5") : QString::number(recordId);
    QCOMPARE(deraFixture::Written(
                 save(Enums::RCode(code), QStringLiteral("1||,Saved"), pieces, recordId)),
             QStringList{QStringLiteral("%1 %2").arg(code).arg(id)});
    QCOMPARE(value(QStringLiteral("SELECT f1 FROM t10 WHERE f0 == %1").arg(id)),
             QStringLiteral("Saved"));
    QCOMPARE(backLinksOfClients(), clients);
}

void tst_DeraRecords::backLinkSetThenCleared()
{
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO t10 (f0) VALUES (76)")));
    QCOMPARE(deraFixture::Written(save(Enums::RC_Add, QStringLiteral("1||,New||:3||,40"),
                                       QStringLiteral("12:5:40:0"))),
             QStringList{"9 77"});
    QCOMPARE(value(QStringLiteral("SELECT f5 FROM t12 WHERE f0 == 40")), QStringLiteral("77"));
    QCOMPARE(deraFixture::Written(
                 save(Enums::RC_Edit, QStringLiteral("3||,-1"), QStringLiteral("12:5:40:1"), 77)),
             QStringList{"10 77"});
    QCOMPARE(value(QStringLiteral("SELECT f5 FROM t12 WHERE f0 == 40")), QStringLiteral("-1"));
    QCOMPARE(value(QStringLiteral("SELECT f3 FROM t10 WHERE f0 == 77")), QStringLiteral("-1"));
}

void tst_DeraRecords::failedBackLinkUndoesTheSave_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("answers");
    QTest::newRow("add") << int(Enums::RC_Add) << writeRefused;
    QTest::newRow("edit") << int(Enums::RC_Edit) << editRefused;
}

// The back-links are written in the record's own transaction: when one fails, the record is
// not saved either.
void tst_DeraRecords::failedBackLinkUndoesTheSave()
{
    QFETCH(int, code);
    QFETCH(QStringList, answers);
    QVERIFY(m_f->exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON t12 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    QCOMPARE(deraFixture::Written(save(Enums::RCode(code), QStringLiteral("1||,Saved"),
                                       QStringLiteral("12:5:41:0"), 1)),
             answers);
    QCOMPARE(m_f->count(QStringLiteral("t10")), 4);
    QCOMPARE(value(QStringLiteral("SELECT f1 FROM t10 WHERE f0 == 1")), QStringLiteral("First"));
}

void tst_DeraRecords::editOfADeletedRecordFails()
{
    QVERIFY(m_f->exec(QStringLiteral("DELETE FROM t10 WHERE f0 == 4")));
    QCOMPARE(deraFixture::Written(
                 save(Enums::RC_Edit, QStringLiteral("1||,Again"), QStringLiteral("12:5:40:0"), 4)),
             editRefused);
    QCOMPARE(m_f->count(QStringLiteral("t10")), 3);
    QCOMPARE(backLinksOfClients(), QStringLiteral("3 2"));
}

void tst_DeraRecords::editOfANumberlessRecordIdIsNotAnswered()
{
    QVERIFY(m_f->batch(Enums::RC_Edit, QStringLiteral("10||;t10||;1||,x||;||;key||;1 OR 1=1"))
                .isEmpty());
    QCOMPARE(value(QStringLiteral("SELECT f1 FROM t10 WHERE f0 == 1")), QStringLiteral("First"));
}

// Three adds in one batch and an edit each answer with what they wrote (bench_records times
// them: a save never pauses the window's thread).
void tst_DeraRecords::writesAnswerWithWhatTheyWrote()
{
    const QString add = QStringLiteral("10||;t10||;1||,x||;||;key");
    const QList<engineAnswer> added =
        m_f->batch(Enums::RC_Add, QStringList{add, add, add}.join(Str::Sep1()));
    const QList<engineAnswer> edited = save(Enums::RC_Edit, QStringLiteral("1||,y"), QString(), 5);
    QCOMPARE(deraFixture::Written(added), QStringList{"9 5|||6|||7"});
    QCOMPARE(deraFixture::Written(edited), QStringList{"10 5"});
}

namespace {
constexpr int BatchSize = 50;
constexpr int BrokenItem = 30;
// The orders the fixture starts with take ids 1 to 4.
constexpr int FirstNewId = 5;

QString addedItem(int number)
{
    return QStringLiteral("10||;t10||;1||,item %1||;||;key").arg(number);
}

// A batch of adds whose item BrokenItem is the one given.
QString batchWith(const QString &broken)
{
    QStringList items;
    for (int number = 1; number <= BatchSize; ++number)
        items << (number == BrokenItem ? broken : addedItem(number));
    return items.join(Str::Sep1());
}

// The names of items first to last.
QStringList itemNames(int first, int last)
{
    QStringList names;
    for (int number = first; number <= last; ++number)
        names << QStringLiteral("item %1").arg(number);
    return names;
}

// The answer of a batch whose broken item kept an empty place.
QString answerWithGap()
{
    QStringList ids;
    int id = FirstNewId;
    for (int number = 1; number <= BatchSize; ++number)
        ids << (number == BrokenItem ? QString() : QString::number(id++));
    return QStringLiteral("9 ") + ids.join(Str::Sep1());
}
} // namespace

void tst_DeraRecords::batchKeepsWhatCameBeforeItsEnd_data()
{
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("stored");

    const QStringList before = itemNames(1, BrokenItem - 1);
    const QStringList allButBroken = before + itemNames(BrokenItem + 1, BatchSize);
    QTest::newRow("too few fields end the batch")
        << "10||;t10||;1||,item 30" << QStringList{"-9 Wrong request format"} << before;
    QTest::newRow("an object id that is no number ends the batch")
        << "x||;t10||;1||,item 30||;||;key" << QStringList{"-9 Object not found"} << before;
    QTest::newRow("one field ends the batch")
        << "10" << QStringList{"-9 Wrong request format"} << before;
    QTest::newRow("a refused save keeps its place")
        << "10||;t10||;9||,x||;||;key" << QStringList{"-9 Data write error", answerWithGap()}
        << allButBroken;
    QTest::newRow("a failed back-link takes back only its own save")
        << "10||;t10||;1||,item 30||;12:5:41:0||;key"
        << QStringList{"-9 Data write error", answerWithGap()} << allButBroken;
}

// Several writes of a batch share one transaction: an item that ends the batch leaves the
// items before it stored and none after it; one that fails alone takes back only itself.
void tst_DeraRecords::batchKeepsWhatCameBeforeItsEnd()
{
    QFETCH(QString, broken);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, stored);
    QVERIFY(m_f->exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON t12 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    QCOMPARE(deraFixture::Written(m_f->batch(Enums::RC_Add, batchWith(broken))), answers);
    QCOMPARE(value(QStringLiteral("SELECT group_concat(f1, '/') FROM (SELECT f1 FROM t10 "
                                  "WHERE f0 >= %1 ORDER BY f0)")
                       .arg(FirstNewId)),
             stored.join(QLatin1Char('/')));
    // Nothing is left open: a later write commits on its own.
    QVERIFY(!TransactionGuard::insideTransaction(m_f->connection().db()));
    QCOMPARE(deraFixture::Written(save(Enums::RC_Add, QStringLiteral("1||,later"))),
             QStringList{QStringLiteral("9 %1").arg(FirstNewId + stored.size())});
    QVERIFY(!TransactionGuard::insideTransaction(m_f->connection().db()));
}

// An edit whose record id is no number ends its batch without any answer; the edits before
// it stay.
void tst_DeraRecords::editBatchEndingUnansweredKeepsTheEditsBefore()
{
    const auto edit = [](int id) {
        return QStringLiteral("10||;t10||;1||,edited %1||;||;key||;%1").arg(id);
    };
    QVERIFY(m_f->batch(Enums::RC_Edit,
                       QStringList{edit(1), edit(2),
                                   QStringLiteral("10||;t10||;1||,x||;||;key||;3x"), edit(4)}
                           .join(Str::Sep1()))
                .isEmpty());
    QCOMPARE(value(QStringLiteral("SELECT group_concat(f1, '/') FROM (SELECT f1 FROM t10 "
                                  "ORDER BY f0)")),
             QStringLiteral("edited 1/edited 2/Third/Fourth"));
}

// When the batch's writes cannot be committed, none of them is stored and the batch answers
// the failure instead of ids that do not exist.
void tst_DeraRecords::batchWhoseCommitFailsKeepsNothing()
{
    // A deferred check fails only at the commit.
    QVERIFY(m_f->exec(QStringLiteral("PRAGMA foreign_keys = ON")));
    QVERIFY(m_f->exec(QStringLiteral("CREATE TABLE keeper (k INTEGER PRIMARY KEY)")));
    QVERIFY(m_f->exec(QStringLiteral("CREATE TABLE pending (k INTEGER REFERENCES keeper(k) "
                                     "DEFERRABLE INITIALLY DEFERRED)")));
    QVERIFY(m_f->exec(QStringLiteral("CREATE TRIGGER dangling AFTER INSERT ON t10 WHEN "
                                     "NEW.f1 == 'item 3' BEGIN INSERT INTO pending VALUES (7); "
                                     "END")));
    const QString batch =
        QStringList{addedItem(1), addedItem(2), addedItem(3), addedItem(4)}.join(Str::Sep1());
    QCOMPARE(deraFixture::Written(m_f->batch(Enums::RC_Add, batch)),
             QStringList{"-9 Database operation failed"});
    QCOMPARE(m_f->count(QStringLiteral("t10")), 4);
    QCOMPARE(m_f->count(QStringLiteral("pending")), 0);
    // The refused batch left no transaction behind.
    QCOMPARE(deraFixture::Written(m_f->batch(
                 Enums::RC_Add, QStringList{addedItem(1), addedItem(2)}.join(Str::Sep1()))),
             QStringList{"9 5|||6"});
}

// The message box that tells a failure runs its own event loop: by then the batch's writes
// are committed, so that it holds no transaction open.
void tst_DeraRecords::batchTellsItsFailuresOnceCommitted()
{
    QStringList told;
    const QSqlDatabase db = m_f->connection().db();
    m_f->engine.RunBatch(Enums::RC_Add,
                         batchWith(QStringLiteral("10||;t10||;9||,x||;||;key")).split(Str::Sep1()),
                         [&](int code, const QByteArray &, int) {
                             told << QStringLiteral("%1 open %2, %3 orders")
                                         .arg(code)
                                         .arg(int(TransactionGuard::insideTransaction(db)))
                                         .arg(m_f->count(QStringLiteral("t10")));
                         });
    QCOMPARE(told, (QStringList{"-9 open 0, 53 orders", "9 open 0, 53 orders"}));
}

void tst_DeraRecords::deleteRecords_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QString>("linkRows");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("orders");
    QTest::addColumn<QString>("clients");
    QTest::addColumn<int>("pairs");

    const QStringList done{"11 "};
    // Whatever back-link list the window sends, the clients' links to a deleted order are
    // cleared and its pairs with clients go.
    QTest::newRow("two records, their links and pairs") << "3, 1"
                                                        << ""
                                                        << "" << done << "2 4"
                                                        << "-1 2" << 1;
    QTest::newRow("four-part piece") << "3, 1"
                                     << "12:5:3:1"
                                     << "" << done << "2 4"
                                     << "-1 2" << 1;
    QTest::newRow("three-part piece of a form view") << "2"
                                                     << "12:5:-1"
                                                     << "" << done << "1 3 4"
                                                     << "3 -1" << 3;
    QTest::newRow("a record that is paired but not linked") << "1"
                                                            << "12:5:3:1"
                                                            << "" << done << "2 3 4"
                                                            << "3 2" << 3;
    QTest::newRow("piece of two parts") << "3"
                                        << "12:5"
                                        << "" << done << "1 2 4"
                                        << "-1 2" << 2;
    QTest::newRow("field that does not link back") << "3"
                                                   << "12:6:3:1"
                                                   << "" << done << "1 2 4"
                                                   << "-1 2" << 2;
    QTest::newRow("a record nothing points at") << "4"
                                                << ""
                                                << "" << done << "1 2 3"
                                                << "3 2" << 4;
    QTest::newRow("link rows go in the same transaction")
        << "3"
        << ""
        << "t10_12||,1||,3||:||:t10_12||,2||,41" << done << "1 2 4"
        << "-1 2" << 1;
    QTest::newRow("link-row piece of two parts is skipped") << "3"
                                                            << ""
                                                            << "t10_12||,1" << done << "1 2 4"
                                                            << "-1 2" << 2;
    QTest::newRow("no ids") << ""
                            << "12:5:3:1"
                            << "" << done << "1 2 3 4"
                            << "3 2" << 4;
    QTest::newRow("ids with a condition") << "3 OR 1=1"
                                          << "12:5:3:1"
                                          << "" << deletionRefused << "1 2 3 4"
                                          << "3 2" << 4;
    QTest::newRow("link row of a table the model lacks")
        << "3"
        << "12:5:3:1"
        << "t99||,1||,3" << deletionRefused << "1 2 3 4"
        << "3 2" << 4;
    QTest::newRow("link row value with a condition")
        << "3"
        << "12:5:3:1"
        << "t10_12||,1||,3 OR 1=1" << deletionRefused << "1 2 3 4"
        << "3 2" << 4;
}

void tst_DeraRecords::deleteRecords()
{
    QFETCH(QString, ids);
    QFETCH(QString, pieces);
    QFETCH(QString, linkRows);
    QFETCH(QStringList, answers);
    QFETCH(QString, orders);
    QFETCH(QString, clients);
    QFETCH(int, pairs);
    const QString request = QStringList{QStringLiteral("10"),
                                        QStringLiteral("t10"),
                                        ids,
                                        pieces,
                                        QStringLiteral("key"),
                                        linkRows}
                                .join(Str::Sep2());
    QCOMPARE(deraFixture::Written(m_f->batch(Enums::RC_Delete, request)), answers);
    QCOMPARE(value(QStringLiteral("SELECT group_concat(f0, ' ') FROM (SELECT f0 FROM t10 "
                                  "ORDER BY f0)")),
             orders);
    QCOMPARE(backLinksOfClients(), clients);
    QCOMPARE(m_f->count(QStringLiteral("t10_12")), pairs);
}

// One failing statement: no row goes, no back-link is cleared.
void tst_DeraRecords::failedDeletionKeepsEverything()
{
    QVERIFY(m_f->exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE DELETE ON t10_12 BEGIN SELECT RAISE(ABORT, 'refused'); "
        "END")));
    const QString request = QStringLiteral("10||;t10||;3, 1||;12:5:3:1||;key||;t10_12||,1||,3");
    QCOMPARE(deraFixture::Written(m_f->batch(Enums::RC_Delete, request)), deletionRefused);
    QCOMPARE(m_f->count(QStringLiteral("t10")), 4);
    QCOMPARE(backLinksOfClients(), QStringLiteral("3 2"));
}

// More ids than one statement can bind.
void tst_DeraRecords::deleteManyRecords()
{
    QVERIFY(m_f->exec(QStringLiteral("BEGIN")));
    QStringList ids;
    for (int id = 101; id <= 1300; ++id) {
        QVERIFY(m_f->insert(QStringLiteral("t10"), {QStringLiteral("f0")}, {id}));
        ids << QString::number(id);
    }
    QVERIFY(m_f->exec(QStringLiteral("UPDATE t12 SET f5 = 1250 WHERE f0 == 41")));
    QVERIFY(m_f->exec(QStringLiteral("COMMIT")));
    const QString request =
        QStringLiteral("10||;t10||;%1||;12:5:-1||;key||;").arg(ids.join(QStringLiteral(", ")));
    QCOMPARE(deraFixture::Written(m_f->batch(Enums::RC_Delete, request)), QStringList{"11 "});
    QCOMPARE(m_f->count(QStringLiteral("t10")), 4);
    QCOMPARE(backLinksOfClients(), QStringLiteral("3 -1"));
}

void tst_DeraRecords::deleteSubRecord_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<bool>("folderLeft");

    QTest::newRow("row and its folder")
        << "30||;t10_12||;2||;key" << false << QStringList{"24 30"} << 3 << false;
    QTest::newRow("row that does not exist, its folder still goes")
        << "30||;t10_12||;99||;key" << false << QStringList{"24 30"} << 4 << false;
    QTest::newRow("failed deletion keeps the folder")
        << "30||;t10_12||;2||;key" << true << subDeletionRefused << 4 << true;
    QTest::newRow("table of another object")
        << "30||;t10||;2||;key" << false << subDeletionRefused << 4 << true;
    QTest::newRow("row id that is no number")
        << "30||;t10_12||;2 OR 1=1||;key" << false << QStringList() << 4 << true;
    QTest::newRow("three fields") << "30||;t10_12||;2" << false
                                  << QStringList{"-24 Wrong request format"} << 4 << true;
}

void tst_DeraRecords::deleteSubRecord()
{
    QFETCH(QString, request);
    QFETCH(bool, refuse);
    QFETCH(QStringList, answers);
    QFETCH(int, pairs);
    QFETCH(bool, folderLeft);
    const int row = request.split(Str::Sep2()).at(2).toInt();
    const int rowId = row ? row : 2;
    QVERIFY(makeFolder(30, rowId));
    QVERIFY(makeFolder(30, 3));
    if (refuse) {
        QVERIFY(m_f->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON t10_12 BEGIN "
                                         "SELECT RAISE(ABORT, 'refused'); END")));
    }
    QCOMPARE(deraFixture::Written(m_f->batch(Enums::RC_DeleteSub, request)), answers);
    QCOMPARE(m_f->count(QStringLiteral("t10_12")), pairs);
    QCOMPARE(QFileInfo::exists(filesFolder(30, rowId)), folderLeft);
    // A folder that goes is kept in the trash, as the files of every deleted record are.
    QCOMPARE(QFileInfo::exists(trashed(QString::number(rowId) + QStringLiteral("/scan.pdf"))),
             !folderLeft);
    QVERIFY(QFileInfo::exists(filesFolder(30, 3) + QStringLiteral("/scan.pdf")));
}

// A record folder that links elsewhere: the link goes, what it points to stays.
void tst_DeraRecords::linkedRecordFolderGoesAlone()
{
    QTemporaryDir outside;
    QFile kept(outside.filePath(QStringLiteral("kept.txt")));
    QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("x") == 1);
    kept.close();
    QVERIFY(QDir().mkpath(m_f->folder() + QStringLiteral("/_files/30")));
    QVERIFY(QFile::link(outside.path(), filesFolder(30, 2)));
    QCOMPARE(deraFixture::Written(
                 m_f->batch(Enums::RC_DeleteSub, QStringLiteral("30||;t10_12||;2||;key"))),
             QStringList{"24 30"});
    QVERIFY(!QFileInfo(filesFolder(30, 2)).isSymLink());
    QVERIFY(QFileInfo(trashed(QStringLiteral("2"))).isSymLink());
    QVERIFY(QFileInfo::exists(outside.filePath(QStringLiteral("kept.txt"))));
}

// Lines (16) belong to an order through an inner link, stages (18) to a line; a note's
// field 2 names a line through an ordinary link; an order's field 6 is an inner link to
// another order. Order 1 has line 1 (stage 4), order 3 lines 2 and 3 (stages 1 and 2),
// order 2 line 4 (stage 3); notes 1 and 2 name lines 2 and 4.
void tst_DeraRecords::addLinesAndStages()
{
    omObject *lines = m_f->structure.AddObject(16);
    testStructure::AddField(lines, Enums::FT_String, 1);
    testStructure::AddLink(lines, 2, 10, true);
    omObject *stages = m_f->structure.AddObject(18);
    testStructure::AddField(stages, Enums::FT_String, 1);
    testStructure::AddLink(stages, 2, 16, true);
    testStructure::AddLink(m_f->structure.FindObj(14), 2, 16);
    testStructure::AddLink(m_f->structure.FindObj(10), 6, 10, true);
    QCOMPARE(m_f->createTables(), QString());
    const QStringList columns{QStringLiteral("f0"), QStringLiteral("f1"), QStringLiteral("f2")};
    QVERIFY(m_f->insert(QStringLiteral("t16"), columns, {1, "a", 1}) &&
            m_f->insert(QStringLiteral("t16"), columns, {2, "b", 3}) &&
            m_f->insert(QStringLiteral("t16"), columns, {3, "c", 3}) &&
            m_f->insert(QStringLiteral("t16"), columns, {4, "d", 2}) &&
            m_f->insert(QStringLiteral("t18"), columns, {1, "s1", 2}) &&
            m_f->insert(QStringLiteral("t18"), columns, {2, "s2", 3}) &&
            m_f->insert(QStringLiteral("t18"), columns, {3, "s3", 4}) &&
            m_f->insert(QStringLiteral("t18"), columns, {4, "s4", 1}) &&
            m_f->insert(QStringLiteral("t14"), columns, {1, "n1", 2}) &&
            m_f->insert(QStringLiteral("t14"), columns, {2, "n2", 4}));
}

QString tst_DeraRecords::idsOf(const QString &table) const
{
    return value(QStringLiteral("SELECT group_concat(f0, ' ') FROM (SELECT f0 FROM %1 ORDER BY "
                                "f0)")
                     .arg(table));
}

void tst_DeraRecords::deletionTakesWhatBelongsToTheRecords_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("answers");
    // Ids left of orders, lines and stages; notes as "note:line"; the clients' field 5.
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("pairs");

    const int records = Enums::RC_Delete;
    const int row = Enums::RC_DeleteSub;
    const QStringList done{"11 "};
    const QStringList untouched{"1 2 3 4", "1 2 3 4", "1 2 3 4", "n1:2 n2:4", "3 2"};
    const QStringList withoutOrder3{"1 2 4", "1 4", "3 4", "n1:-1 n2:4", "-1 2"};
    // The object window names no rows; the list form names its sub-lists' rows. Both leave
    // the same.
    QTest::newRow("an order takes its lines and their stages")
        << QStringList() << records << "10||;t10||;3||;||;key||;" << done << withoutOrder3 << 2;
    QTest::newRow("the list form's request leaves the same")
        << QStringList() << records << "10||;t10||;3||;12:5:-1||;key||;t16||,2||,3" << done
        << withoutOrder3 << 2;
    QTest::newRow("an order takes the order that belongs to it, at any depth")
        << QStringList{"UPDATE t10 SET f6 = 1 WHERE f0 = 2"} << records
        << "10||;t10||;1||;||;key||;" << done
        << QStringList{"3 4", "2 3", "1 2", "n1:2 n2:-1", "3 -1"} << 2;
    QTest::newRow("records that belong to each other end")
        << QStringList{"UPDATE t10 SET f6 = 4 WHERE f0 = 3", "UPDATE t10 SET f6 = 3 WHERE f0 = 4"}
        << records << "10||;t10||;3||;||;key||;" << done
        << QStringList{"1 2", "1 4", "3 4", "n1:-1 n2:4", "-1 2"} << 2;
    QTest::newRow("a record that belongs to itself")
        << QStringList{"UPDATE t10 SET f6 = 3 WHERE f0 = 3"} << records
        << "10||;t10||;3||;||;key||;" << done << withoutOrder3 << 2;
    QTest::newRow("a sub-list row takes its stages")
        << QStringList() << row << "16||;t16||;4||;key" << QStringList{"24 16"}
        << QStringList{"1 2 3 4", "1 2 3", "1 2 4", "n1:2 n2:-1", "3 2"} << 4;
    QTest::newRow("a stage that cannot go keeps everything")
        << QStringList{"CREATE TRIGGER refuse BEFORE DELETE ON t18 WHEN old.f0 = 2 BEGIN SELECT "
                       "RAISE(ABORT, 'refused'); END"}
        << records << "10||;t10||;3||;||;key||;" << deletionRefused << untouched << 4;
    QTest::newRow("a sub-list row whose stage cannot go stays")
        << QStringList{"CREATE TRIGGER refuse BEFORE DELETE ON t18 BEGIN SELECT RAISE(ABORT, "
                       "'refused'); END"}
        << row << "16||;t16||;4||;key" << subDeletionRefused << untouched << 4;
}

// Whichever window deletes a record, what belongs to it through an inner link goes with it in
// the same transaction, and nothing is left pointing at anything deleted.
void tst_DeraRecords::deletionTakesWhatBelongsToTheRecords()
{
    QFETCH(QStringList, setup);
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, left);
    QFETCH(int, pairs);
    addLinesAndStages();
    for (const QString &statement : qAsConst(setup))
        QVERIFY2(m_f->exec(statement), qPrintable(statement));
    QCOMPARE(deraFixture::Written(m_f->batch(Enums::RCode(code), payload)), answers);
    QCOMPARE(idsOf(QStringLiteral("t10")), left.at(0));
    QCOMPARE(idsOf(QStringLiteral("t16")), left.at(1));
    QCOMPARE(idsOf(QStringLiteral("t18")), left.at(2));
    QCOMPARE(value(QStringLiteral("SELECT group_concat(f1 || ':' || f2, ' ') FROM (SELECT f1, f2 "
                                  "FROM t14 ORDER BY f0)")),
             left.at(3));
    QCOMPARE(backLinksOfClients(), left.at(4));
    QCOMPARE(m_f->count(QStringLiteral("t10_12")), pairs);
}

void tst_DeraRecords::foldersOfWhatBelongsGoAfterTheCommit_data()
{
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("gone");

    const QString order3 = QStringLiteral("10||;t10||;3||;||;key||;");
    QTest::newRow("alone") << QStringList{order3} << QStringList{"16/2", "18/1"};
    QTest::newRow("in a batch") << QStringList{order3, QStringLiteral("10||;t10||;2||;||;key||;")}
                                << QStringList{"16/2", "18/1", "16/4"};
}

// The attached files of the records that went along go to the trash once the deletion is
// committed; those of the records the window deleted are the window's to move.
void tst_DeraRecords::foldersOfWhatBelongsGoAfterTheCommit()
{
    QFETCH(QStringList, requests);
    QFETCH(QStringList, gone);
    addLinesAndStages();
    const QStringList all{"10/3", "16/1", "16/2", "16/4", "18/1", "18/4"};
    for (const QString &record : all)
        QVERIFY(makeFolder(record.section('/', 0, 0).toInt(), record.section('/', 1).toInt()));
    QCOMPARE(deraFixture::Written(m_f->batch(Enums::RC_Delete, requests.join(Str::Sep1()))),
             QStringList{QStringLiteral("11 ") + Str::Sep1().repeated(requests.size() - 1)});
    for (const QString &record : all) {
        const int objectId = record.section('/', 0, 0).toInt();
        const int recordId = record.section('/', 1).toInt();
        QCOMPARE(QFileInfo::exists(filesFolder(objectId, recordId)), !gone.contains(record));
    }
}

QTEST_GUILESS_MAIN(tst_DeraRecords)
#include "tst_derarecords.moc"
