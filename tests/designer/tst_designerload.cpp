// Opening a project's structure through the real main window: damaged files, versions, the
// server's structure, the load-time checks, and elements that windows keep.
#include "core/const.h"
#include "core/logger.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "projectfixture.h"
#include "standinproject.h"
#include "storage/sqlitecipherdriver.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Shop");

QString structurePath(const QString &name = Project)
{
    return folder(name) + QStringLiteral("/Tirn6_1.tst");
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QJsonArray clients()
{
    return QJsonArray{object(0, "~Objects and forms", QJsonArray{field(1, 1, "Name2")}),
                      object(1, "Clients", QJsonArray{field(1, 1, "Name")})};
}

// The system object, Clients, Goods and Orders (1 to 3) with their tables, the forms, and
// the navigation order as given.
bool writeOrdered(const QString &order, const QJsonArray &forms = QJsonArray())
{
    if (!execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY)",
                           "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY)",
                           "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY)"}))
        return false;
    QJsonArray objects = clients();
    objects << object(2, "Goods", QJsonArray{field(1, 1, "Name")})
            << object(3, "Orders", QJsonArray{field(1, 1, "Name")});
    QJsonObject json = structure(objects, forms);
    json.insert("OO", QJsonObject{{"nid", 11}, {"seq", order}, {"OL", objects}});
    return writeStructure(Project, json);
}

QByteArray text(const QJsonObject &json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

QJsonObject readStructure(const QString &name = Project)
{
    return QJsonDocument::fromJson(tirnZip::UnzipFile(structurePath(name))).object();
}

template <typename T> QList<int> ids(const QList<T *> &items)
{
    QList<int> result;
    for (const T *item : items)
        result << item->id;
    return result;
}
} // namespace

class tst_DesignerLoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void damagedStructure_data();
    void damagedStructure();
    void versions_data();
    void versions();
    void navigationOrder();
    void brokenOrderIsRepaired();
    void serverStructure();
    void serverStructureAsTheStandinSendsIt();
    void compositeCheck();
    void fieldLinkCheck();
    void templateFolders();
    void missingTable();
    void heldElementsOutliveTheProject();
    void importWaitsForDesignerDialogs();

private:
    std::unique_ptr<MainWindow> openWindow();
    sdiObjects *page(MainWindow &window) { return window.findChild<sdiObjects *>(); }

    QTemporaryDir m_home;
    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<logger> m_logger;
};

void tst_DesignerLoad::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.filePath("home")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath("data")));
    m_useful = std::make_unique<usefulFunctions>();
    m_logger = std::make_unique<logger>();
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
}

void tst_DesignerLoad::init()
{
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
}

void tst_DesignerLoad::cleanup()
{
    QSqlDatabase::removeDatabase(QStringLiteral("db"));
}

std::unique_ptr<MainWindow> tst_DesignerLoad::openWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    window->Init(QString());
    return window;
}

void tst_DesignerLoad::damagedStructure_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("message");
    const QString errors = QStringLiteral("Structure contains errors");
    const QString broken = QStringLiteral("The structure is broken. A copy is in the file ") +
                           QDir::toNativeSeparators(structurePath() + ".bak");
    const QByteArray good = qCompress(text(structure(clients())), 9);
    for (const bool copy : {false, true}) {
        const char *with = copy ? "with" : "without";
        QTest::addRow("packs [1], %s copy", with) << qCompress("[1]", 9) << copy << errors;
        QTest::addRow("packs {}, %s copy", with) << qCompress("{}", 9) << copy << errors;
        const QList<QPair<const char *, QByteArray>> unreadable{
            {"not packed", text(structure(clients()))},
            {"cut short", good.left(good.size() - 7)},
            {"zero bytes", QByteArray()},
            {"packs nothing", qCompress(QByteArray(), 9)},
        };
        for (const auto &row : unreadable)
            QTest::addRow("%s, %s copy", row.first, with)
                << row.second << copy << (copy ? broken : errors);
    }
}

// Only a missing structure file is a new project; a damaged one is refused and left alone.
void tst_DesignerLoad::damagedStructure()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, copy);
    QFETCH(QString, message);
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
    writeBytes(structurePath(), bytes);
    if (copy)
        writeBytes(structurePath() + ".bak", "old copy");

    auto window = openWindow();
    QSignalSpy saved(page(*window), &sdiObjects::StructChanged);
    boxAnswerer answerer({"OK", "OK"});
    QVERIFY(!window->LoadProject(Project));
    QVERIFY(!answerer.seen.isEmpty());
    QCOMPARE(answerer.seen.first(), Const::AppName() + "|" + message);
    QVERIFY(!window->WorkLocal(false));
    QVERIFY(window->CurrentProject().isEmpty());
    QVERIFY(!window->FindObj(1));
    QCOMPARE(saved.count(), 0);
    QCOMPARE(fileBytes(structurePath()), bytes);
    QCOMPARE(fileBytes(structurePath() + ".bak"), copy ? QByteArray("old copy") : "<missing>");
    QCOMPARE(QDir(folder(Project)).entryList({"Tirn6_1.tst*"}, QDir::Files).size(), copy ? 2 : 1);

    // Without the file, the project opens as a new, empty one.
    QVERIFY(QFile::remove(structurePath()));
    QVERIFY(window->LoadProject(Project));
    QVERIFY(page(*window)->objList.isEmpty());
    QVERIFY(!QFile::exists(structurePath()));
}

void tst_DesignerLoad::versions_data()
{
    QTest::addColumn<QJsonValue>("version");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("message");
    const QString upgrade = QStringLiteral(
        " Project Shop version %1\nTo bring the data structure to version 6.1 follow:\n"
        "1. in the program of %1 version - export to .tpr archive\n"
        "2. in current program - import from .tpr archive");
    QTest::newRow("6.0") << QJsonValue("6.0") << true << "6.1" << QString();
    QTest::newRow("6.10") << QJsonValue("6.10") << true << "6.10" << QString();
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << true << QString() << QString();
    QTest::newRow("6.2") << QJsonValue("6.2") << false << "6.2"
                         << "Project was created in a later version - opening is impossible.";
    QTest::newRow("7.0") << QJsonValue("7.0") << false << "7.0" << upgrade.arg("7.0");
    QTest::newRow("5.2") << QJsonValue("5.2") << false << "5.2" << upgrade.arg("5.2");
    QTest::newRow("no version") << QJsonValue(QJsonValue::Undefined) << false << QString()
                                << upgrade.arg("3");
}

void tst_DesignerLoad::versions()
{
    QFETCH(QJsonValue, version);
    QFETCH(bool, opens);
    QFETCH(QString, written);
    QFETCH(QString, message);
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
    QJsonObject json = structure(clients());
    json.insert("OO", QJsonObject{{"nid", 2}, {"seq", "1"}, {"OL", clients()}});
    json.remove("ver");
    if (!version.isUndefined())
        json.insert("ver", version);
    QVERIFY(writeStructure(Project, json));
    const QByteArray before = fileBytes(structurePath());

    auto window = openWindow();
    QSignalSpy saved(page(*window), &sdiObjects::StructChanged);
    boxAnswerer answerer({"OK", "OK"});
    QCOMPARE(window->LoadProject(Project), opens);
    QCOMPARE(answerer.seen.isEmpty(), message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(answerer.seen.first(), Const::AppName() + "|" + message);
    const bool rewritten = version == QJsonValue("6.0");
    QCOMPARE(saved.count(), rewritten ? 1 : 0);
    QCOMPARE(readStructure().value("ver").toString(), written);
    if (rewritten) {
        QCOMPARE(ids(page(*window)->objList), (QList<int>{0, 1}));
        QCOMPARE(readStructure().value("OO").toObject().value("seq").toString(),
                 QStringLiteral("1"));
    } else {
        QCOMPARE(fileBytes(structurePath()), before);
    }
    QCOMPARE(window->FindObj(1) != nullptr, opens);
}

void tst_DesignerLoad::navigationOrder()
{
    QVERIFY(writeOrdered("3,1,3,,2"));
    auto window = openWindow();
    QVERIFY(window->LoadProject(Project));
    QCOMPARE(window->GetOrder(), (QList<int>{3, 1, 2}));
}

void tst_DesignerLoad::brokenOrderIsRepaired()
{
    // Clients, Goods and the form are missing, 9 names nothing and 0 is the system object.
    QVERIFY(writeOrdered(
        "3,9,0", QJsonArray{QJsonObject{{"t", 1}, {"id", 10}, {"n", "Orders list"}, {"oid", 3}}}));
    const QString errors = folder(Project) + "/error.txt";

    auto window = openWindow();
    boxAnswerer answerer({});
    QVERIFY(window->LoadProject(Project));
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(window->GetOrder(), (QList<int>{3, 1, 2, 10}));
    const QStringList block = QString::fromUtf8(fileBytes(errors)).split('\n');
    QVERIFY(QDateTime::fromString(block.value(0), "yyyy-MM-dd HH:mm:ss").isValid());
    QCOMPARE(block.mid(1), (QStringList{"Navigation order: unknown id 9 removed",
                                        "Navigation order: unknown id 0 removed",
                                        "Navigation order: \"Clients\" added at the end",
                                        "Navigation order: \"Goods\" added at the end",
                                        "Navigation order: \"Orders list\" added at the end",
                                        QString(), QString()}));
    QVERIFY(window->findChild<QToolButton *>("toolErrors")->isVisible());

    // The repaired order can be saved again.
    QVERIFY(page(*window)->saveStructure());
    QCOMPARE(readStructure().value("OO").toObject().value("seq").toString(),
             QStringLiteral("3,1,2,10"));
    // A sound order is left alone and reported no more.
    const QByteArray once = fileBytes(errors);
    QVERIFY(window->LoadProject(Project));
    QCOMPARE(window->GetOrder(), (QList<int>{3, 1, 2, 10}));
    QCOMPARE(fileBytes(errors), once);
}

void tst_DesignerLoad::serverStructure()
{
    QJsonArray objects = clients();
    objects << object(2, "Goods", QJsonArray()) << object(5, "Orders", QJsonArray());
    QJsonObject json =
        structure(objects, QJsonArray{QJsonObject{{"t", 1}, {"id", 3}, {"n", "List"}, {"oid", 1}}});
    json.insert("OO", QJsonObject{{"nid", 6}, {"seq", "5,1,3,2"}, {"OL", objects}});
    auto window = openWindow();
    sdiObjects *designer = page(*window);
    QVERIFY(designer->LoadStructure(QString::fromUtf8(text(json)), "2,5", "1,x,3"));
    QCOMPARE(designer->ofOrder, (QList<int>{5, 2}));
    QCOMPARE(ids(designer->objList), (QList<int>{0, 1, 2, 5}));
    QCOMPARE(ids(designer->formList), QList<int>{3});
    QCOMPARE(window->GetOFTemplates(), (QList<int>{1, 3}));

    // Refused: nothing, or what is not a JSON object.
    for (const QString &refused : {QString(), QStringLiteral("[1]"), QStringLiteral("{oops")}) {
        QVERIFY(!designer->LoadStructure(refused, "1", QString()));
        QVERIFY(designer->objList.isEmpty());
    }
}

// The login answer carries the served folder's structure text: it loads the same elements.
void tst_DesignerLoad::serverStructureAsTheStandinSendsIt()
{
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
    QJsonObject json = structure(
        clients(), QJsonArray{QJsonObject{{"t", 1}, {"id", 3}, {"n", "List"}, {"oid", 1}},
                              QJsonObject{{"t", 2}, {"id", 4}, {"n", "Totals"}, {"oid", 1}}});
    json.insert("OO", QJsonObject{{"nid", 5}, {"seq", "3,1,4"}, {"OL", clients()}});
    json.insert("MM", QJsonObject{{"nid", 3},
                                  {"seq", "2,1"},
                                  {"ML", QJsonArray{QJsonObject{{"t", 1}, {"id", 1}, {"n", "Set"}},
                                                    QJsonObject{{"t", 10}, {"id", 2}}}}});
    json.insert("CC", QJsonArray{QJsonObject{{"n", "Tax"}, {"v", "20"}}});
    QVERIFY(writeStructure(Project, json));

    standinProject served;
    QVERIFY2(served.Open(folder(Project)), qPrintable(served.ErrorText()));
    const QString sent =
        QString::fromLatin1(served.StructureText().toBase64()); // the answer's "Struct"

    auto window = openWindow();
    sdiObjects *designer = page(*window);
    QVERIFY(window->LoadProject(Project));
    const auto snapshot = [designer] {
        QJsonArray all;
        for (omObject *object : designer->objList)
            all << object->ToJsonObject();
        for (omForm *form : designer->formList)
            all << form->ToJsonObject();
        for (omOperation *macro : designer->macroList)
            all << macro->ToJsonObject();
        return all;
    };
    const QJsonArray local = snapshot();
    const QList<int> order = designer->ofOrder;
    QCOMPARE(local.size(), 6);

    QVERIFY(designer->LoadStructure(QString::fromUtf8(QByteArray::fromBase64(sent.toLatin1())),
                                    "1,3,4", QString()));
    QCOMPARE(snapshot(), local);
    QCOMPARE(designer->ofOrder, order);
    QCOMPARE(designer->macroOrder, (QList<int>{2, 1}));
    QCOMPARE(designer->projectConstants.value("Tax"), QStringLiteral("20"));
    QCOMPARE(designer->nextOFId, 5);
}

void tst_DesignerLoad::compositeCheck()
{
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY)",
                              "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY)"}));
    const QJsonArray fields{
        field(1, 1, "Name"),
        field(2, 1, "Pass", QJsonObject{{"sub", 6}}),
        field(3, 10, "City", QJsonObject{{"oid", 2}}),
        field(4, 9, "Card",
              QJsonObject{{"fla", "[~today] [Tax] [City.Title] [Name] [Pass] [Nothing]"}}),
    };
    const QJsonArray objects{object(1, "Clients", fields),
                             object(2, "Cities", QJsonArray{field(1, 1, "Title")})};
    QJsonObject json = structure(objects);
    json.insert("OO", QJsonObject{{"nid", 3}, {"seq", "1,2"}, {"OL", objects}});
    json.insert("CC", QJsonArray{QJsonObject{{"n", "Tax"}, {"v", "20"}}});
    QVERIFY(writeStructure(Project, json));
    const QString errors = folder(Project) + "/error.txt";

    auto window = openWindow();
    boxAnswerer answerer({});
    QVERIFY(window->LoadProject(Project));
    QVERIFY(answerer.seen.isEmpty());
    const QStringList block = QString::fromUtf8(fileBytes(errors)).split('\n');
    QCOMPARE(block.size(), 5);
    QVERIFY(QDateTime::fromString(block.at(0), "yyyy-MM-dd HH:mm:ss").isValid());
    QCOMPARE(block.mid(1),
             (QStringList{"Object Clients: composite field \"Card\" formula contains an "
                          "unknown field \"Pass\"",
                          "Object Clients: composite field \"Card\" formula contains an "
                          "unknown field \"Nothing\"",
                          QString(), QString()}));
    QVERIFY(window->findChild<QToolButton *>("toolErrors")->isVisible());

    // While the file is younger than 1440 s, no check; after that, one more block.
    const QByteArray once = fileBytes(errors);
    QVERIFY(window->LoadProject(Project));
    QCOMPARE(fileBytes(errors), once);
    {
        QFile file(errors);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-1441),
                                 QFileDevice::FileModificationTime));
    }
    QVERIFY(window->LoadProject(Project));
    QCOMPARE(fileBytes(errors).size(), 2 * once.size());
}

void tst_DesignerLoad::fieldLinkCheck()
{
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY)",
                              "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY)"}));
    const QJsonArray fields{
        field(1, 1, "Name"),
        field(2, 10, "City", QJsonObject{{"oid", 2}}),
        field(3, 26, "Shown", QJsonObject{{"olfid", 2}, {"fidlo", 1}}),
        field(4, 26, "Gone", QJsonObject{{"olfid", 2}, {"fidlo", 9}}),
        field(5, 26, "No link", QJsonObject{{"olfid", 8}, {"fidlo", 1}}),
        field(6, 26, "Unset", QJsonObject{{"olfid", -1}, {"fidlo", 9}}),
    };
    const QJsonArray objects{object(1, "Clients", fields),
                             object(2, "Cities", QJsonArray{field(1, 1, "Title")})};
    QJsonObject json = structure(objects);
    json.insert("OO", QJsonObject{{"nid", 3}, {"seq", "1,2"}, {"OL", objects}});
    QVERIFY(writeStructure(Project, json));
    const QString errors = folder(Project) + "/error.txt";

    auto window = openWindow();
    QVERIFY(window->LoadProject(Project));
    const QStringList lines = QString::fromUtf8(fileBytes(errors)).split('\n');
    QCOMPARE(lines.mid(1),
             (QStringList{"Object Clients: field link field \"Gone\" contains deleted element",
                          "Object Clients: field link field \"No link\" contains deleted "
                          "element",
                          QString(), QString()}));
    // No time limit: every load adds its block.
    QVERIFY(window->LoadProject(Project));
    QCOMPARE(QString::fromUtf8(fileBytes(errors)).count("\"Gone\""), 2);
}

void tst_DesignerLoad::templateFolders()
{
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY)",
                              "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY)",
                              "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY)"}));
    QJsonArray objects = clients();
    objects << object(2, "Cities", QJsonArray()) << object(4, "Goods", QJsonArray());
    QJsonObject json =
        structure(objects, QJsonArray{QJsonObject{{"t", 1}, {"id", 3}, {"n", "List"}, {"oid", 1}}});
    json.insert("OO", QJsonObject{{"nid", 5}, {"seq", "1,2,3,4"}, {"OL", objects}});
    QVERIFY(writeStructure(Project, json));
    const QDir project(folder(Project));
    QVERIFY(project.mkpath("Clients/letters"));
    writeBytes(project.filePath("Clients/letters/offer.dotx"), "x");
    QVERIFY(project.mkpath("Cities"));
    writeBytes(project.filePath("Cities/note.txt"), "x");
    QVERIFY(project.mkpath("List"));
    writeBytes(project.filePath("List/sheet.ots"), "x");
    QVERIFY(project.mkpath("Goods/a/b"));
    writeBytes(project.filePath("Goods/a/b/deep.dotx"), "x");

    auto window = openWindow();
    QVERIFY(window->LoadProject(Project));
    QCOMPARE(window->GetOFTemplates(), (QList<int>{1, 3}));
}

void tst_DesignerLoad::missingTable()
{
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY)"}));
    QJsonArray objects = clients();
    objects << object(2, "Cities", QJsonArray());
    QJsonObject json = structure(objects);
    json.insert("OO", QJsonObject{{"nid", 3}, {"seq", "1,2"}, {"OL", objects}});
    QVERIFY(writeStructure(Project, json));
    const QByteArray before = fileBytes(structurePath());
    auto window = openWindow();
    boxAnswerer answerer({"OK", "OK"});
    QVERIFY(!window->LoadProject(Project));
    QCOMPARE(answerer.seen.first(),
             Const::AppName() + "|The data structure in the database is broken. Perhaps the "
                                "working directory used by third-party programs or (cloud) "
                                "services.");
    QCOMPARE(fileBytes(structurePath()), before);
    QVERIFY(!window->FindObj(1));
}

// Windows keep the pointers the lookups gave them; what leaves the store stays usable.
void tst_DesignerLoad::heldElementsOutliveTheProject()
{
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
    QVERIFY(writeStructure(Project, structure(clients())));
    auto window = openWindow();
    QVERIFY(window->LoadProject(Project));
    omObject *held = window->FindObj(1);
    QVERIFY(held);
    QVERIFY(window->CloseDB());
    QVERIFY(!window->FindObj(1));
    QCOMPARE(held->name, QStringLiteral("Clients"));
    QCOMPARE(omObject::FindField(held, 1)->name, QStringLiteral("Name"));

    QVERIFY(window->LoadProject(Project));
    omObject *again = window->FindObj(1);
    QVERIFY(again != held);
    QCOMPARE(held->PrefixedName(), again->PrefixedName());
}

void tst_DesignerLoad::importWaitsForDesignerDialogs()
{
    auto window = openWindow();
    QWidget *projects = window->findChild<QWidget *>("sdiBases");
    QVERIFY(projects);
    const QString archive = m_home.filePath("missing.tbase");
    page(*window)->dialogOpen = true;
    window->Import(archive);
    QVERIFY(!projects->isVisible());

    // The path waited, and is imported once the dialog has closed.
    boxAnswerer answerer({"OK", "OK"});
    page(*window)->dialogOpen = false;
    QTRY_VERIFY(projects->isVisible());
    QTRY_COMPARE(answerer.seen,
                 QStringList{Const::AppName() + QStringLiteral("|The archive is corrupted")});
}

QTEST_MAIN(tst_DesignerLoad)
#include "tst_designerload.moc"
