#include "../core/lineeditfades.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/str.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omobject.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtest.h"
#include "requestlog.h"
#include "runtime/arealist.h"
#include "runtime/arealistselect.h"
#include "runtime/ctrlfilter.h"
#include "runtime/formselect.h"
#include "runtime/sdi/formsdi.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/ctrlobjset.h"
#include "widgets/panelprogress.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QSplitterHandle>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Picker");
constexpr int Clients = 5;
constexpr int Cities = 7;
constexpr int Orders = 9;
constexpr int Empty = 11;
constexpr int Plain = 13;
constexpr int Nowhere = 15;
constexpr int CityCount = 89;
constexpr int ClientCount = 300;
constexpr int PageSize = 20;
constexpr int CityField = 2;

QString cityName(int id)
{
    return QStringLiteral("City %1").arg(id, 3, 10, QLatin1Char('0'));
}

// 89 cities "City 001" on, each with a name filter below the list; 300 clients, client n in
// city (n % 89) + 1, with a city filter; orders whose city filter is preset to "City 003";
// Empty, with a filter but no records, Plain, without filters, and Nowhere, whose city filter
// is preset to a city that does not exist, are not in the stored navigation order (opening
// appends them). Pages hold 20 records.
void makeProject()
{
    QStringList cities;
    for (int i = 1; i <= CityCount; ++i)
        cities << QStringLiteral("('%1')").arg(cityName(i));
    QStringList clients;
    for (int i = 1; i <= ClientCount; ++i)
        clients << QStringLiteral("('client %1', %2)").arg(i).arg(i % CityCount + 1);
    QVERIFY(execute(Project, {"CREATE TABLE t7 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "INSERT INTO t7 (f1) VALUES " + cities.join(", "),
                              "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                              "INSERT INTO t5 (f1, f2) VALUES " + clients.join(", "),
                              "CREATE TABLE t9 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                              "INSERT INTO t9 (f1, f2) VALUES ('first', 3), ('second', 4)",
                              "CREATE TABLE t11 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "CREATE TABLE t13 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "INSERT INTO t13 (f1) VALUES ('a'), ('b')",
                              "CREATE TABLE t15 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                              "INSERT INTO t15 (f1, f2) VALUES ('x', 1)"}));
    const QJsonObject filtered{{"d", 1}, {"f", 1}};
    QJsonObject json = structure(QJsonArray{
        object(Clients, "Clients",
               QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}}),
                          field(CityField, Enums::FT_Object, "City",
                                {{"d", 1}, {"oid", Cities}, {"f", 1}})}),
        object(Cities, "Cities", QJsonArray{field(1, Enums::FT_String, "Name", filtered)}),
        object(Orders, "Orders",
               QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}}),
                          field(CityField, Enums::FT_Object, "City",
                                {{"oid", Cities}, {"f", 1}, {"ini", "City 003"}})}),
        object(Empty, "Empty", QJsonArray{field(1, Enums::FT_String, "Name", filtered)}),
        object(Plain, "Plain", QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}})}),
        object(Nowhere, "Nowhere",
               QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}}),
                          field(CityField, Enums::FT_Object, "City",
                                {{"oid", Cities}, {"f", 1}, {"ini", "Atlantis"}})})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "5,7,9");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    writeProperties(Project, {{"PageSize", PageSize}});
}

// The filter string of a list request of the picker.
QString filterOf(const QString &request)
{
    return request.split(Str::Sep2()).value(4);
}

int clientsOfCity(int city)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE f2 = %1").arg(city)) || !q.next())
        return -1;
    return q.value(0).toInt();
}
} // namespace

class tst_FormSelect : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void objectLinkFilterThroughPicker();
    void firstRequests_data();
    void firstRequests();
    void emptyListKeysAndMemory();
    void noFilterRowsBelow();
    void multipleChoice();
    void recordButtons();
    void refusedRequestFreesPicker();
    void headerClickSortsRows();
    void refusedPresetsStillShowThePage();

private:
    formSelect *openPicker(int objectId, bool multi, int rIdToSel, bool addEdit);
    areaListSelect *list(formSelect *picker) const;

    std::unique_ptr<requestLog> m_log;
};

void tst_FormSelect::initTestCase()
{
    qRegisterMetaType<QList<int>>();
    qRegisterMetaType<QHash<int, QString>>();
    setUpOnce();
    remakeProjects(makeProject);
}

void tst_FormSelect::init()
{
    QVERIFY(openWindow(Project));
    QCOMPARE(m_window->PageSize(), PageSize);
    m_log = requestLog::ofEvery<formSelect>();
}

void tst_FormSelect::cleanup()
{
    m_log.reset();
    closeWindow();
}

// A picker left open at the end of the run would outlive the application.
static void closePicker(formSelect *picker)
{
    const QPointer<formSelect> guard(picker);
    picker->reject();
    QTRY_VERIFY(guard.isNull());
}

formSelect *tst_FormSelect::openPicker(int objectId, bool multi, int rIdToSel, bool addEdit)
{
    formSelect *picker = formSelect::Create(m_window.get(), 77, m_window->FindObj(objectId), multi,
                                            rIdToSel, addEdit);
    picker->Open();
    return picker;
}

areaListSelect *tst_FormSelect::list(formSelect *picker) const
{
    return picker->findChild<areaListSelect *>();
}

void tst_FormSelect::objectLinkFilterThroughPicker()
{
    m_window->openSdiForm(Clients, -1, QString(), false);
    auto *window = qobject_cast<formSdi *>(m_window->formWindows.value(Clients));
    QVERIFY(window);
    auto *below = window->findChild<ctrlFilter *>(QStringLiteral("ctrlFilterBelow"));
    auto *link = below->findChild<ctrlObjSet *>(QStringLiteral("ctrlObjSet_%1").arg(CityField));
    QVERIFY(link);
    // City 57 was picked before: the picker opens on it.
    link->recId = 57;
    QTest::mouseClick(link->findChild<QPushButton *>(QStringLiteral("obj_icon")), Qt::LeftButton);

    auto *picker = m_window->findChild<formSelect *>(QStringLiteral("formSelect_%1").arg(Cities));
    QVERIFY(picker);
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->windowTitle(), QStringLiteral("Cities"));
    QCOMPARE(m_log->of(Enums::RC_FilterData), QStringList());
    QStringList pages = m_log->of(Enums::RC_Select);
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages.at(0).startsWith("7||;L||;t7||;7||.0||:"), qPrintable(pages.at(0)));
    QVERIFY2(filterOf(pages.at(0)).endsWith("100||,57||.-1"), qPrintable(pages.at(0)));
    QCOMPARE(list(picker)->GetCurrentRecId(), 57);
    QCOMPARE(list(picker)->Paging().Page(), 3);
    QVERIFY(picker->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"))->isEnabled());

    // Turning the page forgets the record.
    QTest::keyClick(list(picker)->Table(), Qt::Key_PageDown);
    pages = m_log->of(Enums::RC_Select);
    QCOMPARE(pages.size(), 2);
    QVERIFY2(!filterOf(pages.at(1)).contains("100||,"), qPrintable(pages.at(1)));
    QCOMPARE(list(picker)->Paging().Page(), 4);

    // A name typed into the picker's filter, Return to apply it, Return again to take it.
    QSignalSpy chosen(picker, &formSelect::SelectOne);
    const QPointer<formSelect> pickerGuard(picker);
    auto *name = picker->findChild<QLineEdit *>(QStringLiteral("filterString_1"));
    QVERIFY(name);
    QTest::keyClicks(name, "city 042");
    QTest::keyClick(name, Qt::Key_Return);
    pages = m_log->of(Enums::RC_Select);
    QCOMPARE(pages.size(), 3);
    QCOMPARE(filterOf(pages.at(2)), QStringLiteral("1||,1||.CITY 042"));
    QCOMPARE(list(picker)->Table()->model()->rowCount(), 1);
    QCOMPARE(chosen.count(), 0);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0), (QVariantList{CityField, 42, cityName(42)}));
    QCOMPARE(m_log->of(Enums::RC_Select).size(), 3);
    // The picker deletes itself once closed.
    QTRY_VERIFY(!pickerGuard || !pickerGuard->isVisible());
    QCOMPARE(link->recId, 42);
    QCOMPARE(link->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), cityName(42));
    QCOMPARE(m_window->Dispatcher()->Requester(), static_cast<QObject *>(window));

    // Apply in the window lists the clients of that city and no others.
    QTest::mouseClick(below->findChild<QToolButton *>(QStringLiteral("btn_Apply")), Qt::LeftButton);
    QTableView *table = window->findChild<areaList *>()->Table();
    const int expected = clientsOfCity(42);
    QVERIFY(expected > 0);
    QCOMPARE(table->model()->rowCount(), expected);
    for (int row = 0; row < expected; ++row)
        QCOMPARE(table->model()->index(row, 1).data().toString(), cityName(42));
}

void tst_FormSelect::firstRequests_data()
{
    QTest::addColumn<int>("objectId");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("firstFilter");

    QTest::newRow("panel without presets") << Cities << QList<int>{Enums::RC_Select} << "";
    // The preset city is looked up first; its record id then filters the first page.
    QTest::newRow("preset object link")
        << Orders << QList<int>{Enums::RC_FilterData, Enums::RC_Select} << "10||,2||.3";
    // A preset that names no record filters nothing, and the first page still comes.
    QTest::newRow("preset naming no record")
        << Nowhere << QList<int>{Enums::RC_FilterData, Enums::RC_Select} << "";
}

void tst_FormSelect::firstRequests()
{
    QFETCH(int, objectId);
    QFETCH(QList<int>, codes);
    QFETCH(QString, firstFilter);
    formSelect *picker = openPicker(objectId, false, -1, false);
    QList<int> sent;
    for (const auto &request : qAsConst(m_log->sent))
        sent << request.first;
    QCOMPARE(sent, codes);
    if (objectId == Orders)
        QCOMPARE(m_log->sent.first().second, QStringLiteral("2;7;1;City 003"));
    QCOMPARE(filterOf(m_log->of(Enums::RC_Select).first()), firstFilter);
    QVERIFY(!picker->findChild<panelProgress *>()->IsShown());
    QVERIFY(list(picker)->Table()->model()->rowCount() > 0);
}

void tst_FormSelect::emptyListKeysAndMemory()
{
    formSelect *picker = openPicker(Empty, false, -1, false);
    QSignalSpy chosen(picker, &formSelect::SelectOne);
    QCOMPARE(list(picker)->Table()->model()->rowCount(), 0);
    QVERIFY(!picker->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"))->isEnabled());
    auto *name = picker->findChild<QLineEdit *>(QStringLiteral("filterString_1"));
    QTest::keyClick(name, Qt::Key_Return);
    QTest::keyClick(name, Qt::Key_Return);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(chosen.count(), 0);
    QVERIFY(picker->isVisible());

    picker->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(picker));
    QTest::keyClick(name, Qt::Key_Escape);
    QVERIFY(picker->isVisible());
    picker->resize(640, 420);
    const QPointer<formSelect> guard(picker);
    QSignalSpy rejected(picker, &QDialog::rejected);
    // The shortcut clicks the Cancel button, which answers a moment later.
    QTest::keyClick(name, Qt::Key_Escape, Qt::ShiftModifier);
    QTRY_VERIFY(!guard || !guard->isVisible());
    QCOMPARE(rejected.count(), 1);
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(m_window->GetSavedFormSize(QStringLiteral("formSelect_11")), QSize(640, 420));
    QVERIFY(!m_window->GetSplitterState(QStringLiteral("formSelect_11_splitter")).isEmpty());
}

void tst_FormSelect::noFilterRowsBelow()
{
    // A state stored before would bring the handle back if it were read.
    QSplitter stored(Qt::Vertical);
    stored.addWidget(new QWidget);
    stored.addWidget(new QWidget);
    stored.setHandleWidth(9);
    m_window->SaveSplitterState(QStringLiteral("formSelect_13_splitter"), stored.saveState());

    formSelect *picker = openPicker(Plain, false, -1, false);
    auto *splitter = picker->findChild<QSplitter *>(QStringLiteral("splitter"));
    QCOMPARE(splitter->handleWidth(), 0);
    QVERIFY(!splitter->handle(1)->isEnabled());
    QCOMPARE(splitter->widget(1)->maximumHeight(), 0);
    QCOMPARE(picker->findChildren<QLineEdit *>(QStringLiteral("filterString_1")).size(), 0);
    QCOMPARE(list(picker)->Table()->model()->rowCount(), 2);
}

void tst_FormSelect::multipleChoice()
{
    // Record buttons asked for are not offered: the choice is of several records.
    formSelect *picker = openPicker(Cities, true, -1, true);
    QVERIFY(!picker->findChild<QToolButton *>(QStringLiteral("btn_Create")));
    QSignalSpy chosen(picker, &formSelect::SelectMulti);
    QAbstractItemModel *model = list(picker)->Table()->model();
    QVERIFY(model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(model->setData(model->index(3, 0), Qt::Checked, Qt::CheckStateRole));
    QTest::mouseClick(picker->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 77);
    const QHash<int, QString> both{{2, cityName(2)}, {4, cityName(4)}};
    using names = QHash<int, QString>;
    QCOMPARE(chosen.at(0).at(1).value<names>(), both);

    formSelect *second = openPicker(Cities, true, 5, true);
    QSignalSpy alone(second, &formSelect::SelectMulti);
    QTest::mouseClick(second->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
    QCOMPARE(alone.count(), 1);
    const QHash<int, QString> current{{5, cityName(5)}};
    QCOMPARE(alone.at(0).at(1).value<names>(), current);
}

void tst_FormSelect::recordButtons()
{
    // Opening completes a stored order with every object it misses; only a server's order,
    // filtered by the user's rights, leaves objects out. Take one out as such an order would.
    auto *page = m_window->findChild<sdiObjects *>();
    QVERIFY(page);
    const QList<int> order = page->ofOrder;
    page->ofOrder.removeAll(Empty);
    formSelect *outside = openPicker(Empty, false, -1, true);
    page->ofOrder = order;
    QVERIFY(!outside->findChild<QToolButton *>(QStringLiteral("btn_Create")));
    outside->reject();

    formSelect *picker = openPicker(Cities, false, -1, true);
    QSignalSpy cards(picker, &formSelect::OpenModal);
    auto *create = picker->findChild<QToolButton *>(QStringLiteral("btn_Create"));
    QVERIFY(create);
    bool cardShown = false;
    whenModal(QStringLiteral("formModal_7"), [&cardShown](QDialog *) { cardShown = true; });
    QTest::mouseClick(create, Qt::LeftButton);
    QTRY_VERIFY(cardShown);
    QCOMPARE(cards.count(), 1);
    const QVariantList card = cards.at(0);
    QCOMPARE(card.at(0).toInt(), -1);
    QCOMPARE(card.at(1).toInt(), Cities);
    QCOMPARE(card.at(2).toInt(), -1);
    QCOMPARE(card.at(3).value<QList<int>>(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(card.at(4).toInt(), 1);
    QCOMPARE(card.at(5).toBool(), false);
    QCOMPARE(card.at(6).toInt(), -1);
    QCOMPARE(m_window->Dispatcher()->Requester(), static_cast<QObject *>(picker));

    // What the card does when it saves: request 9, then the picker hears of the new record.
    m_window->sendRequest(Enums::RC_Add, QByteArrayLiteral("7||;t7||;1||,Atlantis||;||;key"));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(q.exec("SELECT f0 FROM t7 WHERE f1 = 'Atlantis'") && q.next());
    const int added = q.value(0).toInt();
    QCOMPARE(added, 90);
    m_log->sent.clear();
    picker->AfterAddEdit(true, Cities, added);
    QCOMPARE(m_log->of(Enums::RC_Select).size(), 1);
    QVERIFY(filterOf(m_log->of(Enums::RC_Select).first()).endsWith("100||,90||.-1"));
    QCOMPARE(list(picker)->GetCurrentRecId(), 90);
    QVERIFY(q.exec("DELETE FROM t7 WHERE f0 = 90"));
}

void tst_FormSelect::refusedRequestFreesPicker()
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(q.exec("ALTER TABLE t13 RENAME TO t13x"));
    boxAnswerer boxes({QStringLiteral("OK")});
    formSelect *picker = openPicker(Plain, false, -1, false);
    // The main window showed the failure while the picker asked.
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY(q.exec("ALTER TABLE t13x RENAME TO t13"));
    // The failure was shown; the picker is usable again, not frozen under its overlay.
    QVERIFY(!picker->findChild<panelProgress *>()->IsShown());
    QCOMPARE(picker->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // Its layout may hold it to a minimum, but not to the size it had under the overlay.
    QVERIFY(picker->minimumSize().width() < picker->width());
    QVERIFY(picker->minimumSize().height() < picker->height());
    QVERIFY(picker->isVisible());
    QTest::mouseClick(picker->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel")),
                      Qt::LeftButton);
    QVERIFY(!picker->isVisible());
}

// The arrow and the rows turn together; the current record stays the current one.
void tst_FormSelect::headerClickSortsRows()
{
    formSelect *picker = openPicker(Cities, false, -1, false);
    QTableView *table = list(picker)->Table();
    QCOMPARE(table->model()->index(0, 0).data().toString(), cityName(1));
    QHeaderView *header = table->horizontalHeader();
    const QPoint name(header->sectionViewportPosition(0) + 5, header->height() / 2);
    const QList<Qt::SortOrder> orders{Qt::AscendingOrder, Qt::DescendingOrder};
    for (int click = 0; click < 2; ++click) {
        m_log->sent.clear();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, name);
        QTRY_COMPARE(m_log->codes(), QList<int>{Enums::RC_Select});
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorOrder(), orders.at(click));
        QStringList names;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            names << table->model()->index(row, 0).data().toString();
        QCOMPARE(names.size(), click == 0 ? PageSize : CityCount % PageSize);
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        if (click == 1)
            std::reverse(sorted.begin(), sorted.end());
        QCOMPARE(names, sorted);
        QCOMPARE(list(picker)->GetCurrentRecId(), 1);
    }
    closePicker(picker);
}

// The presets' lookup fails: after the error box the first page comes, without the preset.
void tst_FormSelect::refusedPresetsStillShowThePage()
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(q.exec("ALTER TABLE t7 RENAME TO t7x"));
    boxAnswerer boxes({QStringLiteral("OK")});
    formSelect *picker = openPicker(Orders, false, -1, false);
    QTRY_COMPARE(boxes.seen.size(), 1);
    // The local engine answers inside the request, so the log may note the page first.
    QTRY_COMPARE(m_log->codes().size(), 2);
    QList<int> codes = m_log->codes();
    std::sort(codes.begin(), codes.end());
    QCOMPARE(codes, (QList<int>{Enums::RC_Select, Enums::RC_FilterData}));
    QVERIFY(q.exec("ALTER TABLE t7x RENAME TO t7"));
    QCOMPARE(filterOf(m_log->of(Enums::RC_Select).first()), QString());
    QTRY_COMPARE(list(picker)->Table()->model()->rowCount(), 2);
    QVERIFY(!picker->findChild<panelProgress *>()->IsShown());
    closePicker(picker);
}


void tst_FormSelect::cleanupTestCase()
{
    waitForLineEditFades();
}

QTEST_MAIN(tst_FormSelect)
#include "tst_formselect.moc"
