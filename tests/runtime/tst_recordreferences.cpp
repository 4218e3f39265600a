#include "app/mainwindow.h"
#include "listformproject.h"
#include "runtime/arealist.h"
#include "runtime/avlistlink.h"
#include "runtime/link/avsublist.h"
#include "runtime/link/viewformlink.h"
#include "runtime/sdi/formsdi.h"
#include "windowtest.h"

#include <QAction>
#include <QJsonArray>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("References");
constexpr int Orders = 1;
constexpr int Lines = 2;
constexpr int Stages = 3;
constexpr int Notes = 4;
constexpr int Parts = 5;
constexpr int OrderList = 10;

// Orders with their lines and stages, child tabs of the order list (the stages with initial
// records); parts that belong to a line; notes that name an order and a line without any
// form. Order 1 has three lines (the first with a part), two stages and a note; order 2 one
// of each.
void makeProject()
{
    QVERIFY(execute(Project,
                    {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                     "INSERT INTO t1 (f0, f1) VALUES (1, 'first'), (2, 'second')",
                     "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                     "INSERT INTO t2 (f1, f2) VALUES ('a', 1), ('b', 1), ('c', 1), ('d', 2)",
                     "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                     "INSERT INTO t3 (f1, f2) VALUES ('Draft', 1), ('Done', 1), ('Draft', 2)",
                     "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER, f3 INTEGER)",
                     "INSERT INTO t4 (f1, f2, f3) VALUES ('call', 1, 2), ('mail', 2, 4)",
                     "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                     "INSERT INTO t5 (f1, f2) VALUES ('bolt', 1), ('nut', 4)"}));
    const auto child = [](int id, const QString &name, int parent = Orders) {
        return object(id, name,
                      QJsonArray{field(1, Enums::FT_String, name, {{"d", 1}}),
                                 field(2, Enums::FT_Object, "~Parent",
                                       {{"oid", parent}, {"in_link", true}})});
    };
    QJsonObject stages = child(Stages, "Stages");
    stages.insert("IR", QJsonArray{QJsonArray{QJsonObject{{"fid", 1}, {"val", "Draft"}}},
                                   QJsonArray{QJsonObject{{"fid", 1}, {"val", "Done"}}}});
    const QJsonArray tabs{QJsonObject{{"n", "Lines"}, {"c_oid", Lines}, {"rel", 1}, {"ctrl", 1}},
                          QJsonObject{{"n", "Stages"}, {"c_oid", Stages}, {"rel", 1}, {"ctrl", 1}}};
    QJsonObject json = structure(
        QJsonArray{
            object(Orders, "Orders", QJsonArray{field(1, Enums::FT_String, "Title", {{"d", 1}})}),
            child(Lines, "Lines"), stages,
            object(Notes, "Notes",
                   QJsonArray{field(1, Enums::FT_String, "Text", {{"d", 1}}),
                              field(2, Enums::FT_Object, "Order", {{"d", 1}, {"oid", Orders}}),
                              field(3, Enums::FT_Object, "Line", {{"d", 1}, {"oid", Lines}})}),
            child(Parts, "Parts", Lines)},
        QJsonArray{
            listFormProject::listForm(OrderList, "Order list", Orders,
                                      QJsonArray{listFormProject::column(1, Enums::FT_String)},
                                      {{"btn", "4"}, {"CC", tabs}})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4,5,10");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
}
} // namespace

// Whichever window deletes a record, no record is left pointing at it.
class tst_RecordReferences : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void deletedOrderLeavesNoReference_data();
    void deletedOrderLeavesNoReference();
    void questionNamesWhatGoesAlong_data();
    void questionNamesWhatGoesAlong();
    void listedDeletionNamesWhatGoesAlong_data();
    void listedDeletionNamesWhatGoesAlong();
    void openingIndexesTheLinks();

private:
    QTableView *openOrders(bool listForm);
    // The table of the object window or list form on its record 1.
    QTableView *openOn(int windowId);
};

void tst_RecordReferences::initTestCase()
{
    setUpOnce();
}

void tst_RecordReferences::init()
{
    openFresh(Project, makeProject);
}

void tst_RecordReferences::cleanup()
{
    closeWindow();
}

// The table of the object window of Orders or of the order list, on order 1.
QTableView *tst_RecordReferences::openOrders(bool listForm)
{
    m_window->openSdiForm(listForm ? OrderList : Orders, listForm ? -1 : 1, QString(), false);
    QWidget *window = m_window->formWindows.value(listForm ? OrderList : Orders);
    if (!window || !QTest::qWaitFor([this] { return !m_window->IsProgressVisible(); }, TIRN_TRY_MS))
        return nullptr;
    if (listForm) {
        auto *view = qobject_cast<viewFormLink *>(window);
        return view && view->CurrentRecordId() == 1 ? view->findChild<avListLink *>()->Table()
                                                    : nullptr;
    }
    auto *list = window->findChild<areaList *>();
    return list && list->GetCurrentRecId() == 1 ? list->Table() : nullptr;
}

QTableView *tst_RecordReferences::openOn(int windowId)
{
    if (windowId == Orders || windowId == OrderList)
        return openOrders(windowId == OrderList);
    m_window->openSdiForm(windowId, 1, QString(), false);
    QWidget *window = m_window->formWindows.value(windowId);
    if (!window || !QTest::qWaitFor([this] { return !m_window->IsProgressVisible(); }, TIRN_TRY_MS))
        return nullptr;
    auto *list = window->findChild<areaList *>();
    return list && list->GetCurrentRecId() == 1 ? list->Table() : nullptr;
}

void tst_RecordReferences::deletedOrderLeavesNoReference_data()
{
    QTest::addColumn<bool>("listForm");
    QTest::newRow("object window") << false;
    QTest::newRow("list form") << true;
}

// Both windows leave the same rows: the order's lines and stages go with it, and a line's part
// with the line; the notes stay with their links to what went cleared.
void tst_RecordReferences::deletedOrderLeavesNoReference()
{
    QFETCH(bool, listForm);
    QTableView *table = openOrders(listForm);
    QVERIFY(table);
    table->setFocus();
    boxAnswerer boxes({QStringLiteral("Yes")});
    QTest::keyClick(table, Qt::Key_Delete);
    QTRY_COMPARE(value("SELECT COUNT(*) FROM t1"), QStringLiteral("1"));
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().contains("all references on deleted record from other objects "
                                         "will be lost"),
             qPrintable(boxes.seen.first()));
    QTRY_VERIFY(!m_window->IsProgressVisible());

    const auto rows = [this](int objectId) {
        return value(QStringLiteral("SELECT group_concat(f1 || ':' || f2, ' ') FROM "
                                    "(SELECT f1, f2 FROM t%1 ORDER BY f0)")
                         .arg(objectId));
    };
    QCOMPARE(rows(Lines), QStringLiteral("d:2"));
    QCOMPARE(rows(Stages), QStringLiteral("Draft:2"));
    QCOMPARE(rows(Parts), QStringLiteral("nut:4"));
    QCOMPARE(value("SELECT group_concat(f1 || ':' || f2 || ':' || f3, ' ') FROM "
                   "(SELECT f1, f2, f3 FROM t4 ORDER BY f0)"),
             QStringLiteral("call:-1:-1 mail:2:4"));
}

void tst_RecordReferences::questionNamesWhatGoesAlong_data()
{
    QTest::addColumn<int>("windowId");
    // The object listed by the sub-list whose first row is deleted; 0 for the window's list.
    QTest::addColumn<int>("subList");
    QTest::addColumn<QString>("question");
    const QString references = QStringLiteral(
        "Warning: all references on deleted record from other objects will be lost.\n");
    const QString order = QStringLiteral("Records of \"Lines\", \"Stages\", \"Parts\" that "
                                         "belong to this record will be deleted with it.\n"
                                         "Delete record?");
    QTest::newRow("order in its object window") << Orders << 0 << references + order;
    QTest::newRow("order in the list form") << OrderList << 0 << references + order;
    QTest::newRow("line in the sub-list")
        << OrderList << Lines
        << QStringLiteral("Records of \"Parts\" that belong to this record will be deleted with "
                          "it.\nDelete record?");
    QTest::newRow("stage in the sub-list")
        << OrderList << Stages << QStringLiteral("Delete record?");
    QTest::newRow("part without children")
        << Parts << 0 << references + QStringLiteral("Delete record?");
    QTest::newRow("note that only names records")
        << Notes << 0 << references + QStringLiteral("Delete record?");
}

// The question names every object whose records go with the record, grandchildren included,
// and stays as it was where none go; answered No, every row stays.
void tst_RecordReferences::questionNamesWhatGoesAlong()
{
    QFETCH(int, windowId);
    QFETCH(int, subList);
    QFETCH(QString, question);
    QTableView *table = openOn(windowId);
    QVERIFY(table);
    QAbstractItemView *deleting = table;
    if (subList != 0) {
        avSublist *list = nullptr;
        for (avSublist *candidate :
             m_window->formWindows.value(windowId)->findChildren<avSublist *>()) {
            if (candidate->listObjId == subList)
                list = candidate;
        }
        QVERIFY(list);
        auto *tabs = list->parentWidget();
        while (tabs && !qobject_cast<QTabWidget *>(tabs))
            tabs = tabs->parentWidget();
        QVERIFY(tabs);
        auto *tabWidget = static_cast<QTabWidget *>(tabs);
        QTest::mouseClick(tabWidget->tabBar(), Qt::LeftButton, {},
                          tabWidget->tabBar()->tabRect(subList == Lines ? 0 : 1).center());
        QTRY_VERIFY(list->Table()->isVisible() && list->Table()->rowCount() > 0);
        const QRect first = list->Table()->visualItemRect(list->Table()->item(0, 0));
        QTest::mouseClick(list->Table()->viewport(), Qt::LeftButton, {}, first.center());
        QTRY_VERIFY(list->recId != -1);
        deleting = list->Table();
    }
    deleting->setFocus();
    const QString rows = QStringLiteral("SELECT (SELECT COUNT(*) FROM t1) || (SELECT COUNT(*) FROM "
                                        "t2) || (SELECT COUNT(*) FROM t3) || (SELECT COUNT(*) FROM "
                                        "t4) || (SELECT COUNT(*) FROM t5)");
    QCOMPARE(value(rows), QStringLiteral("24322"));
    boxAnswerer boxes({QStringLiteral("No")});
    QTest::keyClick(deleting, Qt::Key_Delete);
    QTRY_COMPARE(boxes.seen, QStringList{QStringLiteral("Record deletion|") + question});
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(value(rows), QStringLiteral("24322"));
}

void tst_RecordReferences::listedDeletionNamesWhatGoesAlong_data()
{
    QTest::addColumn<int>("objectId");
    QTest::addColumn<QString>("question");
    const QString all =
        QStringLiteral("All object records matching filter will be deleted. Continue?");
    const QString taken = QStringLiteral("Records of \"Lines\", \"Stages\", \"Parts\" that belong "
                                         "to these records will be deleted with them.\n");
    QTest::newRow("orders") << Orders << taken + all;
    QTest::newRow("notes that only name records") << Notes << all;
}

// Deleting the records the list shows asks as deleting one does; answered No, every row stays.
void tst_RecordReferences::listedDeletionNamesWhatGoesAlong()
{
    QFETCH(int, objectId);
    QFETCH(QString, question);
    QVERIFY(openOn(objectId));
    const QString rows = QStringLiteral("SELECT (SELECT COUNT(*) FROM t1) || (SELECT COUNT(*) FROM "
                                        "t2) || (SELECT COUNT(*) FROM t3) || (SELECT COUNT(*) FROM "
                                        "t4) || (SELECT COUNT(*) FROM t5)");
    boxAnswerer boxes({QStringLiteral("Yes"), QStringLiteral("No")});
    m_window->formWindows.value(objectId)
        ->findChild<QAction *>(QStringLiteral("actionDeleteVisible"))
        ->trigger();
    QTRY_COMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen.at(1), QStringLiteral("Records deletion|") + question);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(value(rows), QStringLiteral("24322"));
}

// A project made without the link indexes has them once it is open; its rows stay as they were.
void tst_RecordReferences::openingIndexesTheLinks()
{
    QCOMPARE(value("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master WHERE "
                   "type = 'index' ORDER BY name)"),
             QStringLiteral("link_2_2 link_3_2 link_4_2 link_4_3 link_5_2"));
    QCOMPARE(value("SELECT group_concat(f1 || ':' || f2 || ':' || f3, ' ') FROM "
                   "(SELECT f1, f2, f3 FROM t4 ORDER BY f0)"),
             QStringLiteral("call:1:2 mail:2:4"));
}

QTEST_MAIN(tst_RecordReferences)
#include "tst_recordreferences.moc"
