// The user's road through project archives on the real main window: the projects page's Export
// and Import, their dialogs, the key prompt of an enciphered project, and archives of older
// versions made by the zip tool.
#include "app/mainwindow.h"
#include "app/settings.h"
#include "core/const.h"
#include "filechooser.h"
#include "model/omcalcfield.h"
#include "model/omcompositefield.h"
#include "model/omobject.h"
#include "projectfixture.h"
#include "projects/modalexport.h"
#include "projects/modalimport.h"
#include "projects/sdibases.h"
#include "storage/db.h"
#include "widgets/panelprogress.h"
#include "windowtesthome.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include <algorithm>

using namespace projectFixture;

namespace {
const char InvalidMark[] = "255, 170, 170";
const char AttentionMark[] = "255, 248, 153";

template <typename T> T *find(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// "Clients" (id 1, records Ann and Bob) and "Goods" (id 2, record Tea).
bool makeShop(const QString &name, const QString &key = QString())
{
    const QJsonObject shown{{"tab", 1}, {"d", 1}};
    QJsonObject json = structure(
        QJsonArray{object(1, "Clients", QJsonArray{field(1, Enums::FT_String, "Name", shown)}),
                   object(2, "Goods", QJsonArray{field(1, Enums::FT_String, "Title", shown)})});
    json.insert("pname", name);
    json.insert("prem", "own remarks");
    QVariantHash properties{{"Type", 1}, {"PageSize", 77}};
    if (!key.isEmpty())
        properties.insert("DbKey", key);
    writeProperties(name, properties);
    return writeStructure(name, json) &&
           execute(name,
                   {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                    "INSERT INTO t1 (f1) VALUES ('Ann'), ('Bob')",
                    "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                    "INSERT INTO t2 (f1) VALUES ('Tea')"},
                   key);
}

// The values of the table's first field on the open project's connection.
QString records(MainWindow &window, const QString &table)
{
    QSqlDatabase *db = window.GetDB(false);
    if (!db)
        return QStringLiteral("(no database)");
    QSqlQuery query(*db);
    if (!query.exec(QStringLiteral("SELECT group_concat(f1, ' ') FROM %1").arg(table)) ||
        !query.next())
        return QStringLiteral("(no table)");
    return query.value(0).toString();
}

// An archive of the program's own format with `count` entries, each stating `size` bytes
// and holding just enough compressed data for such a claim.
QByteArray ownArchive(int count, quint32 size)
{
    const auto int32 = [](quint32 value, bool littleEndian) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[littleEndian ? i : 3 - i] = char((value >> (8 * i)) & 0xff);
        return bytes;
    };
    const int length = int(qMax<quint32>(4, (size + 1031) / 1032));
    QByteArray data = int32(size, false) + QByteArray(length - 4, 'x');
    QByteArray entry = int32(1, true) + "a" + int32(quint32(data.size()), true) + data;
    QByteArray archive = "Tirn600" + int32(0, true);
    archive.reserve(archive.size() + entry.size() * count);
    for (int i = 0; i < count; ++i)
        archive += entry;
    return archive;
}

QJsonObject structureOf(const QString &name)
{
    return QJsonDocument::fromJson(DB::GetStructData5(folder(name))).object();
}

// Holds the only thread of the global pool, so that an unpacking waits until released and
// the window is seen while it is due.
class poolHold
{
public:
    poolHold() : m_pool(QThreadPool::globalInstance()), m_threads(m_pool->maxThreadCount())
    {
        m_pool->setMaxThreadCount(1);
        m_pool->start([this] {
            m_started.release();
            m_release.acquire();
        });
        m_started.acquire();
    }
    ~poolHold()
    {
        Release();
        m_pool->waitForDone();
        m_pool->setMaxThreadCount(m_threads);
    }
    void Release()
    {
        if (!m_released)
            m_release.release();
        m_released = true;
    }

private:
    QThreadPool *m_pool;
    int m_threads;
    QSemaphore m_started;
    QSemaphore m_release;
    bool m_released = false;
};

// The main window's own progress overlay.
panelProgress *windowOverlay(MainWindow &window)
{
    for (panelProgress *panel : window.findChildren<panelProgress *>()) {
        if (panel->parentWidget() == &window)
            return panel;
    }
    return nullptr;
}

} // namespace

class tst_ProjectArchives : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void shopRoad();
    void encryptedProject_data();
    void encryptedProject();
    void exportRefusesOtherVersions_data();
    void exportRefusesOtherVersions();
    void importRefusals_data();
    void importRefusals();
    void cancelRemovesTheWorkFolderEscapeKeepsIt();
    void cancelWhileUnpacking();
    void secondImportByKeyboardIsRefused();
    void importByKeyboardWaitsForTheExport();
    void cancelledFilesAreMissingAndSaidSo();
    void exportDialogRules();
    void importDialogRules();
    void olderProjectFromTheZipTool();
    void olderPicturesStayWhenACopyFails();
    void startWithAnArchiveEndsInTheImportDialog();

private:
    sdiBases *openPage();
    // Exports the selected project through the page's Export button and its dialog.
    void exportSelected(const QString &name, const QString &archiveName, const QString &remarks,
                        const QString &path, bool files);
    modalImport *importDialog();

    windowTestHome home;
    std::unique_ptr<QTemporaryDir> out;
    std::unique_ptr<MainWindow> window;
};

void tst_ProjectArchives::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(home.setUp());
}

void tst_ProjectArchives::init()
{
    windowTestHome::clear();
    QFile::remove(QDir(QCoreApplication::applicationDirPath()).filePath("tlog.txt"));
    Settings::WriteKey(Settings::GetGlobalIniPath(), "log", 1);
    out = std::make_unique<QTemporaryDir>();
    QVERIFY(out->isValid());
}

void tst_ProjectArchives::cleanup()
{
    if (window)
        window->closeDialogs();
    window.reset();
    windowTestHome::closeDatabase();
}

sdiBases *tst_ProjectArchives::openPage()
{
    window = std::make_unique<MainWindow>();
    window->resize(1366, 768);
    window->show();
    window->Init(QString());
    find<QToolButton>(window.get(), "toolProjects")->click();
    auto *page = find<sdiBases>(window.get(), "sdiBases");
    return page && page->isVisible() ? page : nullptr;
}

void tst_ProjectArchives::exportSelected(const QString &name, const QString &archiveName,
                                         const QString &remarks, const QString &path, bool files)
{
    auto *page = find<sdiBases>(window.get(), "sdiBases");
    auto *list = find<QListWidget>(page, "listBases");
    const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(items.first()).center());
    find<QToolButton>(page, "ctrl_Export")->click();
    auto *dialog = window->findChild<modalExport *>();
    QVERIFY(dialog && dialog->isVisible());
    auto *edit = find<QLineEdit>(dialog, "editName");
    edit->selectAll();
    QTest::keyClicks(edit, archiveName);
    auto *remarksEdit = find<QPlainTextEdit>(dialog, "plainTextRemarks");
    remarksEdit->selectAll();
    QTest::keyClicks(remarksEdit, remarks);
    // What the folder button's file dialog hands back.
    find<QLineEdit>(dialog, "editPath")->setText(path);
    QTest::mouseClick(find<QPushButton>(dialog, files ? "radio_FilesYes" : "radio_FilesNo"),
                      Qt::LeftButton);
    QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Ok"), Qt::LeftButton);
}

modalImport *tst_ProjectArchives::importDialog()
{
    // A closed dialog may still wait for its deletion.
    const QList<modalImport *> dialogs = window->findChildren<modalImport *>();
    for (modalImport *dialog : dialogs) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

void tst_ProjectArchives::shopRoad()
{
    QVERIFY(makeShop("Shop"));
    QVERIFY(writeBytes(folder("Shop") + "/_resource/logo.png", "picture"));
    QVERIFY(writeBytes(folder("Shop") + "/_files/5/1/a.pdf", "%PDF attached"));
    const QByteArray structureBefore = fileBytes(folder("Shop") + "/Tirn6_1.tst");
    QVERIFY(openPage());

    const QString archive = out->filePath("shop.v2.tbase");
    exportSelected("Shop", "Shop archive", " first & last ", archive, true);
    QVERIFY(QFileInfo(archive).isFile());
    QVERIFY(QFileInfo(out->filePath("shop.v2.tfiles")).isFile());
    QCOMPARE(fileBytes(folder("Shop") + "/Tirn6_1.tst"), structureBefore);

    chooseFile(archive);
    find<QToolButton>(window.get(), "ctrl_Import")->click();
    modalImport *dialog = nullptr;
    QTRY_VERIFY((dialog = importDialog()));
    auto *name = find<QLineEdit>(dialog, "editName");
    QCOMPARE(name->text(), QStringLiteral("Shop archive"));
    QCOMPARE(find<QLineEdit>(dialog, "editTirnVersion")->text(), QStringLiteral("6.1"));
    QCOMPARE(find<QPlainTextEdit>(dialog, "plainTextRemarks")->toPlainText(),
             QStringLiteral("first  last"));
    QVERIFY(QFileInfo(folder("_import")).isDir());
    name->selectAll();
    QTest::keyClicks(name, "Shop 2");
    QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Ok"), Qt::LeftButton);

    QTRY_COMPARE(window->CurrentProject(), QStringLiteral("Shop 2"));
    QVERIFY(!find<sdiBases>(window.get(), "sdiBases")->isVisible());
    QCOMPARE(records(*window, "t1"), QStringLiteral("Ann Bob"));
    QCOMPARE(records(*window, "t2"), QStringLiteral("Tea"));
    QCOMPARE(fileBytes(folder("Shop 2") + "/_resource/logo.png"), QByteArray("picture"));
    QCOMPARE(fileBytes(folder("Shop 2") + "/_files/5/1/a.pdf"),
             fileBytes(folder("Shop") + "/_files/5/1/a.pdf"));
    QVERIFY(!QFileInfo::exists(folder("_import")));
    // The new project's settings are its own, not the exported project's.
    QSettings ini(folder("Shop 2") + "/Tirn6_1.ini", QSettings::IniFormat);
    QVERIFY(!ini.contains("Properties/PageSize"));
    const QJsonObject top = structureOf("Shop 2");
    QCOMPARE(top.value("pname").toString(), QStringLiteral("Shop archive"));
    QCOMPARE(top.value("prem").toString(), QStringLiteral("first  last"));
    QCOMPARE(top.value("ver").toString(), QStringLiteral("6.1"));
}

void tst_ProjectArchives::encryptedProject_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("opened");

    QTest::newRow("wrong, then right") << QStringList{"wrong", "s3cr3t-key"} << true;
    QTest::newRow("right at once") << QStringList{"s3cr3t-key"} << true;
    QTest::newRow("wrong, then Cancel") << QStringList{"wrong", QString()} << false;
}

void tst_ProjectArchives::encryptedProject()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, opened);
    const QString key = QStringLiteral("s3cr3t-key");
    QVERIFY(makeShop("Locked", key));
    QVERIFY(writeBytes(folder("Locked") + "/_files/1/1/a.txt", "attached"));
    QVERIFY(openPage());
    const QString archive = out->filePath("locked.tbase");
    exportSelected("Locked", "Locked", QString(), archive, true);
    for (const QString &file : {archive, out->filePath("locked.tfiles")}) {
        const QByteArray bytes = fileBytes(file);
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.contains(key.toUtf8()));
    }

    find<sdiBases>(window.get(), "sdiBases")->importTirn(archive);
    modalImport *dialog = nullptr;
    QTRY_VERIFY((dialog = importDialog()));
    auto *name = find<QLineEdit>(dialog, "editName");
    name->selectAll();
    QTest::keyClicks(name, "Unlocked");
    QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Ok"), Qt::LeftButton);

    for (const QString &typed : keys) {
        QInputDialog *prompt = nullptr;
        QTRY_VERIFY((prompt = window->findChild<QInputDialog *>("keyPrompt")) &&
                    prompt->isVisible());
        QCOMPARE(window->CurrentProject(), QString());
        if (typed.isEmpty()) {
            prompt->reject();
            break;
        }
        auto *edit = prompt->findChild<QLineEdit *>();
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(!prompt || !prompt->isVisible());
    }
    if (opened) {
        QTRY_COMPARE(window->CurrentProject(), QStringLiteral("Unlocked"));
        QCOMPARE(records(*window, "t1"), QStringLiteral("Ann Bob"));
        QCOMPARE(DB::ProjectKey(folder("Unlocked")), key);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!window->findChild<QInputDialog *>("keyPrompt"), 20000);
        QTest::qWait(100);
        QCOMPARE(window->CurrentProject(), QString());
        QVERIFY(QFileInfo(folder("Unlocked") + "/Tirn6_1.tdb").isFile());
        auto *list = find<QListWidget>(window.get(), "listBases");
        const QList<QListWidgetItem *> items = list->findItems("Unlocked", Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        // Opening the project later asks for the key again instead of failing.
        boxAnswerer answerer({"OK"});
        const QPoint at = list->visualItemRect(items.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QInputDialog *prompt = nullptr;
        QTRY_VERIFY((prompt = window->findChild<QInputDialog *>("keyPrompt")) &&
                    prompt->isVisible());
        QCOMPARE(window->CurrentProject(), QString());
        QTest::keyClicks(prompt->findChild<QLineEdit *>(), key);
        QTest::keyClick(prompt->findChild<QLineEdit *>(), Qt::Key_Return);
        QTRY_COMPARE(window->CurrentProject(), QStringLiteral("Unlocked"));
        QCOMPARE(records(*window, "t1"), QStringLiteral("Ann Bob"));
        QCOMPARE(DB::ProjectKey(folder("Unlocked")), key);
        QCOMPARE(answerer.seen, QStringList());
    }
    const QByteArray log = fileBytes(QDir(QCoreApplication::applicationDirPath()).filePath("tlog.txt"));
    QVERIFY(log.contains("Import " + archive.toUtf8()));
    QVERIFY(!log.contains(key.toUtf8()));
}

void tst_ProjectArchives::exportRefusesOtherVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("refused");
    QTest::newRow("6.0") << "6.0" << false;
    QTest::newRow("6.1") << "6.1" << false;
    QTest::newRow("5.1") << "5.1" << true;
    QTest::newRow("7.0") << "7.0" << true;
    QTest::newRow("none") << QString() << true;
}

void tst_ProjectArchives::exportRefusesOtherVersions()
{
    QFETCH(QString, version);
    QFETCH(bool, refused);
    QVERIFY(makeShop("Shop"));
    QJsonObject json = structureOf("Shop");
    if (version.isEmpty())
        json.remove("ver");
    else
        json.insert("ver", version);
    QVERIFY(writeStructure("Shop", json));
    QVERIFY(openPage());
    boxAnswerer answerer({"OK"});
    auto *list = find<QListWidget>(window.get(), "listBases");
    list->setCurrentItem(list->findItems("Shop", Qt::MatchExactly).value(0));
    find<QToolButton>(window.get(), "ctrl_Export")->click();
    if (refused) {
        QCOMPARE(answerer.seen,
                 QStringList{Const::AppName() +
                             "|Project is created in another version - export is impossible."});
        QVERIFY(!window->findChild<modalExport *>());
        return;
    }
    QVERIFY(answerer.seen.isEmpty());
    auto *dialog = window->findChild<modalExport *>();
    QVERIFY(dialog && dialog->isVisible());
    find<QLineEdit>(dialog, "editPath")->setText(out->filePath("shop.tbase"));
    QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Ok"), Qt::LeftButton);
    QVERIFY(QFileInfo(out->filePath("shop.tbase")).isFile());
    QCOMPARE(structureOf("Shop").value("ver").toString(), version);
}

void tst_ProjectArchives::importRefusals_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("structure");
    QTest::addColumn<QString>("archiveName");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("workFolderLeft");

    QTest::newRow("zero length") << QByteArray() << QString() << "refused.tbase"
                                 << "The archive is corrupted" << true;
    QTest::newRow("seven zero bytes") << QByteArray(7, '\0') << QString() << "refused.tbase"
                                      << "The archive is corrupted" << true;
    QTest::newRow("damaged") << QByteArray("Tirn600\x05\x00\x00\x00ab", 12) << QString()
                             << "refused.tbase"
                             << "Import project error:\nThe archive %1 is damaged." << true;
    // Entries that claim more than an archive may unpack to are refused before anything is
    // written: one more than the cap of tiny ones, or 18 of 2,000,000,000 bytes each (36 GB), each
    // with just enough data for such a claim.
    QTest::newRow("too many entries")
        << ownArchive(tirnZip::MaxEntries + 1, 0) << QString() << "refused.tbase"
        << "Import project error:\nThe archive %1 holds more than 500000 files." << true;
    QTest::newRow("too large in total")
        << ownArchive(18, 2000000000) << QString() << "refused.tbase"
        << "Import project error:\nThe archive %1 unpacks to more than 32 GB." << true;
    QTest::newRow("later structure")
        << QByteArray() << "{\"ver\":\"6.2\"}" << "refused.tbase"
        << "Project was created in a later version - import is impossible." << true;
    QTest::newRow("later XML structure")
        << QByteArray() << "<base ver=\"6.2\"/>" << "refused.old"
        << "Project was created in a later version - import is impossible." << true;
    // The older structure lacks the system object, so it cannot be converted.
    QTest::newRow("older structure not converted")
        << QByteArray()
        << "<base ver=\"5.1\"><OO nid=\"4\" seq=\"\"><o id=\"3\" n=\"A\"><FF nid=\"1\"/></o>"
           "</OO></base>"
        << "refused.old" << "Import project error" << false;
}

void tst_ProjectArchives::importRefusals()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, structure);
    QFETCH(QString, archiveName);
    QFETCH(QString, message);
    QFETCH(bool, workFolderLeft);
    const QString archive = out->filePath(archiveName);
    if (structure.isEmpty()) {
        QVERIFY(writeBytes(archive, content));
    } else {
        const QString source = out->filePath("source");
        QVERIFY(QDir().mkpath(source));
        QVERIFY(tirnZip::ZipFile(source + "/Tirn6_1.tst", structure));
        tirnZip zip;
        QString error;
        QVERIFY(zip.ZipFolder(source, archive, "Refused", error));
    }
    QVERIFY(openPage());
    boxAnswerer answerer({"OK"});
    find<sdiBases>(window.get(), "sdiBases")->importTirn(archive);
    // Walking half a million entries takes a while on a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(
        answerer.seen,
        QStringList{Const::AppName() + "|" + message.arg(QDir::toNativeSeparators(archive))},
        60000);
    QVERIFY(!importDialog());
    QCOMPARE(window->CurrentProject(), QString());
    QCOMPARE(QFileInfo(folder("_import")).isDir(), workFolderLeft);
    // A refused archive leaves nothing of itself in the work folder.
    if (structure.isEmpty())
        QVERIFY(QDir(folder("_import"))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
}

void tst_ProjectArchives::cancelRemovesTheWorkFolderEscapeKeepsIt()
{
    QVERIFY(makeShop("Shop"));
    QVERIFY(openPage());
    const QString archive = out->filePath("shop.tbase");
    exportSelected("Shop", "Shop", QString(), archive, false);
    auto *page = find<sdiBases>(window.get(), "sdiBases");

    page->importTirn(archive);
    modalImport *dialog = nullptr;
    QTRY_VERIFY((dialog = importDialog()));
    QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Cancel"), Qt::LeftButton);
    QVERIFY(!QFileInfo::exists(folder("_import")));

    page->importTirn(archive);
    QTRY_VERIFY((dialog = importDialog()));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!importDialog());
    QVERIFY(QFileInfo(folder("_import") + "/Tirn6_1.tst").isFile());
    QVERIFY(writeBytes(folder("_import") + "/left.txt", "from before"));
    // The work folder is no project of the list.
    QVERIFY(find<QListWidget>(page, "listBases")->findItems("_import", Qt::MatchExactly).isEmpty());

    page->importTirn(archive);
    QTRY_VERIFY((dialog = importDialog()));
    QVERIFY(!QFileInfo::exists(folder("_import") + "/left.txt"));
    QVERIFY(QFileInfo(folder("_import") + "/Tirn6_1.tst").isFile());
}

// The archive unpacks on a worker under the overlay, whose Cancel stops it: no dialog, no
// message, no work folder.
void tst_ProjectArchives::cancelWhileUnpacking()
{
    QVERIFY(makeShop("Shop"));
    QVERIFY(openPage());
    const QString archive = out->filePath("shop.tbase");
    exportSelected("Shop", "Shop", QString(), archive, false);

    // The unpacking waits behind a task that holds the only thread of the pool, so the
    // window is seen while it is due.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    QSemaphore started;
    QSemaphore release;
    pool->setMaxThreadCount(1);
    pool->start([&] {
        started.release();
        release.acquire();
    });
    started.acquire();
    boxAnswerer answerer({});
    find<sdiBases>(window.get(), "sdiBases")->importTirn(archive);
    panelProgress *overlay = nullptr;
    for (panelProgress *panel : window->findChildren<panelProgress *>()) {
        if (panel->parentWidget() == window.get())
            overlay = panel;
    }
    QVERIFY(overlay && overlay->isVisible());
    auto *cancel = overlay->findChild<QPushButton *>("btnCancel");
    QVERIFY(cancel && cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    release.release();
    pool->waitForDone();
    pool->setMaxThreadCount(threads);

    QTRY_VERIFY(!QFileInfo::exists(folder("_import")));
    QTRY_VERIFY(!overlay->IsShown());
    QVERIFY(!importDialog());
    QCOMPARE(answerer.seen, QStringList());

    // The next import runs to its dialog.
    find<sdiBases>(window.get(), "sdiBases")->importTirn(archive);
    QTRY_VERIFY(importDialog());
}

// While an archive unpacks under the overlay, keys still reach the projects page: Tab to
// Import and Space. The second import is refused and the first one goes on whole.
void tst_ProjectArchives::secondImportByKeyboardIsRefused()
{
    QVERIFY(makeShop("Shop"));
    QVERIFY(openPage());
    const QString archive = out->filePath("shop.tbase");
    exportSelected("Shop", "Shop", QString(), archive, false);
    auto *page = find<sdiBases>(window.get(), "sdiBases");
    auto *list = find<QListWidget>(page, "listBases");
    auto *import = find<QToolButton>(page, "ctrl_Import");
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    list->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), list);

    QSignalSpy offered(page, &sdiBases::ImportRequested);
    poolHold hold;
    page->importTirn(archive);
    panelProgress *overlay = windowOverlay(*window);
    QVERIFY(overlay && overlay->isVisible());
    QVERIFY(find<QPushButton>(overlay, "btnCancel")->isVisible());

    // Should the second import get as far as its file dialog, it is given the same archive.
    bool fileDialogShown = false;
    QTimer files;
    connect(&files, &QTimer::timeout, this, [&fileDialogShown, &archive] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        fileDialogShown = true;
        dialog->selectFile(archive);
        static_cast<QDialog *>(dialog)->accept();
    });
    files.start(10);
    boxAnswerer answerer({"OK"});
    for (int tabs = 0; tabs < 30 && QApplication::focusWidget() != import; ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), import);
    QTest::keyClick(import, Qt::Key_Space);
    QTRY_COMPARE(answerer.seen,
                 QStringList{"Information|An archive is being imported. Import another one once "
                             "it has ended."});
    QVERIFY(!fileDialogShown);
    QCOMPARE(offered.size(), 1);
    QVERIFY(overlay->IsShown());

    hold.Release();
    modalImport *dialog = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((dialog = importDialog()), 20000);
    files.stop();
    QVERIFY(!fileDialogShown);
    QCOMPARE(offered.size(), 1);
    auto *name = find<QLineEdit>(dialog, "editName");
    name->selectAll();
    QTest::keyClicks(name, "Shop 1");
    QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Ok"), Qt::LeftButton);
    QTRY_COMPARE(window->CurrentProject(), QStringLiteral("Shop 1"));
    QCOMPARE(records(*window, "t1"), QStringLiteral("Ann Bob"));
    QCOMPARE(records(*window, "t2"), QStringLiteral("Tea"));
}

// The export's wait lets keys reach the projects page: Tab to Import or Export and Space while
// the archive is written are refused with a message, and Import works again once it is written.
void tst_ProjectArchives::importByKeyboardWaitsForTheExport()
{
    QVERIFY(makeShop("Shop"));
    QVERIFY(openPage());
    const QString earlier = out->filePath("earlier.tbase");
    exportSelected("Shop", "Shop", QString(), earlier, false);
    QVERIFY(QFileInfo(earlier).isFile());
    auto *page = find<sdiBases>(window.get(), "sdiBases");
    auto *list = find<QListWidget>(page, "listBases");
    auto *import = find<QToolButton>(page, "ctrl_Import");
    auto *exporting = find<QToolButton>(page, "ctrl_Export");
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QSignalSpy offered(page, &sdiBases::ImportRequested);

    // Should an import get as far as its file dialog, it is given the earlier archive.
    bool fileDialogShown = false;
    QTimer files;
    connect(&files, &QTimer::timeout, this, [&fileDialogShown, &earlier] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        fileDialogShown = true;
        dialog->selectFile(earlier);
        static_cast<QDialog *>(dialog)->accept();
    });
    files.start(10);
    boxAnswerer answerer({"OK", "OK"});
    // The archive is written behind a task that holds the only thread of the pool; the keys
    // come while the export waits for it under its overlay.
    poolHold hold;
    bool pressed = false;
    bool overlayShown = false;
    QList<QToolButton *> focused;
    QElapsedTimer waited;
    waited.start();
    QTimer keys;
    connect(&keys, &QTimer::timeout, this, [&] {
        panelProgress *overlay = windowOverlay(*window);
        if (pressed)
            return;
        if (!overlay || !overlay->IsShown()) {
            // An export that never shows its overlay must not wait for ever.
            if (waited.hasExpired(TIRN_TRY_MS)) {
                pressed = true;
                hold.Release();
            }
            return;
        }
        pressed = true;
        overlayShown = true;
        for (QToolButton *button : {import, exporting}) {
            // A closed message box gives the window back its focus a moment later.
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window.get()))
                break;
            list->setFocus();
            for (int tabs = 0;
                 tabs < 30 && QApplication::focusWidget() && QApplication::focusWidget() != button;
                 ++tabs)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() != button)
                break;
            focused << button;
            QTest::keyClick(button, Qt::Key_Space);
        }
        hold.Release();
    });
    keys.start(10);
    const QString written = out->filePath("written.tbase");
    exportSelected("Shop", "Shop", QString(), written, false);
    QTRY_VERIFY(pressed);
    keys.stop();
    QVERIFY(overlayShown);
    QCOMPARE(focused, (QList<QToolButton *>{import, exporting}));
    const QString refused = QStringLiteral(
        "Information|A project is being exported. Try again once the export has ended.");
    QTRY_COMPARE(answerer.seen, (QStringList{refused, refused}));
    QVERIFY(!fileDialogShown);
    QCOMPARE(offered.size(), 0);
    const QList<modalExport *> exports = window->findChildren<modalExport *>();
    QVERIFY(std::none_of(exports.cbegin(), exports.cend(),
                         [](const modalExport *dialog) { return dialog->isVisible(); }));
    QTRY_VERIFY(!windowOverlay(*window)->IsShown());
    QVERIFY(QFileInfo(written).isFile());

    // Once the archive is written, the same key imports.
    import->setFocus();
    QTest::keyClick(import, Qt::Key_Space);
    QTRY_VERIFY(fileDialogShown);
    QTRY_COMPARE(offered.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(importDialog(), 20000);
    files.stop();
    QCOMPARE(answerer.seen.size(), 2);
}

// Cancel during the unpacking of the attached files: the project opens with what came, and the
// user learns that files are missing and how to get them.
void tst_ProjectArchives::cancelledFilesAreMissingAndSaidSo()
{
    QVERIFY(makeShop("Shop"));
    QVERIFY(writeBytes(folder("Shop") + "/_files/5/1/a.pdf", "%PDF attached"));
    QVERIFY(openPage());
    const QString archive = out->filePath("shop.tbase");
    exportSelected("Shop", "Shop", QString(), archive, true);
    QVERIFY(QFileInfo(out->filePath("shop.tfiles")).isFile());

    find<sdiBases>(window.get(), "sdiBases")->importTirn(archive);
    modalImport *dialog = nullptr;
    QTRY_VERIFY((dialog = importDialog()));
    auto *name = find<QLineEdit>(dialog, "editName");
    name->selectAll();
    QTest::keyClicks(name, "Shop 2");
    poolHold hold;
    boxAnswerer answerer({"OK"});
    QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Ok"), Qt::LeftButton);
    panelProgress *overlay = windowOverlay(*window);
    QVERIFY(overlay && overlay->IsShown());
    auto *cancel = find<QPushButton>(overlay, "btnCancel");
    QVERIFY(cancel && cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    hold.Release();

    QTRY_COMPARE_WITH_TIMEOUT(window->CurrentProject(), QStringLiteral("Shop 2"), 20000);
    QCOMPARE(answerer.seen,
             QStringList{"Warning|Unpacking of the attached files was cancelled: some attached "
                         "files of the project are missing. Import the archive again to bring "
                         "them."});
    QCOMPARE(records(*window, "t1"), QStringLiteral("Ann Bob"));
    QVERIFY(!QFileInfo::exists(folder("Shop 2") + "/_files/5/1/a.pdf"));
    QVERIFY(!overlay->IsShown());
}

void tst_ProjectArchives::exportDialogRules()
{
    QVERIFY(makeShop("Shop"));
    QVERIFY(writeBytes(out->filePath("Shop.tbase"), "an older archive"));
    QVERIFY(openPage());
    window->SetLastFolder(out->path());
    auto *list = find<QListWidget>(window.get(), "listBases");
    list->setCurrentItem(list->findItems("Shop", Qt::MatchExactly).value(0));
    // The context menu's entry opens the same dialog.
    find<QAction>(window.get(), "actionExport")->trigger();
    auto *dialog = window->findChild<modalExport *>();
    QVERIFY(dialog && dialog->isVisible());
    auto *path = find<QLineEdit>(dialog, "editPath");
    QCOMPARE(path->text(), out->filePath("Shop.tbase"));
    QVERIFY(path->styleSheet().contains(AttentionMark));
    auto *name = find<QLineEdit>(dialog, "editName");
    QCOMPARE(name->text(), QStringLiteral("Shop"));
    QCOMPARE(find<QPlainTextEdit>(dialog, "plainTextRemarks")->toPlainText(),
             QStringLiteral("own remarks"));
    QTest::keyClicks(name, ":a/b;c");
    QCOMPARE(name->text(), QStringLiteral("Shopabc"));

    // "Cancel" to the replace question keeps the dialog with its inputs.
    boxAnswerer answerer({"Cancel"});
    QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Ok"), Qt::LeftButton);
    QCOMPARE(answerer.seen, QStringList{"Confirmation|Replace existing file?"});
    QVERIFY(dialog->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Shopabc"));
    QCOMPARE(fileBytes(out->filePath("Shop.tbase")), QByteArray("an older archive"));

    path->setText(out->filePath("new.tbase"));
    QVERIFY(!path->styleSheet().contains(AttentionMark));
    name->selectAll();
    QTest::keyClicks(name, "   ");
    QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Ok"), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QVERIFY(!QFileInfo::exists(out->filePath("new.tbase")));
}

void tst_ProjectArchives::importDialogRules()
{
    QVERIFY(makeShop("Shop"));
    QVERIFY(openPage());
    const QString archive = out->filePath("shop.tbase");
    exportSelected("Shop", "SHOP", QString(), archive, false);
    auto *page = find<sdiBases>(window.get(), "sdiBases");

    page->importTirn(archive);
    modalImport *dialog = nullptr;
    QTRY_VERIFY((dialog = importDialog()));
    auto *name = find<QLineEdit>(dialog, "editName");
    QCOMPARE(name->text(), QStringLiteral("SHOP"));
    // Taken in another letter case: marked at once and not confirmed.
    QVERIFY(name->styleSheet().contains(InvalidMark));
    QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Ok"), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QVERIFY(QFileInfo(folder("_import")).isDir());
    for (const char *refused : {"_IMPORT", "   "}) {
        name->selectAll();
        QTest::keyClicks(name, refused);
        QVERIFY(name->styleSheet().contains(InvalidMark));
    }
    name->selectAll();
    QTest::keyClicks(name, "Shop copy");
    QVERIFY(!name->styleSheet().contains(InvalidMark));
    // The keys are shortcuts of the dialog's window.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(name, Qt::Key_Enter);
    QTRY_COMPARE(window->CurrentProject(), QStringLiteral("Shop copy"));

    // Return does the same; the archive's file name stands in for a missing project name.
    QJsonObject json = structureOf("Shop");
    json.insert("pname", QString());
    QVERIFY(writeStructure("Shop", json));
    tirnZip zip;
    QString error;
    const QString unnamed = out->filePath("unnamed.v1.tbase");
    QVERIFY(zip.ZipFolder(folder("Shop"), unnamed, QString(), error));
    window->closeDialogs();
    find<QToolButton>(window.get(), "toolProjects")->click();
    page->importTirn(unnamed);
    QTRY_VERIFY((dialog = importDialog()));
    name = find<QLineEdit>(dialog, "editName");
    QCOMPARE(name->text(), QStringLiteral("unnamed.v1"));
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_COMPARE(window->CurrentProject(), QStringLiteral("unnamed.v1"));
}

void tst_ProjectArchives::olderProjectFromTheZipTool()
{
    // An older project as the zip tool packs it: qCompress'd XML under older base names.
    QTemporaryDir source;
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\"?><base ver=\"5.1\" pname=\"Old shop\" prem=\"\">"
        "<OO nid=\"9\" seq=\"3\"><o id=\"0\" n=\"System\"><FF nid=\"1\"/></o>"
        "<o id=\"3\" n=\"Clients\"><FF nid=\"4\"><f t=\"1\" id=\"1\" n=\"Name\" tab=\"1\" d=\"1\"/>"
        // Functions by the names older versions gave them.
        "<f t=\"9\" id=\"2\" n=\"Words\" fla=\"Прописью([Name]) ПрописьюЖ([Name])\"/>"
        "<f t=\"24\" id=\"3\" n=\"Month\" "
        "fla=\"MonthNumber([Name])+month([Name])+monthly([Name])\"/>"
        "</FF></o></OO></base>");
    QVERIFY(writeBytes(source.filePath("Tirn5_1.tst"), qCompress(xml.toUtf8(), 9)));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("TSQLITE", "older");
        db.setDatabaseName(source.filePath("Tirn5_1.tdb"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 REAL)"));
        QVERIFY(query.exec("INSERT INTO t3 (f1) VALUES ('Old Ann'), ('Old Bob')"));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("older");
    QVERIFY(writeBytes(source.filePath("Tirn4_5.log"), "older log"));
    QVERIFY(writeBytes(source.filePath(".resource/pic.png"), "older picture"));
    QVERIFY(writeBytes(source.filePath("3/.template/a.dotx"), "template"));
    const QString archive = out->filePath("oldshop.zip");
    QProcess zip;
    zip.setWorkingDirectory(source.path());
    zip.start("zip", {"-q", "-r", archive, "."});
    QVERIFY(zip.waitForFinished(30000));
    QCOMPARE(zip.exitCode(), 0);

    QVERIFY(openPage());
    find<sdiBases>(window.get(), "sdiBases")->importTirn(archive);
    modalImport *dialog = nullptr;
    QTRY_VERIFY((dialog = importDialog()));
    QCOMPARE(find<QLineEdit>(dialog, "editName")->text(), QStringLiteral("Old shop"));
    QCOMPARE(find<QLineEdit>(dialog, "editTirnVersion")->text(), QStringLiteral("5.1"));
    QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Ok"), Qt::LeftButton);

    QTRY_COMPARE(window->CurrentProject(), QStringLiteral("Old shop"));
    const QString project = folder("Old shop");
    QStringList names = QDir(project).entryList({"Tirn*"}, QDir::Files);
    names.sort();
    QVERIFY(names.contains("Tirn6_1.tst"));
    QVERIFY(names.contains("Tirn6_1.tdb"));
    QVERIFY(names.contains("Tirn4_5.log"));
    QVERIFY(!names.contains("Tirn5_1.tst"));
    const QJsonObject top = structureOf("Old shop");
    QCOMPARE(top.value("ver").toString(), QStringLiteral("6.1"));
    QCOMPARE(top.value("OO").toObject().value("seq").toString(), QStringLiteral("3"));
    QCOMPARE(fileBytes(project + "/_resource/pic.png"), QByteArray("older picture"));
    QVERIFY(!QFileInfo::exists(project + "/.resource"));
    QCOMPARE(fileBytes(project + "/3/a.dotx"), QByteArray("template"));
    QVERIFY(!QFileInfo::exists(project + "/3/.template"));
    QVERIFY(window->FindObj(3));
    QCOMPARE(window->FindObj(3)->name, QStringLiteral("Clients"));
    QCOMPARE(records(*window, "t3"), QStringLiteral("Old Ann Old Bob"));
    // The formulas call the functions by their current names; a name inside a longer one
    // stays.
    QCOMPARE(static_cast<omCompositeField *>(omObject::FindField(window->FindObj(3), 2))->formula,
             QStringLiteral("NumW_RU([Name]) NumW2_RU([Name])"));
    QCOMPARE(static_cast<omCalcField *>(omObject::FindField(window->FindObj(3), 3))->formula,
             QStringLiteral("Month([Name])+monthW([Name])+monthly([Name])"));
}

// An older project with both picture folders, where no picture can be copied into
// "_resource" (a file stands there, not a folder): the older folder stays whole and the user
// is told.
void tst_ProjectArchives::olderPicturesStayWhenACopyFails()
{
    QTemporaryDir source;
    const QString xml = QStringLiteral(
        "<base ver=\"5.1\" pname=\"Pictures\"><OO nid=\"4\" seq=\"3\">"
        "<o id=\"0\" n=\"System\"><FF nid=\"1\"/></o><o id=\"3\" n=\"Clients\"><FF nid=\"2\">"
        "<f t=\"1\" id=\"1\" n=\"Name\"/></FF></o></OO></base>");
    QVERIFY(writeBytes(source.filePath("Tirn5_1.tst"), qCompress(xml.toUtf8(), 9)));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("TSQLITE", "older");
        db.setDatabaseName(source.filePath("Tirn5_1.tdb"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)"));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("older");
    QVERIFY(writeBytes(source.filePath(".resource/pic.png"), "older picture"));
    QVERIFY(writeBytes(source.filePath("_resource"), "not a folder"));
    const QString archive = out->filePath("pictures.zip");
    QProcess zip;
    zip.setWorkingDirectory(source.path());
    zip.start("zip", {"-q", "-r", archive, "."});
    QVERIFY(zip.waitForFinished(30000));
    QCOMPARE(zip.exitCode(), 0);

    QVERIFY(openPage());
    find<sdiBases>(window.get(), "sdiBases")->importTirn(archive);
    modalImport *dialog = nullptr;
    QTRY_VERIFY((dialog = importDialog()));
    boxAnswerer answerer({"OK"});
    QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Ok"), Qt::LeftButton);
    QTRY_COMPARE(window->CurrentProject(), QStringLiteral("Pictures"));
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY2(answerer.seen.first().endsWith(
                 "|Some pictures could not be copied into \"_resource\". The folder "
                 "\".resource\" is kept with all its pictures."),
             qPrintable(answerer.seen.first()));
    QCOMPARE(fileBytes(folder("Pictures") + "/.resource/pic.png"), QByteArray("older picture"));
}

void tst_ProjectArchives::startWithAnArchiveEndsInTheImportDialog()
{
    // The name the archive proposes is checked like a typed one.
    const QString source = out->filePath("source");
    QVERIFY(QDir().mkpath(source));
    QVERIFY(tirnZip::ZipFile(source + "/Tirn6_1.tst", "{\"ver\":\"6.1\",\"pname\":\"../Shop\"}"));
    const QString archive = out->filePath("started.tbase");
    tirnZip zip;
    QString error;
    QVERIFY(zip.ZipFolder(source, archive, "Shop", error));
    window = std::make_unique<MainWindow>();
    window->resize(1366, 768);
    window->show();
    window->Init(archive);
    modalImport *dialog = nullptr;
    QTRY_VERIFY((dialog = importDialog()));
    auto *name = find<QLineEdit>(dialog, "editName");
    QCOMPARE(name->text(), QStringLiteral("../Shop"));
    QVERIFY(name->styleSheet().contains(InvalidMark));
    QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Ok"), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QVERIFY(!QFileInfo::exists(root() + "/../Shop"));
    QVERIFY(QFileInfo(folder("_import") + "/Tirn6_1.tst").isFile());
}

QTEST_MAIN(tst_ProjectArchives)
#include "tst_projectarchives.moc"
