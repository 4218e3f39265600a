#include "core/str.h"
#include "app/mainwindow.h"
#include "detailtext.h"
#include "listhost.h"
#include "projectfixture.h"
#include "requestlog.h"
#include "runtime/arealist.h"
#include "runtime/modalimportcsv.h"
#include "runtime/sdi/areadetail.h"
#include "runtime/sdi/formsdi.h"
#include "windowtest.h"

#include <QApplication>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("SdiAttached");
constexpr int Docs = 9;
constexpr int Sheet = 2;

// Three documents, the first two with an attached sheet.
void makeProject()
{
    QVERIFY(execute(Project, {"CREATE TABLE t9 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)",
                              "INSERT INTO t9 (f1, f2) VALUES ('alpha', 'a.pdf'), "
                              "('beta', 'b.pdf'), ('gamma', '')"}));
    QJsonObject json = structure(QJsonArray{
        object(Docs, "Docs",
               QJsonArray{field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}}),
                          field(Sheet, Enums::FT_File, "Sheet", {{"tab", 1}, {"d", 1}})})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "9");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
}

QString stored(int recId)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    q.exec(QStringLiteral("SELECT f2 FROM t9 WHERE f0 = %1").arg(recId));
    return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}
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
    void templatesListReachesTheList();
    void smsAnswers();
    void routes_data();
    void routes();
    void importDialogFitsALongPath();

private:
    formSdi *open(int recId);
    areaDetail *detail(formSdi *window) const { return window->findChild<areaDetail *>(); }

    std::unique_ptr<requestLog> m_log;
};

void tst_FormSdiAttached::initTestCase()
{
    setUpOnce();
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
    emit detail(window)->RenameFile(Sheet, QStringLiteral("say \"hi\".pdf"));
    const QStringList stores = m_log->of(Enums::RC_Edit);
    QCOMPARE(stores, QStringList{"9||;t9||;2||,say \"\"hi\"\".pdf||;||;beta||;2"});
    QCOMPARE(stored(2), QStringLiteral("say \"hi\".pdf"));
    QCOMPARE(stored(1), QStringLiteral("a.pdf"));
}

void tst_FormSdiAttached::deletionStoresTheEmptyFieldOnce()
{
    formSdi *window = open(1);
    QVERIFY(window);
    emit detail(window)->DelFile(Sheet, QStringLiteral("a.pdf"));
    QCOMPARE(m_log->of(Enums::RC_Edit), QStringList{"9||;t9||;2||,||;||;alpha||;1"});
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
// project keeps its files and whether it is worked on locally.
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
    QTest::newRow("cloud disk: nothing fetched")
        << 2 << false << "thumbs" << QStringList() << QString();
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

    listHost host;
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
    if (operation == QLatin1String("thumbs"))
        emit panel->DownloadFiles({QStringLiteral("9|||7|||a.png")}, true);
    else if (operation == QLatin1String("file"))
        emit panel->DownloadFiles({QStringLiteral("9|||7|||a.png")}, false);
    else if (operation == QLatin1String("changed"))
        emit panel->FileChanged(copy, 7);
    else if (operation == QLatin1String("gone"))
        emit panel->FileChanged(dir.filePath(QStringLiteral("gone.txt")), 7);
    else
        emit panel->DelFile(Sheet, QStringLiteral("a.pdf"));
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

QTEST_MAIN(tst_FormSdiAttached)
#include "tst_formsdiattached.moc"
