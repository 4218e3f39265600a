// The designer page in the real main window over a project folder: what the user sees,
// selects, filters, right-clicks and drops, its texts in another language, and its splitters
// kept per project.
#include "core/translator.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "pagehelpers.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtesthome.h"

#include <algorithm>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;

using namespace pageHelpers;

namespace {
const QString Project = QStringLiteral("Shop");
const QString Marked = QStringLiteral("de·");

const QStringList KeptSplitters{
    "sdiObjects_splitter_Main",           "sdiObjects_splitter_ObjFields",
    "sdiObjects_splitter_FormLink",       "sdiObjects_splitter_FormResFields",
    "sdiObjects_splitter_FormBalFilters", "sdiObjects_splitter_FormEmailNotifyFields"};
} // namespace

class tst_DesignerPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void selectFilterRightClickDrop();
    void translatedTexts();
    void splittersKeptPerProject();

private:
    std::unique_ptr<MainWindow> openShop();

    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_DesignerPage::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    // A language whose file marks every key of the page.
    m_translator = std::make_unique<Translator>(QStringLiteral("de"));
    m_translator->LoadLanguages();
}

void tst_DesignerPage::init()
{
    windowTestHome::clear();
    Settings::WriteKey(Settings::GetGlobalIniPath(), QStringLiteral("Lg"), QStringLiteral("de"));
}

void tst_DesignerPage::cleanup()
{
    windowTestHome::closeDatabase();
}

std::unique_ptr<MainWindow> tst_DesignerPage::openShop()
{
    if (!QFile::exists(folder(Project) + "/Tirn6_1.tdb")) {
        execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                          "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT)"});
        QJsonObject clients = object(1, "Clients", QJsonArray{field(1, 1, "Name")});
        clients.insert("pr", "xABy");
        QJsonObject json = structure(
            QJsonArray{clients, object(2, "Orders", QJsonArray{field(1, 1, "Number")})},
            QJsonArray{QJsonObject{{"t", 1}, {"id", 10}, {"n", "Clients list"}, {"oid", 1}},
                       QJsonObject{{"t", 2}, {"id", 11}, {"n", "Totals"}, {"oid", 2}}});
        QJsonObject objects = json.value("OO").toObject();
        objects.insert("seq", "2,10,1,11");
        json.insert("OO", objects);
        writeStructure(Project, json);
    }
    return openProjectWindow(Project);
}

void tst_DesignerPage::selectFilterRightClickDrop()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    auto *list = find<QListWidget>(page, "listObjForm");
    QCOMPARE(itemTexts(list), (QStringList{"Orders", "Clients list", "xAByClients", "Totals"}));
    QCOMPARE(page->selectedOFId, 2);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    QCOMPARE(page->selectedOFId, 1);

    auto *prefix = find<QLineEdit>(page, "editStructureFilterPrefix");
    QTest::keyClicks(prefix, " ab ");
    QCOMPARE(itemTexts(list), QStringList{"xAByClients"});
    QTest::keyClick(prefix, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(prefix, Qt::Key_Backspace);
    QCOMPARE(list->count(), 4);
    QCOMPARE(page->selectedOFId, 1);

    // The object's context menu leads to its list form.
    QStringList entries;
    auto *menuOF = find<QMenu>(page, "menuOF");
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        if (!menuOF->isVisible())
            return;
        poll.stop();
        const QList<QAction *> actions = find<QMenu>(page, "menuForms")->actions();
        for (QAction *action : actions)
            entries << action->text();
        menuOF->close();
        if (!actions.isEmpty())
            actions.first()->trigger();
    });
    poll.start(10);
    const QPoint at = list->visualItemRect(list->item(2)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &click);
    QCOMPARE(entries, QStringList{"Clients list"});
    QTRY_COMPARE(page->selectedOFId, 10);

    // An item dragged in from another list lands nowhere.
    QListWidget other;
    other.addItem("Stranger");
    const std::unique_ptr<QMimeData> stranger(
        other.model()->mimeData({other.model()->index(0, 0)}));
    const QPoint target = list->visualItemRect(list->item(0)).center();
    QDragEnterEvent enter(target, Qt::CopyAction, stranger.get(), Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &enter);
    QDropEvent drop(target, Qt::CopyAction, stranger.get(), Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(itemTexts(list), (QStringList{"Orders", "Clients list", "xAByClients", "Totals"}));
}

void tst_DesignerPage::translatedTexts()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const QStringList ownTexts{"label_SortAsc1",           "label_SortAsc2",
                               "label_FormLinkSortRowAsc", "label_FormLinkSortColAsc",
                               "label_FormHTMLView_Value", "label_FormEmailNotify_Email"};
    QList<QLabel *> labels = page->findChildren<QLabel *>();
    // The captions of the field pane come and go with the selected field.
    QStringList paneRows;
    for (int i = labels.size() - 1; i >= 0; --i) {
        if (labels.at(i)->accessibleName() == QLatin1String("pl"))
            paneRows.prepend(labels.takeAt(i)->text());
    }
    // The operation panel holds no rows until an operation is shown.
    QCOMPARE(labels.size(), 78);
    for (const QLabel *label : labels) {
        if (!ownTexts.contains(label->objectName()))
            QVERIFY2(label->text().startsWith(Marked), qPrintable(label->objectName()));
    }
    QStringList paneKeys{"Name",   "Display", "Tab",      "Subtype",
                         "Initial value", "Unique",  "Autofit", "In filter"};
    for (QString &key : paneKeys)
        key.prepend(Marked);
    QCOMPARE(paneRows, paneKeys);
    const QList<QLineEdit *> values = page->findChildren<QLineEdit *>();
    QVERIFY(std::any_of(values.begin(), values.end(), [](const QLineEdit *line) {
        return line->accessibleName() == QLatin1String("string") &&
               line->text() == Marked + "no";
    }));
    QCOMPARE(find<QLabel>(page, "label_FormEmailNotify_Email")->text(), QStringLiteral("Email"));
    QCOMPARE(find<QLabel>(page, "label_Sort1")->text(), Marked + "Sort");
    QCOMPARE(find<QLabel>(page, "label_Sort2")->text(), Marked + "Sort 2");
    QCOMPARE(find<QLabel>(page, "label_FormLinkVisible")->text(), Marked + "visibleP");

    const QList<QTabWidget *> tabs = page->findChildren<QTabWidget *>();
    QCOMPARE(tabs.size(), 20);
    for (const QTabWidget *tabWidget : tabs) {
        for (int i = 0; i < tabWidget->count(); ++i)
            QVERIFY2(tabWidget->tabText(i).startsWith(Marked), qPrintable(tabWidget->objectName()));
    }
    const QList<QToolButton *> buttons =
        page->findChildren<QToolButton *>(QRegularExpression("^btn"));
    QCOMPARE(buttons.size(), 27);
    for (const QToolButton *button : buttons)
        QVERIFY2(button->text().startsWith(Marked), qPrintable(button->objectName()));

    auto *results = find<QTableWidget>(page, "tbl_FormResultFieldsRes");
    QCOMPARE(results->columnCount(), 7);
    QCOMPARE(results->horizontalHeaderItem(0)->text(), Marked + "Name");
    QCOMPARE(results->horizontalHeaderItem(3)->text(), QStringLiteral("d"));
    QCOMPARE(results->horizontalHeaderItem(3)->toolTip(), Marked + "Total");
    QCOMPARE(results->columnWidth(6), 1);
    auto *calcs = find<QTableWidget>(page, "tbl_FormResultFieldsCalc");
    QCOMPARE(calcs->horizontalHeaderItem(2)->text(), QStringLiteral("+/-"));
    QCOMPARE(calcs->horizontalHeaderItem(2)->toolTip(), Marked + "Operation");
    QCOMPARE(find<QTableWidget>(page, "tbl_FormResultPostCalcs")->columnCount(), 5);
    auto *balance = find<QTableWidget>(page, "tbl_FormBalObjRel");
    QCOMPARE(balance->columnCount(), 3);
    QCOMPARE(balance->horizontalHeaderItem(0)->text(), QStringLiteral("-"));
    QCOMPARE(balance->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

    const QList<QAction *> more = find<QToolButton>(page, "btnOFMore")->menu()->actions();
    QCOMPARE(more.size(), 3);
    QCOMPARE(more.at(1)->text(), Marked + "Recalc");
}

void tst_DesignerPage::splittersKeptPerProject()
{
    QList<int> fields;
    QList<int> main;
    {
        auto window = openShop();
        QVERIFY(window);
        sdiObjects *page = showDesigner(*window);
        QVERIFY(page);
        auto *objFields = find<QSplitter>(page, "splitter_ObjFields");
        objFields->setSizes({180, 700});
        auto *splitMain = find<QSplitter>(page, "splitter_Main");
        splitMain->setSizes({330, 900});
        fields = objFields->sizes();
        main = splitMain->sizes();
        window->close();
    }
    Settings stored;
    stored.ReadSizeSplitters(folder(Project) + "/Tirn6_1.ini");
    for (const QString &key : KeptSplitters)
        QVERIFY2(!stored.splitterStates.value(key).isEmpty(), qPrintable(key));
    QVERIFY(!stored.splitterStates.contains("sdiObjects_splitter"));
    QVERIFY(!stored.splitterStates.contains("sdiObjects_splitter_2"));

    // The page is built before the project is opened; it takes the project's positions then.
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    QCOMPARE(find<QSplitter>(page, "splitter_ObjFields")->sizes().first(), fields.first());
    QCOMPARE(find<QSplitter>(page, "splitter_Main")->sizes().first(), main.first());
}

QTEST_MAIN(tst_DesignerPage)
#include "tst_designerpage.moc"
