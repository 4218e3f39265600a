#include "app/mainwindow.h"
#include "chainproject.h"
#include "core/str.h"
#include "fileitemclicks.h"
#include "model/omcalcfield.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/avlistlink.h"
#include "runtime/card/formmodal.h"
#include "runtime/formselect.h"
#include "runtime/link/avdetail.h"
#include "runtime/link/avsublist.h"
#include "runtime/link/viewformlink.h"
#include "runtime/selectobjform.h"
#include "windowtest.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace projectFixture;
using namespace chainProject;

namespace {
// Marks, among the requests, the automatic card the view asks for.
constexpr int AutoSaveCard = -1;

// A main window that works through the relay: a file is deleted on the server only when the
// test says so.
class relayWindow : public MainWindow
{
public:
    void DelFile(QWidget *requester, int objId, int recId, const QString &name) override
    {
        deletions << QStringLiteral("%1 %2 %3").arg(objId).arg(recId).arg(name);
        this->requester = requester;
    }
    void YandexRenameFile(QWidget *requester, int objId, int recId, const QString &oldName,
                          const QString &newName) override
    {
        deletions << QStringLiteral("cloud rename %1 %2 %3 %4")
                         .arg(objId)
                         .arg(recId)
                         .arg(oldName, newName);
        this->requester = requester;
    }
    void YandexDeleteFile(QWidget *requester, int objId, int recId, const QString &name) override
    {
        deletions << QStringLiteral("cloud delete %1 %2 %3").arg(objId).arg(recId).arg(name);
        this->requester = requester;
    }
    // Files kept on the cloud disk when set; the thumbnails asked of it are left unanswered.
    int FileStorageKind() const override { return cloud ? 2 : MainWindow::FileStorageKind(); }
    void YandexDownloadFiles(QWidget *, const QStringList &, bool, bool) override {}
    QStringList deletions;
    QWidget *requester = nullptr;
    bool cloud = false;
};
} // namespace

class tst_ViewFormLinkChain : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chainAfterALineIsSaved();
    void everyBranchEndsInALoad_data();
    void everyBranchEndsInALoad();
    void equalLinkWithExtraFields();
    void equalLinkWithLabelsOnly();
    void objectsAndFormsAreLinkedInOneBatch();
    void subListDeletion();
    void listDeletion();
    void filesOfTheCurrentRecord();
    void fileDeletedThroughTheRelay();
    void cloudFileOperationsOfASubList();
    void downloadsEndInTheirPanel();
    void copyStartsChildTotalsAtZero();

private:
    // The project opened in a main window that keeps the server and cloud deletions it is asked
    // for; null when it does not open.
    relayWindow *openRelay();
    viewFormLink *open(int formId);
    void run(const QString &sql) const;
    QList<int> codes() const;
    void watchAutoSave(viewFormLink *view);

    std::unique_ptr<requestLog> m_log;
};

void tst_ViewFormLinkChain::initTestCase()
{
    setUpOnce();
}

void tst_ViewFormLinkChain::init()
{
    openFresh(Project, makeProject);
    m_log = requestLog::ofEvery<viewFormLink>(m_window.get());
}

void tst_ViewFormLinkChain::cleanup()
{
    m_log.reset();
    closeWindow();
}

viewFormLink *tst_ViewFormLinkChain::open(int formId)
{
    m_window->openSdiForm(formId, -1, QString(), false);
    auto *view = qobject_cast<viewFormLink *>(m_window->formWindows.value(formId));
    // The first load ends with the overlay gone.
    if (!QTest::qWaitFor([this] { return !m_window->IsProgressVisible(); }, TIRN_TRY_MS))
        qWarning("the first load did not end");
    return view;
}

void tst_ViewFormLinkChain::run(const QString &sql) const
{
    QSqlQuery query(*m_window->GetDB(false));
    QVERIFY2(query.exec(sql), qPrintable(sql));
}

QList<int> tst_ViewFormLinkChain::codes() const
{
    QList<int> codes;
    for (const auto &request : qAsConst(m_log->sent))
        codes << request.first;
    return codes;
}

void tst_ViewFormLinkChain::watchAutoSave(viewFormLink *view)
{
    connect(
        view,
        qOverload<int, int, int, QList<int>, int, bool, int, int, bool, QHash<int, QString>>(
            &workWindow::OpenModal),
        m_log.get(),
        [this](int, int objId, int recId, QList<int>, int, bool, int, int, bool autoSave,
               QHash<int, QString>) {
            if (autoSave)
                m_log->sent.append({AutoSaveCard, QStringLiteral("%1 %2").arg(objId).arg(recId)});
        });
}

void tst_ViewFormLinkChain::chainAfterALineIsSaved()
{
    viewFormLink *view = open(OrderList);
    QVERIFY(view);
    QCOMPARE(view->CurrentRecordId(), 1);
    watchAutoSave(view);
    // The card of a new line of order 1 saved it and reports as a sub-record card does.
    run("INSERT INTO t3 (f1, f2, f3) VALUES ('C', 1, 5)");
    m_log->sent.clear();
    view->AfterAddEdit(false, Lines, -1, 4);
    QTRY_VERIFY(!m_window->IsProgressVisible());

    const QList<int> sent = codes();
    QVERIFY2(sent.size() >= 4, qPrintable(QString::number(sent.size())));
    QCOMPARE(sent.mid(0, 4), (QList<int>{Enums::RC_CalcSum, Enums::RC_CompositeFromChildren,
                                         AutoSaveCard, Enums::RC_List}));
    // Both forms sum the lines into the same field: one item.
    QCOMPARE(m_log->sent.at(0).second, QStringLiteral("1||;t3||;3||;2||;2||;2||;1||;2"));
    QCOMPARE(m_log->sent.at(1).second.split(Str::Sep2()).mid(0, 6),
             (QStringList{"3", "2", "2", "3", "1", "[Name], "}));
    QCOMPARE(m_log->sent.at(2).second, QStringLiteral("2 1"));
    // The automatic card of the order has saved it and gone, and kept what the chain stored.
    QTRY_VERIFY(m_window->findChildren<QDialog *>(QStringLiteral("formModal_2")).isEmpty());
    QCOMPARE(value("SELECT f2 FROM t2 WHERE f0 = 1").toDouble(), 35.0);
    QCOMPARE(value("SELECT f3 FROM t2 WHERE f0 = 1"), QStringLiteral("A, B, C."));
    QCOMPARE(view->CurrentRecordId(), 1);
    QTRY_COMPARE(sublist(view, Lines)->Table()->model()->rowCount(), 3);
}

void tst_ViewFormLinkChain::everyBranchEndsInALoad_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<int>("saved");
    QTest::addColumn<bool>("breakLink");
    QTest::addColumn<int>("firstCode");
    QTest::newRow("sums, composite texts and the automatic card")
        << int(OrderList) << int(Lines) << false << int(Enums::RC_CalcSum);
    QTest::newRow("a child no column sums or composes: a reload at once")
        << int(OrderList) << int(Notes) << false << int(Enums::RC_List);
    QTest::newRow("a child without an inner link: the whole view reloads")
        << int(OrderList) << int(Memos) << false << int(Enums::RC_List);
    QTest::newRow("the form's own record")
        << int(OrderList) << int(Orders) << false << int(Enums::RC_List);
    QTest::newRow("a link object that lost a link ends with a reload")
        << int(ProjectList) << int(ProjectWorkers) << true << int(Enums::RC_List);
}

void tst_ViewFormLinkChain::everyBranchEndsInALoad()
{
    QFETCH(int, formId);
    QFETCH(int, saved);
    QFETCH(bool, breakLink);
    QFETCH(int, firstCode);
    viewFormLink *view = open(formId);
    QVERIFY(view);
    watchAutoSave(view);
    omObjLinkField *worker =
        static_cast<omObjLinkField *>(omObject::FindField(m_window->FindObj(ProjectWorkers), 1));
    worker->innerLink = !breakLink;
    m_log->sent.clear();
    view->AfterAddEdit(false, saved, -1, -1);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    worker->innerLink = true;
    QVERIFY(!m_log->sent.isEmpty());
    QCOMPARE(m_log->sent.first().first, firstCode);
    if (firstCode == Enums::RC_List) {
        QVERIFY2(m_log->sent.first().second.startsWith(
                     QStringLiteral("%1||;L||;").arg(m_window->FindForm(formId)->objectId)),
                 qPrintable(m_log->sent.first().second));
        QVERIFY(!codes().contains(AutoSaveCard));
    }
    QCOMPARE(m_log->sent.last().first, int(Enums::RC_List));
}

void tst_ViewFormLinkChain::equalLinkWithExtraFields()
{
    viewFormLink *view = open(ProjectList);
    QVERIFY(view);
    QCOMPARE(view->CurrentRecordId(), 1);
    boxAnswerer boxes({});
    QString linked;
    bool cardOpened = false;
    whenModal(QStringLiteral("formSelect_%1").arg(Workers), [](QDialog *picker) {
        emit static_cast<formSelect *>(picker)->SelectOne(Workers, 2, QStringLiteral("Bob"));
        picker->accept();
    });
    whenModal(QStringLiteral("formModal_%1").arg(ProjectWorkers), [&](QDialog *card) {
        cardOpened = true;
        linked = value("SELECT f1 || ':' || f2 FROM t4_9");
        card->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel"))->click();
    });
    m_log->sent.clear();
    sublist(view, ProjectWorkers)->findChild<QToolButton *>("btn_Create")->click();
    QTRY_VERIFY(cardOpened);
    // The worker in column 1, the project, whose id is the larger, in column 2.
    QCOMPARE(m_log->sent.value(0).first, int(Enums::RC_Add));
    QCOMPARE(m_log->sent.value(0).second, QStringLiteral("10||;t4_9||;2||,1||:1||,2||;||;Bob"));
    QCOMPARE(linked, QStringLiteral("2:1"));
    // Cancelled, the row goes again without a question.
    QTRY_COMPARE(value("SELECT COUNT(*) FROM t4_9"), QStringLiteral("0"));
    QVERIFY(codes().contains(Enums::RC_DeleteSub));
    QVERIFY(boxes.seen.isEmpty());
    QTRY_VERIFY(!m_window->IsProgressVisible());
}

void tst_ViewFormLinkChain::equalLinkWithLabelsOnly()
{
    viewFormLink *view = open(ProjectList);
    QVERIFY(view);
    auto *tabs = view->findChild<QTabWidget *>(QStringLiteral("tabs_Sublist"));
    tabs->setCurrentIndex(1);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    whenModal(QStringLiteral("formSelect_%1").arg(Products), [](QDialog *picker) {
        emit static_cast<formSelect *>(picker)->SelectOne(Products, 2, QStringLiteral("Ink"));
        picker->accept();
    });
    m_log->sent.clear();
    sublist(view, ProjectProducts)->findChild<QToolButton *>("btn_Create")->click();
    QTRY_COMPARE(value("SELECT f1 || ':' || f2 FROM t1_9"), QStringLiteral("2:1"));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    // No card: the chain ran at once and the view reloaded with the new row.
    QVERIFY(m_window->findChildren<QDialog *>(QStringLiteral("formModal_11")).isEmpty());
    QCOMPARE(m_log->sent.value(0).second, QStringLiteral("11||;t1_9||;2||,1||:1||,2||;||;Ink"));
    QCOMPARE(m_log->sent.value(1).first, int(Enums::RC_List));
    QTRY_COMPARE(sublist(view, ProjectProducts)->Table()->model()->rowCount(), 1);
}

void tst_ViewFormLinkChain::objectsAndFormsAreLinkedInOneBatch()
{
    viewFormLink *view = open(ProjectList);
    QVERIFY(view);
    view->findChild<QTabWidget *>(QStringLiteral("tabs_Sublist"))->setCurrentIndex(2);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    whenModal(QStringLiteral("selectObjForm_0"), [](QDialog *picker) {
        emit static_cast<selectObjForm *>(picker)->SelectMulti(
            0, {OrderList, Orders}, {{OrderList, "Orders form"}, {Orders, "Orders"}});
        picker->accept();
    });
    m_log->sent.clear();
    sublist(view, ProjectElements)->findChild<QToolButton *>("btn_Create")->click();
    QTRY_COMPARE(value("SELECT group_concat(f1 || ':' || f2, ' ') FROM t0_9"),
                 QStringLiteral("20:1 2:1"));
    QCOMPARE(m_log->sent.value(0).first, int(Enums::RC_Add));
    QCOMPARE(m_log->sent.value(0).second,
             QStringLiteral("12||;t0_9||;2||,1||:1||,20||;||;Orders form|||"
                            "12||;t0_9||;2||,1||:1||,2||;||;Orders"));
    QTRY_VERIFY(!m_window->IsProgressVisible());
}

void tst_ViewFormLinkChain::subListDeletion()
{
    viewFormLink *view = open(OrderList);
    QVERIFY(view);
    avSublist *lines = sublist(view, Lines);
    QTRY_COMPARE(lines->Table()->model()->rowCount(), 2);
    QCOMPARE(lines->recId, 1);
    {
        boxAnswerer boxes({QStringLiteral("No")});
        m_log->sent.clear();
        lines->findChild<QAction *>("act_Delete")->trigger();
        QCOMPARE(boxes.seen, QStringList{"Record deletion|Delete record?"});
        QVERIFY(m_log->sent.isEmpty());
        QCOMPARE(value("SELECT COUNT(*) FROM t3"), QStringLiteral("3"));
    }
    QDir(folder(Project)).mkpath(QStringLiteral("_files/3/1/scans"));
    const QDir trash(m_data.filePath(QStringLiteral("Trash/files")));
    const QStringList trashed = trash.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    {
        boxAnswerer boxes({QStringLiteral("Yes")});
        lines->findChild<QAction *>("act_Delete")->trigger();
        QCOMPARE(boxes.seen.size(), 1);
    }
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(value("SELECT COUNT(*) FROM t3 WHERE f0 = 1"), QStringLiteral("0"));
    QCOMPARE(m_log->sent.value(0).second, QStringLiteral("3||;t3||;1||;A"));
    // The sum changed, so the whole view reloaded after the card of the order.
    QCOMPARE(codes().mid(0, 3),
             (QList<int>{Enums::RC_DeleteSub, Enums::RC_CalcSum, Enums::RC_CompositeFromChildren}));
    QCOMPARE(value("SELECT f2 FROM t2 WHERE f0 = 1").toDouble(), 20.0);
    QCOMPARE(value("SELECT f3 FROM t2 WHERE f0 = 1"), QStringLiteral("B."));
    QTRY_COMPARE(lines->Table()->model()->rowCount(), 1);
    QVERIFY(!QDir(folder(Project)).exists(QStringLiteral("_files/3/1")));
    // The line's files went to the trash, as every deleted record's do.
    QStringList now = trash.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString &name : trashed)
        now.removeOne(name);
    QCOMPARE(now.size(), 1);
    QVERIFY(trash.exists(now.first() + QStringLiteral("/scans")));

    // A note is neither summed nor composed: only its sub-list reloads.
    run("INSERT INTO t5 (f1, f2) VALUES ('n1', 1)");
    auto *tabs = view->findChild<QTabWidget *>(QStringLiteral("tabs_Sublist"));
    tabs->setCurrentIndex(1);
    avSublist *notes = sublist(view, Notes);
    QTRY_COMPARE(notes->Table()->model()->rowCount(), 1);
    m_log->sent.clear();
    {
        boxAnswerer boxes({QStringLiteral("Yes")});
        notes->findChild<QAction *>("act_Delete")->trigger();
    }
    QTRY_COMPARE(notes->Table()->model()->rowCount(), 0);
    QCOMPARE(codes(), (QList<int>{Enums::RC_DeleteSub, Enums::RC_List}));
    QVERIFY(m_log->sent.last().second.startsWith("5||;SL.5||;"));
    QVERIFY(!m_window->IsProgressVisible());
}

void tst_ViewFormLinkChain::listDeletion()
{
    viewFormLink *view = open(OrderList);
    QVERIFY(view);
    auto *list = view->findChild<avListLink *>();
    QTRY_COMPARE(list->Table()->model()->rowCount(), 2);
    QDir(folder(Project)).mkpath(QStringLiteral("_files/2/2"));
    list->Table()->setFocus();
    QTest::keyClick(list->Table(), Qt::Key_Down);
    QTRY_COMPARE(view->CurrentRecordId(), 2);
    QTRY_VERIFY(!m_window->IsProgressVisible());

    // The Delete key over the list, answered Yes. Refused by the engine: the record, its line
    // and its files stay.
    run("ALTER TABLE t3 RENAME TO t3x");
    {
        boxAnswerer boxes({QStringLiteral("Yes"), QStringLiteral("OK")});
        QTest::keyClick(list->Table(), Qt::Key_Delete);
        QTRY_COMPARE(boxes.seen.size(), 2);
        QVERIFY2(boxes.seen.at(0).contains("Delete record?"), qPrintable(boxes.seen.at(0)));
    }
    run("ALTER TABLE t3x RENAME TO t3");
    QCOMPARE(value("SELECT COUNT(*) FROM t2"), QStringLiteral("2"));
    QVERIFY(QDir(folder(Project)).exists(QStringLiteral("_files/2/2")));
    QCOMPARE(list->Table()->model()->rowCount(), 2);

    // Deleted: its line goes with it, its files go to the trash, and the row above is current.
    boxAnswerer boxes({QStringLiteral("Yes")});
    m_log->sent.clear();
    QTest::keyClick(list->Table(), Qt::Key_Delete);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(m_log->sent.value(0).second, QStringLiteral("2||;t2||;2||;||;second||;t3||,2||,2||:"
                                                         "t5||,2||,2"));
    QCOMPARE(value("SELECT COUNT(*) FROM t2"), QStringLiteral("1"));
    QCOMPARE(value("SELECT COUNT(*) FROM t3 WHERE f2 = 2"), QStringLiteral("0"));
    QVERIFY(!QDir(folder(Project)).exists(QStringLiteral("_files/2/2")));
    QTRY_COMPARE(list->Table()->model()->rowCount(), 1);
    QCOMPARE(view->CurrentRecordId(), 1);
}

void tst_ViewFormLinkChain::filesOfTheCurrentRecord()
{
    // "Delete" from the menu of the detail panel's file, answered Yes.
    QVERIFY(makeEmptyFile(folder(Project) + QStringLiteral("/_files/2/1/a.txt")));
    viewFormLink *view = open(OrderList);
    QVERIFY(view);
    QListWidget *panelFiles = fileListOf(view->findChild<avDetail *>(), QStringLiteral("a.txt"));
    QVERIFY(panelFiles);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    m_log->sent.clear();
    {
        boxAnswerer boxes({QStringLiteral("Yes")});
        QVERIFY(chooseFromFileMenu(panelFiles, QStringLiteral("a.txt"), QStringLiteral("Delete")));
        QCOMPARE(boxes.seen.size(), 1);
    }
    QTRY_COMPARE(m_log->sent.size(), 1);
    QCOMPARE(m_log->sent.at(0).first, int(Enums::RC_Edit));
    QCOMPARE(m_log->sent.at(0).second, QStringLiteral("2||;t2||;5||,||;||;first||;1"));
    QCOMPARE(value("SELECT f5 FROM t2 WHERE f0 = 1"), QString());

    // A renaming is stored at once as well. No file list offers renaming: the slot is reached
    // only through the sub-list's signal.
    QMetaObject::invokeMethod(view, "renameFileSub", Q_ARG(int, Lines), Q_ARG(int, 1),
                              Q_ARG(int, 4), Q_ARG(QString, "scan \"2\".png"));
    QCOMPARE(m_log->sent.size(), 2);
    QCOMPARE(value("SELECT f4 FROM t3 WHERE f0 = 1"), QStringLiteral("scan \"2\".png"));
}

relayWindow *tst_ViewFormLinkChain::openRelay()
{
    cleanup();
    auto relay = std::make_unique<relayWindow>();
    relay->resize(1366, 768);
    relay->show();
    relay->Init(QString());
    if (!relay->LoadProject(Project))
        return nullptr;
    relayWindow *window = relay.get();
    m_window = std::move(relay);
    m_log = requestLog::ofEvery<viewFormLink>(m_window.get());
    return window;
}

void tst_ViewFormLinkChain::fileDeletedThroughTheRelay()
{
    relayWindow *window = openRelay();
    QVERIFY(window);
    // "Delete" from the menu of the sub-list's file, answered Yes.
    QVERIFY(makeEmptyFile(folder(Project) + QStringLiteral("/_files/3/1/scan.png")));
    viewFormLink *view = open(OrderList);
    QVERIFY(view);
    QListWidget *lineFiles = fileListOf(sublist(view, Lines), QStringLiteral("scan.png"));
    QVERIFY(lineFiles);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    m_log->sent.clear();
    {
        boxAnswerer boxes({QStringLiteral("Yes")});
        QVERIFY(
            chooseFromFileMenu(lineFiles, QStringLiteral("scan.png"), QStringLiteral("Delete")));
        QCOMPARE(boxes.seen.size(), 1);
    }
    QCOMPARE(window->deletions, QStringList{"3 1 scan.png"});
    QCOMPARE(window->requester, view);
    // Nothing is stored until the server confirmed the deletion.
    QVERIFY(m_log->sent.isEmpty());
    QCOMPARE(value("SELECT f4 FROM t3 WHERE f0 = 1"), QStringLiteral("scan.png"));
    view->RenameDeleteFileReady();
    QCOMPARE(m_log->sent.size(), 1);
    QCOMPARE(m_log->sent.at(0).second, QStringLiteral("3||;t3||;4||,||;||;first||;1"));
    QCOMPARE(value("SELECT f4 FROM t3 WHERE f0 = 1"), QString());
    // A second report stores nothing more.
    view->RenameDeleteFileReady();
    QCOMPARE(m_log->sent.size(), 1);
}

// A sub-list's renaming and deletion on the cloud disk are stored once the disk has done them.
void tst_ViewFormLinkChain::cloudFileOperationsOfASubList()
{
    relayWindow *window = openRelay();
    QVERIFY(window);
    window->cloud = true;
    viewFormLink *view = open(OrderList);
    QVERIFY(view);
    avSublist *lines = sublist(view, Lines);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    m_log->sent.clear();
    // No file list offers renaming: the view's slot is reached only through the signal.
    emit lines->YandexRename(Lines, 1, 4, QStringLiteral("scan.png"), QStringLiteral("new.png"));
    QCOMPARE(window->deletions, QStringList{"cloud rename 3 1 scan.png new.png"});
    QCOMPARE(window->requester, view);
    QVERIFY(m_log->sent.isEmpty());
    view->RenameDeleteFileReady();
    QCOMPARE(m_log->sent.size(), 1);
    QCOMPARE(value("SELECT f4 FROM t3 WHERE f0 = 1"), QStringLiteral("new.png"));

    // The order shown again lists the new name; "Delete" from its menu, answered Yes, deletes
    // it on the disk (its copy is here).
    QVERIFY(makeEmptyFile(folder(Project) + QStringLiteral("/_files/3/1/new.png")));
    auto *orders = view->findChild<avListLink *>();
    orders->Table()->setFocus();
    QTest::keyClick(orders->Table(), Qt::Key_Down);
    QTRY_COMPARE(view->CurrentRecordId(), 2);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QTest::keyClick(orders->Table(), Qt::Key_Up);
    QTRY_COMPARE(view->CurrentRecordId(), 1);
    QListWidget *lineFiles = fileListOf(lines, QStringLiteral("new.png"));
    QVERIFY(lineFiles);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    // The rename's store, and the loads of the orders shown.
    const int sent = m_log->sent.size();
    {
        boxAnswerer boxes({QStringLiteral("Yes")});
        QVERIFY(chooseFromFileMenu(lineFiles, QStringLiteral("new.png"), QStringLiteral("Delete")));
        QCOMPARE(boxes.seen.size(), 1);
    }
    QCOMPARE(window->deletions.last(), QStringLiteral("cloud delete 3 1 new.png"));
    QCOMPARE(value("SELECT f4 FROM t3 WHERE f0 = 1"), QStringLiteral("new.png"));
    QCOMPARE(m_log->sent.size(), sent);
    view->RenameDeleteFileReady();
    QCOMPARE(m_log->sent.size(), sent + 1);
    QCOMPARE(value("SELECT f4 FROM t3 WHERE f0 = 1"), QString());
}

void tst_ViewFormLinkChain::downloadsEndInTheirPanel()
{
    viewFormLink *view = open(OrderList);
    QVERIFY(view);
    avSublist *lines = sublist(view, Lines);
    // Thumbnails are fetched only for files kept elsewhere, never in a project worked on here.
    emit lines->DownloadFiles({QStringLiteral("3|||1|||scan.png")}, true);
    QCOMPARE(lines->filesDisplayed, 1);
    QCOMPARE(lines->filesOpened, 0);
    // A double click on a file the folder lacks asks for it; the answer ends in the sub-list.
    QListWidget *lineFiles = fileListOf(lines, QStringLiteral("scan.png"));
    QVERIFY(lineFiles);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QVERIFY(openFileItem(lineFiles, QStringLiteral("scan.png")));
    QTRY_COMPARE(lines->filesOpened, 1);
    // A download for a document template calls no panel.
    QMetaObject::invokeMethod(view, "downloadFiles", Q_ARG(QStringList, QStringList{"x"}),
                              Q_ARG(bool, true), Q_ARG(bool, true));
    QCOMPARE(lines->filesDisplayed, 1);
    QCOMPARE(lines->filesOpened, 1);
}

void tst_ViewFormLinkChain::copyStartsChildTotalsAtZero()
{
    viewFormLink *view = open(OrderList);
    QVERIFY(view);
    auto *list = view->findChild<avListLink *>(QStringLiteral("avListLink"));
    QVERIFY(list);
    // Order 2 sums its line into Total (7); its copy has no lines yet, so the calculation over
    // the total is 0 as a whole, not the rest of its formula.
    auto *calc = static_cast<omCalcField *>(omObject::FindField(m_window->FindObj(Orders), 4));
    calc->formula = QStringLiteral("[Total]*2+1");
    bool seen = false;
    QStringList shown;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *card = qobject_cast<formModal *>(QApplication::activeModalWidget());
        if (!card || seen || !card->findChild<QToolButton *>("ctrl_Save")->isEnabled())
            return;
        seen = true;
        poll.stop();
        shown << card->findChild<QLineEdit *>("edit_1")->text()
              << card->findChild<QLineEdit *>("lineCalcNum_4")->text();
        QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
    });
    poll.start(5);
    emit list->OpenModal(OrderList, Orders, 2, 1, true, -1);
    QTRY_VERIFY(seen);
    QTRY_VERIFY(m_window->findChildren<QDialog *>(QStringLiteral("formModal_2")).isEmpty());
    QCOMPARE(shown, (QStringList{"second", "0.00"}));
    QCOMPARE(value("SELECT f1 FROM t2 WHERE f0 = 3"), QStringLiteral("second"));
    QCOMPARE(value("SELECT f4 FROM t2 WHERE f0 = 3").toDouble(), 0.0);
    QVERIFY2(value("SELECT f2 FROM t2 WHERE f0 = 3").toDouble() == 0.0,
             qPrintable(value("SELECT f2 FROM t2 WHERE f0 = 3")));
    // The source keeps its own totals.
    QCOMPARE(value("SELECT f2 || '|' || f4 FROM t2 WHERE f0 = 2"), QStringLiteral("7.0|14.0"));
}

QTEST_MAIN(tst_ViewFormLinkChain)
#include "tst_viewformlinkchain.moc"
