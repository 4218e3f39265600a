// Ready-made embedded objects added through the designer page of the real main window over a
// project folder, as the embedded-objects window's signal asks: the object and its table,
// the records, the Flag values and the flag pictures.
#include "core/translator.h"
#include "app/mainwindow.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omradiofield.h"
#include "pagehelpers.h"
#include "projectchecks.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtesthome.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QSqlQuery>
#include <QTest>

using namespace projectFixture;
using projectChecks::unwritableFile;

namespace {
const QString Project = QStringLiteral("Embedded");
using records = QList<QHash<int, QString>>;

// The column's values of the table, by record id.
QStringList columnValues(const QString &table, const QString &column)
{
    QStringList values;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("TSQLITE", "values");
        db.setDatabaseName(folder(Project) + "/Tirn6_1.tdb");
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT %1 FROM %2 ORDER BY f0").arg(column, table), db);
            while (query.next())
                values << query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase("values");
    return values;
}

QStringList fieldNames(const omObject *object)
{
    QStringList names;
    for (const omField *field : object->fields)
        names << field->PrefixedName();
    return names;
}

QStringList flagValues(const omObject *object)
{
    return static_cast<const omRadioField *>(object->fields.first())->variants;
}

QStringList storedObjectNames()
{
    QStringList names;
    const QJsonArray objects =
        projectChecks::storedStructure(Project).value("OO").toObject().value("OL").toArray();
    for (const QJsonValue &object : objects)
        names << object.toObject().value("pr").toString() + object.toObject().value("n").toString();
    return names;
}

QString resource(const QString &file)
{
    return folder(Project) + "/_resource/" + file;
}
} // namespace

class tst_DesignerEmbedded : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void countries();
    void smsGatewaysIntoExisting();
    void failedSaveLeavesNothing();
    void formerTableKeepsItsRecords();
    void unknownTemplate();

private:
    // Goods (3), and x_Gates (5), an object shaped like the SMS gateways with one stored
    // gateway.
    std::unique_ptr<MainWindow> open();

    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_DesignerEmbedded::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
}

void tst_DesignerEmbedded::init()
{
    windowTestHome::clear();
}

void tst_DesignerEmbedded::cleanup()
{
    windowTestHome::closeDatabase();
}

std::unique_ptr<MainWindow> tst_DesignerEmbedded::open()
{
    if (!execute(Project, {"CREATE TABLE IF NOT EXISTS t0 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE IF NOT EXISTS t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE IF NOT EXISTS t5 (f0 INTEGER PRIMARY KEY, f1 TEXT, "
                           "f2 TEXT, f3 TEXT)",
                           "INSERT INTO t5 (f1, f2) VALUES ('http://a', 'p')"}))
        return nullptr;
    QJsonObject gates =
        object(5, "Gates",
               QJsonArray{field(1, 1, "Name", QJsonObject{{"sub", 4}}), field(2, 1, "Parameters"),
                          field(3, 1, "Password", QJsonObject{{"sub", 6}})});
    gates.insert("pr", "x_");
    QJsonObject json =
        structure(QJsonArray{object(0, "~Objects and forms", QJsonArray{field(1, 1, "Name2")}),
                             object(3, "Goods", QJsonArray{field(1, 1, "Name")}), gates});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "3,5");
    json.insert("OO", objects);
    if (!writeStructure(Project, json))
        return nullptr;
    return openProjectWindow(Project);
}

void tst_DesignerEmbedded::countries()
{
    auto window = open();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    // A picture the user keeps under a country's name is never replaced.
    QVERIFY(QDir(folder(Project)).mkpath("_resource"));
    QFile own(resource("Poland.png"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();

    const int id = page->nextOFId;
    page->addEmbeddedObject("Countries", "Lands",
                            records{{{1, "Poland"}, {3, "+48"}}, {{1, "Russia"}, {3, "+7"}}});
    const omObject *lands = page->FindObjByName("Lands", true);
    QVERIFY(lands);
    QCOMPARE(lands->id, id);
    QCOMPARE(page->nextOFId, id + 1);
    QVERIFY(page->ofOrder.contains(id));
    QCOMPARE(fieldNames(lands), (QStringList{"Flag", "Name", "Code"}));
    QCOMPARE(flagValues(lands), (QStringList{"Poland", "Russia"}));
    const QString table = QStringLiteral("t%1").arg(id);
    QCOMPARE(columnValues(table, "f1"), (QStringList{"Poland", "Russia"}));
    QCOMPARE(columnValues(table, "f3"), (QStringList{"+48", "+7"}));
    QVERIFY(storedObjectNames().contains("Lands"));
    QVERIFY(!QImage(resource("Russia.png")).isNull());
    QVERIFY(!QFile::exists(resource("China.png")));
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("mine"));
    own.close();
    // The template itself is not changed by adding.
    QCOMPARE(flagValues(page->embeddedObjects.value("Countries")).size(), 9);

    // Again under the same name: only the new country goes in, the values grow without repeats.
    page->addEmbeddedObject("Countries", "Lands",
                            records{{{1, "Russia"}, {3, "+7"}}, {{1, "China"}, {3, "+86"}}});
    QCOMPARE(page->FindObjByName("Lands", true)->id, id);
    QCOMPARE(page->nextOFId, id + 1);
    QCOMPARE(columnValues(table, "f1"), (QStringList{"Poland", "Russia", "China"}));
    QCOMPARE(flagValues(page->FindObjByName("Lands", true)),
             (QStringList{"Poland", "Russia", "China"}));
    const QJsonArray objects =
        projectChecks::storedStructure(Project).value("OO").toObject().value("OL").toArray();
    QStringList storedFlags;
    for (const QJsonValue &object : objects)
        if (object.toObject().value("id").toInt() == id)
            storedFlags = object.toObject()
                              .value("FF")
                              .toObject()
                              .value("FL")
                              .toArray()
                              .first()
                              .toObject()
                              .value("var")
                              .toString()
                              .split(',');
    QCOMPARE(storedFlags, (QStringList{"Poland", "Russia", "China"}));
    QVERIFY(!QImage(resource("China.png")).isNull());
}

void tst_DesignerEmbedded::smsGatewaysIntoExisting()
{
    auto window = open();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int next = page->nextOFId;
    // The prefixed name finds the object; stored names are skipped, odd ones stored as written.
    page->addEmbeddedObject(
        "SMS gateways", "x_Gates",
        records{{{1, "http://a"}, {2, "other"}}, {{1, "say \"hi\""}, {2, "q"}}, {{1, "f0"}}});
    QCOMPARE(page->nextOFId, next);
    QCOMPARE(columnValues("t5", "f1"), (QStringList{"http://a", "say \"hi\"", "f0"}));
    QCOMPARE(columnValues("t5", "f2"), (QStringList{"p", "q", ""}));
}

void tst_DesignerEmbedded::failedSaveLeavesNothing()
{
    auto window = open();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    const QList<int> order = page->ofOrder;
    page->SetStructureFile(std::make_unique<unwritableFile>());
    boxAnswerer boxes({"OK"});
    page->addEmbeddedObject("SMS gateways", "Gates 2", records{{{1, "http://b"}}});
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY(boxes.seen.first().contains("Error save structure"));
    QCOMPARE(page->FindObjByName("Gates 2", true), nullptr);
    QCOMPARE(page->ofOrder, order);
    QVERIFY(projectChecks::tableColumns(Project, QStringLiteral("t%1").arg(id)).isEmpty());
    QVERIFY(!storedObjectNames().contains("Gates 2"));
}

void tst_DesignerEmbedded::formerTableKeepsItsRecords()
{
    auto window = open();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    // A creation whose structure was never written left the next id's table with a record.
    const int id = page->nextOFId;
    const QString former = QStringLiteral("t%1").arg(id);
    QSqlQuery query(*window->GetDB(false));
    QVERIFY(query.exec(
        QStringLiteral("CREATE TABLE %1 (f0 INTEGER PRIMARY KEY, f1 TEXT)").arg(former)));
    QVERIFY(query.exec(QStringLiteral("INSERT INTO %1 (f1) VALUES ('kept')").arg(former)));

    page->SetStructureFile(std::make_unique<unwritableFile>());
    {
        boxAnswerer boxes({"OK"});
        page->addEmbeddedObject("SMS gateways", "Gates 2", records{{{1, "http://b"}}});
        QTRY_COMPARE(boxes.seen.size(), 1);
    }
    QCOMPARE(page->FindObjByName("Gates 2", true), nullptr);
    QCOMPARE(columnValues(former, "f1"), QStringList{"kept"});

    page->SetStructureFile(std::make_unique<structureFile>());
    page->addEmbeddedObject("SMS gateways", "Gates 2", records{{{1, "http://b"}}});
    const omObject *gates = page->FindObjByName("Gates 2", true);
    QVERIFY(gates);
    QVERIFY(gates->id > id);
    QCOMPARE(page->nextOFId, gates->id + 1);
    QCOMPARE(columnValues(former, "f1"), QStringList{"kept"});
    QCOMPARE(columnValues(QStringLiteral("t%1").arg(gates->id), "f1"), QStringList{"http://b"});
}

void tst_DesignerEmbedded::unknownTemplate()
{
    auto window = open();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    page->addEmbeddedObject("Planets", "Planets", records{{{1, "Mars"}}});
    QCOMPARE(page->nextOFId, id);
    QCOMPARE(page->FindObjByName("Planets", true), nullptr);
    // Nor does a template under no name.
    page->addEmbeddedObject("SMS gateways", "", records{{{1, "http://c"}}});
    QCOMPARE(page->nextOFId, id);
    // A countries object without a Flag field takes nothing.
    page->addEmbeddedObject("Countries", "Goods", records{{{1, "Poland"}}});
    QVERIFY(columnValues("t3", "f1").isEmpty());
    QVERIFY(!QFile::exists(resource("Poland.png")));
}

QTEST_MAIN(tst_DesignerEmbedded)
#include "tst_designerembedded.moc"
