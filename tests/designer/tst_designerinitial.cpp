// The initial records of an object on the designer page of the real main window over a project
// folder, entered through the real record card: what the table and the property grid show, what
// the structure file holds, and that the object's table is never touched.
#include "core/translator.h"
#include "app/mainwindow.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "model/omobject.h"
#include "pagehelpers.h"
#include "projectchecks.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtesthome.h"

#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;
using projectChecks::unwritableFile;

namespace {
const QString Project = QStringLiteral("Initial");
// Fields shown in the list and on the card's tab.
const QJsonObject Shown{{"d", 1}, {"tab", 1}};

QJsonArray storedRecords()
{
    const QJsonArray objects =
        projectChecks::storedStructure(Project).value("OO").toObject().value("OL").toArray();
    for (const QJsonValue &object : objects)
        if (object.toObject().value("id").toInt() == 3)
            return object.toObject().value("IR").toArray();
    return QJsonArray();
}

// The Name values of the stored records, in order.
QStringList storedNames()
{
    QStringList names;
    const QJsonArray records = storedRecords();
    for (const QJsonValue &record : records) {
        QString name;
        for (const QJsonValue &entry : record.toArray())
            if (entry.toObject().value("fid").toInt() == 1)
                name = entry.toObject().value("val").toString();
        names << name;
    }
    return names;
}

int clientRows()
{
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("TSQLITE", "count");
        db.setDatabaseName(folder(Project) + "/Tirn6_1.tdb");
        if (db.open()) {
            QSqlQuery query("SELECT COUNT(*) FROM t3", db);
            if (query.next())
                rows = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase("count");
    return rows;
}

QTableWidget *recordTable(sdiObjects *page)
{
    return find<QTableWidget>(page, "tbl_ObjInitialRecords");
}

QStringList columnTexts(const QTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

// Opens Clients in the navigation list and its initial-records tab.
void openRecords(sdiObjects *page)
{
    auto *nav = find<QListWidget>(page, "listObjForm");
    const QList<QListWidgetItem *> found = nav->findItems("Clients", Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    QTest::mouseClick(nav->viewport(), Qt::LeftButton, {},
                      nav->visualItemRect(found.first()).center());
    auto *tabs = find<QTabWidget>(page, "tabWidget_ObjFieldsInitials");
    // The narrow tab bar's scroll buttons cover the middle of the second tab.
    const QRect tab = tabs->tabBar()->tabRect(1);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, QPoint(tab.left() + 8, tab.center().y()));
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(find<QStackedWidget>(page, "stackedWidget_ObjFieldInitial")->currentWidget(),
             find<QWidget>(page, "page_InitialRecordDetail"));
}

void clickCell(QTableWidget *table, int row)
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(row, 0)).center());
}

// Runs the card that the button opens: types the name and saves.
void throughCard(QToolButton *button, const QString &name, QString *shown = nullptr)
{
    bool saved = false;
    whenModal("formModal_3", [&](QDialog *card) {
        auto *edit = card->findChild<QLineEdit *>("edit_1");
        QVERIFY(edit);
        if (shown)
            *shown = edit->text();
        edit->clear();
        QTest::keyClicks(edit, name);
        card->findChild<QToolButton *>("ctrl_Save")->click();
        saved = true;
    });
    button->click();
    QTRY_VERIFY(saved);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}
} // namespace

class tst_DesignerInitial : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addAndEditThroughCard();
    void cardAnswer();
    void deletion();
    void moves();
    void failedMove();
    void passwordMasked();
    void picturesOfTheProject();

private:
    // Clients (3): Name, Code and the password Secret, with one record in its table and the
    // initial records Ann, Bob and Cid (Cid with a secret).
    std::unique_ptr<MainWindow> open(bool withRecords);
    // The window of open with its designer page on the initial records of Clients, kept in
    // m_window; null when they do not show.
    sdiObjects *openRecordsPage(bool withRecords);

    std::unique_ptr<MainWindow> m_window;
    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_DesignerInitial::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
}

void tst_DesignerInitial::init()
{
    windowTestHome::clear();
}

void tst_DesignerInitial::cleanup()
{
    m_window.reset();
    windowTestHome::closeDatabase();
}

std::unique_ptr<MainWindow> tst_DesignerInitial::open(bool withRecords)
{
    if (!execute(Project, {"CREATE TABLE IF NOT EXISTS t0 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE IF NOT EXISTS t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, "
                           "f2 TEXT, f3 TEXT)",
                           "INSERT INTO t3 (f1) VALUES ('Stored')"}))
        return nullptr;
    QJsonObject clients =
        object(3, "Clients",
               QJsonArray{field(1, 1, "Name", Shown), field(2, 1, "Code", Shown),
                          field(3, 1, "Secret", {{"d", 1}, {"tab", 1}, {"sub", 6}})});
    if (withRecords) {
        const auto entry = [](int fid, const QString &value) {
            return QJsonObject{{"fid", fid}, {"val", value}};
        };
        clients.insert("IR", QJsonArray{QJsonArray{entry(1, "Ann"), entry(2, "A1")},
                                        QJsonArray{entry(1, "Bob")},
                                        QJsonArray{entry(1, "Cid"), entry(3, "hunter2")}});
    }
    QJsonObject json = structure(
        QJsonArray{object(0, "~Objects and forms", QJsonArray{field(1, 1, "Name2")}), clients});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "3");
    json.insert("OO", objects);
    if (!writeStructure(Project, json))
        return nullptr;
    return openProjectWindow(Project);
}

sdiObjects *tst_DesignerInitial::openRecordsPage(bool withRecords)
{
    m_window = open(withRecords);
    sdiObjects *page = m_window ? showDesigner(*m_window) : nullptr;
    if (page)
        openRecords(page);
    return QTest::currentTestFailed() ? nullptr : page;
}

void tst_DesignerInitial::addAndEditThroughCard()
{
    sdiObjects *page = openRecordsPage(false);
    QVERIFY(page);
    QTableWidget *table = recordTable(page);
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(!page->btnInitialEdit->isEnabled());
    QVERIFY(!page->btnInitialUp->isEnabled());
    QVERIFY(!page->btnInitialDown->isEnabled());

    throughCard(page->btnInitialAdd, "Dora");
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), QString("Dora"));
    QCOMPARE(storedNames(), QStringList{"Dora"});
    QCOMPARE(page->FindObj(3)->initialRecords.first().value(1), QString("Dora"));
    // The record lives in the structure, never in the table.
    QCOMPARE(clientRows(), 1);

    throughCard(page->btnInitialAdd, "Eve");
    QCOMPARE(columnTexts(table, 0), (QStringList{"Dora", "Eve"}));

    // Editing opens the card with the record's values and replaces it in place.
    clickCell(table, 0);
    QVERIFY(page->btnInitialEdit->isEnabled());
    QString shown;
    throughCard(page->btnInitialEdit, "Dina", &shown);
    QCOMPARE(shown, QString("Dora"));
    QCOMPARE(columnTexts(table, 0), (QStringList{"Dina", "Eve"}));
    QCOMPARE(storedNames(), (QStringList{"Dina", "Eve"}));
    QCOMPARE(clientRows(), 1);
    QCOMPARE(projectChecks::tableColumns(Project, "t3"), (QStringList{"f0", "f1", "f2", "f3"}));
}

void tst_DesignerInitial::cardAnswer()
{
    sdiObjects *page = openRecordsPage(false);
    QVERIFY(page);
    // What is not "id||,value" is skipped, a later value of a field wins; field 5 is gone from
    // the object, so the record shows nothing.
    page->objInitialRecord_ModalResult(-1, {"5||,abc", "x||,y", "5||,new"});
    // Appended: a braced single array may be taken for a copy of it rather than its element.
    QJsonArray expected;
    expected.append(QJsonArray{QJsonObject{{"fid", 5}, {"val", "new"}}});
    QCOMPARE(storedRecords(), expected);
    QTableWidget *table = recordTable(page);
    QCOMPARE(table->rowCount(), 1);
    clickCell(table, 0);
    QVERIFY(page->btnInitialEdit->isEnabled());
    QCOMPARE(gridRows(find<QGridLayout>(page, "gridLayoutInitialRecord")), QStringList());
}

void tst_DesignerInitial::deletion()
{
    sdiObjects *page = openRecordsPage(true);
    QVERIFY(page);
    QTableWidget *table = recordTable(page);
    clickCell(table, 1);
    const auto deleteThroughMenu = [&] {
        const QPoint at = table->visualItemRect(table->item(1, 0)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
        QApplication::sendEvent(table->viewport(), &click);
        auto *menu = find<QMenu>(page, "menuInitialRecords");
        QTRY_VERIFY(menu->isVisible());
        QAction *entry = menu->actions().first();
        menu->close();
        entry->trigger();
    };

    // Enter in the question keeps the record: "No" is the default.
    QString asked;
    QString defaultButton;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        asked = box->windowTitle() + "|" + box->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start(10);
    deleteThroughMenu();
    QTRY_VERIFY(!asked.isEmpty());
    QCOMPARE(asked, QString("Confirmation|Delete record?"));
    QCOMPARE(defaultButton, QString("No"));
    QCOMPARE(storedNames(), (QStringList{"Ann", "Bob", "Cid"}));
    QCOMPARE(table->rowCount(), 3);

    {
        boxAnswerer boxes({"Yes"});
        deleteThroughMenu();
        QTRY_COMPARE(table->rowCount(), 2);
    }
    QCOMPARE(columnTexts(table, 0), (QStringList{"Ann", "Cid"}));
    QCOMPARE(storedNames(), (QStringList{"Ann", "Cid"}));
    QCOMPARE(clientRows(), 1);
}

void tst_DesignerInitial::moves()
{
    sdiObjects *page = openRecordsPage(true);
    QVERIFY(page);
    QTableWidget *table = recordTable(page);
    QSignalSpy saved(page, &sdiObjects::StructChanged);

    // Up on the first and Down on the last save nothing.
    clickCell(table, 0);
    page->btnInitialUp->click();
    clickCell(table, 2);
    page->btnInitialDown->click();
    QCOMPARE(saved.count(), 0);
    QCOMPARE(columnTexts(table, 0), (QStringList{"Ann", "Bob", "Cid"}));

    clickCell(table, 1);
    page->btnInitialUp->click();
    QCOMPARE(columnTexts(table, 0), (QStringList{"Bob", "Ann", "Cid"}));
    QCOMPARE(columnTexts(table, 1), (QStringList{"", "A1", ""}));
    QCOMPARE(table->selectedItems().first()->row(), 0);
    QCOMPARE(storedNames(), (QStringList{"Bob", "Ann", "Cid"}));

    clickCell(table, 1);
    page->btnInitialDown->click();
    QCOMPARE(columnTexts(table, 0), (QStringList{"Bob", "Cid", "Ann"}));
    QCOMPARE(table->selectedItems().first()->row(), 2);
    QCOMPARE(storedNames(), (QStringList{"Bob", "Cid", "Ann"}));
    QCOMPARE(saved.count(), 2);
}

void tst_DesignerInitial::failedMove()
{
    sdiObjects *page = openRecordsPage(true);
    QVERIFY(page);
    QTableWidget *table = recordTable(page);
    page->SetStructureFile(std::make_unique<unwritableFile>());
    clickCell(table, 1);
    boxAnswerer boxes({"OK"});
    page->btnInitialDown->click();
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY(boxes.seen.first().contains("Error save structure"));
    // Table, memory and file keep one order.
    QCOMPARE(columnTexts(table, 0), (QStringList{"Ann", "Bob", "Cid"}));
    QCOMPARE(page->FindObj(3)->initialRecords.at(1).value(1), QString("Bob"));
    QCOMPARE(storedNames(), (QStringList{"Ann", "Bob", "Cid"}));
}

void tst_DesignerInitial::passwordMasked()
{
    sdiObjects *page = openRecordsPage(true);
    QVERIFY(page);
    QTableWidget *table = recordTable(page);
    clickCell(table, 2);
    const QStringList rows = gridRows(find<QGridLayout>(page, "gridLayoutInitialRecord"));
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows.contains("Name=Cid"));
    QVERIFY(!rows.join(' ').contains("hunter2"));
    QVERIFY(!table->item(2, 2)->text().contains("hunter2"));
}

// A picture cell shows the project's own picture of the value, never one that a folder beside
// the project holds under the same folder name.
void tst_DesignerInitial::picturesOfTheProject()
{
    QVERIFY(execute(Project, {"CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)"}));
    const auto entry = [](int fid, const QString &value) {
        return QJsonObject{{"fid", fid}, {"val", value}};
    };
    QJsonObject clients =
        object(3, "Clients",
               QJsonArray{field(1, 1, "Name", Shown),
                          field(2, Enums::FT_Switch, "Mark",
                                {{"d", 1}, {"tab", 1}, {"stl", 1}, {"var", "gold,grey"}})});
    clients.insert("IR", QJsonArray{QJsonArray{entry(1, "Ann"), entry(2, "gold")},
                                    QJsonArray{entry(1, "Bob"), entry(2, "grey")}});
    QJsonObject json = structure(QJsonArray{clients});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "3");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QVERIFY(QDir(folder(Project)).mkpath("_resource"));
    QVERIFY(image.save(folder(Project) + "/_resource/Gold.png"));
    QVERIFY(QDir(root()).mkpath("_resource"));
    QVERIFY(image.save(root() + "/_resource/grey.png"));

    m_window = openProjectWindow(Project);
    QVERIFY(m_window);
    sdiObjects *page = showDesigner(*m_window);
    QVERIFY(page);
    openRecords(page);
    QTableWidget *table = recordTable(page);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(1)->toolTip(), QStringLiteral("Mark"));
    QVERIFY(!table->item(0, 1)->icon().isNull());
    QVERIFY(table->item(1, 1)->icon().isNull());
}

QTEST_MAIN(tst_DesignerInitial)
#include "tst_designerinitial.moc"
