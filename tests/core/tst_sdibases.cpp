#include "core/const.h"
#include "core/logger.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"
#include "projects/modalownbase.h"
#include "projects/modalremotebase.h"
#include "projects/sdibases.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/contextmenu.h"
#include "widgets/modalnewprojectconn.h"
#include "windowtesthome.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace projectFixture;

namespace {
QVariant iniValue(const QString &name, const QString &key)
{
    QSettings ini(folder(name) + "/Tirn6_1.ini", QSettings::IniFormat);
    return ini.value("Properties/" + key);
}

template <typename T> T *find(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

QString text(QWidget *page, const char *name)
{
    return find<QLineEdit>(page, name)->text();
}
} // namespace

// Receives the URLs that the page hands to the desktop.
class urlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class tst_SdiBases : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mainRoad();
    void listAndSelection();
    void renameProject();
    void editLockedProject();
    void connectionCreateAndEdit();
    void deleteToTrash();
    void optimizeAndExplorer();
    void splitterReturns();
    void nothingWithoutSelection();
    void failedRenamesAreReported();
    void importFolderNameIsRefused();

private:
    std::unique_ptr<MainWindow> openWindow();
    sdiBases *openProjectsPage(MainWindow &window);

    windowTestHome m_home;
};

void tst_SdiBases::initTestCase()
{
    QVERIFY(m_home.setUp());
}

void tst_SdiBases::init()
{
    windowTestHome::clear();
}

void tst_SdiBases::cleanup()
{
    windowTestHome::closeDatabase();
}

std::unique_ptr<MainWindow> tst_SdiBases::openWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->resize(1366, 768);
    window->show();
    window->Init(QString());
    return window;
}

sdiBases *tst_SdiBases::openProjectsPage(MainWindow &window)
{
    find<QToolButton>(&window, "toolProjects")->click();
    auto *page = find<sdiBases>(&window, "sdiBases");
    if (!page || !page->isVisible())
        return nullptr;
    return page;
}

void tst_SdiBases::mainRoad()
{
    auto window = openWindow();
    auto *hint = find<QLabel>(window.get(), "PopUp");
    QVERIFY(hint && hint->isVisible());
    sdiBases *page = openProjectsPage(*window);
    QVERIFY(page);
    auto *list = find<QListWidget>(page, "listBases");
    QCOMPARE(list->count(), 0);
    QVERIFY(!find<QToolButton>(page, "ctrl_Edit")->isEnabled());
    QVERIFY(!find<QToolButton>(page, "ctrl_Optimize")->isEnabled());
    QVERIFY(!find<QToolButton>(page, "ctrl_Export")->isEnabled());

    boxAnswerer answerer({});
    find<QToolButton>(page, "ctrl_Create")->click();
    auto *chooser = window->findChild<modalNewProjectConn *>();
    QVERIFY(chooser && chooser->isVisible());
    find<QToolButton>(chooser, "ctrl_NewProject")->click();
    auto *dialog = window->findChild<modalOwnBase *>();
    QVERIFY(dialog && dialog->isVisible());
    QTest::keyClicks(find<QLineEdit>(dialog, "editName"), " Shop ");
    find<QToolButton>(dialog, "ctrl_Save")->click();

    QVERIFY(QFile::exists(folder("Shop") + "/Tirn6_1.tdb"));
    QCOMPARE(iniValue("Shop", "Type").toInt(), 1);
    QCOMPARE(iniValue("Shop", "PageSize").toInt(), 1000);
    QCOMPARE(iniValue("Shop", "AutoArchive").toInt(), 0);
    QCOMPARE(iniValue("Shop", "PortT").toInt(), 0);
    QVERIFY(find<QWidget>(window.get(), "sdiObjects")->isVisible());
    QVERIFY(!page->isVisible());
    QCOMPARE(window->windowTitle(), "Shop - " + Const::AppName());
    QCOMPARE(Settings::ReadKey(Settings::GetGlobalIniPath(), "DB", QString()).toString(),
             QStringLiteral("Shop"));
    QVERIFY(find<QToolButton>(window.get(), "toolConstructor")->isVisible());
    QVERIFY(answerer.seen.isEmpty());

    QVERIFY(openProjectsPage(*window));
    QCOMPARE(page->GetCurrentBase(), QStringLiteral("Shop"));
    QCOMPARE(text(page, "editOwnName"), QStringLiteral("Shop"));
    QCOMPARE(text(page, "editOwnType"), QStringLiteral("single-user"));
    QCOMPARE(text(page, "editPageSize"), QStringLiteral("1000"));
    QCOMPARE(text(page, "editOwnArchive"), QStringLiteral("no"));
}

void tst_SdiBases::listAndSelection()
{
    QVERIFY(execute("Alpha", {}));
    writeProperties("Alpha", {{"Type", 2}, {"AutoArchive", 2}});
    writeProperties("Remote", {{"Type", 3}, {"Login", "anna"}});
    QVERIFY(execute("Shop", {}));
    makeFolder("_import");
    auto window = openWindow();
    sdiBases *page = openProjectsPage(*window);
    QVERIFY(page);
    auto *list = find<QListWidget>(page, "listBases");
    QCOMPARE(list->count(), 3);
    QVERIFY(page->getExistNames().contains("_import"));
    QVERIFY(list->item(0)->font().bold());
    QVERIFY(list->item(1)->font().italic());
    QVERIFY(!list->item(2)->font().bold() && !list->item(2)->font().italic());

    auto *menu = page->findChild<ContextMenu *>();
    QVERIFY(menu);
    QAction *exportAction = find<QAction>(menu, "actionExport");
    QAction *deleteAction = find<QAction>(menu, "actionDelete");
    list->setCurrentRow(0);
    QVERIFY(!deleteAction->isVisible());
    QCOMPARE(text(page, "editOwnType"), QStringLiteral("multi-user"));
    QCOMPARE(text(page, "editOwnArchive"), QStringLiteral("weekly"));
    list->setCurrentRow(1);
    QVERIFY(!exportAction->isVisible());
    QVERIFY(deleteAction->isVisible());
    QVERIFY(!find<QToolButton>(page, "ctrl_Optimize")->isVisible());
    QVERIFY(!find<QToolButton>(page, "ctrl_Export")->isEnabled());
    QVERIFY(find<QWidget>(page, "pageRemote")->isVisible());
    QCOMPARE(text(page, "editRemoteLogin"), QStringLiteral("anna"));

    // The filter lists by letters from the middle, in any case.
    auto *filter = find<QLineEdit>(page, "editFilterName");
    QTest::keyClicks(filter, "HO");
    QCOMPARE(list->count(), 1);
    QCOMPARE(page->GetCurrentBase(), QStringLiteral("Shop"));
    page->LoadBases("Nowhere", true);
    QVERIFY(filter->text().isEmpty());
    QCOMPARE(list->count(), 3);
    QVERIFY(page->GetCurrentBase().isEmpty());
    QVERIFY(!find<QToolButton>(page, "ctrl_Edit")->isEnabled());
}

void tst_SdiBases::renameProject()
{
    QVERIFY(execute("Shop", {}));
    writeProperties("Shop", {{"Type", 1}, {"PageSize", 200}});
    auto window = openWindow();
    sdiBases *page = openProjectsPage(*window);
    QVERIFY(page);
    boxAnswerer answerer({});
    find<QToolButton>(page, "ctrl_Edit")->click();
    auto *dialog = window->findChild<modalOwnBase *>();
    QVERIFY(dialog);
    auto *name = find<QLineEdit>(dialog, "editName");
    QCOMPARE(name->text(), QStringLiteral("Shop"));
    name->clear();
    QTest::keyClicks(name, "Store");
    find<QPushButton>(dialog, "ctrl_Multi")->click();
    find<QToolButton>(dialog, "ctrl_Save")->click();
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(!QDir(folder("Shop")).exists());
    QCOMPARE(iniValue("Store", "Type").toInt(), 2);
    QCOMPARE(iniValue("Store", "PageSize").toInt(), 200);
    QCOMPARE(iniValue("Store", "AutoArchive").toInt(), 2);
    QCOMPARE(iniValue("Store", "PortT").toInt(), 0);
    QCOMPARE(page->GetCurrentBase(), QStringLiteral("Store"));
    QCOMPARE(text(page, "editOwnType"), QStringLiteral("multi-user"));
}

void tst_SdiBases::editLockedProject()
{
    QVERIFY(execute("Shop", {"CREATE TABLE t (a)"}));
    auto window = openWindow();
    sdiBases *page = openProjectsPage(*window);
    QVERIFY(page);
    QProcess holder;
    holder.start(
        QDir(QCoreApplication::applicationDirPath()).filePath("../tst_loadproject/dbholder"),
        {folder("Shop") + "/Tirn6_1.tdb"});
    QVERIFY(holder.waitForReadyRead(10000));
    {
        boxAnswerer answerer({"OK", "OK"});
        find<QToolButton>(page, "ctrl_Edit")->click();
        find<QToolButton>(page, "ctrl_Optimize")->click();
        QCOMPARE(answerer.seen,
                 (QStringList{Const::AppName() + "|Database is used by another application.",
                              Const::AppName() + "|Database is used by another application."}));
        QVERIFY(!window->findChild<modalOwnBase *>());
    }
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
}

void tst_SdiBases::connectionCreateAndEdit()
{
    auto window = openWindow();
    sdiBases *page = openProjectsPage(*window);
    QVERIFY(page);
    boxAnswerer answerer({});
    find<QToolButton>(page, "ctrl_Create")->click();
    find<QToolButton>(window->findChild<modalNewProjectConn *>(), "ctrl_NewConnection")->click();
    auto *dialog = window->findChild<modalRemoteBase *>();
    QVERIFY(dialog);
    QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Remote");
    QTest::keyClicks(find<QLineEdit>(dialog, "editLogin"), " anna ");
    find<QToolButton>(dialog, "ctrl_Save")->click();
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(iniValue("Remote", "Type").toInt(), 3);
    QCOMPARE(iniValue("Remote", "Name").toString(), QStringLiteral("Remote"));
    QCOMPARE(iniValue("Remote", "Login").toString(), QStringLiteral("anna"));
    QCOMPARE(iniValue("Remote", "Dw").toByteArray(), QByteArray(4, '\0'));
    QCOMPARE(iniValue("Remote", "PortT").toInt(), 0);
    QVERIFY(page->isVisible());
    QCOMPARE(page->GetCurrentBase(), QStringLiteral("Remote"));
    QCOMPARE(text(page, "editRemoteLogin"), QStringLiteral("anna"));
    QVERIFY(!QFile::exists(folder("Remote") + "/Tirn6_1.tdb"));

    QTRY_VERIFY(!window->findChild<modalRemoteBase *>());
    find<QToolButton>(page, "ctrl_Edit")->click();
    dialog = window->findChild<modalRemoteBase *>();
    QVERIFY(dialog);
    auto *password = find<QLineEdit>(dialog, "editPassword");
    QVERIFY(password->text().isEmpty());
    QTest::keyClicks(password, "pa55 ");
    auto *name = find<QLineEdit>(dialog, "editName");
    name->clear();
    QTest::keyClicks(name, "Server");
    find<QToolButton>(dialog, "ctrl_Save")->click();
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(!QDir(folder("Remote")).exists());
    QCOMPARE(iniValue("Server", "Type").toInt(), 3);
    QCOMPARE(iniValue("Server", "Name").toString(), QStringLiteral("Server"));
    QCOMPARE(QString::fromUtf8(qUncompress(iniValue("Server", "Dw").toByteArray())),
             QStringLiteral("pa55 "));
    QCOMPARE(page->GetCurrentBase(), QStringLiteral("Server"));
}

void tst_SdiBases::deleteToTrash()
{
    QVERIFY(execute("Alpha", {}));
    QVERIFY(execute("Shop", {}));
    auto window = openWindow();
    sdiBases *page = openProjectsPage(*window);
    QVERIFY(page);
    find<QListWidget>(page, "listBases")->setCurrentRow(1);
    {
        boxAnswerer answerer({"Cancel"});
        page->deleteBase();
        QCOMPARE(answerer.seen, QStringList{"Confirmation|Delete project <b>Shop</b>?"});
        QVERIFY(QDir(folder("Shop")).exists());
    }
    boxAnswerer answerer({"Delete"});
    page->deleteBase();
    QCOMPARE(answerer.seen, QStringList{"Confirmation|Delete project <b>Shop</b>?"});
    QVERIFY(!QDir(folder("Shop")).exists());
    QVERIFY(QDir(m_home.filePath("data/Trash/files/Shop")).exists());
    QCOMPARE(page->GetCurrentBase(), QStringLiteral("Alpha"));
}

void tst_SdiBases::optimizeAndExplorer()
{
    QVERIFY(execute("Shop", {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
    QVERIFY(writeStructure(
        "Shop", structure(QJsonArray{object(1, "Clients", QJsonArray{field(1, 1, "Name")})})));
    auto window = openWindow();
    sdiBases *page = openProjectsPage(*window);
    QVERIFY(page);
    {
        boxAnswerer answerer({"OK"});
        find<QToolButton>(page, "ctrl_Optimize")->click();
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY(answerer.seen.first().endsWith("|Optimization completed."));
    }
    urlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    find<QToolButton>(page, "ctrl_Explorer")->click();
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(QDir(folder("Shop")).absolutePath())});
}

void tst_SdiBases::splitterReturns()
{
    QList<int> sizes;
    {
        auto window = openWindow();
        sdiBases *page = openProjectsPage(*window);
        QVERIFY(page);
        auto *splitter = find<QSplitter>(page, "splitter");
        splitter->setSizes({300, 900});
        sizes = splitter->sizes();
        page->SaveSplitters();
    }
    QVERIFY(QSettings(Settings::GetGlobalIniPath(), QSettings::IniFormat)
                .contains("Splitters/sdiBases_splitter"));
    auto window = openWindow();
    sdiBases *page = openProjectsPage(*window);
    QVERIFY(page);
    auto *splitter = find<QSplitter>(page, "splitter");
    QCOMPARE(splitter->orientation(), Qt::Horizontal);
    QCOMPARE(splitter->sizes().first(), sizes.first());
}

void tst_SdiBases::nothingWithoutSelection()
{
    makeFolder("Empty");
    auto window = openWindow();
    sdiBases *page = openProjectsPage(*window);
    QVERIFY(page);
    QVERIFY(page->GetCurrentBase().isEmpty());
    boxAnswerer answerer({"Delete"});
    page->deleteBase();
    page->editBase();
    page->optimizeBase();
    page->openBase();
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(QDir(root()).exists("Empty"));
    // A name that is not a direct child of the projects root is refused.
    page->saveDatabase(false, QString(), dbOwn{"..", 500, 0, 1, 0});
    QVERIFY(!QFile::exists(QDir(root()).filePath("../Tirn6_1.tdb")));
    QCOMPARE(answerer.seen, QStringList{Const::AppName() + "|Error writing to configuration file"});
}

void tst_SdiBases::failedRenamesAreReported()
{
    QVERIFY(execute("Shop", {}));
    writeProperties("Remote", {{"Type", 3}});
    QVERIFY(execute("Taken", {}));
    auto window = openWindow();
    sdiBases *page = openProjectsPage(*window);
    QVERIFY(page);
    const QString cannot =
        Const::AppName() + "|Cannot rename project. Files are used by other application.";
    {
        boxAnswerer answerer({"OK"});
        page->saveConnection(true, "Remote", dbRemote{"Taken", "anna", "", 0});
        QCOMPARE(answerer.seen, QStringList{cannot});
        QCOMPARE(iniValue("Remote", "Login").toString(), QStringLiteral("anna"));
    }
    boxAnswerer answerer({"OK", "OK"});
    page->saveDatabase(true, "Shop", dbOwn{"Taken", 500, 0, 1, 0});
    QCOMPARE(answerer.seen.value(0), cannot);
    QVERIFY(QDir(folder("Shop")).exists());
}

void tst_SdiBases::importFolderNameIsRefused()
{
    QVERIFY(execute("Shop", {}));
    auto window = openWindow();
    sdiBases *page = openProjectsPage(*window);
    QVERIFY(page);
    const QString reserved =
        Const::AppName() + "|The name <b>%1</b> is reserved for importing projects.";
    const auto refused = [](QDialog *dialog) {
        return dialog->isVisible() &&
               find<QLineEdit>(dialog, "editName")->styleSheet().contains("255, 170, 170");
    };

    // A new project: the list would never show it, and the next import would empty it.
    boxAnswerer answerer({"OK", "OK", "OK"});
    find<QToolButton>(page, "ctrl_Create")->click();
    find<QToolButton>(window->findChild<modalNewProjectConn *>(), "ctrl_NewProject")->click();
    auto *own = window->findChild<modalOwnBase *>();
    QVERIFY(own);
    QTest::keyClicks(find<QLineEdit>(own, "editName"), "_import");
    find<QToolButton>(own, "ctrl_Save")->click();
    QCOMPARE(answerer.seen, QStringList{reserved.arg("_import")});
    QVERIFY(refused(own));
    QVERIFY(!QDir(folder("_import")).exists());
    own->reject();
    QTRY_VERIFY(!window->findChild<modalOwnBase *>());

    // Renaming a project to it, in another letter case.
    find<QToolButton>(page, "ctrl_Edit")->click();
    own = window->findChild<modalOwnBase *>();
    QVERIFY(own);
    auto *name = find<QLineEdit>(own, "editName");
    name->clear();
    QTest::keyClicks(name, "_Import");
    find<QToolButton>(own, "ctrl_Save")->click();
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen.last(), reserved.arg("_Import"));
    QVERIFY(refused(own));
    own->reject();
    QTRY_VERIFY(!window->findChild<modalOwnBase *>());
    QVERIFY(QDir(folder("Shop")).exists());

    // A server connection.
    find<QToolButton>(page, "ctrl_Create")->click();
    find<QToolButton>(window->findChild<modalNewProjectConn *>(), "ctrl_NewConnection")->click();
    auto *remote = window->findChild<modalRemoteBase *>();
    QVERIFY(remote);
    QTest::keyClicks(find<QLineEdit>(remote, "editName"), "_import");
    find<QToolButton>(remote, "ctrl_Save")->click();
    QCOMPARE(answerer.seen.size(), 3);
    QVERIFY(refused(remote));
    QVERIFY(!QDir(folder("_import")).exists());
    remote->reject();
    QCOMPARE(find<QListWidget>(page, "listBases")->count(), 1);
}

QTEST_MAIN(tst_SdiBases)
#include "tst_sdibases.moc"
