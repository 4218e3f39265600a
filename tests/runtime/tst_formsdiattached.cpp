#include "../network/davproxy.h"
#include "app/mainwindow.h"
#include "attachedfixture.h"
#include "core/str.h"
#include "detailtext.h"
#include "fileitemclicks.h"
#include "listhost.h"
#include "network/yandex.h"
#include "projectfixture.h"
#include "requestlog.h"
#include "runtime/arealist.h"
#include "runtime/modalimportcsv.h"
#include "runtime/sdi/areadetail.h"
#include "runtime/sdi/formsdi.h"
#include "windowtest.h"

#include "runtime/detail/filelistcore.h"
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QFileSystemWatcher>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

#include <signal.h>
#include <sys/resource.h>

using namespace projectFixture;
using namespace attachedFixture;

namespace {
const QString Project = QStringLiteral("SdiAttached");
const QString CloudProject = QStringLiteral("SdiCloud");
constexpr int Docs = 9;
constexpr int Sheet = 2;
// The server of the cloud project's files, started once per run.
davServer *cloudServer = nullptr;

// The documents of a project, their sheets attached in the second column.
void makeDocs(const QString &project, const QString &rows)
{
    QVERIFY(execute(project, {"CREATE TABLE t9 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)",
                              "INSERT INTO t9 (f1, f2) VALUES " + rows}));
    QJsonObject json = structure(QJsonArray{
        object(Docs, "Docs",
               QJsonArray{field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}}),
                          field(Sheet, Enums::FT_File, "Sheet", {{"tab", 1}, {"d", 1}})})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "9");
    json.insert("OO", objects);
    QVERIFY(writeStructure(project, json));
}

// Three documents, the first two with an attached sheet.
void makeProject()
{
    makeDocs(Project, "('alpha', 'a.pdf'), ('beta', 'b.pdf'), ('gamma', '')");
}

// Documents whose files are kept on the cloud disk of the test's server in its folder "tirn":
// record 1's sheet lies there, record 3's picture without its thumbnail; record 4's picture
// is on neither side.
void makeCloudProject()
{
    makeDocs(CloudProject, "('alpha', 'a.pdf'), ('beta', ''), ('gamma', 'c.png'), "
                           "('delta', 'gone.png')");
    keepFilesOnCloud(CloudProject, cloudServer->Address());
    QDir(cloudServer->Root()).removeRecursively();
    QVERIFY(QDir().mkpath(cloudServer->RootFile("tirn/9/1")));
    QFile sheet(cloudServer->RootFile("tirn/9/1/a.pdf"));
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write("%PDF sheet of alpha");
    QVERIFY(QDir().mkpath(cloudServer->RootFile("tirn/9/3")));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(cloudServer->RootFile("tirn/9/3/c.png")));
}

QString stored(int recId)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    q.exec(QStringLiteral("SELECT f2 FROM t9 WHERE f0 = %1").arg(recId));
    return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}
// The files the desktop was asked to open.
class openedFiles : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

QListWidget *fileList(formSdi *window)
{
    auto *panel = window->findChild<areaDetail *>();
    return panel ? panel->findChild<QListWidget *>(QStringLiteral("ctrlFile_0")) : nullptr;
}

// A click on the record's row in the window's list; true once the window shows it.
bool showRecord(formSdi *window, int recId)
{
    auto *table = window->findChild<areaList *>()->findChild<QTableView *>();
    QModelIndex index;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, 0).data(Qt::UserRole).toInt() == recId)
            index = table->model()->index(row, 0);
    }
    if (!index.isValid())
        return false;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(index).center());
    return QTest::qWaitFor([window, recId] { return window->CurrentRecordId() == recId; },
                           TIRN_TRY_MS);
}

// A double click on the panel's item of that name.
bool openFile(formSdi *window, const QString &name)
{
    return openFileItem(fileList(window), name);
}

// "Delete" from the item's menu, answered Yes.
bool deleteFromMenu(formSdi *window, const QString &name)
{
    boxAnswerer boxes({QStringLiteral("Yes")});
    return chooseFromFileMenu(fileList(window), name, QStringLiteral("Delete"));
}

// The question at the opening of a copy whose edit has not gone back.
const QString OfferToSend = QStringLiteral(
    "Confirmation|The changed file a.pdf was not sent to the server. Send it now?");

// A fake host with a project folder under `root`; a deletion's question it is asked is
// answered Yes (it shows no box).
class routeHost : public listHost
{
public:
    explicit routeHost(const QString &root) : m_root(root) {}
    QString CurrentProject() const override { return QStringLiteral("Routes"); }
    QDir Dir(const QString &name, bool) const override { return QDir(m_root + '/' + name); }
    int Question(const QString &, const QString &, const QString &, const QString &, bool,
                 QWidget *) override
    {
        return QMessageBox::Yes;
    }

private:
    QString m_root;
};
} // namespace

class tst_FormSdiAttached : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void renameStoresTheNameAtOnce();
    void deletionStoresTheEmptyFieldOnce();
    void readyWithoutAFileOperationStoresNothing();
    void missingLocalFileOpensNothing();
    void templatesListReachesTheList();
    void smsAnswers();
    void routes_data();
    void routes();
    void importDialogFitsALongPath();
    void cloudFileIsFetched();
    void cloudFileMissingOnTheDisk();
    void cloudEditedCopyGoesBack();
    void cloudRenameAndDeleteStoreTheField();
    void cloudFailuresAreReported();
    void cloudDiskThatNeverAnswers_data();
    void cloudDiskThatNeverAnswers();
    void cloudDownloadThatFails_data();
    void cloudDownloadThatFails();
    void editedCopyOnSecondOpening_data();
    void editedCopyOnSecondOpening();
    void stalledDownloadHasItsOwnDeadline();
    void cloudUploadOverASlowLine_data();
    void cloudUploadOverASlowLine();
    void cloudDownloadOverASlowLine_data();
    void cloudDownloadOverASlowLine();
    void closingWithAnUploadUnderWay_data();
    void closingWithAnUploadUnderWay();
    void uploadUnderWayWhenTheProjectOpens();

private:
    formSdi *open(int recId);
    // The cloud project opened afresh with record 1 on screen.
    formSdi *openCloud();
    // An edited sheet goes back to the disk through a proxy that reads it slowly; true once
    // its upload is under way.
    bool sendSheetSlowly(formSdi *window, davProxy *proxy);
    // The local copy of record 1's sheet; fetching it from the disk through the panel, the copy
    // watched soon after; and an edit of the copy.
    static QString sheetCopy() { return folder(CloudProject) + QStringLiteral("/_files/9/1/a.pdf"); }
    bool fetchSheet(formSdi *window);
    static bool editSheetCopy(const QByteArray &text = "%PDF edited");
    // True once the panel watches the sheet's copy.
    bool sheetWatched(formSdi *window) const
    {
        auto *watcher = detail(window)->FileList()->findChild<QFileSystemWatcher *>();
        return watcher &&
               QTest::qWaitFor([watcher] { return watcher->files().contains(sheetCopy()); },
                               TIRN_TRY_MS);
    }
    areaDetail *detail(formSdi *window) const { return window->findChild<areaDetail *>(); }

    std::unique_ptr<requestLog> m_log;
    std::unique_ptr<davServer> m_cloud;
    openedFiles m_opened;
};

void tst_FormSdiAttached::initTestCase()
{
    setUpOnce();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
    m_cloud = std::make_unique<davServer>();
    QVERIFY2(m_cloud->Start(), qPrintable(m_cloud->Error()));
    cloudServer = m_cloud.get();
}

void tst_FormSdiAttached::init()
{
    openFresh(Project, makeProject);
}

void tst_FormSdiAttached::cleanup()
{
    m_log.reset();
    closeWindow();
}

formSdi *tst_FormSdiAttached::open(int recId)
{
    m_window->openSdiForm(Docs, recId, QString(), false);
    auto *window = qobject_cast<formSdi *>(m_window->formWindows.value(Docs));
    if (window)
        m_log = std::make_unique<requestLog>(window);
    return window;
}

void tst_FormSdiAttached::renameStoresTheNameAtOnce()
{
    formSdi *window = open(2);
    QVERIFY(window);
    QCOMPARE(window->CurrentRecordId(), 2);
    // No file list offers renaming: the window's slot is reached only through the signal.
    emit detail(window)->RenameFile(Sheet, QStringLiteral("say \"hi\".pdf"));
    const QStringList stores = m_log->of(Enums::RC_Edit);
    QCOMPARE(stores, QStringList{"9||;t9||;2||,say \"\"hi\"\".pdf||;||;beta||;2"});
    QCOMPARE(stored(2), QStringLiteral("say \"hi\".pdf"));
    QCOMPARE(stored(1), QStringLiteral("a.pdf"));
}

void tst_FormSdiAttached::deletionStoresTheEmptyFieldOnce()
{
    QVERIFY(QDir().mkpath(folder(Project) + "/_files/9/1"));
    QFile sheet(folder(Project) + "/_files/9/1/a.pdf");
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.close();
    formSdi *window = open(1);
    QVERIFY(window);
    QTRY_VERIFY(!fileList(window)->findItems(QStringLiteral("a.pdf"), Qt::MatchExactly).isEmpty());
    QVERIFY(deleteFromMenu(window, QStringLiteral("a.pdf")));
    QTRY_COMPARE(m_log->of(Enums::RC_Edit), QStringList{"9||;t9||;2||,||;||;alpha||;1"});
    QVERIFY(!sheet.exists());
    QCOMPARE(stored(1), QString());
    QCOMPARE(stored(2), QStringLiteral("b.pdf"));
    // A second report of the same deletion stores nothing more.
    window->RenameDeleteFileReady();
    QCOMPARE(m_log->of(Enums::RC_Edit).size(), 1);
}

// A deletion the window did not ask for (one on the cloud disk) must not write field -1.
void tst_FormSdiAttached::readyWithoutAFileOperationStoresNothing()
{
    formSdi *window = open(2);
    QVERIFY(window);
    window->RenameDeleteFileReady();
    QVERIFY(m_log->of(Enums::RC_Edit).isEmpty());
    QCOMPARE(stored(2), QStringLiteral("b.pdf"));
}

// Record 2 names a sheet its folder does not hold: the download a double click asks for ends at
// once, and nothing is opened.
void tst_FormSdiAttached::missingLocalFileOpensNothing()
{
    formSdi *window = open(2);
    QVERIFY(window);
    m_opened.urls.clear();
    QVERIFY(openFile(window, QStringLiteral("b.pdf")));
    QTest::qWait(100);
    QVERIFY(m_opened.urls.isEmpty());
    QVERIFY(!m_window->IsProgressVisible());
    QVERIFY(!shownBox());
}

void tst_FormSdiAttached::templatesListReachesTheList()
{
    formSdi *window = open(1);
    QVERIFY(window);
    auto *list = window->findChild<areaList *>();
    QVERIFY(!list->TemplatesReceived());
    m_window->ShowProgress(false, false, false);
    const QByteArray answer("9||;offer.docx:20240101120000||:bill.odt:20240102120000:2024");
    window->HandleAnswer(Enums::RC_Templates, answer);
    QVERIFY(list->TemplatesReceived());
    QCOMPARE(list->TemplatesList(), answer);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QVERIFY(m_log->sent.isEmpty());
}

void tst_FormSdiAttached::smsAnswers()
{
    formSdi *window = open(2);
    QVERIFY(window);
    QCOMPARE(detailText(window, 1), QStringLiteral("beta"));

    // No SMS was started: an answer 25 goes nowhere and sends nothing.
    window->HandleAnswer(Enums::RC_ReadSMS, QByteArray("+100||;gate"));
    QVERIFY(m_log->sent.isEmpty());

    // The sending stored its result: the detail is read again.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(q.exec(QStringLiteral("UPDATE t9 SET f1 = 'beta sent' WHERE f0 = 2")));
    window->HandleAnswer(Enums::RC_SMSResult, QByteArray());
    QCOMPARE(m_log->of(Enums::RC_List).size(), 1);
    QVERIFY2(m_log->of(Enums::RC_List).at(0).startsWith("9||;D||;2||;"),
             qPrintable(m_log->of(Enums::RC_List).at(0)));
    QCOMPARE(detailText(window, 1), QStringLiteral("beta sent"));
    QCOMPARE(window->findChild<areaList *>()->GetCurrentRecId(), 2);
}

// What the window asks of the main window for the panel's file operations, by where the
// project keeps its files and whether it is worked on locally. Routing over a fake host, by
// clicks on the panel where one causes it: the other tests here drive these roads over the
// real main window. No file list offers renaming, and the copies' watcher reports changes.
void tst_FormSdiAttached::routes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("title");

    QTest::newRow("thumbnails from the drive or server")
        << 1 << false << "thumbs" << QStringList{"download 9|||7|||a.png 1"} << QString();
    QTest::newRow("one file from the drive")
        << 1 << true << "file" << QStringList{"download 9|||7|||a.png 0"} << QString();
    QTest::newRow("thumbnails from the cloud disk")
        << 2 << false << "thumbs" << QStringList{"cloud download 9|||7|||a.png 1"} << QString();
    QTest::newRow("changed copy sent to the cloud disk")
        << 2 << true << "changed" << QStringList{"cloud upload 9 7 <copy>"}
        << "Updating file sheet.txt";
    QTest::newRow("cloud deletion goes to the main window")
        << 2 << true << "cloud delete" << QStringList{"cloud delete 9 7 a.pdf"} << QString();
    QTest::newRow("cloud renaming goes to the main window")
        << 2 << true << "cloud rename" << QStringList{"cloud rename 9 7 a.pdf b.pdf"} << QString();
    QTest::newRow("changed copy sent to the server")
        << 1 << false << "changed" << QStringList{"upload 9 7 <copy>"} << "Updating file sheet.txt";
    QTest::newRow("changed copy worked on locally is the file")
        << 1 << true << "changed" << QStringList() << QString();
    QTest::newRow("changed copy that is gone")
        << 1 << false << "gone" << QStringList() << QString();
    QTest::newRow("deletion goes to the main window")
        << 1 << false << "delete" << QStringList{"delete 9 7 a.pdf"} << QString();
}

void tst_FormSdiAttached::routes()
{
    QFETCH(int, kind);
    QFETCH(bool, local);
    QFETCH(QString, operation);
    QFETCH(QStringList, calls);
    QFETCH(QString, title);

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("sheet.txt"));
    QFile file(copy);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    calls.replaceInStrings(QStringLiteral("<copy>"), copy);

    routeHost host(dir.path());
    host.storageKind = kind;
    host.local = local;
    omObject docs(Docs, QStringLiteral("Docs"), 1);
    docs.AppendField(omField::createField(Enums::FT_String, 1, QStringLiteral("Name")));
    docs.AppendField(omField::createField(Enums::FT_File, Sheet, QStringLiteral("Sheet")));
    host.objects.insert(Docs, &docs);
    formSdi window(&host, &docs);
    window.show();
    window.LoadData(7, false);
    QCOMPARE(window.CurrentRecordId(), 7);
    auto *panel = window.findChild<areaDetail *>();
    // The list's answer selects the record, the detail's fills the panel: a picture kept
    // elsewhere has its thumbnail fetched.
    const bool picture = operation == QLatin1String("thumbs") || operation == QLatin1String("file");
    const QString sheet = picture ? QStringLiteral("a.png") : QStringLiteral("a.pdf");
    QVERIFY(makeEmptyFile(dir.filePath(QStringLiteral("Routes/_files/9/7/a.pdf"))));
    QStringList cells;
    for (int id : qAsConst(panel->requestedFields))
        cells << (id == Sheet ? sheet : QStringLiteral("seventh"));
    window.HandleAnswer(Enums::RC_List,
                        QByteArray("L||;1||;1||;1||;7||,seventh||,") + sheet.toUtf8());
    QCOMPARE(window.findChild<areaList *>()->GetCurrentRecId(), 7);
    window.HandleAnswer(Enums::RC_List, ("D" + Str::Sep2() + cells.join(Str::Sep4())).toUtf8());
    QListWidget *list = fileListOf(panel, sheet);
    QVERIFY(list);
    if (operation != QLatin1String("thumbs"))
        host.fileCalls.clear();
    if (operation == QLatin1String("file"))
        QVERIFY(openFileItem(list, sheet));
    else if (operation == QLatin1String("changed"))
        emit panel->FileChanged(copy, 7);
    else if (operation == QLatin1String("gone"))
        emit panel->FileChanged(dir.filePath(QStringLiteral("gone.txt")), 7);
    else if (operation.endsWith(QLatin1String("delete")))
        QVERIFY(chooseFromFileMenu(list, sheet, QStringLiteral("Delete")));
    else if (operation == QLatin1String("cloud rename"))
        emit panel->YandexRename(Docs, 7, Sheet, QStringLiteral("a.pdf"), QStringLiteral("b.pdf"));
    QCOMPARE(host.fileCalls, calls);
    QCOMPARE(host.progressTitles, title.isEmpty() ? QStringList() : QStringList{title});
}

// A long path neither widens the import dialog beyond the main window nor hides the choices.
void tst_FormSdiAttached::importDialogFitsALongPath()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The dialog reads the file for its preview.
    const QString path =
        m_data.filePath(QStringLiteral("Documents/exports/2026/december/quarterly reports of the "
                                       "northern branch offices/clients and their contracts, "
                                       "signed and unsigned, final version.csv"));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile csv(path);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("Name\nalpha\n");
    csv.close();
    auto *dialog = new modalImportCsv(m_window.get(), m_window->FindObj(Docs));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    dialog->ProcessFile(path);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(50);
    QVERIFY2(dialog->width() <= m_window->width(), qPrintable(QString::number(dialog->width())));
    auto *file = dialog->findChild<QLabel *>(QStringLiteral("label_File"));
    QCOMPARE(file->toolTip(), path);
    QVERIFY2(file->text().contains(QChar(0x2026)), qPrintable(file->text()));
    QVERIFY(file->fontMetrics().horizontalAdvance(file->text()) <= file->contentsRect().width());
    auto *page = dialog->findChild<QWidget *>(QStringLiteral("tabImport"));
    for (QWidget *child : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect inPage(child->pos(), child->size());
        QVERIFY2(page->rect().contains(inPage), qPrintable(child->objectName()));
    }
    dialog->close();
}

formSdi *tst_FormSdiAttached::openCloud()
{
    closeWindow();
    remakeProjects(makeCloudProject);
    return openWindow(CloudProject) ? open(1) : nullptr;
}

bool tst_FormSdiAttached::fetchSheet(formSdi *window)
{
    detail(window)->FileList()->WatchDelayMs = 50;
    m_opened.urls.clear();
    return openFile(window, QStringLiteral("a.pdf")) &&
           QTest::qWaitFor(
               [this] {
                   return QFile::exists(sheetCopy()) && !m_window->IsProgressVisible() &&
                          m_opened.urls == QList<QUrl>{QUrl::fromLocalFile(sheetCopy())};
               },
               TIRN_TRY_MS);
}

bool tst_FormSdiAttached::editSheetCopy(const QByteArray &text)
{
    QFile copy(sheetCopy());
    return copy.open(QIODevice::WriteOnly | QIODevice::Truncate) && copy.write(text) == text.size();
}

// The panel asks for record 1's sheet, then for record 3's thumbnail: each is checked, fetched
// whole and kept in the record's folder, the thumbnail under its "~~" name.
void tst_FormSdiAttached::cloudFileIsFetched()
{
    formSdi *window = openCloud();
    QVERIFY(window);
    cloudServer->ClearLog();
    const QString local = folder(CloudProject) + QStringLiteral("/_files/9/1/");
    QVERIFY(openFile(window, QStringLiteral("a.pdf")));
    QVERIFY(m_window->IsProgressVisible());
    QTRY_COMPARE(contents(local + "a.pdf"), QByteArray("%PDF sheet of alpha"));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    // The server logs a request only after its answer.
    QTRY_COMPARE(cloudServer->Requests(),
                 (QStringList{"PROPFIND /tirn/9/1/a.pdf 207", "GET /tirn/9/1/a.pdf 200"}));
    QVERIFY(!QFile::exists(local + "~~a.pdf"));

    // Record 3's picture has no thumbnail here: the panel asks for it and then shows it.
    cloudServer->ClearLog();
    QVERIFY(showRecord(window, 3));
    const QString thumbs = folder(CloudProject) + QStringLiteral("/_files/9/3/");
    QTRY_COMPARE(contents(thumbs + "~~c.png"), contents(cloudServer->RootFile("tirn/9/3/c.png")));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QTRY_COMPARE(cloudServer->Requests(),
                 (QStringList{"PROPFIND /tirn/9/3/c.png 207", "GET /tirn/9/3/c.png 200"}));
    QVERIFY(!QFile::exists(thumbs + "c.png"));
    QTRY_COMPARE(fileList(window)->item(0)->icon().pixmap(94, 94).toImage().pixel(5, 5),
                 QColor(Qt::blue).rgb());
    QVERIFY(!shownBox());
}

// Record 4 names a picture the disk does not have: its thumbnail's download ends without a
// word, opening it says so, and the next download fetches.
void tst_FormSdiAttached::cloudFileMissingOnTheDisk()
{
    formSdi *window = openCloud();
    QVERIFY(window);
    cloudServer->ClearLog();
    QVERIFY(showRecord(window, 4));
    QTRY_COMPARE(cloudServer->Requests(), QStringList{"PROPFIND /tirn/9/4/gone.png 404"});
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QVERIFY(!shownBox());

    cloudServer->ClearLog();
    QVERIFY(openFile(window, QStringLiteral("gone.png")));
    QTRY_VERIFY(shownBox());
    QCOMPARE(shownBox()->text(), QStringLiteral("File not found"));
    QVERIFY(!m_window->IsProgressVisible());
    QTRY_COMPARE(cloudServer->Requests(), QStringList{"PROPFIND /tirn/9/4/gone.png 404"});
    shownBox()->close();

    QVERIFY(showRecord(window, 1));
    QVERIFY(openFile(window, QStringLiteral("a.pdf")));
    QTRY_VERIFY(QFile::exists(folder(CloudProject) + QStringLiteral("/_files/9/1/a.pdf")));
    QVERIFY(!shownBox());
}

// A local copy opened from the disk and changed there goes back into its record's folder.
void tst_FormSdiAttached::cloudEditedCopyGoesBack()
{
    formSdi *window = openCloud();
    QVERIFY(window);
    QVERIFY(fetchSheet(window));
    QVERIFY(sheetWatched(window));
    // The server notes a request after it has answered it: the fetch's last one is noted
    // before the log is cleared, and the upload's only after the file holds the edit.
    QTRY_VERIFY(cloudServer->Requests().endsWith(QStringLiteral("GET /tirn/9/1/a.pdf 200")));
    cloudServer->ClearLog();
    QVERIFY(editSheetCopy());
    QTRY_VERIFY(m_window->IsProgressVisible() ||
                contents(cloudServer->RootFile("tirn/9/1/a.pdf")) == "%PDF edited");
    QTRY_COMPARE(contents(cloudServer->RootFile("tirn/9/1/a.pdf")), QByteArray("%PDF edited"));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QTRY_COMPARE(cloudServer->Requests(), QStringList{"PUT /tirn/9/1/a.pdf 204"});
    QVERIFY(!shownBox());

    // A copy removed there sends nothing.
    cloudServer->ClearLog();
    QVERIFY(QFile::remove(sheetCopy()));
    QTRY_VERIFY(!detail(window)->FileList()->findChild<QFileSystemWatcher *>()->files().contains(
        sheetCopy()));
    QTest::qWait(200);
    QVERIFY(cloudServer->Requests().isEmpty());
    QVERIFY(!m_window->IsProgressVisible());
}

// Renaming moves the file and its thumbnail and stores the new name; deleting removes both
// and empties the field, once.
void tst_FormSdiAttached::cloudRenameAndDeleteStoreTheField()
{
    formSdi *window = openCloud();
    QVERIFY(window);
    QFile thumb(cloudServer->RootFile("tirn/9/1/~~a.pdf"));
    QVERIFY(thumb.open(QIODevice::WriteOnly));
    thumb.close();
    cloudServer->ClearLog();
    const QString renamed = QStringLiteral("Отчёт #1 & 100%41.pdf");
    // No file list offers renaming: the window's slot is reached only through the signal.
    emit detail(window)->YandexRename(Docs, 1, Sheet, QStringLiteral("a.pdf"), renamed);
    QTRY_COMPARE(stored(1), renamed);
    QCOMPARE(contents(cloudServer->RootFile("tirn/9/1/" + renamed)),
             QByteArray("%PDF sheet of alpha"));
    QTRY_VERIFY(QFile::exists(cloudServer->RootFile("tirn/9/1/~~" + renamed)));
    QVERIFY(!QFile::exists(cloudServer->RootFile("tirn/9/1/a.pdf")));
    // The server logs the thumbnail's move only after its answer.
    QTRY_COMPARE(cloudServer->Requests().size(), 2);
    const QStringList moves = cloudServer->Requests();
    QVERIFY2(moves.contains("MOVE /tirn/9/1/a.pdf 204"), qPrintable(moves.join(',')));
    QVERIFY2(moves.contains("MOVE /tirn/9/1/~~a.pdf 204"), qPrintable(moves.join(',')));
    // The destination is absolute and encoded like the request's own address.
    QVERIFY(cloudServer->Log().join('\n').contains(
        "dest=" + cloudServer->Address() + "/tirn/9/1/" +
        QString::fromLatin1(QUrl::toPercentEncoding(renamed))));
    QCOMPARE(m_log->of(Enums::RC_Edit).size(), 1);

    // Opened again, the panel lists the new name; its menu deletes a file whose copy is here.
    m_log.reset();
    closeWindow();
    QVERIFY(openWindow(CloudProject));
    window = open(1);
    QVERIFY(window);
    QTRY_VERIFY(!fileList(window)->findItems(renamed, Qt::MatchExactly).isEmpty());
    QVERIFY(QDir().mkpath(folder(CloudProject) + "/_files/9/1"));
    QFile renamedCopy(folder(CloudProject) + "/_files/9/1/" + renamed);
    QVERIFY(renamedCopy.open(QIODevice::WriteOnly));
    renamedCopy.close();
    cloudServer->ClearLog();
    QVERIFY(deleteFromMenu(window, renamed));
    QTRY_COMPARE(stored(1), QString());
    QVERIFY(!renamedCopy.exists());
    QTRY_COMPARE(cloudServer->Requests().size(), 2);
    QVERIFY(!QFile::exists(cloudServer->RootFile("tirn/9/1/" + renamed)));
    QVERIFY(!QFile::exists(cloudServer->RootFile("tirn/9/1/~~" + renamed)));
    QTest::qWait(100);
    QCOMPARE(m_log->of(Enums::RC_Edit).size(), 1);
    QCOMPARE(stored(2), QString());

    // A file that is gone already counts as deleted; its thumbnail need not exist.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(q.exec(QStringLiteral("UPDATE t9 SET f2 = 'lost.pdf' WHERE f0 = 1")));
    m_log.reset();
    closeWindow();
    QVERIFY(openWindow(CloudProject));
    window = open(1);
    QVERIFY(window);
    QTRY_VERIFY(!fileList(window)->findItems(QStringLiteral("lost.pdf"), Qt::MatchExactly).isEmpty());
    QFile lostCopy(folder(CloudProject) + "/_files/9/1/lost.pdf");
    QVERIFY(lostCopy.open(QIODevice::WriteOnly));
    lostCopy.close();
    QVERIFY(deleteFromMenu(window, QStringLiteral("lost.pdf")));
    QTRY_COMPARE(stored(1), QString());
    QVERIFY(!shownBox());
}

// A wrong password is a failure, never a success: nothing is stored and the user is told.
void tst_FormSdiAttached::cloudFailuresAreReported()
{
    formSdi *window = openCloud();
    QVERIFY(window);
    QVERIFY(fetchSheet(window));
    m_window->CloudClient()->SetData(cloudServer->Address(),
                                     davServer::Authorisation(QStringLiteral("wrong")),
                                     QStringLiteral("tirn"));
    QVERIFY(sheetWatched(window));
    QVERIFY(editSheetCopy());
    QTRY_VERIFY(shownBox());
    QCOMPARE(shownBox()->text(),
             QStringLiteral("Failed to update file 9/1/a.pdf\nThe cloud disk refused the login."));
    QVERIFY(!m_window->IsProgressVisible());
    shownBox()->close();

    QVERIFY(deleteFromMenu(window, QStringLiteral("a.pdf")));
    QTRY_VERIFY(shownBox());
    QCOMPARE(shownBox()->text(), QStringLiteral("Failed to delete file a.pdf"));
    shownBox()->close();
    // No file list offers renaming: the window's slot is reached only through the signal.
    emit detail(window)->YandexRename(Docs, 1, Sheet, QStringLiteral("a.pdf"),
                                      QStringLiteral("b.pdf"));
    QTRY_VERIFY(shownBox());
    QCOMPARE(shownBox()->text(), QStringLiteral("Failed to rename file a.pdf"));
    shownBox()->close();
    QTest::qWait(100);
    QCOMPARE(stored(1), QStringLiteral("a.pdf"));
    QVERIFY(m_log->of(Enums::RC_Edit).isEmpty());
    QCOMPARE(contents(cloudServer->RootFile("tirn/9/1/a.pdf")), QByteArray("%PDF sheet of alpha"));
}

void tst_FormSdiAttached::cloudDiskThatNeverAnswers_data()
{
    QTest::addColumn<bool>("withAddress");
    QTest::newRow("silent server") << true;
    QTest::newRow("no address") << false;
}

// The cloud timer ends a download that gets no answer: the user is told, the overlay and the
// busy cursor go, and the download is over.
void tst_FormSdiAttached::cloudDiskThatNeverAnswers()
{
    QFETCH(bool, withAddress);
    formSdi *window = openCloud();
    QVERIFY(window);
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    const QString address =
        withAddress ? QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()) : QString();
    m_window->CloudClient()->SetData(address, davServer::Authorisation(), QStringLiteral("tirn"));
    m_window->SetCloudTimeouts(300, 300, 300);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QVERIFY(openFile(window, QStringLiteral("a.pdf")));
    QVERIFY(m_window->IsProgressVisible());
    QTRY_VERIFY(shownBox());
    QCOMPARE(shownBox()->text(), QStringLiteral("Request timeout"));
    QVERIFY(!QApplication::overrideCursor());
    QTRY_VERIFY(!m_window->IsProgressVisible());
    shownBox()->close();
    QCOMPARE(m_window->CloudClient()->RepliesInFlight(), 0);
    QVERIFY(!QFile::exists(folder(CloudProject) + QStringLiteral("/_files/9/1/a.pdf")));
}

void tst_FormSdiAttached::cloudDownloadThatFails_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("withCopy");
    QTest::addColumn<QString>("message");
    const QString cut = QStringLiteral("The file a.pdf could not be downloaded whole.");
    const QString full = QStringLiteral("The file a.pdf could not be written.");
    QTest::newRow("cut at half") << true << false << cut;
    QTest::newRow("cut at half over a copy") << true << true << cut;
    QTest::newRow("disk full over a copy") << false << true << full;
}

// A download cut off in the middle, or one the disk has no room for: the user is told, nothing
// is opened, and the place of the copy holds what it held before.
void tst_FormSdiAttached::cloudDownloadThatFails()
{
    QFETCH(bool, cut);
    QFETCH(bool, withCopy);
    QFETCH(QString, message);
    formSdi *window = openCloud();
    QVERIFY(window);
    davProxy proxy;
    QVERIFY(proxy.Start(cloudServer->Port()));
    proxy.SetFault("GET", cut ? davProxy::Fault::CutAtHalf : davProxy::Fault::None);
    m_window->CloudClient()->SetData(proxy.Address(), davServer::Authorisation(),
                                     QStringLiteral("tirn"));
    const QByteArray disk = contents(cloudServer->RootFile("tirn/9/1/a.pdf"));
    if (withCopy) {
        QVERIFY(QDir().mkpath(QFileInfo(sheetCopy()).absolutePath()));
        QFile copy(sheetCopy());
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(disk);
    }
    // A full disk: no file of this process may grow beyond a few bytes.
    rlimit saved{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    if (!cut) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 8;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
    m_opened.urls.clear();
    QVERIFY(openFile(window, QStringLiteral("a.pdf")));
    const bool told = QTest::qWaitFor([] { return shownBox() != nullptr; }, 20000);
    setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(told);
    QCOMPARE(shownBox()->text(), message);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    shownBox()->close();
    QCOMPARE(proxy.Faulted(), cut ? 1 : 0);
    QCOMPARE(contents(sheetCopy()), withCopy ? disk : QByteArray("<missing>"));
    QVERIFY(m_opened.urls.isEmpty());
    QCOMPARE(m_window->CloudClient()->RepliesInFlight(), 0);
    const QStringList left = QDir(QFileInfo(sheetCopy()).absolutePath()).entryList(QDir::Files);
    QCOMPARE(left, withCopy ? QStringList{QStringLiteral("a.pdf")} : QStringList());
}

void tst_FormSdiAttached::editedCopyOnSecondOpening_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("upload refused") << true;
    QTest::newRow("uploaded") << false;
}

// A copy edited here whose upload was refused is opened as it is the next time, not replaced by
// the disk's; once an edit has gone back, the next opening fetches afresh.
void tst_FormSdiAttached::editedCopyOnSecondOpening()
{
    QFETCH(bool, refused);
    formSdi *window = openCloud();
    QVERIFY(window);
    QVERIFY(fetchSheet(window));
    QVERIFY(sheetWatched(window));
    const QString password = refused ? QStringLiteral("wrong") : QStringLiteral("secret");
    m_window->CloudClient()->SetData(cloudServer->Address(), davServer::Authorisation(password),
                                     QStringLiteral("tirn"));
    QVERIFY(editSheetCopy());
    if (refused) {
        QTRY_VERIFY(shownBox());
        QCOMPARE(
            shownBox()->text(),
            QStringLiteral("Failed to update file 9/1/a.pdf\nThe cloud disk refused the login."));
        shownBox()->close();
    } else {
        QTRY_COMPARE(contents(cloudServer->RootFile("tirn/9/1/a.pdf")), QByteArray("%PDF edited"));
    }
    QTRY_VERIFY(!m_window->IsProgressVisible());

    m_window->CloudClient()->SetData(cloudServer->Address(), davServer::Authorisation(),
                                     QStringLiteral("tirn"));
    // The server notes the upload after answering it: its line is in before the log is cleared.
    QTRY_VERIFY(cloudServer->Requests().endsWith(refused
                                                     ? QStringLiteral("PUT /tirn/9/1/a.pdf 401")
                                                     : QStringLiteral("PUT /tirn/9/1/a.pdf 204")));
    QTRY_VERIFY(!m_window->UploadsUnderWay());
    cloudServer->ClearLog();
    m_opened.urls.clear();
    // The edit that did not go back is offered to be sent; declined, it opens as it is.
    boxAnswerer boxes({QStringLiteral("No")});
    QVERIFY(openFile(window, QStringLiteral("a.pdf")));
    QTRY_COMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(sheetCopy())});
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(contents(sheetCopy()), QByteArray("%PDF edited"));
    const QStringList fetched{"PROPFIND /tirn/9/1/a.pdf 207", "GET /tirn/9/1/a.pdf 200"};
    QTRY_COMPARE(cloudServer->Requests(), refused ? QStringList() : fetched);
    QCOMPARE(boxes.seen, refused ? QStringList{OfferToSend} : QStringList());
    QVERIFY(!shownBox());
}

// A download that stalls keeps its own deadline and its overlay while an upload comes and goes
// meanwhile; then the user is told and the overlay goes.
void tst_FormSdiAttached::stalledDownloadHasItsOwnDeadline()
{
    formSdi *window = openCloud();
    QVERIFY(window);
    QVERIFY(fetchSheet(window));
    QVERIFY(sheetWatched(window));
    m_opened.urls.clear();
    QVERIFY(showRecord(window, 3));
    QTRY_VERIFY(QFile::exists(folder(CloudProject) + QStringLiteral("/_files/9/3/~~c.png")));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    davProxy proxy;
    QVERIFY(proxy.Start(cloudServer->Port()));
    proxy.SetFault("GET", davProxy::Fault::Stall);
    m_window->CloudClient()->SetData(proxy.Address(), davServer::Authorisation(),
                                     QStringLiteral("tirn"));
    m_window->SetCloudTimeouts(20000, 8000, 20000);
    // Record 3's picture is asked for and never comes.
    QVERIFY(openFile(window, QStringLiteral("c.png")));
    QTRY_COMPARE(proxy.Faulted(), 1);
    QVERIFY(m_window->IsProgressVisible());

    // Record 1's copy changes meanwhile and goes back.
    QVERIFY(editSheetCopy());
    QTRY_COMPARE(contents(cloudServer->RootFile("tirn/9/1/a.pdf")), QByteArray("%PDF edited"));
    QTRY_VERIFY(cloudServer->Requests().contains(QStringLiteral("PUT /tirn/9/1/a.pdf 204")));
    QVERIFY(!shownBox());
    QVERIFY(m_window->IsProgressVisible());

    QTRY_VERIFY_WITH_TIMEOUT(shownBox(), 30000);
    QCOMPARE(shownBox()->text(), QStringLiteral("Request timeout"));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    shownBox()->close();
    QCOMPARE(m_window->CloudClient()->RepliesInFlight(), 0);
    QVERIFY(!QFile::exists(folder(CloudProject) + QStringLiteral("/_files/9/3/c.png")));
    QVERIFY(m_opened.urls.isEmpty());
}

void tst_FormSdiAttached::cloudUploadOverASlowLine_data()
{
    QTest::addColumn<bool>("stops");
    QTest::newRow("bytes keep moving") << false;
    QTest::newRow("bytes stop moving") << true;
}

// An edited copy sent back over a slow line outlasts the deadline several times and goes
// through, for bytes keep moving; one whose bytes stop moving midway ends at the deadline: the
// user is told, the overlay goes and the disk keeps its file.
void tst_FormSdiAttached::cloudUploadOverASlowLine()
{
    QFETCH(bool, stops);
    formSdi *window = openCloud();
    QVERIFY(window);
    QVERIFY(fetchSheet(window));
    QVERIFY(sheetWatched(window));
    QTRY_VERIFY(cloudServer->Requests().endsWith(QStringLiteral("GET /tirn/9/1/a.pdf 200")));
    cloudServer->ClearLog();
    davProxy proxy;
    QVERIFY(proxy.Start(cloudServer->Port()));
    proxy.SetFault("PUT", stops ? davProxy::Fault::TrickleThenStall : davProxy::Fault::Trickle);
    m_window->CloudClient()->SetData(proxy.Address(), davServer::Authorisation(),
                                     QStringLiteral("tirn"));
    // The trickle alone lasts twice as long as an upload's deadline.
    m_window->SetCloudTimeouts(20000, 20000, davProxy::TrickleMs * davProxy::TrickleTicks / 2);
    const QByteArray body = davProxy::TrickledBody();
    QVERIFY(editSheetCopy(body));
    QTRY_COMPARE(proxy.Faulted(), 1);
    if (stops) {
        QTRY_VERIFY_WITH_TIMEOUT(shownBox(), 300000);
        QCOMPARE(shownBox()->text(), QStringLiteral("Request timeout"));
        QTRY_VERIFY(!m_window->IsProgressVisible());
        shownBox()->close();
        QCOMPARE(m_window->CloudClient()->RepliesInFlight(), 0);
        QCOMPARE(contents(cloudServer->RootFile("tirn/9/1/a.pdf")),
                 QByteArray("%PDF sheet of alpha"));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(
            cloudServer->Requests().contains(QStringLiteral("PUT /tirn/9/1/a.pdf 204")) ||
                shownBox(),
            300000);
        if (QMessageBox *box = shownBox())
            QFAIL(qPrintable(box->text()));
        QVERIFY(contents(cloudServer->RootFile("tirn/9/1/a.pdf")) == body);
        QTRY_VERIFY(!m_window->IsProgressVisible());
    }
}

void tst_FormSdiAttached::cloudDownloadOverASlowLine_data()
{
    QTest::addColumn<bool>("stops");
    QTest::newRow("bytes keep moving") << false;
    QTest::newRow("bytes stop moving") << true;
}

// A large file fetched over a slow line outlasts the download's deadline several times and
// opens, for its bytes keep moving; one whose bytes stop moving midway ends at the deadline:
// the user is told, the overlay goes and nothing is opened or left as a copy.
void tst_FormSdiAttached::cloudDownloadOverASlowLine()
{
    QFETCH(bool, stops);
    formSdi *window = openCloud();
    QVERIFY(window);
    const QByteArray body = davProxy::TrickledBody();
    {
        QFile large(cloudServer->RootFile("tirn/9/1/a.pdf"));
        QVERIFY(large.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(large.write(body), qint64(body.size()));
    }
    davProxy proxy;
    QVERIFY(proxy.Start(cloudServer->Port()));
    proxy.SetFault("GET", stops ? davProxy::Fault::TrickleThenStall : davProxy::Fault::Trickle);
    m_window->CloudClient()->SetData(proxy.Address(), davServer::Authorisation(),
                                     QStringLiteral("tirn"));
    // The trickle alone lasts twice as long as a download's deadline.
    m_window->SetCloudTimeouts(20000, davProxy::TrickleMs * davProxy::TrickleTicks / 2, 20000);
    m_opened.urls.clear();
    QVERIFY(openFile(window, QStringLiteral("a.pdf")));
    QTRY_COMPARE(proxy.Faulted(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(shownBox() || !m_opened.urls.isEmpty(), 300000);
    if (stops) {
        QVERIFY(shownBox());
        QCOMPARE(shownBox()->text(), QStringLiteral("Request timeout"));
        QTRY_VERIFY(!m_window->IsProgressVisible());
        shownBox()->close();
        QCOMPARE(m_window->CloudClient()->RepliesInFlight(), 0);
        QVERIFY(m_opened.urls.isEmpty());
        QVERIFY(!QFile::exists(sheetCopy()));
        return;
    }
    if (QMessageBox *box = shownBox())
        QFAIL(qPrintable(box->text()));
    QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(sheetCopy())});
    QVERIFY(contents(sheetCopy()) == body);
    QTRY_VERIFY(!m_window->IsProgressVisible());
}

bool tst_FormSdiAttached::sendSheetSlowly(formSdi *window, davProxy *proxy)
{
    if (!fetchSheet(window) || !sheetWatched(window) ||
        !QTest::qWaitFor(
            [] {
                return cloudServer->Requests().endsWith(QStringLiteral("GET /tirn/9/1/a.pdf 200"));
            },
            TIRN_TRY_MS) ||
        !proxy->Start(cloudServer->Port()))
        return false;
    // Only the upload's answer is awaited from here on.
    cloudServer->ClearLog();
    proxy->SetFault("PUT", davProxy::Fault::Trickle);
    m_window->CloudClient()->SetData(proxy->Address(), davServer::Authorisation(),
                                     QStringLiteral("tirn"));
    return editSheetCopy(davProxy::TrickledBody()) &&
           QTest::qWaitFor([proxy] { return proxy->Faulted() == 1; }, TIRN_TRY_MS);
}

void tst_FormSdiAttached::closingWithAnUploadUnderWay_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("waits for it") << false;
    QTest::newRow("stops it") << true;
}

// Closing the program while an edited copy goes back asks first. No keeps the program and the
// upload under its overlay, and the upload arrives; Yes stops it, the disk keeps its file and
// the copy stays an edit that has not gone back: the next opening opens it as it is and
// fetches nothing over it.
void tst_FormSdiAttached::closingWithAnUploadUnderWay()
{
    QFETCH(bool, stop);
    formSdi *window = openCloud();
    QVERIFY(window);
    davProxy proxy;
    QVERIFY(sendSheetSlowly(window, &proxy));
    auto boxes = std::make_unique<boxAnswerer>(
        QStringList{stop ? QStringLiteral("Yes") : QStringLiteral("No")});
    QCloseEvent event;
    QApplication::sendEvent(m_window.get(), &event);
    QCOMPARE(boxes->seen, QStringList{QStringLiteral("Confirmation|A changed file is still being "
                                                    "sent. Stop sending and close the program?")});
    QCOMPARE(event.isAccepted(), stop);
    if (!stop) {
        QVERIFY(m_window->IsProgressVisible());
        QTRY_VERIFY_WITH_TIMEOUT(
            cloudServer->Requests().contains(QStringLiteral("PUT /tirn/9/1/a.pdf 204")) ||
                shownBox(),
            300000);
        if (QMessageBox *box = shownBox())
            QFAIL(qPrintable(box->text()));
        QTRY_VERIFY(!m_window->IsProgressVisible());
        return;
    }
    QVERIFY(!m_window->IsProgressVisible());
    QTRY_COMPARE(m_window->CloudClient()->RepliesInFlight(), 0);
    boxes.reset();
    m_log.reset();
    closeWindow();
    QCOMPARE(contents(cloudServer->RootFile("tirn/9/1/a.pdf")), QByteArray("%PDF sheet of alpha"));

    // The next opening offers to send the copy cut off: it goes, and nothing is fetched over
    // it.
    QVERIFY(openWindow(CloudProject));
    window = open(1);
    QVERIFY(window);
    cloudServer->ClearLog();
    m_opened.urls.clear();
    boxAnswerer offer({QStringLiteral("Yes")});
    QVERIFY(openFile(window, QStringLiteral("a.pdf")));
    QTRY_COMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(sheetCopy())});
    QCOMPARE(offer.seen, QStringList{OfferToSend});
    QVERIFY(contents(sheetCopy()) == davProxy::TrickledBody());
    // The whole large body goes now: on a busy machine that takes as long as the slow line's.
    QTRY_VERIFY_WITH_TIMEOUT(
        cloudServer->Requests().contains(QStringLiteral("PUT /tirn/9/1/a.pdf 204")) ||
            offer.seen.size() > 1,
        300000);
    QCOMPARE(offer.seen, QStringList{OfferToSend});
    QVERIFY(contents(cloudServer->RootFile("tirn/9/1/a.pdf")) == davProxy::TrickledBody());
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QVERIFY(!cloudServer->Requests().join(' ').contains(QStringLiteral("GET ")));
    QVERIFY(!shownBox());
}

// A project opened while an edited copy goes back: the upload's answer still marks the copy as
// gone back, so a newer file a colleague puts on the disk afterwards is fetched over it, not
// hidden behind a copy taken for an edit that never went.
void tst_FormSdiAttached::uploadUnderWayWhenTheProjectOpens()
{
    formSdi *window = openCloud();
    QVERIFY(window);
    davProxy proxy;
    QVERIFY(sendSheetSlowly(window, &proxy));
    m_log.reset();
    QVERIFY(m_window->LoadProject(CloudProject));
    QTRY_VERIFY_WITH_TIMEOUT(
        cloudServer->Requests().contains(QStringLiteral("PUT /tirn/9/1/a.pdf 204")) || shownBox(),
        300000);
    if (QMessageBox *box = shownBox())
        QFAIL(qPrintable(box->text()));
    // The server notes the upload once it has answered; the answer reaches the program later.
    QTRY_VERIFY(!m_window->UploadsUnderWay());
    QTRY_VERIFY(!m_window->IsProgressVisible());

    {
        QFile newer(cloudServer->RootFile("tirn/9/1/a.pdf"));
        QVERIFY(newer.open(QIODevice::WriteOnly | QIODevice::Truncate));
        newer.write("%PDF a colleague's version");
    }
    window = open(1);
    QVERIFY(window);
    m_opened.urls.clear();
    QVERIFY(openFile(window, QStringLiteral("a.pdf")));
    QTRY_COMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(sheetCopy())});
    QCOMPARE(contents(sheetCopy()), QByteArray("%PDF a colleague's version"));
}

QTEST_MAIN(tst_FormSdiAttached)
#include "tst_formsdiattached.moc"
