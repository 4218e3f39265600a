#include "../core/lineeditfades.h"
#include "core/err.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/officesuites.h"
#include "core/str.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "designer/sdiobjects.h"
#include "detailtext.h"
#include "engine/dera.h"
#include "engine/projectstructure.h"
#include "formulas/usefulfunctions.h"
#include "listformproject.h"
#include "model/omformlink.h"
#include "model/omformlinkobjfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "network/packetudp.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtest.h"
#include "runtime/avlistlink.h"
#include "runtime/ctrlfilterlink.h"
#include "runtime/datetable.h"
#include "runtime/link/avdetail.h"
#include "runtime/link/avsublist.h"
#include "runtime/link/viewformlink.h"
#include "runtime/modaldocuments.h"
#include "storage/sqlitecipherdriver.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

using namespace projectFixture;
using namespace listFormProject;

class tst_ViewFormLink : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void loadSequence_data();
    void loadSequence();
    void emptyListAsksForNoSublist();
    void filterStringOfAPage();
    void tableModeLoad();
    void layoutWithoutDetailOrChildren();
    void detailTabsWithoutFields();
    void sublistTabs();
    void splittersAndKeys();
    void closingStoresOnce();
    void hintAnswers();
    void objectsAndForms();
    void brokenLinkObjectEndsTheSequence();
    void cardsOfListAndTable();
    void deleteKeysNeedTheDeleteButton();
    void refusedFilterValuesStillShowThePage();
    void templatesAnswerAsksForNothing();
    void tableSpansTheDateFilter();

private:
    viewFormLink *open(int formId, int recId = -1);
    QTableView *list(viewFormLink *view) const;
    avSublist *sublist(viewFormLink *view, int listedObjId) const;

    std::unique_ptr<requestLog> m_log;
};

void tst_ViewFormLink::initTestCase()
{
    setUpOnce();
    remakeProjects(makeProject);
}

void tst_ViewFormLink::init()
{
    QVERIFY(openWindow(Project, QStringLiteral("dd.MM.yyyy")));
    m_log = requestLog::ofEvery<viewFormLink>(m_window.get());
}

void tst_ViewFormLink::cleanup()
{
    m_log.reset();
    closeWindow();
}

viewFormLink *tst_ViewFormLink::open(int formId, int recId)
{
    m_window->openSdiForm(formId, recId, QString(), false);
    return qobject_cast<viewFormLink *>(m_window->formWindows.value(formId));
}

QTableView *tst_ViewFormLink::list(viewFormLink *view) const
{
    return view->findChild<avListLink *>()->Table();
}

avSublist *tst_ViewFormLink::sublist(viewFormLink *view, int listedObjId) const
{
    const QList<avSublist *> all = view->findChildren<avSublist *>();
    for (avSublist *list : all) {
        if (list->listObjId == listedObjId)
            return list;
    }
    return nullptr;
}

void tst_ViewFormLink::loadSequence_data()
{
    QTest::addColumn<bool>("queued");
    QTest::newRow("local engine") << false;
    QTest::newRow("answers through the queue") << true;
}

void tst_ViewFormLink::loadSequence()
{
    QFETCH(bool, queued);
    std::unique_ptr<delayedWorker> worker;
    if (queued) {
        worker = std::make_unique<delayedWorker>(m_window.get());
        m_window->Dispatcher()->SetWorker(worker.get());
        m_window->Dispatcher()->SetWorkLocal([] { return false; });
    }
    viewFormLink *view = open(OrderList);
    QVERIFY(view);
    QCOMPARE(view->objectName(), QStringLiteral("viewForm_20"));
    if (queued)
        QVERIFY(m_window->IsProgressVisible());
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QTRY_VERIFY(m_log->sent.size() >= 2);

    // The page with the detail of whatever record the page selects.
    QCOMPARE(m_log->sent.at(0).first, int(Enums::RC_List));
    const QStringList first = m_log->sent.at(0).second.split(Str::Sep1());
    QCOMPARE(first.size(), 2);
    QVERIFY2(first.at(0).startsWith("2||;L||;t2||;2||.0||:"), qPrintable(first.at(0)));
    QVERIFY2(first.at(1).startsWith("2||;D||;||;"), qPrintable(first.at(1)));
    // The sequence ends with the active sub-list: the lines of the selected order.
    QCOMPARE(m_log->sent.last().first, int(Enums::RC_List));
    QCOMPARE(m_log->sent.last().second.split(Str::Sep2()).mid(0, 3),
             (QStringList{"4", "SL.4", "t4"}));
    QCOMPARE(m_log->sent.last().second.split(Str::Sep2()).value(4), QStringLiteral("10||,2||.1"));
    for (const auto &request : m_log->sent.mid(1, m_log->sent.size() - 2))
        QVERIFY2(request.second.startsWith("2||;D||;1||;"), qPrintable(request.second));

    QCOMPARE(list(view)->model()->rowCount(), 5);
    QCOMPARE(view->CurrentRecordId(), 1);
    QTRY_COMPARE(detailText(view, 1), QStringLiteral("alpha"));
    QTRY_COMPARE(sublist(view, Lines)->Table()->model()->rowCount(), 2);
    QCOMPARE(sublist(view, Lines)->Table()->model()->index(0, 0).data().toString(),
             QStringLiteral("a1"));

    // Another row: the detail, then the active sub-list, and no overlay in local work.
    m_log->sent.clear();
    list(view)->setFocus();
    QTest::keyClick(list(view), Qt::Key_Down);
    if (!queued)
        QVERIFY(!m_window->IsProgressVisible());
    QTRY_COMPARE(m_log->sent.size(), 2);
    QVERIFY2(m_log->sent.at(0).second.startsWith("2||;D||;2||;"),
             qPrintable(m_log->sent.at(0).second));
    QCOMPARE(m_log->sent.at(1).second.split(Str::Sep2()).value(4), QStringLiteral("10||,2||.2"));
    QTRY_COMPARE(detailText(view, 1), QStringLiteral("beta"));
    QTRY_COMPARE(sublist(view, Lines)->Table()->model()->rowCount(), 1);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    if (queued)
        m_window->Dispatcher()->SetWorker(nullptr);
}

void tst_ViewFormLink::emptyListAsksForNoSublist()
{
    viewFormLink *view = open(OrderList);
    QTRY_COMPARE(sublist(view, Lines)->Table()->model()->rowCount(), 2);
    m_log->sent.clear();
    auto *title = view->findChild<QLineEdit *>(QStringLiteral("filterString_1"));
    QVERIFY(title);
    QTest::keyClicks(title, "nothing like it");
    QTest::keyClick(title, Qt::Key_Return);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(list(view)->model()->rowCount(), 0);
    for (const auto &request : qAsConst(m_log->sent))
        QVERIFY2(!request.second.contains("SL."), qPrintable(request.second));
    QVERIFY2(m_log->sent.at(0)
                 .second.split(Str::Sep2())
                 .value(4)
                 .startsWith("1||,1||.NOTHING LIKE IT||:100||,"),
             qPrintable(m_log->sent.at(0).second));
    QCOMPARE(sublist(view, Lines)->Table()->model()->rowCount(), 0);
    // Another sub-list tab of an empty list asks for nothing.
    m_log->sent.clear();
    view->findChild<QTabWidget *>(QStringLiteral("tabs_Sublist"))->setCurrentIndex(1);
    QVERIFY(m_log->sent.isEmpty());
}

void tst_ViewFormLink::filterStringOfAPage()
{
    viewFormLink *view = open(Plain);
    QCOMPARE(view->getFiltersStr(25, {"3", "8"}), QStringLiteral("100||,25||.-1||:102||,3,8||.-1"));
    QCOMPARE(view->getFiltersStr(25, {}), QStringLiteral("100||,25||.-1"));
    QCOMPARE(view->getFiltersStr(-1, {}), QString());
    // Opened at a record: the page is placed on it.
    m_log->sent.clear();
    view->LoadData(3, false);
    QCOMPARE(m_log->sent.size(), 1);
    const QStringList fields = m_log->sent.at(0).second.split(Str::Sep2());
    QCOMPARE(fields.value(4), QStringLiteral("100||,3||.-1"));
    QCOMPARE(view->CurrentRecordId(), 3);
}

void tst_ViewFormLink::tableModeLoad()
{
    viewFormLink *view = open(TablePlan);
    QVERIFY(view);
    QCOMPARE(m_log->sent.size(), 1);
    const QStringList fields = m_log->sent.at(0).second.split(Str::Sep2());
    QCOMPARE(fields.value(1), QStringLiteral("T"));
    QVERIFY2(fields.value(3).startsWith("2||.0||:2||.3||:"), qPrintable(fields.value(3)));
    // No paging: the sort string, then the row object item.
    QVERIFY2(!fields.value(5).contains("||,"), qPrintable(fields.value(5)));
    QCOMPARE(fields.value(6), QStringLiteral("3:1:ASC"));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(view->findChild<avListLink *>()->TableTab()->model()->rowCount(), 2);
}

void tst_ViewFormLink::layoutWithoutDetailOrChildren()
{
    viewFormLink *view = open(Plain);
    QVERIFY(view);
    QVERIFY(!view->findChild<avDetail *>());
    QVERIFY(view->findChild<QSplitter *>("splitterDetailSub")->isHidden());
    QVERIFY(view->findChild<QTabWidget *>("tabs_Sublist")->isHidden());
    // One request: the page, without a detail.
    QCOMPARE(m_log->sent.size(), 1);
    QVERIFY(!m_log->sent.at(0).second.contains(Str::Sep1()));
}

void tst_ViewFormLink::detailTabsWithoutFields()
{
    viewFormLink *view = open(NoDetailFields);
    QVERIFY(view);
    QVERIFY(!view->findChild<avDetail *>());
    // The empty detail pane takes no room; the sub-lists have the whole side.
    auto *split = view->findChild<QSplitter *>("splitterDetailSub");
    QCOMPARE(split->widget(0)->maximumHeight(), 0);
    QCOMPARE(split->handleWidth(), 0);
    QVERIFY(split->widget(1)->height() > 0);
    view->saveSplitters();
    QVERIFY(m_window->GetSplitterState("vfl_24_splitterDetailSub").isEmpty());
    QVERIFY(!m_window->GetSplitterState("vfl_24_splitter").isEmpty());
    // Without a detail the selection goes straight to the sub-list.
    QTRY_COMPARE(sublist(view, Lines)->Table()->model()->rowCount(), 2);
    QVERIFY2(m_log->sent.last().second.startsWith("4||;SL.4||;"),
             qPrintable(m_log->sent.last().second));
}

void tst_ViewFormLink::sublistTabs()
{
    viewFormLink *view = open(OrderList);
    auto *tabs = view->findChild<QTabWidget *>("tabs_Sublist");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Lines"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Products"));
    const int side = m_window->TabIconSize().height();
    const QImage lines = tabs->tabIcon(0).pixmap(side, side).toImage();
    QCOMPARE(QColor(lines.pixel(lines.width() / 2, lines.height() / 2)), QColor(Qt::red));
    const QImage products = tabs->tabIcon(1).pixmap(side, side).toImage();
    const QImage listIcon =
        QIcon(QStringLiteral(":/tool/img/tool/list.png")).pixmap(side, side).toImage();
    QCOMPARE(products, listIcon);
    // Only the managed sub-list has record buttons, off until a record is current.
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QVERIFY(sublist(view, Lines)->findChild<QToolButton *>("btn_Create"));
    QVERIFY(sublist(view, OrderProducts)->findChild<QWidget *>("modalTop")->isHidden());

    // The equal-linked products: the link table's rows of the order in column 2.
    m_log->sent.clear();
    boxAnswerer answers({QStringLiteral("OK")});
    tabs->setCurrentIndex(1);
    QCOMPARE(m_log->sent.size(), 1);
    const QStringList fields = m_log->sent.at(0).second.split(Str::Sep2());
    QCOMPARE(fields.mid(0, 3), (QStringList{"6", "SL.6", "t1_2"}));
    QCOMPARE(fields.value(4), QStringLiteral("10||,2||.1"));
}

void tst_ViewFormLink::splittersAndKeys()
{
    viewFormLink *view = open(OrderList);
    auto *split = view->findChild<QSplitter *>("splitter");
    auto *area = view->findChild<avListLink *>();
    const QList<int> before = split->sizes();
    QVERIFY(before.at(1) > 0);
    QTest::keyClick(area, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(split->sizes().at(1), 0);
    QTest::keyClick(area, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(split->sizes(), before);
    // Without a saved state Ctrl+Left changes nothing.
    QTest::keyClick(area, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(split->sizes(), before);

    // The wheel does not switch sub-list tabs.
    QTabBar *bar = view->findChild<QTabWidget *>("tabs_Sublist")->tabBar();
    QWheelEvent wheel(QPointF(5, 5), QPointF(bar->mapToGlobal(QPoint(5, 5))), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCOMPARE(bar->currentIndex(), 0);
    QApplication::sendEvent(bar, &wheel);
    QCOMPARE(bar->currentIndex(), 0);
}

void tst_ViewFormLink::closingStoresOnce()
{
    viewFormLink *view = open(OrderList);
    auto *split = view->findChild<QSplitter *>("splitter");
    split->setSizes({700, 300});
    const QByteArray state = split->saveState();
    m_window->close();
    // After the main window stored the states, the view's own call stores nothing more.
    split->setSizes({300, 700});
    m_log.reset();
    m_window.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("db"));
    init();
    QCOMPARE(m_window->GetSplitterState("vfl_20_splitter"), state);
    QVERIFY(!m_window->GetSplitterState("vfl_20_splitterDetailSub").isEmpty());
}

void tst_ViewFormLink::hintAnswers()
{
    viewFormLink *view = open(OrderList);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    // A hint for an object neither the list nor a sub-list shows goes nowhere, and a
    // malformed one is dropped; neither fails.
    view->HandleAnswer(Enums::RC_FieldHint, "99||;hint");
    view->HandleAnswer(Enums::RC_FieldHint, "2||;a||;b");
    view->HandleAnswer(Enums::RC_FieldHint, "4||;child hint");
    view->HandleAnswer(Enums::RC_FieldHint, "2||;own hint");
    QVERIFY(!m_window->IsProgressVisible());
}

void tst_ViewFormLink::objectsAndForms()
{
    viewFormLink *view = open(ObjectsAndForms);
    QVERIFY(view);
    QVERIFY(!view->findChild<ctrlFilterLink *>());
    QVERIFY(m_log->sent.isEmpty());
    QVERIFY(list(view)->model()->rowCount() > 0);
    QCOMPARE(list(view)->currentIndex().row(), 0);
    QVERIFY(!m_window->IsProgressVisible());
}

void tst_ViewFormLink::brokenLinkObjectEndsTheSequence()
{
    viewFormLink *view = open(OrderList);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    // The link object loses one of its links while the view is open.
    auto *link =
        static_cast<omObjLinkField *>(omObject::FindField(m_window->FindObj(OrderProducts), 1));
    link->innerLink = false;
    m_log->sent.clear();
    view->findChild<QTabWidget *>("tabs_Sublist")->setCurrentIndex(1);
    QVERIFY(m_log->sent.isEmpty());
    QVERIFY(view->getRequest4ActiveSublist().isEmpty());
    view->LoadData(-1, false);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QVERIFY(!m_log->sent.isEmpty());
    for (const auto &request : qAsConst(m_log->sent))
        QVERIFY2(!request.second.contains("SL."), qPrintable(request.second));
    link->innerLink = true;
}

void tst_ViewFormLink::cardsOfListAndTable()
{
    // Each card asked for: record, tabs, active tab and preset values.
    QStringList cards;
    const auto watch = [&](viewFormLink *view) {
        // The cards are noted, not opened.
        QObject::disconnect(view, nullptr, m_window.get(), nullptr);
        connect(
            view,
            qOverload<int, int, int, QList<int>, int, bool, int, int, bool, QHash<int, QString>>(
                &workWindow::OpenModal),
            this,
            [&](int formId, int objId, int recId, QList<int> tabs, int active, bool, int, int,
                bool autoSave, QHash<int, QString> values) {
                QStringList tabTexts;
                for (int tab : tabs)
                    tabTexts << QString::number(tab);
                QStringList presets;
                for (auto it = values.cbegin(); it != values.cend(); ++it)
                    presets << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
                presets.sort();
                cards << QStringLiteral("%1 %2 %3 [%4] %5 %6 {%7}")
                             .arg(formId)
                             .arg(objId)
                             .arg(recId)
                             .arg(tabTexts.join(','))
                             .arg(active)
                             .arg(autoSave)
                             .arg(presets.join(','));
            });
    };
    // A form without card tabs opens no card, whatever is clicked.
    viewFormLink *plain = open(Plain);
    watch(plain);
    auto *area = plain->findChild<avListLink *>();
    emit static_cast<areaListBase *>(area)->DoubleClick(1);
    emit area->Edit(1);
    emit area->DoubleClick(-1, QStringLiteral("46000"), QStringLiteral("2"));
    QVERIFY(cards.isEmpty());

    viewFormLink *table = open(TablePlan);
    watch(table);
    area = table->findChild<avListLink *>();
    emit area->DoubleClick(3, QStringLiteral("46000"), QStringLiteral("1"));
    // An empty cell: a new record that falls into it.
    emit area->DoubleClick(-1, QString::number(day(1, 7)), QStringLiteral("2"));
    QCOMPARE(cards, (QStringList{"22 2 3 [2,1] 2 0 {}",
                                 QStringLiteral("22 2 -1 [2,1] 2 0 {3=%1,4=2}").arg(day(1, 7))}));
}

// A go-to column gives the rows a context menu; neither Delete nor Shift+Delete may then delete
// a record of a form whose buttons leave Delete out.
void tst_ViewFormLink::deleteKeysNeedTheDeleteButton()
{
    auto *form = static_cast<omFormLink *>(m_window->FindForm(OrderList));
    QVERIFY(!form->buttons.contains(Enums::Btn_Delete));
    for (omFormLinkField *column : form->columns) {
        if (auto *link = qobject_cast<omFormLinkObjField *>(column))
            link->gotoId = Clients;
    }
    viewFormLink *view = open(OrderList);
    QVERIFY(view);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QVERIFY(view->findChild<QAction *>("goto_4"));
    QTableView *table = list(view);
    QCOMPARE(view->CurrentRecordId(), 1);
    table->setFocus();
    m_log->sent.clear();
    boxAnswerer boxes({"Yes", "Yes"});
    QTest::keyClick(table, Qt::Key_Delete);
    QTest::keyClick(table, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::qWait(50);
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(!m_log->codes().contains(Enums::RC_Delete));
    QSqlQuery q(*m_window->GetDB(false));
    QVERIFY(q.exec("SELECT COUNT(*) FROM t2") && q.next());
    QCOMPARE(q.value(0).toInt(), 5);
    QCOMPARE(table->model()->rowCount(), 5);
}

// A server that refuses the presets' lookup: after the error box the form shows its first page,
// filtered by everything but the object-link presets.
void tst_ViewFormLink::refusedFilterValuesStillShowThePage()
{
    delayedWorker worker(m_window.get());
    worker.refusedCode = Enums::RC_FilterData;
    m_window->Dispatcher()->SetWorker(&worker);
    m_window->Dispatcher()->SetWorkLocal([] { return false; });
    boxAnswerer boxes({"OK"});
    viewFormLink *view = open(Presets);
    QVERIFY(view);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().endsWith(Err::WrongRequest()), qPrintable(boxes.seen.first()));
    // The page came: the list knows the table's records.
    QTRY_COMPARE(view->findChild<avListLink *>()->recordCount, 5);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(m_log->codes(), (QList<int>{Enums::RC_FilterData, Enums::RC_List}));
    const QStringList items =
        m_log->sent.at(1).second.split(Str::Sep2()).value(4).split(Str::Sep3());
    QVERIFY2(items.contains("2||,2||.>=5;"), qPrintable(items.join(' ')));
    for (const QString &item : items)
        QVERIFY2(!item.startsWith("10||,"), qPrintable(item));
    m_window->Dispatcher()->SetWorker(nullptr);
}

// The list of templates answers the documents dialog, not a load: after a step of the load that
// the server refused, it asks for no sub-list of its own.
void tst_ViewFormLink::templatesAnswerAsksForNothing()
{
    QVERIFY(QDir().mkpath(folder(Project) + QStringLiteral("/Order list")));
    {
        QFile offer(folder(Project) + QStringLiteral("/Order list/Offer.dotx"));
        QVERIFY(offer.open(QIODevice::WriteOnly));
    }
    officeSuites office;
    office.wordVer = 16;
    m_window->SetOfficeSuites(office);
    m_window->findChild<sdiObjects *>()->processOFTemplates(Project);
    viewFormLink *view = open(OrderList);
    QVERIFY(view);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QTRY_COMPARE(sublist(view, Lines)->Table()->model()->rowCount(), 2);

    delayedWorker worker(m_window.get());
    worker.refusedCode = Enums::RC_List;
    m_window->WorkThroughWorker(&worker);
    boxAnswerer boxes({"OK"});
    list(view)->setFocus();
    QTest::keyClick(list(view), Qt::Key_Down);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QTRY_VERIFY(!m_window->IsProgressVisible() && !m_window->Dispatcher()->IsWaiting());

    // The engine keeps no templates: the server's list comes by hand.
    worker.refusedCode = 0;
    worker.hold = true;
    m_log->sent.clear();
    auto *area = view->findChild<avListLink *>();
    auto *documents = area->findChild<QToolButton *>(QStringLiteral("btn_Documents"));
    QVERIFY(documents && documents->isVisible());
    QTest::mouseClick(documents, Qt::LeftButton);
    QCOMPARE(m_log->codes(), QList<int>{Enums::RC_Templates});
    m_window->Dispatcher()->addToQueue(Enums::RC_Templates, 0,
                                       QByteArray::number(OrderList) +
                                           "||;Offer.dotx:20240101120000");
    QDialog *dialog = area->DocumentsDialog();
    QVERIFY(dialog && dialog->isVisible());
    QTRY_COMPARE(dialog->findChild<QListWidget *>(QStringLiteral("listDocuments"))->count(), 1);
    QCOMPARE(m_log->codes(), QList<int>{Enums::RC_Templates});
    QVERIFY(!m_window->Dispatcher()->IsWaiting());
    QTRY_VERIFY(!m_window->IsProgressVisible());
    dialog->reject();
    m_window->Dispatcher()->SetWorker(nullptr);
}

// One booking typed with the year 0226: without a Date filter the table keeps to its last
// days and says so; with one it spans the filter's days.
void tst_ViewFormLink::tableSpansTheDateFilter()
{
    QSqlQuery q(*m_window->GetDB(false));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO t2 (f1, f3, f4) VALUES ('far', %1, 1)")
                       .arg(QDate(226, 1, 1).toJulianDay())));
    auto *form = static_cast<omFormLink *>(m_window->FindForm(TablePlan));
    form->showEmptyColumns = true;
    for (omFormLinkField *column : form->columns) {
        if (column->id == 3)
            column->filter = Enums::Filter_Below;
    }
    viewFormLink *view = open(TablePlan);
    QVERIFY(view);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    auto *area = view->findChild<avListLink *>();
    QCOMPARE(area->TableTab()->model()->columnCount(), dateTable::MaxDays);
    auto *note = view->findChild<QLabel *>("labelTableNote");
    QVERIFY(note && !note->isHidden());
    QVERIFY2(note->text().contains(QString::number(dateTable::MaxDays)), qPrintable(note->text()));

    auto *begin = view->findChild<QLineEdit *>("begin_3");
    auto *end = view->findChild<QLineEdit *>("end_3");
    QVERIFY(begin && end);
    begin->setText(QDate(2026, 1, 1).toString("dd.MM.yyyy"));
    end->setText(QDate(2026, 1, 10).toString("dd.MM.yyyy"));
    ctrlFilterLink *panel = nullptr;
    for (QWidget *widget = begin; widget && !panel; widget = widget->parentWidget())
        panel = qobject_cast<ctrlFilterLink *>(widget);
    QVERIFY(panel);
    QTest::mouseClick(panel->findChild<QToolButton *>("btn_Apply"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(area->TableTab()->model()->columnCount(), 10);
    QStringList headers;
    for (int column = 0; column < 10; ++column)
        headers << area->TableTab()->model()->headerData(column, Qt::Horizontal).toString();
    QVERIFY2(headers.contains("01.01") && headers.contains("10.01"), qPrintable(headers.join(' ')));
    QVERIFY(note->isHidden());
    QVERIFY(q.exec("DELETE FROM t2 WHERE f1 = 'far'"));
}


void tst_ViewFormLink::cleanupTestCase()
{
    waitForLineEditFades();
}

QTEST_MAIN(tst_ViewFormLink)
#include "tst_viewformlink.moc"
