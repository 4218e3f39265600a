// Attached files over the real main window: the record card's File fields (local, cloud),
// the file card of single-file sub-lists, and the file lists of the detail panels and
// sub-lists.
#include "../network/davproxy.h"
#include "attachedfixture.h"
#include "cardwindow.h"
#include "listformproject.h"
#include "runtime/detail/filelistcore.h"
#include "runtime/link/avdetail.h"
#include "runtime/link/avsublist.h"
#include "runtime/link/viewformlink.h"
#include "runtime/sdi/areadetail.h"
#include "widgets/ctrlfile.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileSystemWatcher>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

using namespace projectFixture;
using namespace attachedFixture;

namespace {
const QString Project = QStringLiteral("Attached");
constexpr int Albums = 5;
constexpr int Photos = 6;
constexpr int Pages = 7;
constexpr int Docs = 9;
constexpr int AlbumList = 20;
// The cloud disk of the test's cloud projects, started once per run.
davServer *cloudServer = nullptr;
// Where the cloud project's disk is: the test's WebDAV server, or a port that never answers.
QString cloudAddress;

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Document 1 has the picture a.png; album 1 has no photos yet and the page "cover" with
// keep.txt.
void makeProject()
{
    QVERIFY(execute(Project, {"CREATE TABLE t9 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 TEXT)",
                              "INSERT INTO t9 (f1, f2, f3) VALUES ('first', 'a.png', '')",
                              "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "INSERT INTO t5 (f1) VALUES ('Summer')",
                              "CREATE TABLE t6 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                              "CREATE TABLE t7 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, "
                              "f3 INTEGER)",
                              "INSERT INTO t7 (f1, f2, f3) VALUES ('cover', 'keep.txt', 1)"}));
    const QJsonArray children{
        QJsonObject{{"n", "Photos"}, {"c_oid", Photos}, {"rel", 1}, {"ctrl", 1}},
        QJsonObject{{"n", "Pages"}, {"c_oid", Pages}, {"rel", 1}, {"ctrl", 1}}};
    QJsonObject json = structure(
        QJsonArray{
            object(Albums, "Albums",
                   QJsonArray{field(1, Enums::FT_String, "Title", {{"d", 1}, {"tab", 1}})}),
            object(Photos, "Photos",
                   QJsonArray{field(1, Enums::FT_File, "Photo", {{"d", 1}, {"tab", 1}}),
                              field(2, Enums::FT_Object, "Album",
                                    {{"oid", Albums}, {"in_link", true}, {"d", 1}})}),
            object(Pages, "Pages",
                   QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}, {"tab", 1}}),
                              field(2, Enums::FT_File, "Scan", {{"d", 1}, {"tab", 1}}),
                              field(3, Enums::FT_Object, "Album",
                                    {{"oid", Albums}, {"in_link", true}, {"d", 1}})}),
            object(Docs, "Docs",
                   QJsonArray{field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}}),
                              field(2, Enums::FT_File, "Picture", {{"tab", 1}, {"d", 1}}),
                              field(3, Enums::FT_File, "Sheet", {{"tab", 1}, {"d", 1}})})},
        QJsonArray{listFormProject::listForm(
            AlbumList, "Albums", Albums,
            QJsonArray{listFormProject::column(1, Enums::FT_String)},
            {{"tabs", "1"}, {"etabs", "1"}, {"CC", children}})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "5,6,7,9");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    QVERIFY(QDir().mkpath(folder(Project) + "/_files/9/1"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(folder(Project) + "/_files/9/1/a.png"));
    QVERIFY(QDir().mkpath(folder(Project) + "/_files/7/1"));
    writeFile(folder(Project) + "/_files/7/1/keep.txt", "page of summer");
}

// The same project keeping its files on the cloud disk (folder "tirn").
void makeCloudProject()
{
    makeProject();
    keepFilesOnCloud(Project, cloudAddress);
    QDir(cloudServer->Root()).removeRecursively();
    QVERIFY(QDir().mkpath(cloudServer->RootFile("tirn/9/1")));
    QVERIFY(QFile::copy(folder(Project) + "/_files/9/1/a.png", cloudServer->RootFile("tirn/9/1/a.png")));
    QVERIFY(QDir().mkpath(cloudServer->RootFile("tirn/7/1")));
    writeFile(cloudServer->RootFile("tirn/7/1/keep.txt"), "page on the disk");
}

// Answers the next message box with the button of that text, keeping its text.
void answerBox(const QString &button, QString *text)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, button, text] {
        QMessageBox *box = shownBox();
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        if (text)
            *text = box->text();
        for (QAbstractButton *candidate : box->buttons()) {
            if (candidate->text() == button) {
                candidate->click();
                return;
            }
        }
        box->close();
    });
    poll->start(10);
}

// A click on the view's tab of that text.
void clickTab(QWidget *view, const QString &text)
{
    for (QTabWidget *tabs : view->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == text)
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                                  tabs->tabBar()->tabRect(i).center());
        }
    }
}

bool sameIcon(const QIcon &icon, const QString &resource)
{
    return icon.pixmap(48, 48).toImage() == QIcon(resource).pixmap(48, 48).toImage();
}

// True once the file list watches the copy at path, to send its changes back.
bool watches(const QObject *fileList, const QString &path)
{
    auto *watcher = fileList->findChild<QFileSystemWatcher *>();
    return watcher && watcher->files().contains(path);
}

// The URLs the desktop was asked to open.
class urlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};
} // namespace

class tst_AttachedFiles : public cardWindowTest
{
    Q_OBJECT
public:
    tst_AttachedFiles() : cardWindowTest(Project) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newRecordGetsItsFiles();
    void sizeLimit_data();
    void sizeLimit();
    void existingNameAsks_data();
    void existingNameAsks();
    void fileCardMakesARecordPerFile();
    void panelRowsAndGif_data();
    void panelRowsAndGif();
    void panelDeletion_data();
    void panelDeletion();
    void sublistDeletionGoesToTheTrash_data();
    void sublistDeletionGoesToTheTrash();
    void cloudUploadAndReplace();
    void remoteThumbnailIsFetched();
    void sublistCopyGoesBack();
    void openWithStartsTheChooser();
    void storageWithoutPlaceReportsTheFiles();
    void remoteCopyIsFetchedAnewAndGoesBack();
    void cloudCheckTimesOut();
    void cloudUploadThatStalls();
    void cloudUploadOverASlowLine_data();
    void cloudUploadOverASlowLine();
    void cloudLoginRefused();

private:
    // The card's chooser hands out these paths, one call after another.
    void choose(const QStringList &paths) { m_chosen = paths; }
    void addFile(formModal *card, int fid)
    {
        auto *control = card->findChild<ctrlFile *>(QStringLiteral("ctrlFile_%1").arg(fid));
        QVERIFY(control);
        QTest::mouseClick(control->findChild<QPushButton *>(), Qt::LeftButton);
    }
    // Chooses the paths for the card's File fields, one field after another.
    void attach(formModal *card, const QStringList &paths, const QList<int> &fids)
    {
        choose(paths);
        for (int fid : fids)
            addFile(card, fid);
    }
    // Types into the card's first field, if anything, and saves the card with Enter there.
    static void saveCard(formModal *card, const QString &typed = QString())
    {
        auto *edit = card->findChild<QLineEdit *>(QStringLiteral("edit_1"));
        QVERIFY(edit);
        if (!typed.isEmpty())
            QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Enter);
    }
    // The project opened in the main window, and its documents' window; null if it does not open.
    workWindow *openDocs()
    {
        openPlainWindow();
        return objectWindow(Docs);
    }
    QListWidget *panelList(workWindow *window) const
    {
        auto *detail = window->findChild<areaDetail *>();
        return detail ? detail->findChild<QListWidget *>(QStringLiteral("ctrlFile_0")) : nullptr;
    }
    // Opens the item's file menu and triggers the action of that text.
    static void menuAction(QListWidget *list, int row, const QString &text);

    QTemporaryDir m_source;
    QStringList m_chosen;
    // Caption and filter of each chooser the card opened.
    QStringList m_dialogs;
    urlRecorder m_urls;
    std::unique_ptr<davServer> m_cloud;
};

void tst_AttachedFiles::initTestCase()
{
    setUpOnce();
    QVERIFY(m_source.isValid());
    formModal::ChooseFiles = [this](QWidget *, const QString &caption, const QString &,
                                    const QString &filter, bool several) -> QStringList {
        m_dialogs << caption + QLatin1Char('|') + filter;
        const QStringList paths = several ? m_chosen : m_chosen.mid(0, 1);
        m_chosen = several ? QStringList() : m_chosen.mid(1);
        return paths;
    };
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
    m_cloud = std::make_unique<davServer>();
    QVERIFY2(m_cloud->Start(), qPrintable(m_cloud->Error()));
    cloudServer = m_cloud.get();
    cloudAddress = m_cloud->Address();
}

void tst_AttachedFiles::init()
{
    startFresh(makeProject);
    m_urls.urls.clear();
    m_dialogs.clear();
    formModal::CloudCheckMsPerName = 25000;
    formModal::CloudSendMs = 100000;
}

void tst_AttachedFiles::cleanup()
{
    closeWindow();
}

void tst_AttachedFiles::menuAction(QListWidget *list, int row, const QString &text)
{
    QListWidgetItem *item = list->item(row);
    QVERIFY(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    for (QAction *action : menu->actions()) {
        if (action->text() == text && action->isVisible()) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(action).center());
            return;
        }
    }
    menu->close();
    QFAIL(qPrintable(QStringLiteral("no menu entry %1").arg(text)));
}

// Two files for a new record: both land in its folder, the picture with its thumbnail, the
// files an earlier attempt left in "-1" with them; the panel lists them and opens one.
void tst_AttachedFiles::newRecordGetsItsFiles()
{
    openPlainWindow();
    const QString files = folder(Project) + "/_files/9/";
    QVERIFY(QDir().mkpath(files + "-1"));
    writeFile(files + "-1/left.txt", "left over");
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_source.filePath("photo.png")));
    writeFile(m_source.filePath("sheet.pdf"), "%PDF sheet");

    workWindow *docs = objectWindow(Docs);
    QVERIFY(docs);
    withCard(
        [&](formModal *card) {
            attach(card, {m_source.filePath("photo.png"), m_source.filePath("sheet.pdf")}, {2, 3});
            QCOMPARE(card->findChild<ctrlFile *>("ctrlFile_2")->currentName,
                     QStringLiteral("photo.png"));
            saveCard(card, QStringLiteral("second"));
            QTRY_VERIFY(closedCard(card));
        },
        [&] { clickListButton(docs, QStringLiteral("btn_Create")); });
    QCOMPARE(m_dialogs, (QStringList{"Choose a file|All files(*.*)", "Choose a file|All files(*.*)"}));
    QCOMPARE(dbValue("SELECT f1, f2, f3 FROM t9 WHERE f0 = 2"),
             QStringLiteral("second|photo.png|sheet.pdf"));
    QVERIFY(!QFileInfo::exists(files + "-1"));
    QCOMPARE(contents(files + "2/sheet.pdf"), QByteArray("%PDF sheet"));
    QCOMPARE(contents(files + "2/left.txt"), QByteArray("left over"));
    QCOMPARE(QImage(files + "2/photo.png").size(), QSize(200, 100));
    QCOMPARE(QImage(files + "2/~~photo.png").size(), QSize(94, 47));
    QVERIFY(!QFileInfo::exists(files + "2/~~sheet.pdf"));
    // Copies are the owner's to change, nobody else's.
    const QFile::Permissions permissions = QFile::permissions(files + "2/sheet.pdf");
    QVERIFY(permissions & QFile::WriteOwner);
    QVERIFY(!(permissions & QFile::WriteOther));
    QVERIFY(!(permissions & QFile::ExeOwner));

    QTRY_COMPARE(docs->CurrentRecordId(), 2);
    QListWidget *list = panelList(docs);
    QVERIFY(list);
    QTRY_COMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("photo.png"));
    QCOMPARE(list->item(0)->icon().pixmap(94, 94).toImage().pixel(10, 10),
             QColor(Qt::red).rgb());
    QCOMPARE(list->item(1)->text(), QStringLiteral("sheet.pdf"));
    QVERIFY(sameIcon(list->item(1)->icon(), QStringLiteral(":/img/img/unknown_file.png")));
    const QPoint at = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE(m_urls.urls, QList<QUrl>{QUrl::fromLocalFile(files + "2/sheet.pdf")});
}

void tst_AttachedFiles::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("40 MiB") << qint64(41943040) << true;
    QTest::newRow("one byte more") << qint64(41943041) << false;
}

void tst_AttachedFiles::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    const QString path = m_source.filePath("big.bin");
    {
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(size));
    }
    workWindow *docs = openDocs();
    QVERIFY(docs);
    QString told;
    withCard(
        [&](formModal *card) {
            if (!accepted)
                answerBox(QStringLiteral("OK"), &told);
            attach(card, {path}, {3});
            auto *control = card->findChild<ctrlFile *>("ctrlFile_3");
            QCOMPARE(control->currentName, accepted ? QStringLiteral("big.bin") : QString());
            QCOMPARE(control->localPath.isEmpty(), !accepted);
            QCOMPARE(card->changedFields.contains(3), accepted);
            if (!accepted)
                QTRY_COMPARE(told, QStringLiteral("The file is too large and cannot be uploaded."));
        },
        [&] { clickListButton(docs, QStringLiteral("btn_Create")); });
}

// A chosen name that the record's folder holds already: Yes replaces it, No keeps it.
void tst_AttachedFiles::existingNameAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("yes") << "Yes" << true;
    QTest::newRow("no") << "No" << false;
}

void tst_AttachedFiles::existingNameAsks()
{
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    const QString stored = folder(Project) + "/_files/9/1/a.png";
    const QByteArray before = contents(stored);
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(m_source.filePath("a.png")));
    workWindow *docs = openDocs();
    QVERIFY(docs);
    QString asked;
    withCard(
        [&](formModal *card) {
            attach(card, {m_source.filePath("a.png")}, {2});
            answerBox(answer, &asked);
            saveCard(card);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { doubleClickRecord(docs, 1); });
    QCOMPARE(asked, QStringLiteral("Files already exist: \n- a.png\nReplace?"));
    QCOMPARE(contents(stored) == contents(m_source.filePath("a.png")), replaced);
    QCOMPARE(contents(stored) == before, !replaced);
    QCOMPARE(dbValue("SELECT f2 FROM t9 WHERE f0 = 1"), QStringLiteral("a.png"));
}

// Three files chosen for a sub-list of single files make three records, each with its file.
void tst_AttachedFiles::fileCardMakesARecordPerFile()
{
    openPlainWindow();
    for (const QString name : {"one.txt", "two.txt", "three.txt"})
        writeFile(m_source.filePath(name), name.toUtf8());
    m_window->openSdiForm(AlbumList, -1, QString(), false);
    auto *view = qobject_cast<viewFormLink *>(m_window->formWindows.value(AlbumList));
    QVERIFY(view);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    // The form's panel starts watching an opened copy sooner than the object's.
    auto *formPanel = view->findChild<avDetail *>();
    QVERIFY(formPanel);
    QCOMPARE(formPanel->FileList()->WatchDelayMs, 1000);
    avSublist *photos = sublist(view, Photos);
    QVERIFY(photos);
    QVERIFY(photos->singleFile);
    choose({m_source.filePath("one.txt"), m_source.filePath("two.txt"),
            m_source.filePath("three.txt")});
    auto *create = photos->findChild<QToolButton *>(QStringLiteral("btn_Create"));
    QVERIFY(create);
    QTest::mouseClick(create, Qt::LeftButton);
    QTRY_COMPARE(dbValue("SELECT count(*) FROM t6"), QStringLiteral("3"));
    QCOMPARE(dbValue("SELECT group_concat(f1 || ':' || f2, ',') FROM t6"),
             QStringLiteral("one.txt:1,two.txt:1,three.txt:1"));
    for (int id = 1; id <= 3; ++id) {
        const QString name = dbValue(QStringLiteral("SELECT f1 FROM t6 WHERE f0 = %1").arg(id));
        QCOMPARE(contents(folder(Project) + QStringLiteral("/_files/6/%1/").arg(id) + name),
                 name.toUtf8());
    }
    // The sub-list shows the three files.
    auto *files = photos->findChild<QListWidget *>(QStringLiteral("listFiles"));
    QTRY_COMPARE(files->count(), 3);
}

// A tab with two File fields, the first empty (or naming no bare file): row 0 stays for it.
// A GIF gets no thumbnail.
void tst_AttachedFiles::panelRowsAndGif_data()
{
    QTest::addColumn<QString>("first");
    QTest::newRow("empty") << QString();
    QTest::newRow("not a bare name") << QStringLiteral("../1/a.png");
}

void tst_AttachedFiles::panelRowsAndGif()
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    QVERIFY(QDir().mkpath(folder(Project) + "/_files/9/1"));
    QVERIFY(picture.save(folder(Project) + "/_files/9/1/moving.gif", "GIF") ||
            QFile::copy(folder(Project) + "/_files/9/1/a.png",
                        folder(Project) + "/_files/9/1/moving.gif"));
    QFETCH(QString, first);
    QVERIFY(execute(Project, {QStringLiteral("UPDATE t9 SET f2 = '%1', f3 = 'moving.gif' WHERE f0 = 1")
                                  .arg(first)}));
    workWindow *docs = openDocs();
    QVERIFY(docs);
    QListWidget *list = panelList(docs);
    QVERIFY(list);
    QTRY_COMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QString());
    QCOMPARE(list->item(1)->text(), QStringLiteral("moving.gif"));
    QVERIFY(sameIcon(list->item(1)->icon(), QStringLiteral(":/img/img/unknown_file.png")));
    QVERIFY(!QFileInfo::exists(folder(Project) + "/_files/9/1/~~moving.gif"));
}

// "Delete" from the panel's file menu: No leaves everything; Yes removes the file and its
// thumbnail, keeps an empty item in its row and stores the field empty.
void tst_AttachedFiles::panelDeletion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("no") << "No";
    QTest::newRow("yes") << "Yes";
}

void tst_AttachedFiles::panelDeletion()
{
    QFETCH(QString, answer);
    const bool yes = answer == QLatin1String("Yes");
    workWindow *docs = openDocs();
    QVERIFY(docs);
    QListWidget *list = panelList(docs);
    QVERIFY(list);
    QTRY_COMPARE(list->count(), 2);
    const QString file = folder(Project) + "/_files/9/1/a.png";
    QVERIFY(QFileInfo::exists(folder(Project) + "/_files/9/1/~~a.png"));
    QString asked;
    answerBox(answer, &asked);
    menuAction(list, 0, QStringLiteral("Delete"));
    QTRY_COMPARE(asked, QStringLiteral("Delete <b>a.png</b>?"));
    QCOMPARE(QFileInfo::exists(file), !yes);
    QCOMPARE(QFileInfo::exists(folder(Project) + "/_files/9/1/~~a.png"), !yes);
    QTRY_COMPARE(dbValue("SELECT f2 FROM t9 WHERE f0 = 1"),
                 yes ? QString() : QStringLiteral("a.png"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), yes ? QString() : QStringLiteral("a.png"));
}

// A sub-list's "Delete" moves the file to the desktop's trash and stores the field empty; a
// file kept on the cloud disk is deleted there as well.
void tst_AttachedFiles::sublistDeletionGoesToTheTrash_data()
{
    QTest::addColumn<bool>("cloud");
    QTest::newRow("project folder") << false;
    QTest::newRow("cloud disk") << true;
}

void tst_AttachedFiles::sublistDeletionGoesToTheTrash()
{
    QFETCH(bool, cloud);
    if (cloud) {
        closeWindow();
        startFresh(makeCloudProject);
        cloudServer->ClearLog();
    }
    openPlainWindow();
    m_window->openSdiForm(AlbumList, -1, QString(), false);
    auto *view = qobject_cast<viewFormLink *>(m_window->formWindows.value(AlbumList));
    QVERIFY(view);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    avSublist *pages = sublist(view, Pages);
    QVERIFY(pages);
    QVERIFY(!pages->singleFile);
    // The pages' tab loads them.
    clickTab(view, QStringLiteral("Pages"));
    auto *files = pages->findChild<QListWidget *>(QStringLiteral("listFiles"));
    QTRY_COMPARE(files->count(), 1);
    QCOMPARE(files->item(0)->text(), QStringLiteral("keep.txt"));
    QString asked;
    answerBox(QStringLiteral("Yes"), &asked);
    menuAction(files, 0, QStringLiteral("Delete"));
    QTRY_COMPARE(asked, QStringLiteral("Delete <b>keep.txt</b>?"));
    QVERIFY(!QFileInfo::exists(folder(Project) + "/_files/7/1/keep.txt"));
    QProcess gio;
    gio.start(QStringLiteral("gio"), {QStringLiteral("trash"), QStringLiteral("--list")});
    if (gio.waitForFinished(10000) && gio.exitCode() == 0)
        QVERIFY2(gio.readAllStandardOutput().contains("keep.txt"), "not in the trash");
    QCOMPARE(contents(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/keep.txt"),
             QByteArray("page of summer"));
    QTRY_COMPARE(dbValue("SELECT f2 FROM t7 WHERE f0 = 1"), QString());
    QCOMPARE(files->count(), 1);
    if (cloud) {
        // The server logs a request only after its answer.
        QTRY_VERIFY2(
            cloudServer->Requests().contains(QStringLiteral("DELETE /tirn/7/1/keep.txt 204")),
            qPrintable(cloudServer->Requests().join(',')));
        QVERIFY(!QFileInfo::exists(cloudServer->RootFile("tirn/7/1/keep.txt")));
    }
}

// On the cloud disk a new picture makes its folders, then goes up with its thumbnail; a
// replaced name is deleted afterwards, none when the new file has the same name.
void tst_AttachedFiles::cloudUploadAndReplace()
{
    closeWindow();
    startFresh(makeCloudProject);
    openPlainWindow();
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_source.filePath("b.png")));
    QVERIFY(picture.save(m_source.filePath("a.png")));
    workWindow *docs = objectWindow(Docs);
    QVERIFY(docs);
    const auto replaceWith = [&](const QString &name) {
        cloudServer->ClearLog();
        withCard(
            [&](formModal *card) {
                attach(card, {m_source.filePath(name)}, {2});
                saveCard(card);
                QTRY_VERIFY_WITH_TIMEOUT(closedCard(card), 20000);
            },
            [&] { doubleClickRecord(docs, 1); });
    };
    replaceWith(QStringLiteral("b.png"));
    // The panel fetches what it shows before and after; the card's requests lie between, and
    // the server logs the last one only after its answer.
    const auto cardRequests = [] {
        const QStringList all = cloudServer->Requests();
        return all.mid(all.indexOf(QStringLiteral("PROPFIND /tirn/9/1/b.png 404")), 6);
    };
    QTRY_COMPARE(cardRequests(),
             (QStringList{"PROPFIND /tirn/9/1/b.png 404", "MKCOL /tirn/9/ 405",
                          "MKCOL /tirn/9/1/ 405", "PUT /tirn/9/1/b.png 201",
                          "PUT /tirn/9/1/~~b.png 201", "DELETE /tirn/9/1/a.png 204"}));
    QCOMPARE(dbValue("SELECT f2 FROM t9 WHERE f0 = 1"), QStringLiteral("b.png"));
    QCOMPARE(QImage(cloudServer->RootFile("tirn/9/1/~~b.png")).size(), QSize(94, 47));
    QVERIFY(!QFileInfo::exists(cloudServer->RootFile("tirn/9/1/a.png")));

    // The same name again, another picture: asked, replaced here and on the disk, and not
    // deleted afterwards.
    QImage other(80, 40, QImage::Format_RGB32);
    other.fill(Qt::green);
    QVERIFY(other.save(m_source.filePath("b.png")));
    answerBox(QStringLiteral("Yes"), nullptr);
    replaceWith(QStringLiteral("b.png"));
    const QStringList requests = cloudServer->Requests();
    QVERIFY2(requests.filter(QStringLiteral("DELETE")).isEmpty(), qPrintable(requests.join(',')));
    QCOMPARE(contents(cloudServer->RootFile("tirn/9/1/b.png")),
             contents(m_source.filePath("b.png")));
    QCOMPARE(contents(folder(Project) + "/_files/9/1/b.png"), contents(m_source.filePath("b.png")));
}

// A cloud disk that never answers: the check ends after its time per name with "Request
// timeout", and the card may be saved again.
void tst_AttachedFiles::cloudCheckTimesOut()
{
    closeWindow();
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    cloudAddress = QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
    startFresh(makeCloudProject);
    cloudAddress = cloudServer->Address();
    openPlainWindow();
    writeFile(m_source.filePath("x.pdf"), "x");
    writeFile(m_source.filePath("y.pdf"), "y");
    formModal::CloudCheckMsPerName = 300;
    workWindow *docs = objectWindow(Docs);
    QVERIFY(docs);
    QString told;
    withCard(
        [&](formModal *card) {
            attach(card, {m_source.filePath("x.pdf"), m_source.filePath("y.pdf")}, {2, 3});
            answerBox(QStringLiteral("OK"), &told);
            // Started before the card's check, so on this thread it fires first whenever it
            // is the shorter: two names wait longer than one name's check.
            bool probed = false;
            QString toldAtProbe;
            QTimer probe;
            probe.setSingleShot(true);
            probe.setTimerType(Qt::PreciseTimer);
            connect(&probe, &QTimer::timeout, this, [&] {
                probed = true;
                toldAtProbe = told;
            });
            probe.start(450);
            saveCard(card);
            QTRY_COMPARE(told, QStringLiteral("Request timeout"));
            QVERIFY(probed);
            QCOMPARE(toldAtProbe, QString());
            QTRY_VERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
            QVERIFY(!closedCard(card));
        },
        [&] { clickListButton(docs, QStringLiteral("btn_Create")); });
    QCOMPARE(dbValue("SELECT count(*) FROM t9"), QStringLiteral("1"));
}

// An upload that stalls (on a loaded machine the folders' creation may use up the time first) ends
// at its deadline: both overlays go, the user is told why, the record keeps the file it had, and
// that file stays on the disk.
void tst_AttachedFiles::cloudUploadThatStalls()
{
    closeWindow();
    davProxy proxy;
    QVERIFY(proxy.Start(cloudServer->Port()));
    proxy.SetFault("PUT", davProxy::Fault::Stall);
    cloudAddress = proxy.Address();
    startFresh(makeCloudProject);
    cloudAddress = cloudServer->Address();
    openPlainWindow();
    writeFile(m_source.filePath("b.txt"), "new sheet");
    formModal::CloudSendMs = 3000;
    workWindow *docs = objectWindow(Docs);
    QVERIFY(docs);
    QString told;
    withCard(
        [&](formModal *card) {
            attach(card, {m_source.filePath("b.txt")}, {2});
            answerBox(QStringLiteral("OK"), &told);
            saveCard(card);
            QTRY_VERIFY_WITH_TIMEOUT(closedCard(card), 20000);
        },
        [&] { doubleClickRecord(docs, 1); });
    QTRY_COMPARE(told, QStringLiteral("Error when uploading files: \n- b.txt\nRequest timeout"));
    QVERIFY(!m_window->IsProgressVisible());
    QCOMPARE(dbValue("SELECT f2 FROM t9 WHERE f0 = 1"), QStringLiteral("a.png"));
    QVERIFY(QFileInfo::exists(cloudServer->RootFile("tirn/9/1/a.png")));
    QVERIFY(!QFileInfo::exists(cloudServer->RootFile("tirn/9/1/b.txt")));
}

// An upload over a slow line outlasts its deadline several times and goes through, for bytes
// keep moving; one whose bytes stop moving midway ends at the deadline as a stalled one does.
void tst_AttachedFiles::cloudUploadOverASlowLine_data()
{
    QTest::addColumn<bool>("stops");
    QTest::newRow("bytes keep moving") << false;
    QTest::newRow("bytes stop moving") << true;
}

void tst_AttachedFiles::cloudUploadOverASlowLine()
{
    QFETCH(bool, stops);
    closeWindow();
    davProxy proxy;
    QVERIFY(proxy.Start(cloudServer->Port()));
    proxy.SetFault("PUT", stops ? davProxy::Fault::TrickleThenStall : davProxy::Fault::Trickle);
    cloudAddress = proxy.Address();
    startFresh(makeCloudProject);
    cloudAddress = cloudServer->Address();
    openPlainWindow();
    const QByteArray body = davProxy::TrickledBody();
    writeFile(m_source.filePath("big.bin"), body);
    // The trickle alone lasts twice as long.
    formModal::CloudSendMs = davProxy::TrickleMs * davProxy::TrickleTicks / 2;
    workWindow *docs = objectWindow(Docs);
    QVERIFY(docs);
    // Every message is kept and closed; none may come while bytes keep moving.
    QString told;
    QTimer boxes;
    connect(&boxes, &QTimer::timeout, this, [&told] {
        if (QMessageBox *box = shownBox()) {
            told = box->text();
            box->close();
        }
    });
    boxes.start(10);
    withCard(
        [&](formModal *card) {
            attach(card, {m_source.filePath("big.bin")}, {3});
            saveCard(card);
            QTRY_VERIFY_WITH_TIMEOUT(closedCard(card) || (!stops && !told.isEmpty()), 300000);
        },
        [&] { doubleClickRecord(docs, 1); });
    QCOMPARE(proxy.Faulted(), 1);
    if (stops) {
        QTRY_COMPARE(told,
                     QStringLiteral("Error when uploading files: \n- big.bin\nRequest timeout"));
        QCOMPARE(dbValue("SELECT f3 FROM t9 WHERE f0 = 1"), QString());
        QVERIFY(!QFileInfo::exists(cloudServer->RootFile("tirn/9/1/big.bin")));
    } else {
        QCOMPARE(told, QString());
        QTRY_VERIFY(cloudServer->Requests().contains(QStringLiteral("PUT /tirn/9/1/big.bin 201")));
        QCOMPARE(dbValue("SELECT f3 FROM t9 WHERE f0 = 1"), QStringLiteral("big.bin"));
        QVERIFY(contents(cloudServer->RootFile("tirn/9/1/big.bin")) == body);
    }
    QTRY_VERIFY(!m_window->IsProgressVisible());
}

// A disk that refuses the login: the user is told so before anything is saved, and the card
// stays open with its record unsaved.
void tst_AttachedFiles::cloudLoginRefused()
{
    closeWindow();
    startFresh(makeCloudProject);
    keepFilesIn(Project,
                QJsonObject{{"n", "disk"},
                            {"t", "2"},
                            {"yu", QString::fromLatin1(cloudAddress.toUtf8().toBase64())},
                            {"ya", QString::fromLatin1(
                                       davServer::Authorisation("wrong").toUtf8().toBase64())},
                            {"yd", "tirn"}});
    openPlainWindow();
    writeFile(m_source.filePath("second.txt"), "second");
    workWindow *docs = objectWindow(Docs);
    QVERIFY(docs);
    QString told;
    withCard(
        [&](formModal *card) {
            attach(card, {m_source.filePath("second.txt")}, {3});
            answerBox(QStringLiteral("OK"), &told);
            saveCard(card, QStringLiteral("second"));
            QTRY_COMPARE(told, QStringLiteral("The cloud disk refused the login."));
            QTRY_VERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
            QVERIFY(!closedCard(card));
        },
        [&] { clickListButton(docs, QStringLiteral("btn_Create")); });
    QCOMPARE(dbValue("SELECT count(*) FROM t9"), QStringLiteral("1"));
    QVERIFY(!m_window->IsProgressVisible());
    QVERIFY(!QFileInfo::exists(cloudServer->RootFile("tirn/9/2/second.txt")));
}

// A picture kept on the cloud disk shows the loading icon until its thumbnail is fetched.
void tst_AttachedFiles::remoteThumbnailIsFetched()
{
    closeWindow();
    startFresh(makeCloudProject);
    QVERIFY(QDir(folder(Project) + "/_files/9/1").removeRecursively());
    cloudServer->ClearLog();
    workWindow *docs = openDocs();
    QVERIFY(docs);
    QListWidget *list = panelList(docs);
    QVERIFY(list);
    QTRY_COMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("a.png"));
    QVERIFY(sameIcon(list->item(0)->icon(), QStringLiteral(":/img/img/load.png")));
    QTRY_COMPARE(list->item(0)->icon().pixmap(94, 94).toImage().pixel(5, 5),
                 QColor(Qt::blue).rgb());
    QVERIFY(QFileInfo::exists(folder(Project) + "/_files/9/1/~~a.png"));
}

// Opening a file kept on the cloud disk fetches it anew though a copy is there; the opened
// copy is watched after a while, and a later change goes back to the disk.
void tst_AttachedFiles::remoteCopyIsFetchedAnewAndGoesBack()
{
    closeWindow();
    startFresh(makeCloudProject);
    const QString copy = folder(Project) + "/_files/9/1/a.png";
    writeFile(copy, "stale copy");
    workWindow *docs = openDocs();
    QVERIFY(docs);
    QListWidget *list = panelList(docs);
    QVERIFY(list);
    QTRY_COMPARE(list->count(), 2);
    auto *panel = docs->findChild<areaDetail *>();
    QCOMPARE(panel->FileList()->WatchDelayMs, 2000);
    panel->FileList()->WatchDelayMs = 100;
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE(m_urls.urls, QList<QUrl>{QUrl::fromLocalFile(copy)});
    QCOMPARE(contents(copy), contents(cloudServer->RootFile("tirn/9/1/a.png")));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QTRY_VERIFY_WITH_TIMEOUT(watches(panel->FileList(), copy), 20000);
    cloudServer->ClearLog();
    writeFile(copy, "edited elsewhere");
    QTRY_COMPARE(contents(cloudServer->RootFile("tirn/9/1/a.png")), QByteArray("edited elsewhere"));
    QTRY_VERIFY(cloudServer->Requests().contains(QStringLiteral("PUT /tirn/9/1/a.png 204")));
}

// A sub-list's opened copy of a file kept on the cloud disk goes back when it changes.
void tst_AttachedFiles::sublistCopyGoesBack()
{
    closeWindow();
    startFresh(makeCloudProject);
    openPlainWindow();
    m_window->openSdiForm(AlbumList, -1, QString(), false);
    auto *view = qobject_cast<viewFormLink *>(m_window->formWindows.value(AlbumList));
    QVERIFY(view);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    clickTab(view, QStringLiteral("Pages"));
    avSublist *pages = sublist(view, Pages);
    QVERIFY(pages);
    pages->FileList()->WatchDelayMs = 50;
    auto *files = pages->findChild<QListWidget *>(QStringLiteral("listFiles"));
    QTRY_COMPARE(files->count(), 1);
    const QString copy = folder(Project) + "/_files/7/1/keep.txt";
    const QPoint at = files->visualItemRect(files->item(0)).center();
    QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE(m_urls.urls, QList<QUrl>{QUrl::fromLocalFile(copy)});
    QCOMPARE(contents(copy), QByteArray("page on the disk"));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QTRY_VERIFY_WITH_TIMEOUT(watches(pages->FileList(), copy), 20000);
    writeFile(copy, "page edited here");
    QTRY_COMPARE(contents(cloudServer->RootFile("tirn/7/1/keep.txt")),
                 QByteArray("page edited here"));
}

// "Open with..." starts the chooser with the file's path as one argument, no shell between,
// and the window goes on; without a chooser the entry is hidden.
void tst_AttachedFiles::openWithStartsTheChooser()
{
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    QVERIFY(!touch.isEmpty());
    fileListCore::OpenWithCommand = QStringList{touch, QStringLiteral("%1 chosen")};
    workWindow *docs = openDocs();
    QVERIFY(docs);
    QListWidget *list = panelList(docs);
    QTRY_COMPARE(list->count(), 2);
    menuAction(list, 0, QStringLiteral("Open with..."));
    QTRY_VERIFY(QFileInfo::exists(folder(Project) + "/_files/9/1/a.png chosen"));
    QVERIFY(m_urls.urls.isEmpty());
    fileListCore::OpenWithCommand.clear();

    closeWindow();
    docs = openDocs();
    QVERIFY(docs);
    QVERIFY(!docs->findChild<areaDetail *>()->FileList()->OpenWithAction->isVisible());
}

// A storage kind the card cannot store files in: the record is saved without them and the
// files are reported.
void tst_AttachedFiles::storageWithoutPlaceReportsTheFiles()
{
    keepFilesIn(Project, QJsonObject{{"n", "ftp"}, {"t", "3"}});
    writeFile(m_source.filePath("lost.pdf"), "lost");
    workWindow *docs = openDocs();
    QVERIFY(docs);
    QCOMPARE(m_window->FileStorageKind(), 3);
    QString told;
    withCard(
        [&](formModal *card) {
            attach(card, {m_source.filePath("lost.pdf")}, {3});
            answerBox(QStringLiteral("OK"), &told);
            saveCard(card, QStringLiteral("third"));
            QTRY_VERIFY(closedCard(card));
        },
        [&] { clickListButton(docs, QStringLiteral("btn_Create")); });
    QTRY_COMPARE(told, QStringLiteral("Error when uploading files: \n- lost.pdf"));
    QCOMPARE(dbValue("SELECT f1, f3 FROM t9 WHERE f0 = 2"), QStringLiteral("third|"));
}

QTEST_MAIN(tst_AttachedFiles)
#include "tst_attachedfiles.moc"
