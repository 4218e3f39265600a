// The e-mail notification form at work: the main window, its dispatcher and engine over a
// project folder, driven as the user drives it.
#include "app/mainwindow.h"
#include "core/str.h"
#include "fileitemclicks.h"
#include "lineeditfades.h"
#include "projectfixture.h"
#include "requestlog.h"
#include "runtime/avlistemail.h"
#include "runtime/card/formmodal.h"
#include "runtime/ctrlfilterlink.h"
#include "runtime/email/viewformemailnotify.h"
#include "runtime/link/avdetail.h"
#include "windowtest.h"

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Mailing");
constexpr int Tasks = 1;
constexpr int People = 2;
constexpr int Drafts = 3;
constexpr int Notify = 10;
constexpr int Plain = 11;
constexpr int DraftMail = 12;

void makeProject()
{
    QVERIFY(execute(Project,
                    {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL, f3 REAL, "
                     "f5 INTEGER, f6 TEXT)",
                     "INSERT INTO t1 (f1, f2, f3, f5, f6) VALUES ('first', 5, 10, 1, 'a.txt'), "
                     "('second', 30, 10, 1, ''), ('third', 7, 7, 2, '')",
                     "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                     "INSERT INTO t2 (f1) VALUES ('Ann'), ('Bob')",
                     "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)",
                     "INSERT INTO t3 (f1) VALUES ('draft')"}));
    const QJsonObject shown{{"d", 1}, {"tab", 1}};
    QJsonObject owner = shown;
    owner.insert("oid", People);
    const QJsonArray taskFields{
        field(1, Enums::FT_String, "Title", shown), field(2, Enums::FT_Number, "Amount", shown),
        field(3, Enums::FT_Number, "Limit", shown),
        field(4, Enums::FT_Paint, "Over", {{"col", "#ff0000"}, {"fla", "[Amount]>[Limit]"}}),
        field(5, Enums::FT_Object, "Owner", owner), field(6, Enums::FT_File, "Scan", shown)};
    const QJsonArray listed{QJsonObject{{"id", 1}, {"t", 1}, {"l", 1}, {"f", 1}},
                            QJsonObject{{"id", 2}, {"t", 2}, {"l", 1}},
                            QJsonObject{{"id", 3}, {"t", 2}, {"l", 1}}};
    QJsonArray withOwner = listed;
    withOwner.append(QJsonObject{{"id", 5}, {"t", 10}, {"l", 1}, {"f", 3}, {"fini", "Ann"}});
    const auto form = [](int id, const QString &name, int objectId, const QJsonArray &fields,
                         const QString &buttons, const QString &tabs) {
        return QJsonObject{{"t", 6},     {"id", id},       {"n", name},     {"oid", objectId},
                           {"FF", fields}, {"btn", buttons}, {"tabs", tabs}, {"etabs", tabs}};
    };
    QJsonObject json = structure(
        QJsonArray{object(Tasks, "Tasks", taskFields),
                   object(People, "People", QJsonArray{field(1, Enums::FT_String, "Name", shown)}),
                   object(Drafts, "Drafts",
                          QJsonArray{field(1, Enums::FT_String, "Title", shown),
                                     field(2, Enums::FT_Composite, "Label",
                                           {{"d", 1}, {"tab", 1}, {"fla", "[Nothing] x"}})})},
        QJsonArray{form(Notify, "Notify", Tasks, withOwner, "1,3,4", "1"),
                   form(Plain, "Plain", Tasks, listed, "1,3", ""),
                   form(DraftMail, "Draft mail", Drafts,
                        QJsonArray{QJsonObject{{"id", 1}, {"t", 1}, {"l", 1}}}, "", "1")});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", QStringLiteral("%1,%2,%3").arg(Tasks).arg(Notify).arg(Plain));
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
}
} // namespace

class tst_ViewFormEmail : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensWithListFiltersAndDetail();
    void noDetailWithoutTabs();
    void filterValuesOnce();
    void compositeWarningOnce();
    void doubleClickOpensTheCard();
    void confirmedDeletion();
    void refusedDeletionKeepsFiles();
    void fileOperations();
    void splittersAndKeys();

private:
    viewFormEmailNotify *open(int formId);
    avListEmail *list(viewFormEmailNotify *view) const
    {
        return view->findChild<avListEmail *>();
    }
    void selectRow(viewFormEmailNotify *view, int row);
    QList<int> codes() const;

    std::unique_ptr<requestLog> m_log;
};

void tst_ViewFormEmail::initTestCase()
{
    setUpOnce();
}

void tst_ViewFormEmail::init()
{
    m_log = requestLog::ofEveryWaiting<viewFormEmailNotify>();
    openFresh(Project, makeProject);
}

void tst_ViewFormEmail::cleanup()
{
    m_log.reset();
    // The filters' clear buttons fade in with an animation Qt does not parent; closing the
    // window in mid-fade leaves it behind for the leak checker.
    waitForLineEditFades();
    closeWindow();
}

viewFormEmailNotify *tst_ViewFormEmail::open(int formId)
{
    auto *tool = m_window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(formId));
    if (tool)
        QTest::mouseClick(tool, Qt::LeftButton);
    else
        m_window->openSdiForm(formId, -1, QString(), false);
    auto *view = qobject_cast<viewFormEmailNotify *>(m_window->formWindows.value(formId));
    if (view && !QTest::qWaitFor(
                    [this, view] { return view->isVisible() && !m_window->IsProgressVisible(); },
                    TIRN_TRY_MS))
        return nullptr;
    return view;
}

void tst_ViewFormEmail::selectRow(viewFormEmailNotify *view, int row)
{
    QTableView *table = list(view)->Table();
    const QRect rect = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
}

QList<int> tst_ViewFormEmail::codes() const
{
    QList<int> result;
    for (const auto &request : m_log->sent)
        result << request.first;
    return result;
}

void tst_ViewFormEmail::opensWithListFiltersAndDetail()
{
    viewFormEmailNotify *view = open(Notify);
    QVERIFY(view);
    avListEmail *area = list(view);
    QTRY_COMPARE(area->Table()->model()->rowCount(), 2);
    QVERIFY(view->findChild<avDetail *>());
    QVERIFY(view->findChild<ctrlFilterLink *>("ctrlFilterLinkBelow")->isVisible());
    // The list part, then the detail part without a record.
    const QStringList pages = m_log->of(Enums::RC_List);
    QVERIFY(!pages.isEmpty());
    const QStringList parts = pages.first().split(Str::Sep1());
    QCOMPARE(parts.size(), 2);
    QVERIFY2(parts.at(0).startsWith("1||;L||;t1||;1||.0||:"), qPrintable(parts.at(0)));
    QVERIFY2(parts.at(1).startsWith("1||;D||;||;"), qPrintable(parts.at(1)));
    // Amount above Limit colours the row; the other row keeps the plain background.
    QAbstractItemModel *model = area->Table()->model();
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("first"));
    QCOMPARE(model->index(1, 0).data(Qt::BackgroundRole).toString(), QStringLiteral("#ff0000"));
    QVERIFY(model->index(0, 0).data(Qt::BackgroundRole).toString() != QStringLiteral("#ff0000"));
    // The first row's detail came with its own request.
    QCOMPARE(view->CurrentRecordId(), 1);
    QVERIFY(pages.last().startsWith("1||;D||;1||;"));
    // Worked on locally, no notification can be sent.
    QVERIFY(!view->findChild<QToolButton *>("btn_Send"));
}

void tst_ViewFormEmail::noDetailWithoutTabs()
{
    viewFormEmailNotify *view = open(Plain);
    QVERIFY(view);
    avListEmail *area = list(view);
    QTRY_COMPARE(area->Table()->model()->rowCount(), 3);
    QVERIFY(!view->findChild<avDetail *>());
    const QStringList pages = m_log->of(Enums::RC_List);
    QCOMPARE(pages.size(), 1);
    QVERIFY(!pages.first().contains(Str::Sep1()));
    // The form offers no deletion: the Delete key deletes nothing.
    m_log->sent.clear();
    area->Table()->setFocus();
    selectRow(view, 1);
    QTest::keyClick(area->Table(), Qt::Key_Delete);
    QTest::qWait(50);
    QVERIFY(!codes().contains(Enums::RC_Delete));
    QCOMPARE(value("SELECT COUNT(*) FROM t1"), QStringLiteral("3"));
    // Nor is a record card offered.
    QVERIFY(!area->findChild<QToolButton *>("btn_Create"));
}

void tst_ViewFormEmail::filterValuesOnce()
{
    viewFormEmailNotify *view = open(Notify);
    QVERIFY(view);
    QTRY_COMPARE(list(view)->Table()->model()->rowCount(), 2);
    QCOMPARE(codes().count(Enums::RC_FilterData), 1);
    // The preset owner filters the page: the third record belongs to another.
    view->LoadData(-1, false);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(codes().count(Enums::RC_FilterData), 1);
}

void tst_ViewFormEmail::compositeWarningOnce()
{
    boxAnswerer boxes({QStringLiteral("OK")});
    viewFormEmailNotify *view = open(DraftMail);
    QVERIFY(view);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().contains("Nothing"), qPrintable(boxes.seen.first()));
    view->LoadData(-1, false);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QTest::qWait(50);
    QCOMPARE(boxes.seen.size(), 1);
}

void tst_ViewFormEmail::doubleClickOpensTheCard()
{
    viewFormEmailNotify *view = open(Notify);
    QVERIFY(view);
    avListEmail *area = list(view);
    QTRY_COMPARE(area->Table()->model()->rowCount(), 2);
    QSignalSpy opened(view,
                      qOverload<int, int, int, QList<int>, int, bool, int>(&workWindow::OpenModal));
    QTableView *table = area->Table();
    const QRect rect = table->visualRect(table->model()->index(1, 0));
    // A double click begins with a press on the same cell.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().value(2).toInt(), 2);
    QCOMPARE(opened.first().value(3).value<QList<int>>(), QList<int>{1});
    QCOMPARE(opened.first().value(4).toInt(), 1);
    formModal *card = nullptr;
    QTRY_VERIFY((card = m_window->findChild<formModal *>()) != nullptr);
    QCOMPARE(card->objectName(), QStringLiteral("formModal_%1").arg(Tasks));
    card->reject();
}

void tst_ViewFormEmail::confirmedDeletion()
{
    viewFormEmailNotify *view = open(Notify);
    QVERIFY(view);
    avListEmail *area = list(view);
    QTRY_COMPARE(area->Table()->model()->rowCount(), 2);
    QVERIFY(QDir(folder(Project)).mkpath(QStringLiteral("_files/1/2")));
    selectRow(view, 1);
    QTRY_COMPARE(view->CurrentRecordId(), 2);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    m_log->sent.clear();
    boxAnswerer boxes({QStringLiteral("Yes")});
    area->Table()->setFocus();
    QTest::keyClick(area->Table(), Qt::Key_Delete);
    QTRY_COMPARE(area->Table()->model()->rowCount(), 1);
    QVERIFY2(boxes.seen.value(0).contains("Delete record?"), qPrintable(boxes.seen.value(0)));
    QCOMPARE(m_log->of(Enums::RC_Delete), QStringList{"1||;t1||;2||;||;second||;"});
    QCOMPARE(value("SELECT COUNT(*) FROM t1 WHERE f0 = 2"), QStringLiteral("0"));
    QVERIFY(!QDir(folder(Project)).exists(QStringLiteral("_files/1/2")));
    QVERIFY(QDir(m_data.path()).exists(QStringLiteral("Trash/files/2")));
    QCOMPARE(view->CurrentRecordId(), 1);
}

void tst_ViewFormEmail::refusedDeletionKeepsFiles()
{
    viewFormEmailNotify *view = open(Notify);
    QVERIFY(view);
    avListEmail *area = list(view);
    QTRY_COMPARE(area->Table()->model()->rowCount(), 2);
    QVERIFY(QDir(folder(Project)).mkpath(QStringLiteral("_files/1/1")));
    {
        QSqlQuery query(*m_window->GetDB(false));
        QVERIFY(query.exec("ALTER TABLE t1 RENAME TO t1x"));
    }
    boxAnswerer boxes({QStringLiteral("Yes"), QStringLiteral("OK")});
    area->Table()->setFocus();
    QTest::keyClick(area->Table(), Qt::Key_Delete);
    QTRY_COMPARE(boxes.seen.size(), 2);
    {
        QSqlQuery query(*m_window->GetDB(false));
        QVERIFY(query.exec("ALTER TABLE t1x RENAME TO t1"));
    }
    QVERIFY(QDir(folder(Project)).exists(QStringLiteral("_files/1/1")));
    QCOMPARE(value("SELECT COUNT(*) FROM t1 WHERE f0 = 1"), QStringLiteral("1"));
    QCOMPARE(area->Table()->model()->rowCount(), 2);
}

void tst_ViewFormEmail::fileOperations()
{
    QVERIFY(makeEmptyFile(folder(Project) + QStringLiteral("/_files/1/1/a.txt")));
    viewFormEmailNotify *view = open(Notify);
    QVERIFY(view);
    QTRY_COMPARE(list(view)->Table()->model()->rowCount(), 2);
    QListWidget *panelFiles = fileListOf(view->findChild<avDetail *>(), QStringLiteral("a.txt"));
    QVERIFY(panelFiles);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    m_log->sent.clear();
    // The panel renamed a file of the current record: its File field follows with request 10.
    QMetaObject::invokeMethod(view, "renameFile", Q_ARG(int, 6), Q_ARG(QString, "b.txt"));
    QCOMPARE(codes(), QList<int>{Enums::RC_Edit});
    QCOMPARE(m_log->sent.first().second, QStringLiteral("1||;t1||;6||,b.txt||;||;first||;1"));
    QCOMPARE(value("SELECT f6 FROM t1 WHERE f0 = 1"), QStringLiteral("b.txt"));
    // Answer 10 ended the operation: a late completion stores nothing again.
    view->RenameDeleteFileReady();
    QCOMPARE(m_log->sent.size(), 1);
    // A file deleted from the panel's menu, answered Yes: the main window removes it and this
    // view, not another, completes it.
    {
        boxAnswerer boxes({QStringLiteral("Yes")});
        QVERIFY(chooseFromFileMenu(panelFiles, QStringLiteral("a.txt"), QStringLiteral("Delete")));
        QCOMPARE(boxes.seen.size(), 1);
    }
    QTRY_COMPARE(codes(), (QList<int>{Enums::RC_Edit, Enums::RC_Edit}));
    QCOMPARE(value("SELECT f6 FROM t1 WHERE f0 = 1"), QString());
}

void tst_ViewFormEmail::splittersAndKeys()
{
    viewFormEmailNotify *view = open(Notify);
    QVERIFY(view);
    avListEmail *area = list(view);
    QTRY_COMPARE(area->Table()->model()->rowCount(), 2);
    auto *splitter = view->findChild<QSplitter *>("splitter");
    QTRY_VERIFY(splitter->sizes().value(1) > 0);
    const QList<int> before = splitter->sizes();
    area->Table()->setFocus();
    const QModelIndex cell = area->Table()->currentIndex();
    QTest::keyClick(area->Table(), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(splitter->sizes().value(1), 0);
    // The keys are the view's: the table keeps its cell.
    QCOMPARE(area->Table()->currentIndex(), cell);
    QTest::keyClick(area->Table(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(area->Table(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(splitter->sizes(), before);
    // Closing stores the splitters under the form's keys.
    const QString key = QStringLiteral("vfl_%1_splitter").arg(Notify);
    QVERIFY(m_window->GetSplitterState(key).isEmpty());
    m_window->close();
    QVERIFY(!m_window->GetSplitterState(key).isEmpty());
    // Once closing, the view's own saving stores nothing more.
    const QByteArray stored = m_window->GetSplitterState(key);
    splitter->setSizes({10, 500});
    view->saveSplitters();
    QCOMPARE(m_window->GetSplitterState(key), stored);
}

QTEST_MAIN(tst_ViewFormEmail)
#include "tst_viewformemail.moc"
