#include "core/const.h"
#include "core/logger.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"
#include "storage/db.h"
#include "storage/dboptimizer.h"
#include "storage/sqlitecipherdriver.h"
#include "windowtesthome.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;

namespace {
const QStringList OneObjectTable{
    QStringLiteral("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)")};

QJsonArray clients()
{
    return QJsonArray{object(1, "Clients", QJsonArray{field(1, 1, "Name")})};
}

void makeProject(const QString &name, const QJsonArray &objects = clients())
{
    QVERIFY(execute(name, OneObjectTable));
    QVERIFY(writeStructure(name, structure(objects)));
}

QString globalKey(const QString &key)
{
    return Settings::ReadKey(Settings::GetGlobalIniPath(), key, QString()).toString();
}

bool visiblePage(MainWindow &window, const QString &name)
{
    const QWidget *page = window.findChild<QWidget *>(name);
    return page && page->isVisible();
}

QStringList entries(const QString &path)
{
    return QDir(path).entryList(QDir::Files, QDir::Name);
}
} // namespace

// Stands in for the network worker: records what the window hands it.
class fakeWorker : public QObject
{
    Q_OBJECT
public:
    QStringList params;
    bool lookedForHost = false;

public slots:
    void setConnectionParams(const QString &project, const QString &login, const QString &pass)
    {
        params = QStringList{project, login, pass};
    }
    void lookForHost() { lookedForHost = true; }
};

class tst_LoadProject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void projectKind_data();
    void projectKind();
    void missingProjectShowsStartPage();
    void singleUserOpens_data();
    void singleUserOpens();
    void refusedStructureClosesTheProject_data();
    void refusedStructureClosesTheProject();
    void remoteProjectGoesToTheServer();
    void heldMultiUserProjectGoesToTheServer();
    void freeMultiUserProjectOpensLocally();
    void checkDBLockedLeavesNoConnection();
    void pageSizeAndStorageBelongToTheOpenedProject();
    void sizeMemoryKeepsExistingFormsAndObjects_data();
    void sizeMemoryKeepsExistingFormsAndObjects();
    void looseFiles_data();
    void looseFiles();
    void encryptedDatabaseOpensWithTheProjectKey();
    void encryptedProjectSurvivesItsArchive();
    void projectsPageClosesTheProject();
    void pathHelpers();

private:
    std::unique_ptr<MainWindow> openWindow();

    windowTestHome m_home;
};

void tst_LoadProject::initTestCase()
{
    // The trash of the loose-files question lies in a temporary data folder.
    QVERIFY(m_home.setUp());
}

void tst_LoadProject::init()
{
    windowTestHome::clear();
    QFile::remove(QDir(QCoreApplication::applicationDirPath()).filePath("tlog.txt"));
}

void tst_LoadProject::cleanup()
{
    windowTestHome::closeDatabase();
}

std::unique_ptr<MainWindow> tst_LoadProject::openWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    window->Init(QString());
    return window;
}

void tst_LoadProject::projectKind_data()
{
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<int>("kind");
    // An invalid type: no folder; a null one: a folder without settings file.
    QTest::newRow("no folder") << QVariant() << -1;
    QTest::newRow("no settings file") << QVariant(QString()) << 1;
    QTest::newRow("settings without type") << QVariant(QStringLiteral("none")) << 1;
    QTest::newRow("multi-user") << QVariant(2) << 2;
    QTest::newRow("remote") << QVariant(3) << 3;
    QTest::newRow("other number") << QVariant(7) << 7;
}

void tst_LoadProject::projectKind()
{
    QFETCH(QVariant, type);
    QFETCH(int, kind);
    if (type.isValid())
        makeFolder("P");
    if (type.type() == QVariant::Int)
        writeProperties("P", {{"Type", type}});
    else if (type.toString() == QLatin1String("none"))
        writeProperties("P", {{"PageSize", 20}});
    auto window = openWindow();
    QCOMPARE(window->getDbType("P"), kind);
}

void tst_LoadProject::missingProjectShowsStartPage()
{
    auto window = openWindow();
    boxAnswerer answerer({});
    QVERIFY(!window->LoadProject("Nowhere"));
    QVERIFY(visiblePage(*window, "sdiPromo"));
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(window->windowTitle(), Const::AppName());
}

void tst_LoadProject::singleUserOpens_data()
{
    QTest::addColumn<QJsonArray>("objects");
    QTest::addColumn<bool>("errorFile");
    QTest::addColumn<QString>("page");
    QTest::newRow("no structure file") << QJsonArray() << false << "sdiObjects";
    QTest::newRow("only the system object")
        << QJsonArray{object(0, "~Objects and forms", QJsonArray())} << false << "sdiObjects";
    QTest::newRow("with objects") << clients() << false << "sdiPromo";
    QTest::newRow("with errors recorded") << clients() << true << "sdiPromo";
}

void tst_LoadProject::singleUserOpens()
{
    QFETCH(QJsonArray, objects);
    QFETCH(bool, errorFile);
    QFETCH(QString, page);
    QVERIFY(execute("Shop", OneObjectTable));
    if (!objects.isEmpty())
        QVERIFY(writeStructure("Shop", structure(objects)));
    if (errorFile) {
        QFile file(folder("Shop") + "/error.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    auto window = openWindow();
    boxAnswerer answerer({});
    QVERIFY(window->LoadProject("Shop"));
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(window->windowTitle(), "Shop - " + Const::AppName());
    QCOMPARE(window->findChild<QLabel *>("labelProjectName")->text(), QStringLiteral("Shop"));
    QVERIFY(visiblePage(*window, page));
    QCOMPARE(window->findChild<QToolButton *>("toolErrors")->isVisible(), errorFile);
    QVERIFY(!window->findChild<QToolButton *>("toolWork")->isVisible());
    QVERIFY(window->findChild<QToolButton *>("toolConstructor")->isVisible());
    QCOMPARE(globalKey("DB"), QStringLiteral("Shop"));
    QCOMPARE(window->CurrentProject(), QStringLiteral("Shop"));
    QVERIFY(window->WorkLocal(false));
    QVERIFY(window->GetDB(false));
    QCOMPARE(window->FindObj(1) != nullptr, page == QLatin1String("sdiPromo"));
}

// The loader's own message is the only one: no second box follows it.
void tst_LoadProject::refusedStructureClosesTheProject_data()
{
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("message");
    QTest::newRow("unreadable structure file") << true << "Structure contains errors";
    QTest::newRow("object whose table the database lacks")
        << false
        << "The data structure in the database is broken. Perhaps the working directory used by "
           "third-party programs or (cloud) services.";
}

void tst_LoadProject::refusedStructureClosesTheProject()
{
    QFETCH(bool, unreadable);
    QFETCH(QString, message);
    QVERIFY(execute("Broken", OneObjectTable));
    if (unreadable)
        QVERIFY(tirnZip::ZipFile(folder("Broken") + "/Tirn6_1.tst", "{oops"));
    else
        QVERIFY(writeStructure(
            "Broken", structure(QJsonArray{object(2, "Orders", QJsonArray{field(1, 1, "Name")})})));
    auto window = openWindow();
    boxAnswerer answerer({"OK", "OK"});
    QVERIFY(!window->LoadProject("Broken"));
    QCOMPARE(answerer.seen, QStringList{Const::AppName() + "|" + message});
    QVERIFY(visiblePage(*window, "sdiPromo"));
    QVERIFY(!window->WorkLocal(false));
    QVERIFY(!QSqlDatabase::contains("db"));
    QVERIFY(globalKey("DB").isEmpty());
}

void tst_LoadProject::remoteProjectGoesToTheServer()
{
    writeProperties("Remote", {{"Type", 3}, {"Login", "bob"}});
    fakeWorker worker;
    auto window = openWindow();
    window->SetWorkerFactory([&worker](const QString &) { return &worker; });
    QVERIFY(!window->LoadProject("Remote"));
    QCOMPARE(worker.params, (QStringList{"Remote", "bob", QString()}));
    QTRY_VERIFY(worker.lookedForHost);
    // Nothing of the project was opened here.
    QVERIFY(!QSqlDatabase::contains("db"));
    QVERIFY(!QFile::exists(folder("Remote") + "/Tirn6_1.tdb"));
    QVERIFY(!window->WorkLocal(false));
}

void tst_LoadProject::heldMultiUserProjectGoesToTheServer()
{
    makeProject("Shared");
    writeProperties("Shared",
                    {{"Type", 2}, {"Login", "anna"}, {"Dw", qCompress(QByteArray("pa55"))}});
    QProcess holder;
    holder.start(QDir(QCoreApplication::applicationDirPath()).filePath("dbholder"),
                 {folder("Shared") + "/Tirn6_1.tdb"});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readAllStandardOutput(), QByteArray("held\n"));

    fakeWorker worker;
    {
        auto window = openWindow();
        window->SetWorkerFactory([&worker](const QString &) { return &worker; });
        boxAnswerer answerer({});
        QVERIFY(!window->LoadProject("Shared"));
        // A multi-user project fails silently and goes to the server.
        QVERIFY(answerer.seen.isEmpty());
        QCOMPARE(worker.params, (QStringList{"Shared", "anna", "pa55"}));
        QTRY_VERIFY(worker.lookedForHost);
        QVERIFY(!window->WorkLocal(false));
        QVERIFY(window->WorkLocal(true) == false);
        QVERIFY(window->CheckDBLocked("Shared"));
        QVERIFY(!QSqlDatabase::contains("db"));

        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(holder.exitCode(), 0);
        QVERIFY(!window->CheckDBLocked("Shared"));
    }
}

void tst_LoadProject::freeMultiUserProjectOpensLocally()
{
    makeProject("Shared");
    writeProperties("Shared", {{"Type", 2}});
    auto window = openWindow();
    bool askedForNetwork = false;
    window->SetWorkerFactory([&askedForNetwork](const QString &) -> QObject * {
        askedForNetwork = true;
        return nullptr;
    });
    boxAnswerer answerer({});
    QVERIFY(window->LoadProject("Shared"));
    QVERIFY(!askedForNetwork);
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(window->WorkLocal(false));
    QVERIFY(visiblePage(*window, "sdiPromo"));
    QCOMPARE(window->windowTitle(), "Shared - " + Const::AppName());
    QCOMPARE(globalKey("DB"), QStringLiteral("Shared"));
    // The working connection holds no lock between statements.
    QVERIFY(execute("Shared", {"INSERT INTO t1 (f1) VALUES ('from elsewhere')"}));
}

void tst_LoadProject::checkDBLockedLeavesNoConnection()
{
    QVERIFY(execute("Free", OneObjectTable));
    makeFolder("Empty");
    auto window = openWindow();
    QVERIFY(!window->CheckDBLocked("Free"));
    QVERIFY(!QSqlDatabase::contains("db"));
    // Nobody holds a database that is not there, and asking makes none.
    QVERIFY(!window->CheckDBLocked("Empty"));
    QVERIFY(!window->CheckDBLocked("Nowhere"));
    QVERIFY(!QFile::exists(folder("Empty") + "/Tirn6_1.tdb"));
    QVERIFY(!QFile::exists(root() + "/Tirn6_1.tdb"));
    QVERIFY(!QSqlDatabase::contains("db"));
}

void tst_LoadProject::pageSizeAndStorageBelongToTheOpenedProject()
{
    makeProject("Cloud");
    makeProject("Plain");
    writeProperties("Cloud", {{"PageSize", 50}, {"SN", "disk"}});
    const QJsonObject disk{{"n", "disk"},
                           {"t", "2"},
                           {"yu", QString::fromLatin1(QByteArray("user").toBase64())},
                           {"ya", QString::fromLatin1(QByteArray("token").toBase64())},
                           {"yd", "folder"}};
    QSettings(folder("Cloud") + "/Tirn6_1.ini", QSettings::IniFormat)
        .setValue("SF", qCompress(QJsonDocument(disk).toJson(QJsonDocument::Compact)));

    auto window = openWindow();
    QVERIFY(window->LoadProject("Cloud"));
    QCOMPARE(window->PageSize(), 50);
    QCOMPARE(window->GetFileStorage().type, 2);
    QCOMPARE(window->GetFileStorage().cloudToken, QStringLiteral("token"));

    QVERIFY(window->LoadProject("Plain"));
    QCOMPARE(window->PageSize(), 500);
    QCOMPARE(window->GetFileStorage().type, 1);
    QVERIFY(window->GetFileStorage().name.isEmpty());
    QVERIFY(window->GetFileStorage().cloudToken.isEmpty());
}

void tst_LoadProject::sizeMemoryKeepsExistingFormsAndObjects_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("stays");
    QTest::newRow("splitter of an existing form") << "Splitters"
                                                  << "vfl_3_detail" << true;
    QTest::newRow("splitter of a deleted form") << "Splitters"
                                                << "vfl_9_detail" << false;
    QTest::newRow("form id without splitter name") << "Splitters"
                                                   << "vfl_3" << false;
    QTest::newRow("letters for the form id") << "Splitters"
                                             << "vfl_ab_detail" << false;
    QTest::newRow("splitter of an existing object") << "Splitters"
                                                    << "formSdi_1_main" << true;
    QTest::newRow("splitter of a deleted object") << "Splitters"
                                                  << "formSdi_8_main" << false;
    QTest::newRow("other splitter") << "Splitters"
                                    << "sdiBases_main" << true;
    QTest::newRow("card of an existing object") << "Geometry"
                                                << "formModal_1" << true;
    QTest::newRow("card of a deleted object") << "Geometry"
                                              << "formModal_8" << false;
    QTest::newRow("picker of an existing object") << "Geometry"
                                                  << "formSelect_1" << true;
    QTest::newRow("picker with letters") << "Geometry"
                                         << "formSelect_x" << false;
    QTest::newRow("other size") << "Geometry"
                                << "modalOptions" << true;
}

void tst_LoadProject::sizeMemoryKeepsExistingFormsAndObjects()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(bool, stays);
    QVERIFY(execute("Shop", OneObjectTable));
    QVERIFY(writeStructure(
        "Shop", structure(clients(), QJsonArray{QJsonObject{
                                         {"t", 1}, {"id", 3}, {"n", "List"}, {"oid", 1}}})));
    // A splitter state may hold the separators of the compressed form.
    const QByteArray state("st|a=te\0x", 9);
    {
        QSettings ini(folder("Shop") + "/Tirn6_1.ini", QSettings::IniFormat);
        if (group == QLatin1String("Splitters"))
            ini.setValue(group + "/" + key, state);
        else
            ini.setValue(group + "/" + key, QSize(300, 200));
    }

    auto window = openWindow();
    QVERIFY(window->LoadProject("Shop"));
    const Settings *settings = window->GetSettings();
    if (group == QLatin1String("Splitters")) {
        QCOMPARE(settings->splitterStates.contains(key), stays);
        if (stays)
            QCOMPARE(settings->splitterStates.value(key), state);
    } else {
        QCOMPARE(settings->formSizes.contains(key), stays);
        if (stays)
            QCOMPARE(settings->formSizes.value(key), QSize(300, 200));
    }
    // One plain key in place of the group, read the same way at the next opening.
    QSettings ini(folder("Shop") + "/Tirn6_1.ini", QSettings::IniFormat);
    QVERIFY(!ini.childGroups().contains(group));
    QVERIFY(ini.contains(group));
    window.reset();
    QSqlDatabase::removeDatabase("db");
    auto again = openWindow();
    QVERIFY(again->LoadProject("Shop"));
    if (group == QLatin1String("Splitters"))
        QCOMPARE(again->GetSettings()->splitterStates.contains(key), stays);
    else
        QCOMPARE(again->GetSettings()->formSizes.contains(key), stays);
}

void tst_LoadProject::looseFiles_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("trashed");

    const QString found = QStringLiteral(
        "Confirmation|Found 3 files that require moving to subdirectories. Start moving?");
    const QString moved = QStringLiteral("Information|2 files moved.");
    const QString unbound =
        QStringLiteral("Confirmation|There are 1 unbound files left. Remove from disk?");
    QTest::newRow("not moved") << QStringList{"No"} << QStringList{found}
                               << QStringList{"a.txt", "b.txt", "c.txt"} << QStringList();
    QTest::newRow("moved, the rest kept")
        << QStringList{"Yes", "OK", "No"} << QStringList{found, moved, unbound}
        << QStringList{"c.txt"} << QStringList();
    QTest::newRow("moved, the rest to the trash")
        << QStringList{"Yes", "OK", "Yes"} << QStringList{found, moved, unbound} << QStringList()
        << QStringList{"c.txt"};
}

void tst_LoadProject::looseFiles()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, left);
    QFETCH(QStringList, trashed);
    QDir(m_home.filePath("data/Trash/files")).removeRecursively();
    QVERIFY(QDir().mkpath(m_home.filePath("data/Trash/files")));

    QVERIFY(execute("Files", {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)",
                              "INSERT INTO t1 VALUES (1, 'x', 'a.txt')",
                              "INSERT INTO t1 VALUES (2, 'y', 'b.txt')"}));
    QVERIFY(writeStructure(
        "Files",
        structure(QJsonArray{object(1, "Docs", {field(1, 1, "Title"), field(2, 22, "File")})})));
    const QString files = folder("Files") + "/_files";
    QVERIFY(QDir().mkpath(files));
    for (const char *name : {"a.txt", "b.txt", "c.txt"}) {
        QFile file(files + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name);
    }

    auto window = openWindow();
    boxAnswerer answerer(answers);
    QVERIFY(window->LoadProject("Files"));
    QCOMPARE(answerer.seen, boxes);
    QCOMPARE(entries(files), left);
    const bool moved = answers.first() == QLatin1String("Yes");
    QCOMPARE(QFile::exists(files + "/1/1/a.txt"), moved);
    QCOMPARE(QFile::exists(files + "/1/2/b.txt"), moved);
    QCOMPARE(entries(m_home.filePath("data/Trash/files")), trashed);
}

void tst_LoadProject::encryptedDatabaseOpensWithTheProjectKey()
{
    const QString key = QStringLiteral("s3cr3t-key");
    QVERIFY(execute("Secret", OneObjectTable, key));
    QVERIFY(writeStructure("Secret", structure(clients())));
    writeProperties("Secret", {{"DbKey", key}});
    QVERIFY(QDir().mkpath(folder("NoKey")));
    QVERIFY(QFile::copy(folder("Secret") + "/Tirn6_1.tdb", folder("NoKey") + "/Tirn6_1.tdb"));
    QVERIFY(writeStructure("NoKey", structure(clients())));
    Settings::WriteKey(Settings::GetGlobalIniPath(), "log", 1);

    auto window = openWindow();
    QVERIFY(window->LoadProject("Secret"));
    QVERIFY(window->WorkLocal(false));
    QSqlQuery query(*window->GetDB(false));
    QVERIFY(query.exec("SELECT count(*) FROM t1"));

    // Without a stored key the projects page asks for it rather than failing to open.
    boxAnswerer answerer({});
    QVERIFY(!window->LoadProject("NoKey"));
    QInputDialog *prompt = nullptr;
    QTRY_VERIFY((prompt = window->findChild<QInputDialog *>("keyPrompt")) && prompt->isVisible());
    QVERIFY(window->findChild<QWidget *>("sdiBases")->isVisible());
    QTest::keyClicks(prompt->findChild<QLineEdit *>(), key);
    QTest::keyClick(prompt->findChild<QLineEdit *>(), Qt::Key_Return);
    QTRY_COMPARE(window->CurrentProject(), QStringLiteral("NoKey"));
    QCOMPARE(answerer.seen, QStringList());

    QFile log(QDir(QCoreApplication::applicationDirPath()).filePath("tlog.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray written = log.readAll();
    QVERIFY(written.contains("MW:LP"));
    QVERIFY(!written.contains(key.toUtf8()));
}

// The archive carries no key: the import asks for it and keeps it in the new project's
// settings once it opens the database.
void tst_LoadProject::encryptedProjectSurvivesItsArchive()
{
    const QString key = QStringLiteral("s3cr3t-key");
    QVERIFY(execute("Secret",
                    {OneObjectTable.first(), "INSERT INTO t1 (f1) VALUES ('Ann')",
                     "INSERT INTO t1 (f1) VALUES ('Bob')"},
                    key));
    QVERIFY(writeStructure("Secret", structure(clients())));
    writeProperties("Secret", {{"DbKey", key}});
    Settings::WriteKey(Settings::GetGlobalIniPath(), "log", 1);

    const QString archive = QDir(root()).filePath("Secret.tbase");
    QString error;
    QVERIFY2(tirnZip().ZipFolder(folder("Secret"), archive, "Secret", error), qPrintable(error));
    QFile packed(archive);
    QVERIFY(packed.open(QIODevice::ReadOnly));
    QVERIFY(!packed.readAll().contains(key.toUtf8()));

    QVERIFY2(tirnZip::UnzipFolder(archive, folder("Restored"), &error), qPrintable(error));
    QVERIFY(DB::NeedsKey(folder("Restored")));
    QVERIFY(!DB::SetProjectKey(folder("Restored"), "wrong").isEmpty());
    QCOMPARE(DB::SetProjectKey(folder("Restored"), key), QString());

    auto window = openWindow();
    QVERIFY(window->LoadProject("Restored"));
    QSqlQuery query(*window->GetDB(false));
    QVERIFY(query.exec("SELECT group_concat(f1) FROM t1 ORDER BY f0"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("Ann,Bob"));
    query.finish();
    QVERIFY(QMetaObject::invokeMethod(window.get(), "openBaseManager"));

    DBOptimizer optimizer;
    QVERIFY2(optimizer.OptimizeDatabase(folder("Restored")), qPrintable(optimizer.ErrorText()));
    QVERIFY(window->LoadProject("Restored"));

    QFile log(QDir(QCoreApplication::applicationDirPath()).filePath("tlog.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(!log.readAll().contains(key.toUtf8()));
}

void tst_LoadProject::projectsPageClosesTheProject()
{
    makeProject("Shop");
    auto window = openWindow();
    QVERIFY(window->LoadProject("Shop"));
    QVERIFY(QMetaObject::invokeMethod(window.get(), "openBaseManager"));
    QVERIFY(visiblePage(*window, "sdiBases"));
    QVERIFY(!QSqlDatabase::contains("db"));
    QVERIFY(!window->WorkLocal(false));
    QVERIFY(!window->FindObj(1));
    QCOMPARE(window->windowTitle(), Const::AppName());
    QVERIFY(window->findChild<QLabel *>("labelProjectName")->text().isEmpty());
    QVERIFY(!window->findChild<QToolButton *>("toolConstructor")->isVisible());
    QVERIFY(globalKey("DB").isEmpty());

    // With the page shown, the selected single-user project opens.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "openBaseManager"));
    QVERIFY(window->WorkLocal(false));
    QVERIFY(!visiblePage(*window, "sdiBases"));
    QCOMPARE(window->CurrentProject(), QStringLiteral("Shop"));
}

void tst_LoadProject::pathHelpers()
{
    makeFolder("Shop");
    auto window = openWindow();
    QCOMPARE(window->GetProjectIniPath("Shop"), folder("Shop") + "/Tirn6_1.ini");
    QVERIFY(window->GetProjectIniPath("Nowhere").isEmpty());
    QVERIFY(window->GetProjectIniPath(QString()).isEmpty());
    QCOMPARE(window->Dir("Nowhere", false).absolutePath(), QDir(root()).absolutePath());
    QVERIFY(!QFileInfo::exists(folder("Nowhere")));
    QCOMPARE(window->Dir("New", true).absolutePath(), QDir(folder("New")).absolutePath());
    QVERIFY(QFileInfo(folder("New")).isDir());
}

QTEST_MAIN(tst_LoadProject)
#include "tst_loadproject.moc"
