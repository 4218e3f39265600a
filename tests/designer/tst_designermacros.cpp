// The operations tab of the designer page in the real main window over a project folder:
// creating through the kind chooser and the kind's editor, editing, copying, deleting, moving
// and going to the owner, with what the list, the panel and the structure file show.
#include "core/translator.h"
#include "app/mainwindow.h"
#include "designer/propmacrostandin.h"
#include "designer/sdiobjects.h"
#include "structure/designernavigation.h"
#include "designerwindow.h"
#include "model/omoperation.h"
#include "pagehelpers.h"
#include "projectchecks.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtesthome.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;
using projectChecks::unwritableFile;

namespace {
const QString Project = QStringLiteral("Macros");

QJsonObject storedMacros()
{
    return projectChecks::storedStructure(Project).value("MM").toObject();
}

QJsonObject storedMacro(int id)
{
    const QJsonArray list = storedMacros().value("ML").toArray();
    for (const QJsonValue &macro : list)
        if (macro.toObject().value("id").toInt() == id)
            return macro.toObject();
    return QJsonObject();
}

QListWidget *macroList(sdiObjects *page)
{
    return find<QListWidget>(page, "listMacros");
}

void showOperations(sdiObjects *page)
{
    auto *tabs = find<QTabWidget>(page, "tabWidget_Struct");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    QCOMPARE(tabs->currentIndex(), 1);
}

void clickRow(QListWidget *list, int row)
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

bool inactiveLook(const QListWidgetItem *item)
{
    return item->foreground().color() == QColor("#aaa") && item->font().italic();
}

bool activeLook(const QListWidgetItem *item)
{
    return item->foreground().color() == QColor(Qt::black) && !item->font().italic();
}

// Runs the kind chooser, picks the entry with the text and, when an editor follows, fills it.
void createThroughChooser(sdiObjects *page, const QString &entry, const QString &editor,
                          const std::function<void(QDialog *)> &act)
{
    bool chosen = false;
    bool edited = false;
    whenModal("modalNewMacro", [&](QDialog *chooser) {
        auto *kinds = find<QListWidget>(chooser, "listKinds");
        const QList<QListWidgetItem *> found = kinds->findItems(entry, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        kinds->setCurrentItem(found.first());
        find<QToolButton>(chooser, "ctrl_Create")->click();
        chosen = true;
    });
    if (!editor.isEmpty())
        whenModal(editor, [&](QDialog *dialog) {
            act(dialog);
            edited = true;
        });
    page->btnMacroCreate->click();
    QTRY_VERIFY(chosen);
    if (!editor.isEmpty())
        QTRY_VERIFY(edited);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void fillEditor(QDialog *dialog, const QString &prefix, const QString &name, const QString &owner)
{
    auto *prefixEdit = find<QLineEdit>(dialog, "editPrefix");
    prefixEdit->clear();
    QTest::keyClicks(prefixEdit, prefix);
    auto *nameEdit = find<QLineEdit>(dialog, "editName");
    nameEdit->clear();
    QTest::keyClicks(nameEdit, name);
    if (!owner.isEmpty()) {
        auto *owners = find<QComboBox>(dialog, "comboOwner");
        owners->setCurrentIndex(owners->findText(owner));
    }
    find<QToolButton>(dialog, "ctrl_Save")->click();
}

// Right-clicks the entry and picks "Delete" from the menu that opens.
void deleteThroughMenu(sdiObjects *page, int row)
{
    QListWidget *list = macroList(page);
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &click);
    auto *menu = find<QMenu>(page, "menuMacros");
    QTRY_VERIFY(menu->isVisible());
    QAction *entry = menu->actions().first();
    menu->close();
    entry->trigger();
}
} // namespace

class tst_DesignerMacros : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void createKinds();
    void editAndCopy();
    void documentKindHasNoEditor();
    void deletion();
    void moves();
    void gotoOwner();
    void failedSave();

private:
    // Goods (3), Orders (7) and the list form Orders list (10); operations a_Set price (1,
    // set value on Goods), Invoice (2, make document on Orders list, inactive) and Run (3, run
    // another operation on Orders).
    std::unique_ptr<MainWindow> open();
    // The window of open with its designer page on the operations tab, kept in m_window;
    // null when it does not show.
    sdiObjects *openOperations();

    std::unique_ptr<MainWindow> m_window;
    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_DesignerMacros::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
}

void tst_DesignerMacros::init()
{
    windowTestHome::clear();
}

void tst_DesignerMacros::cleanup()
{
    m_window.reset();
    windowTestHome::closeDatabase();
}

std::unique_ptr<MainWindow> tst_DesignerMacros::open()
{
    if (!execute(Project, {"CREATE TABLE IF NOT EXISTS t0 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE IF NOT EXISTS t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE IF NOT EXISTS t7 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}))
        return nullptr;
    QJsonObject json =
        structure(QJsonArray{object(0, "~Objects and forms", QJsonArray{field(1, 1, "Name2")}),
                             object(3, "Goods", QJsonArray{field(1, 1, "Name")}),
                             object(7, "Orders", QJsonArray{field(1, 1, "Number")})},
                  QJsonArray{QJsonObject{{"t", 1}, {"id", 10}, {"n", "Orders list"}, {"oid", 7}}});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "3,7,10");
    json.insert("OO", objects);
    const QJsonArray macros{
        QJsonObject{{"id", 1},
                    {"t", 1},
                    {"n", "Set price"},
                    {"pr", "a_"},
                    {"a", 1},
                    {"ofid", 3},
                    {"et", 1},
                    {"tabs", QJsonArray()},
                    {"sfid", 1}},
        QJsonObject{{"id", 2}, {"t", 3}, {"n", "Invoice"}, {"ofid", 10}, {"tabs", QJsonArray()}},
        QJsonObject{{"id", 3},
                    {"t", 2},
                    {"n", "Run"},
                    {"a", 1},
                    {"ofid", 7},
                    {"et", 1},
                    {"tabs", QJsonArray()},
                    {"mid", 1}}};
    json.insert("MM", QJsonObject{{"nid", 4}, {"seq", "1,2,3"}, {"ML", macros}});
    if (!writeStructure(Project, json))
        return nullptr;
    return openProjectWindow(Project);
}

sdiObjects *tst_DesignerMacros::openOperations()
{
    m_window = open();
    sdiObjects *page = m_window ? showDesigner(*m_window) : nullptr;
    if (page)
        showOperations(page);
    return QTest::currentTestFailed() ? nullptr : page;
}

void tst_DesignerMacros::createKinds()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    QListWidget *list = macroList(page);
    QCOMPARE(itemTexts(list), (QStringList{"a_Set price", "Invoice", "Run"}));
    QVERIFY(inactiveLook(list->item(1)));
    QVERIFY(!inactiveLook(list->item(0)));
    // Nothing selected: nothing to edit or copy, an empty panel.
    list->clearSelection();
    QVERIFY(!page->btnMacroEdit->isEnabled());
    QVERIFY(!page->btnMacroCopy->isEnabled());
    QCOMPARE(page->macroPanel->Macro(), nullptr);
    QCOMPARE(find<QTabWidget>(page->macroPanel, "tabWidget_Macro")->tabText(0), QString("Properties"));

    // A name is required; the new operation shows with its prefix at once and is selected.
    createThroughChooser(page, "Set field value", "modalMacroSetValue", [&](QDialog *dialog) {
        fillEditor(dialog, "b_", "", "Goods");
        QVERIFY(dialog->isVisible());
        fillEditor(dialog, "b_", "Discount", "Goods");
    });
    QCOMPARE(itemTexts(list), (QStringList{"a_Set price", "Invoice", "Run", "b_Discount"}));
    QCOMPARE(list->selectedItems().first()->text(), QString("b_Discount"));
    QVERIFY(activeLook(list->item(3)));
    QCOMPARE(page->selectedMacroId, 4);
    QCOMPARE(page->nextMacroId, 5);
    QVERIFY(page->btnMacroEdit->isEnabled());
    QCOMPARE(page->macroPanel->Macro()->id, 4);
    QCOMPARE(find<QTabWidget>(page->macroPanel, "tabWidget_Macro")->tabText(0),
             QString("Set field value"));
    QCOMPARE(storedMacros().value("seq").toString(), QString("1,2,3,4"));
    QCOMPARE(storedMacros().value("nid").toInt(), 5);
    QCOMPARE(storedMacro(4).value("pr").toString(), QString("b_"));
    QCOMPARE(storedMacro(4).value("ofid").toInt(), 3);

    // A declension takes the language of the chosen entry.
    createThroughChooser(page, "Declension by case (Ukrainian)", "modalMacroCase",
                         [&](QDialog *dialog) { fillEditor(dialog, "", "Cases", "Orders"); });
    QCOMPARE(storedMacro(5).value("t").toInt(), int(Enums::MacroT_Declension));
    QCOMPARE(storedMacro(5).value("lang").toInt(), int(QLocale::Ukrainian));
}

void tst_DesignerMacros::editAndCopy()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    QListWidget *list = macroList(page);

    // Editing keeps id and place and changes the entry's text.
    clickRow(list, 0);
    QCOMPARE(page->selectedMacroId, 1);
    QString shownName;
    whenModal("modalMacroSetValue", [&](QDialog *dialog) {
        shownName = find<QLineEdit>(dialog, "editName")->text();
        fillEditor(dialog, "a_", "Set cost", "");
    });
    page->btnMacroEdit->click();
    QTRY_VERIFY(!shownName.isEmpty());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(shownName, QString("Set price"));
    QCOMPARE(itemTexts(list), (QStringList{"a_Set cost", "Invoice", "Run"}));
    QCOMPARE(page->FindOperation(1)->name, QString("Set cost"));
    QCOMPARE(page->macroOrder, (QList<int>{1, 2, 3}));
    QCOMPARE(storedMacro(1).value("n").toString(), QString("Set cost"));
    // The kind's own settings travel through the editor untouched.
    QCOMPARE(storedMacro(1).value("sfid").toInt(), 1);

    // A copy is a new operation with the next id, appended and selected.
    whenModal("modalMacroSetValue",
              [&](QDialog *dialog) { fillEditor(dialog, "a_", "Set cost 2", ""); });
    page->btnMacroCopy->click();
    QTRY_COMPARE(list->count(), 4);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(list->item(3)->text(), QString("a_Set cost 2"));
    QCOMPARE(page->selectedMacroId, 4);
    QCOMPARE(storedMacro(4).value("sfid").toInt(), 1);
    QCOMPARE(storedMacro(1).value("n").toString(), QString("Set cost"));
}

void tst_DesignerMacros::documentKindHasNoEditor()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    QListWidget *list = macroList(page);
    QSignalSpy saved(page, &sdiObjects::StructChanged);

    // The make-document entry closes the chooser and creates nothing.
    createThroughChooser(page, "Make document", QString(), nullptr);
    QCOMPARE(list->count(), 3);
    QCOMPARE(page->nextMacroId, 4);
    QCOMPARE(saved.count(), 0);

    // Listed and shown, but neither edited nor copied.
    clickRow(list, 1);
    QCOMPARE(page->macroPanel->Macro()->id, 2);
    QCOMPARE(find<QTabWidget>(page->macroPanel, "tabWidget_Macro")->tabText(0), QString("Make document"));
    QVERIFY(page->btnMacroEdit->isEnabled());
    page->btnMacroEdit->click();
    page->btnMacroCopy->click();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualItemRect(list->item(1)).center());
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(list->count(), 3);
    QCOMPARE(saved.count(), 0);
}

void tst_DesignerMacros::deletion()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    QListWidget *list = macroList(page);

    // "No" keeps it.
    clickRow(list, 0);
    {
        boxAnswerer boxes({"No"});
        deleteThroughMenu(page, 0);
        QTRY_COMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first(),
                 QString("Operation deletion|Delete operation <b>Set price</b>?"));
    }
    QCOMPARE(list->count(), 3);

    // One of several: the last remaining entry is selected.
    {
        boxAnswerer boxes({"Yes"});
        deleteThroughMenu(page, 0);
        QTRY_COMPARE(list->count(), 2);
    }
    QCOMPARE(itemTexts(list), (QStringList{"Invoice", "Run"}));
    QCOMPARE(list->selectedItems().first()->text(), QString("Run"));
    QCOMPARE(page->macroPanel->Macro()->id, 3);
    QCOMPARE(page->FindOperation(1), nullptr);
    QCOMPARE(storedMacros().value("seq").toString(), QString("2,3"));
    QVERIFY(storedMacro(1).isEmpty());

    {
        boxAnswerer boxes({"Yes"});
        deleteThroughMenu(page, 0);
        QTRY_COMPARE(list->count(), 1);
    }
    // The only one: the list and the panel end empty.
    {
        boxAnswerer boxes({"Yes"});
        deleteThroughMenu(page, 0);
        QTRY_COMPARE(list->count(), 0);
    }
    QCOMPARE(page->macroPanel->Macro(), nullptr);
    QCOMPARE(page->selectedMacroId, -1);
    QVERIFY(!page->btnMacroEdit->isEnabled());
    QCOMPARE(storedMacros().value("seq").toString(), QString());
    QVERIFY(storedMacros().value("ML").toArray().isEmpty());
}

void tst_DesignerMacros::moves()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    QListWidget *list = macroList(page);
    QSignalSpy saved(page, &sdiObjects::StructChanged);
    // A real drag needs the platform's drag loop, so the drop's target row goes in directly.
    const auto dropAt = [&](int row, bool lowerHalf) {
        const QRect rect = list->visualItemRect(list->item(row));
        return designerNavigation::DropTarget(row, rect.top(), rect.bottom(),
                                              lowerHalf ? rect.bottom() - 1 : rect.top() + 1,
                                              list->currentRow());
    };

    // Onto itself: nothing moves, nothing is saved.
    clickRow(list, 1);
    QCOMPARE(dropAt(1, true), -1);
    page->moveMacro(1);
    QCOMPARE(saved.count(), 0);

    // The inactive Invoice below the middle of Run: after it, still drawn inactive.
    page->moveMacro(dropAt(2, true));
    QCOMPARE(itemTexts(list), (QStringList{"a_Set price", "Run", "Invoice"}));
    QCOMPARE(list->selectedItems().first()->text(), QString("Invoice"));
    QVERIFY(inactiveLook(list->item(2)));
    QCOMPARE(page->macroOrder, (QList<int>{1, 3, 2}));
    QCOMPARE(storedMacros().value("seq").toString(), QString("1,3,2"));
    QCOMPARE(saved.count(), 1);

    // Above the middle of the first entry: before it.
    page->moveMacro(dropAt(0, false));
    QCOMPARE(itemTexts(list), (QStringList{"Invoice", "a_Set price", "Run"}));
    QVERIFY(inactiveLook(list->item(0)));
    QVERIFY(activeLook(list->item(1)));
    QCOMPARE(storedMacros().value("seq").toString(), QString("2,1,3"));

    // The upper half of the entry just below keeps the order and saves it again.
    clickRow(list, 1);
    page->moveMacro(dropAt(2, false));
    QCOMPARE(itemTexts(list), (QStringList{"Invoice", "a_Set price", "Run"}));
    QCOMPARE(page->macroOrder, (QList<int>{2, 1, 3}));
    QCOMPARE(saved.count(), 3);
    QCOMPARE(list->count(), 3);
}

void tst_DesignerMacros::gotoOwner()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    QListWidget *list = macroList(page);
    clickRow(list, 2);
    find<QPushButton>(page->macroPanel, "btnMacroGoto")->click();
    auto *tabs = find<QTabWidget>(page, "tabWidget_Struct");
    QCOMPARE(tabs->currentIndex(), 0);
    auto *nav = find<QListWidget>(page, "listObjForm");
    QCOMPARE(nav->selectedItems().first()->text(), QString("Orders"));
    QCOMPARE(page->selectedOFId, 7);

    // An id without entry changes nothing.
    page->macroGotoObjFormClicked(999);
    QCOMPARE(page->selectedOFId, 7);
    QCOMPARE(nav->selectedItems().size(), 1);
}

void tst_DesignerMacros::failedSave()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    QListWidget *list = macroList(page);
    clickRow(list, 2);
    page->SetStructureFile(std::make_unique<unwritableFile>());
    boxAnswerer boxes({"OK"});
    whenModal("modalMacroRunMacro", [&](QDialog *dialog) { fillEditor(dialog, "", "Go", ""); });
    page->btnMacroEdit->click();
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY(boxes.seen.first().contains("Error save structure"));
    // The change stays in memory and on screen for the next save.
    QCOMPARE(list->item(2)->text(), QString("Go"));
    QCOMPARE(page->FindOperation(3)->name, QString("Go"));
    QCOMPARE(storedMacro(3).value("n").toString(), QString("Run"));
}

QTEST_MAIN(tst_DesignerMacros)
#include "tst_designermacros.moc"
