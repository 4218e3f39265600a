#include "core/logger.h"
#include "core/res.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtest.h"
#include "runtime/selectobjform.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/checkboxheader.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Picker");

QJsonObject linkObject(int id, int first, int second)
{
    QJsonObject json = object(id, QStringLiteral("t%1_%2").arg(first).arg(second),
                              QJsonArray{field(1, 10, "A", {{"oid", first}}),
                                         field(2, 10, "B", {{"oid", second}})});
    json.insert("t", 2);
    return json;
}

// Clients (3), Orders (8) and "1. Goods" (2), the link object of Clients and Orders (9), a
// list form in table mode over Orders (5) and a result form (6), in a mixed navigation order.
void makeProject()
{
    QJsonObject goods = object(2, "Goods", QJsonArray{field(1, 1, "Name")});
    goods.insert("pr", "1. ");
    QJsonObject json = structure(
        QJsonArray{object(3, "Clients", QJsonArray{field(1, 1, "Name")}),
                   object(8, "Orders", QJsonArray{field(1, 1, "Number")}), goods,
                   linkObject(9, 3, 8)},
        QJsonArray{QJsonObject{{"t", 2}, {"id", 6}, {"n", "Sales"}, {"oid", 8}},
                   QJsonObject{{"t", 1}, {"id", 5}, {"n", "Order list"}, {"oid", 8}, {"view", 2}}});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "9,8,6,3,5,2");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    QVERIFY(execute(Project, {"CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "CREATE TABLE t8 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "CREATE TABLE t3_8 (f1 INTEGER, f2 INTEGER)"}));
}

// Two objects and two forms that share their names.
void makeAlikeProject()
{
    QJsonObject json = structure(
        QJsonArray{object(4, "Clients", QJsonArray{field(1, 1, "Name")}),
                   object(3, "Clients", QJsonArray{field(1, 1, "Name")})},
        QJsonArray{QJsonObject{{"t", 1}, {"id", 7}, {"n", "List"}, {"oid", 3}},
                   QJsonObject{{"t", 1}, {"id", 5}, {"n", "List"}, {"oid", 4}}});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "7,4,5,3");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    QVERIFY(execute(Project, {"CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
}

struct choice {
    int key = -1;
    QList<int> ids;
    QHash<int, QString> names;
};

QTableWidget *table(selectObjForm &dialog)
{
    return dialog.findChild<QTableWidget *>(QStringLiteral("tbl_List"));
}

QStringList names(selectObjForm &dialog)
{
    QStringList shown;
    for (int row = 0; row < table(dialog)->rowCount(); ++row)
        shown << table(dialog)->item(row, 1)->text();
    return shown;
}

QList<int> ids(selectObjForm &dialog)
{
    QList<int> shown;
    for (int row = 0; row < table(dialog)->rowCount(); ++row)
        shown << table(dialog)->item(row, 1)->data(Qt::UserRole).toInt();
    return shown;
}

QImage picture(const QIcon &icon)
{
    return icon.isNull() ? QImage() : icon.pixmap(16, 16).toImage();
}

void clickCell(selectObjForm &dialog, int row, int column, bool twice = false)
{
    QTableWidget *list = table(dialog);
    const QPoint at = list->visualItemRect(list->item(row, column)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // The second press of a double click comes before the double-click event.
    if (twice) {
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
}

void clickSave(selectObjForm &dialog)
{
    QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("ctrl_Save")),
                      Qt::LeftButton);
}
} // namespace

class tst_SelectObjForm : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowsFormsThenObjects();
    void headerTicksAndClearsAll();
    void savesTickedRowsInRowOrder();
    void saveTakesTheSelectedRow();
    void doubleClickPicksTheRow_data();
    void doubleClickPicksTheRow();
    void nothingChosenGivesAnEmptyChoice();
    void cancelChoosesNothing();
    void alikeNamesEachGetARow();

private:
    void openProject();
    // Opens the picker through the main window, runs `act` while it shows, and returns what it
    // chose (key -1: nothing emitted).
    choice pick(int key, const std::function<void(selectObjForm &)> &act, int *result = nullptr);
};

void tst_SelectObjForm::initTestCase()
{
    setUpOnce(QLocale::system());
}

void tst_SelectObjForm::init()
{
    QDir(root()).removeRecursively();
}

void tst_SelectObjForm::cleanup()
{
    closeWindow();
}

void tst_SelectObjForm::openProject()
{
    QVERIFY(openWindow(Project));
}

choice tst_SelectObjForm::pick(int key, const std::function<void(selectObjForm &)> &act,
                               int *result)
{
    choice chosen;
    selectObjForm dialog(m_window.get(), key);
    connect(&dialog, &selectObjForm::SelectMulti, this,
            [&chosen](int k, QList<int> ids, QHash<int, QString> names) {
                chosen = {k, ids, names};
            });
    m_window->RegisterDialog(&dialog);
    bool acted = false;
    QTimer::singleShot(0, &dialog, [&] {
        acted = true;
        act(dialog);
        // A dialog left open is closed the way the main window closes all of them.
        m_window->closeDialogs();
    });
    const int code = dialog.Show();
    if (result)
        *result = code;
    [&] { QVERIFY(acted); }();
    return chosen;
}

void tst_SelectObjForm::rowsFormsThenObjects()
{
    makeProject();
    openProject();
    pick(0, [](selectObjForm &dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("selectObjForm_0"));
        QCOMPARE(names(dialog), (QStringList{"Order list", "Sales", "1. Goods", "Clients",
                                             "Orders"}));
        QCOMPARE(ids(dialog), (QList<int>{5, 6, 2, 3, 8}));
        QTableWidget *list = table(dialog);
        const QList<QString> icons{Res::FormIcon(Enums::FormT_List, true),
                                   Res::FormIcon(Enums::FormT_Result, false),
                                   Res::ObjIcon(Enums::OT_List), Res::ObjIcon(Enums::OT_List),
                                   Res::ObjIcon(Enums::OT_List)};
        for (int row = 0; row < list->rowCount(); ++row) {
            QVERIFY(!picture(QIcon(icons.at(row))).isNull());
            QCOMPARE(picture(list->item(row, 1)->icon()), picture(QIcon(icons.at(row))));
            QCOMPARE(list->item(row, 0)->checkState(), Qt::Unchecked);
            QCOMPARE(list->item(row, 0)->text(), QString());
        }
        QVERIFY(qobject_cast<CheckBoxHeader *>(list->horizontalHeader()));
        QCOMPARE(list->horizontalHeaderItem(1)->text(), QStringLiteral("Name"));
        QCOMPARE(list->columnWidth(2), 1);
        QCOMPARE(dialog.findChild<QTabWidget *>("tab_List")->tabText(0),
                 QStringLiteral("~Objects and forms"));
        QVERIFY(dialog.findChild<QToolButton *>("ctrl_Save")->isEnabled());
    });
}

void tst_SelectObjForm::headerTicksAndClearsAll()
{
    makeProject();
    openProject();
    pick(0, [](selectObjForm &dialog) {
        auto *header = qobject_cast<CheckBoxHeader *>(table(dialog)->horizontalHeader());
        const auto ticked = [&dialog] {
            int count = 0;
            for (int row = 0; row < table(dialog)->rowCount(); ++row)
                count += table(dialog)->item(row, 0)->checkState() == Qt::Checked;
            return count;
        };
        // A press on the name section sorts nothing and ticks nothing.
        QTest::mousePress(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        QCOMPARE(ticked(), 0);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {},
                          header->checkBoxRect().center());
        QVERIFY(header->isChecked());
        QCOMPARE(ticked(), 5);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {},
                          header->checkBoxRect().center());
        QVERIFY(!header->isChecked());
        QCOMPARE(ticked(), 0);
    });
}

void tst_SelectObjForm::savesTickedRowsInRowOrder()
{
    makeProject();
    openProject();
    int result = -1;
    const choice chosen = pick(
        21,
        [](selectObjForm &dialog) {
            clickCell(dialog, 4, 0);
            clickCell(dialog, 1, 0);
            QCOMPARE(table(dialog)->item(4, 0)->checkState(), Qt::Checked);
            QCOMPARE(table(dialog)->item(1, 0)->checkState(), Qt::Checked);
            clickSave(dialog);
        },
        &result);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(chosen.key, 21);
    QCOMPARE(chosen.ids, (QList<int>{6, 8}));
    QCOMPARE(chosen.names, (QHash<int, QString>{{6, "Sales"}, {8, "Orders"}}));
}

void tst_SelectObjForm::saveTakesTheSelectedRow()
{
    makeProject();
    openProject();
    const choice chosen = pick(0, [](selectObjForm &dialog) {
        clickCell(dialog, 2, 1);
        QCOMPARE(table(dialog)->selectedItems().size(), 3);
        QVERIFY(dialog.findChild<QToolButton *>("ctrl_Save")->isEnabled());
        clickSave(dialog);
    });
    QCOMPARE(chosen.key, 0);
    QCOMPARE(chosen.ids, QList<int>{2});
    QCOMPARE(chosen.names, (QHash<int, QString>{{2, "1. Goods"}}));
}

void tst_SelectObjForm::doubleClickPicksTheRow_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("check cell") << 0;
    QTest::newRow("name cell") << 1;
    QTest::newRow("last cell") << 2;
}

void tst_SelectObjForm::doubleClickPicksTheRow()
{
    QFETCH(int, column);
    makeProject();
    openProject();
    int result = -1;
    const choice chosen = pick(
        0,
        [column](selectObjForm &dialog) {
            // A ticked row elsewhere does not join a double-clicked one.
            table(dialog)->item(0, 0)->setCheckState(Qt::Checked);
            clickCell(dialog, 3, column, true);
        },
        &result);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(chosen.ids, QList<int>{3});
    QCOMPARE(chosen.names, (QHash<int, QString>{{3, "Clients"}}));
}

void tst_SelectObjForm::nothingChosenGivesAnEmptyChoice()
{
    makeProject();
    openProject();
    int result = -1;
    const choice chosen = pick(
        0,
        [](selectObjForm &dialog) {
            QVERIFY(table(dialog)->selectedItems().isEmpty());
            clickSave(dialog);
        },
        &result);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(chosen.key, 0);
    QVERIFY(chosen.ids.isEmpty());
    QVERIFY(chosen.names.isEmpty());
}

void tst_SelectObjForm::cancelChoosesNothing()
{
    makeProject();
    openProject();
    int result = -1;
    const choice chosen = pick(
        0,
        [](selectObjForm &dialog) {
            table(dialog)->item(1, 0)->setCheckState(Qt::Checked);
            QTest::mouseClick(dialog.findChild<QToolButton *>("ctrl_Cancel"), Qt::LeftButton);
        },
        &result);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(chosen.key, -1);
}

// Two objects, or two forms, of one name are two rows, the smaller id first; each can be
// picked.
void tst_SelectObjForm::alikeNamesEachGetARow()
{
    makeAlikeProject();
    openProject();
    pick(0, [](selectObjForm &dialog) {
        QCOMPARE(names(dialog), (QStringList{"List", "List", "Clients", "Clients"}));
        QCOMPARE(ids(dialog), (QList<int>{5, 7, 3, 4}));
    });
    const QList<int> order{5, 7, 3, 4};
    for (int row = 0; row < order.size(); ++row) {
        const choice chosen =
            pick(0, [row](selectObjForm &dialog) { clickCell(dialog, row, 1, true); });
        QCOMPARE(chosen.ids, QList<int>{order.at(row)});
    }
}

QTEST_MAIN(tst_SelectObjForm)
#include "tst_selectobjform.moc"
