// The operations tab of the designer page in the real main window over a project folder:
// creating through the kind chooser and the kind's editor, editing, copying, deleting, moving
// and going to the owner, with what the list, the panel and the structure file show.
#include "app/mainwindow.h"
#include "core/translator.h"
#include "designer/propmacro.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "model/omoperationdocument.h"
#include "model/omoperationrunmacro.h"
#include "model/omoperationurlencode.h"
#include "pagehelpers.h"
#include "projectchecks.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "structure/designernavigation.h"
#include "structure/macroeditorrules.h"
#include "windowtesthome.h"

#include "../network/httpsstandin.h"
#include "app/settings.h"
#include "core/str2.h"
#include "designer/modalnewmacro.h"
#include "model/omoperationcase.h"
#include "model/omoperationdadatainn.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextCodec>
#include <QToolBox>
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

// Clicks the title button of the tool box's page, as the user opens a page.
void clickToolPage(QToolBox *box, QWidget *page)
{
    const QString title = box->itemText(box->indexOf(page));
    for (QAbstractButton *button :
         box->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton")))
        if (button->text() == title) {
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
    QCOMPARE(box->currentWidget(), page);
}

void clickRowOf(QListWidget *list, int row)
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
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

// Runs the kind chooser, picks the row of the list and, when an editor follows, fills it.
// onChooser first sees the chooser as it opens.
void createThroughChooser(sdiObjects *page, const QString &listName, int row, const QString &editor,
                          const std::function<void(QDialog *)> &act,
                          const std::function<void(QDialog *)> &onChooser = nullptr)
{
    bool chosen = false;
    bool edited = false;
    whenModal("modalNewMacro", [&](QDialog *chooser) {
        if (onChooser)
            onChooser(chooser);
        auto *kinds = find<QListWidget>(chooser, listName);
        clickToolPage(find<QToolBox>(chooser, "toolBox"), kinds->parentWidget());
        clickRowOf(kinds, row);
        find<QToolButton>(chooser, "ctrl_Ok")->click();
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
        auto *owners = dialog->findChild<QComboBox *>("boxObjForm");
        if (!owners)
            owners = find<QComboBox>(dialog, "comboOwner");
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

bool marked(const QWidget *widget)
{
    return widget->styleSheet().contains(QStringLiteral("255, 170, 170"));
}

void chooseItem(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

QStringList comboTexts(const QComboBox *box)
{
    QStringList texts;
    for (int row = 0; row < box->count(); ++row)
        texts << box->itemText(row);
    return texts;
}

// The ticked rows of the Tabs chooser, counted from 1.
QList<int> tickedTabs(QDialog *dialog)
{
    auto *tabs = find<QComboBox>(dialog, "boxTabs");
    QList<int> ticked;
    for (int row = 0; row < tabs->count(); ++row)
        if (tabs->itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked)
            ticked << row + 1;
    return ticked;
}

// Opens the set-value editor of a new operation through the chooser.
void newSetValue(sdiObjects *page, const std::function<void(QDialog *)> &act)
{
    createThroughChooser(page, "listToolboxCommon", 0, "modalMacroSetValue", act);
}

QStringList toolPages(QToolBox *box)
{
    QStringList pages;
    for (int index = 0; index < box->count(); ++index)
        pages << box->widget(index)->objectName();
    return pages;
}
} // namespace

class tst_DesignerMacros : public QObject
{
    Q_OBJECT
public slots:
    // Takes the web addresses the editors open on the desktop.
    void openedUrl(const QUrl &url);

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
    void runMacroEditor();
    void prevRecEditor();
    void urlEncodingEditor();
    void setValueRoad();
    void frameChecks();
    void frameTabs();
    void saveKeys_data();
    void saveKeys();
    void setValueRows();
    void chooserRows_data();
    void chooserRows();
    void chooserLanguages();
    void panel();
    void declensionEditor();
    void declensionPage();
    void companyEditor();
    void maskedKeyAfterUndo_data();
    void maskedKeyAfterUndo();
    void servicesRoad();

private:
    // Goods (3), Orders (7) and the list form Orders list (10); operations a_Set price (1,
    // set value on Goods), Invoice (2, make document on Orders list, inactive) and Run (3, run
    // another operation on Orders).
    std::unique_ptr<MainWindow> open();
    // The window of open with its designer page on the operations tab, kept in m_window;
    // null when it does not show.
    sdiObjects *openOperations();
    // A window of the project of the web-service operations, on the operations tab.
    sdiObjects *openServices();
    // The window, kept in m_window, with its designer page on the operations tab.
    sdiObjects *operationsOf(std::unique_ptr<MainWindow> window);

    std::unique_ptr<MainWindow> m_window;
    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
    QUrl m_opened;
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
    m_translator->SetCurrentLanguage(QStringLiteral("en"));
    m_window.reset();
    windowTestHome::closeDatabase();
}

std::unique_ptr<MainWindow> tst_DesignerMacros::open()
{
    if (!execute(Project,
                 {"CREATE TABLE IF NOT EXISTS t0 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                  "CREATE TABLE IF NOT EXISTS t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                  "CREATE TABLE IF NOT EXISTS t7 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, "
                  "f3 REAL, f4 TEXT, f5 TEXT)"}))
        return nullptr;
    QJsonObject goods =
        object(3, "Goods", QJsonArray{field(1, 1, "Name", QJsonObject{{"d", 1}, {"tab", 1}})});
    goods.insert("t_d", "First,Second");
    // Two of its detail tabs share a title.
    QJsonObject orders =
        object(7, "Orders",
               QJsonArray{field(1, 1, "Number"), field(2, 1, "b"), field(3, 2, "B"),
                          field(4, 4, "Notes"), field(5, 3, "a")});
    orders.insert("t_d", "Main,Lines,Main");
    QJsonObject json =
        structure(QJsonArray{object(0, "~Objects and forms", QJsonArray{field(1, 1, "Name2")}),
                             goods, orders},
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
    return operationsOf(open());
}

sdiObjects *tst_DesignerMacros::operationsOf(std::unique_ptr<MainWindow> window)
{
    m_window = std::move(window);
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
    QCOMPARE(find<QTabWidget>(page->macroPanel, "tabMacros")->tabText(0), QString("Properties"));

    // A name is required; the new operation shows with its prefix at once and is selected.
    createThroughChooser(page, "listToolboxCommon", 0, "modalMacroSetValue", [&](QDialog *dialog) {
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
    QCOMPARE(find<QTabWidget>(page->macroPanel, "tabMacros")->tabText(0),
             QString("Set field value"));
    QCOMPARE(storedMacros().value("seq").toString(), QString("1,2,3,4"));
    QCOMPARE(storedMacros().value("nid").toInt(), 5);
    QCOMPARE(storedMacro(4).value("pr").toString(), QString("b_"));
    QCOMPARE(storedMacro(4).value("ofid").toInt(), 3);

    // A declension takes the language of the chosen entry.
    createThroughChooser(page, "listToolboxUkrainian", 0, "modalMacroCase",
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
    createThroughChooser(page, "listToolboxCommon", 2, QString(), nullptr);
    QCOMPARE(list->count(), 3);
    QCOMPARE(page->nextMacroId, 4);
    QCOMPARE(saved.count(), 0);

    // Listed and shown, but neither edited nor copied.
    clickRow(list, 1);
    QCOMPARE(page->macroPanel->Macro()->id, 2);
    QCOMPARE(find<QTabWidget>(page->macroPanel, "tabMacros")->tabText(0), QString("Make document"));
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
    clickRow(list, 0);
    find<QPushButton>(page->macroPanel, "goto_ObjForm")->click();
    auto *tabs = find<QTabWidget>(page, "tabWidget_Struct");
    QCOMPARE(tabs->currentIndex(), 0);
    auto *nav = find<QListWidget>(page, "listObjForm");
    QCOMPARE(nav->selectedItems().first()->text(), QString("Goods"));
    QCOMPARE(page->selectedOFId, 3);

    // An id without entry changes nothing.
    page->macroGotoObjFormClicked(999);
    QCOMPARE(page->selectedOFId, 3);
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

namespace {
QList<int> comboData(const QComboBox *box)
{
    QList<int> data;
    for (int row = 0; row < box->count(); ++row)
        data << box->itemData(row).toInt();
    return data;
}

omOperation *extraMacro(sdiObjects *page, Enums::MacroType kind, int id, const QString &prefix,
                        const QString &name)
{
    omOperation *macro = omOperation::createMacro(kind);
    macro->id = id;
    macro->prefix = prefix;
    macro->name = name;
    macro->ownerId = 3;
    page->AddMacro(macro);
    return macro;
}

void addField(sdiObjects *page, int objectId, Enums::FieldType type, int id, const QString &name)
{
    page->FindObj(objectId)->AppendField(omField::createField(type, id, name));
}

QString panelLine(sdiObjects *page, const char *name)
{
    auto *line = page->macroPanel->findChild<QLineEdit *>(QLatin1String(name));
    return line ? line->text() : QStringLiteral("<none>");
}

// Opens the editor of the selected operation and runs act in it.
void editSelected(sdiObjects *page, const QString &editor,
                  const std::function<void(QDialog *)> &act)
{
    bool done = false;
    whenModal(editor, [&](QDialog *dialog) {
        act(dialog);
        done = true;
    });
    page->btnMacroEdit->click();
    QTRY_VERIFY(done);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}
} // namespace

void tst_DesignerMacros::runMacroEditor()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    // Two operations of one prefixed name, and one that sorts apart only ignoring case.
    extraMacro(page, Enums::MacroT_SetValue, 9, "a_", "Set price");
    extraMacro(page, Enums::MacroT_UrlEncode, 8, "A_", "Upper");
    createThroughChooser(page, "listToolboxCommon", 1, "modalMacroRunMacro", [&](QDialog *dialog) {
        QCOMPARE(find<QTabWidget>(dialog, "tabWidget")->tabText(0),
                 QString("Run another operation"));
        QVERIFY(find<QTabWidget>(dialog, "tabWidget")->tabIcon(0).isNull());
        QCOMPARE(comboData(find<QComboBox>(dialog, "boxExecution")), (QList<int>{6}));
        QVERIFY(!find<QComboBox>(dialog, "boxTabs")->isEnabled());
        QVERIFY(!find<QLabel>(dialog, "labelTabs")->isEnabled());
        auto *fields = find<QComboBox>(dialog, "boxField");
        QCOMPARE(fields->count(), 0);
        // Neither run-another nor make-document operations; each item its own id.
        auto *macros = find<QComboBox>(dialog, "boxMacro");
        QCOMPARE(comboTexts(macros), (QStringList{"", "a_Set price", "a_Set price", "A_Upper"}));
        QCOMPARE(comboData(macros), (QList<int>{-1, 1, 9, 8}));
        chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Orders");
        // String and Number fields of Orders in code-unit order; no Date or Text.
        QCOMPARE(comboTexts(fields), (QStringList{"", "B", "Number", "b"}));
        QCOMPARE(tickedTabs(dialog).size(), 8);
        chooseItem(fields, "B");
        macros->setCurrentIndex(2);
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Chain");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    const QJsonObject stored = storedMacro(4);
    QCOMPARE(stored.value("t").toInt(), 2);
    QCOMPARE(stored.value("et").toInt(), 6);
    QCOMPARE(stored.value("sfid").toInt(), 3);
    QCOMPARE(stored.value("mid").toInt(), 9);
    QCOMPARE(stored.value("tabs").toString(), QString("1,2,3,4,5,6,7,8"));
    QCOMPARE(panelLine(page, "lineSourceField"), QString("B"));
    QCOMPARE(panelLine(page, "lineMacro"), QString("a_Set price"));
    QVERIFY(!page->macroPanel->findChild<QPushButton *>("goto_ObjForm"));

    // A watched Text field is not offered: the empty item, and no "sfid" is written.
    static_cast<omOperationRunMacro *>(page->FindOperation(3))->watchedFid = 4;
    clickRow(macroList(page), 2);
    editSelected(page, "modalMacroRunMacro", [&](QDialog *dialog) {
        QCOMPARE(find<QComboBox>(dialog, "boxField")->currentIndex(), 0);
        QCOMPARE(find<QComboBox>(dialog, "boxMacro")->currentData().toInt(), 1);
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QVERIFY(!storedMacro(3).contains("sfid"));
    QCOMPARE(storedMacro(3).value("mid").toInt(), 1);
    QCOMPARE(panelLine(page, "lineMacro"), QString("a_Set price"));

    // Once the operation it runs is gone, the page names none.
    clickRow(macroList(page), 0);
    {
        boxAnswerer boxes({"Yes"});
        deleteThroughMenu(page, 0);
        QTRY_COMPARE(macroList(page)->count(), 3);
    }
    clickRow(macroList(page), 1);
    QCOMPARE(panelLine(page, "lineName"), QString("Run"));
    QCOMPARE(panelLine(page, "lineMacro"), QString());
    QCOMPARE(panelLine(page, "lineObjectForm"), QString("Orders"));
}

void tst_DesignerMacros::prevRecEditor()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    addField(page, 3, Enums::FT_Calculation, 2, "Total");
    addField(page, 3, Enums::FT_Object, 3, "Zone");
    addField(page, 3, Enums::FT_Object, 4, "Area");
    addField(page, 3, Enums::FT_Composite, 5, "Label");
    addField(page, 3, Enums::FT_Number, 6, "amount");
    createThroughChooser(
        page, "listToolboxCommon", 3, "modalMacroPrevRecData", [&](QDialog *dialog) {
            QCOMPARE(comboData(find<QComboBox>(dialog, "boxExecution")), (QList<int>{1, 4}));
            QVERIFY(find<QComboBox>(dialog, "boxTabs")->isEnabled());
            auto *source = find<QComboBox>(dialog, "boxField");
            auto *depends = find<QComboBox>(dialog, "boxFieldDepends");
            auto *result = find<QComboBox>(dialog, "boxFieldResult");
            QCOMPARE(source->count() + depends->count() + result->count(), 0);
            chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Goods");
            QCOMPARE(comboTexts(source), (QStringList{"", "Name", "Total", "amount"}));
            QCOMPARE(comboTexts(result), (QStringList{"", "Name", "amount"}));
            // Object fields in field order, not by name.
            QCOMPARE(comboTexts(depends), (QStringList{"", "Zone", "Area"}));
            QVERIFY(!source->itemIcon(2).isNull());
            chooseItem(source, "Total");
            chooseItem(depends, "Area");
            chooseItem(result, "amount");
            find<QComboBox>(dialog, "boxExecution")->setCurrentIndex(1);
            QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Carry");
            find<QToolButton>(dialog, "ctrl_Save")->click();
        });
    QJsonObject stored = storedMacro(4);
    QCOMPARE(stored.value("t").toInt(), 6);
    QCOMPARE(stored.value("et").toInt(), 4);
    QCOMPARE(stored.value("sfid").toInt(), 2);
    QCOMPARE(stored.value("dep").toInt(), 4);
    QCOMPARE(stored.value("rfid").toInt(), 6);
    QCOMPARE(panelLine(page, "lineSourceField"), QString("Total"));
    QCOMPARE(panelLine(page, "lineSourceDepends"), QString("Area"));
    QCOMPARE(panelLine(page, "lineResultField"), QString("amount"));
    QCOMPARE(panelLine(page, "lineExecution"), QString("automatic when creating a record"));

    // Edited: the stored choices show; without dependency the page's line is empty.
    editSelected(page, "modalMacroPrevRecData", [&](QDialog *dialog) {
        QCOMPARE(find<QComboBox>(dialog, "boxField")->currentText(), QString("Total"));
        QCOMPARE(find<QComboBox>(dialog, "boxFieldResult")->currentText(), QString("amount"));
        auto *depends = find<QComboBox>(dialog, "boxFieldDepends");
        QCOMPARE(depends->currentText(), QString("Area"));
        depends->setCurrentIndex(0);
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    stored = storedMacro(4);
    QVERIFY(!stored.contains("dep"));
    QCOMPARE(stored.value("sfid").toInt(), 2);
    QCOMPARE(panelLine(page, "lineSourceDepends"), QString());
    QVERIFY(page->macroPanel->findChild<QPushButton *>("goto_ObjForm"));
}

void tst_DesignerMacros::urlEncodingEditor()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    addField(page, 3, Enums::FT_Composite, 5, "Label");
    // An owner with neither String nor Composite fields.
    auto *bare = new omObject(20, "Bare", 1);
    bare->AppendField(omField::createField(Enums::FT_Date, 1, "Day"));
    page->AddObject(bare);
    page->ofOrder.append(20);
    const QList<QByteArray> codecs = QTextCodec::availableCodecs();
    QVERIFY(codecs.contains("UTF-8"));
    createThroughChooser(
        page, "listToolboxCommon", 4, "modalMacroUrlEncoding", [&](QDialog *dialog) {
            QCOMPARE(comboData(find<QComboBox>(dialog, "boxExecution")), (QList<int>{1, 6}));
            auto *encodings = find<QComboBox>(dialog, "boxEncoding");
            QCOMPARE(comboTexts(encodings), macroEditorRules::EncodingNames("en", codecs));
            // UTF-8 is offered and current for a new operation.
            QCOMPARE(encodings->currentText(), QString("UTF-8"));
            chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Bare");
            QCOMPARE(find<QComboBox>(dialog, "boxFieldSource")->count(), 0);
            QCOMPARE(find<QComboBox>(dialog, "boxFieldResult")->count(), 0);
            QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Bare code");
            find<QToolButton>(dialog, "ctrl_Save")->click();
        });
    QJsonObject stored = storedMacro(4);
    QCOMPARE(stored.value("t").toInt(), 10);
    QCOMPARE(stored.value("enc").toString(), QString("UTF-8"));
    QCOMPARE(stored.value("sfid").toInt(), -1);
    QCOMPARE(stored.value("rfid").toInt(), -1);

    // In the "ru" interface only the fixed encodings the platform has, in their order.
    m_translator->SetCurrentLanguage("ru");
    QStringList fixed;
    for (const char *name : {"windows-1251", "KOI8-R", "IBM866", "ISO-8859-5", "UTF-8"})
        if (codecs.contains(name))
            fixed << name;
    const QString chosen = fixed.contains("KOI8-R") ? QString("KOI8-R") : fixed.last();
    createThroughChooser(
        page, "listToolboxCommon", 4, "modalMacroUrlEncoding", [&](QDialog *dialog) {
            auto *encodings = find<QComboBox>(dialog, "boxEncoding");
            QCOMPARE(comboTexts(encodings), fixed);
            QCOMPARE(encodings->currentIndex(), 0);
            chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Goods");
            // A Composite field is a source, never a result.
            QCOMPARE(comboTexts(find<QComboBox>(dialog, "boxFieldSource")),
                     (QStringList{"Label", "Name"}));
            QCOMPARE(comboTexts(find<QComboBox>(dialog, "boxFieldResult")), (QStringList{"Name"}));
            chooseItem(encodings, chosen);
            QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Koi");
            find<QToolButton>(dialog, "ctrl_Save")->click();
        });
    stored = storedMacro(5);
    QCOMPARE(stored.value("enc").toString(), chosen);
    QCOMPARE(stored.value("sfid").toInt(), 5);
    QCOMPARE(stored.value("rfid").toInt(), 1);
    editSelected(page, "modalMacroUrlEncoding", [&](QDialog *dialog) {
        QCOMPARE(find<QComboBox>(dialog, "boxEncoding")->currentText(), chosen);
        QCOMPARE(find<QComboBox>(dialog, "boxFieldSource")->currentText(), QString("Label"));
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(storedMacro(5).value("enc").toString(), chosen);
    m_translator->SetCurrentLanguage("en");

    // The page shows the stored name, whether or not the platform has the codec.
    QCOMPARE(panelLine(page, "lineFieldSource"), QString("Label"));
    QCOMPARE(panelLine(page, "lineFieldResult"), QString("Name"));
    static_cast<omOperationUrlEncode *>(page->FindOperation(5))->encoding = "no-such-codec";
    page->showMacroDetail(page->FindOperation(5));
    QCOMPARE(panelLine(page, "lineEncoding"), QString("no-such-codec"));
}

void tst_DesignerMacros::setValueRoad()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    QListWidget *list = macroList(page);
    bool chooserSeen = false;
    whenModal("modalNewMacro", [&](QDialog *chooser) {
        auto *box = find<QToolBox>(chooser, "toolBox");
        QCOMPARE(box->count(), 4);
        QCOMPARE(box->currentWidget(), find<QWidget>(chooser, "page_Common"));
        const QList<QListWidgetItem *> selected =
            find<QListWidget>(chooser, "listToolboxCommon")->selectedItems();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first()->text(), QString("Set field value"));
        QVERIFY(find<QLabel>(chooser, "labelOFComment")->text().startsWith("Assign a fixed value"));
        QVERIFY(find<QRadioButton>(chooser, "radio_OtherLanguagesShow")->isChecked());
        find<QToolButton>(chooser, "ctrl_Ok")->click();
        chooserSeen = true;
    });
    bool filled = false;
    whenModal("modalMacroSetValue", [&](QDialog *dialog) {
        QTest::keyClicks(find<QLineEdit>(dialog, "editPrefix"), "c_");
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Stamp");
        chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Goods");
        chooseItem(find<QComboBox>(dialog, "boxField"), "Name");
        QTest::keyClicks(find<QPlainTextEdit>(dialog, "editValue"), "[Name] x");
        QTest::keyClicks(find<QPlainTextEdit>(dialog, "editCondition"), "[Name]=Pen");
        QTest::keyClicks(find<QPlainTextEdit>(dialog, "editMessageSuccess"), "Done");
        QTest::keyClicks(find<QPlainTextEdit>(dialog, "editMessageFail"), "Not a pen");
        find<QToolButton>(dialog, "ctrl_Save")->click();
        filled = true;
    });
    page->btnMacroCreate->click();
    QTRY_VERIFY(chooserSeen);
    QTRY_VERIFY(filled);
    QTRY_VERIFY(!QApplication::activeModalWidget());

    const QJsonObject stored = storedMacro(4);
    QStringList keys = stored.keys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"a", "cond", "et", "id", "m_fail", "m_ok", "n", "ofid", "pr",
                                "sfid", "t", "tabs", "val"}));
    QCOMPARE(stored.value("n").toString(), QString("Stamp"));
    QCOMPARE(stored.value("pr").toString(), QString("c_"));
    QCOMPARE(stored.value("t").toInt(), 1);
    QCOMPARE(stored.value("ofid").toInt(), 3);
    QCOMPARE(stored.value("et").toInt(), 1);
    QCOMPARE(stored.value("tabs").toString(), QString("1,2,3,4,5,6,7,8"));
    QCOMPARE(stored.value("sfid").toInt(), 1);
    QCOMPARE(stored.value("val").toString(), QString("[Name] x"));
    QCOMPARE(stored.value("cond").toString(), QString("[Name]=Pen"));
    QCOMPARE(stored.value("m_ok").toString(), QString("Done"));
    QCOMPARE(stored.value("m_fail").toString(), QString("Not a pen"));
    QCOMPARE(storedMacros().value("nid").toInt(), 5);
    QCOMPARE(list->selectedItems().first()->text(), QString("c_Stamp"));
    QCOMPARE(find<QTabWidget>(page->macroPanel, "tabMacros")->tabText(0),
             QString("Set field value"));
    QCOMPARE(find<QLineEdit>(page->macroPanel, "lineName")->text(), QString("c_Stamp"));
    QCOMPARE(find<QLineEdit>(page->macroPanel, "lineSourceField")->text(), QString("Name"));
    QCOMPARE(find<QLineEdit>(page->macroPanel, "lineObjectForm")->text(), QString("Goods"));

    // The owner's record card carries the button, and a click sets the field.
    find<QPushButton>(page->macroPanel, "goto_ObjForm")->click();
    QCOMPARE(page->selectedOFId, 3);
    auto *tabs = find<QTabWidget>(page, "tabWidget_ObjFieldsInitials");
    const QRect tab = tabs->tabBar()->tabRect(1);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, QPoint(tab.left() + 8, tab.center().y()));
    QCOMPARE(tabs->currentIndex(), 1);
    boxAnswerer boxes({"OK"});
    bool ran = false;
    whenModal("formModal_3", [&](QDialog *card) {
        // The card builds its controls from the engine's answer.
        QTRY_VERIFY(card->findChild<QLineEdit *>("edit_1"));
        auto *edit = card->findChild<QLineEdit *>("edit_1");
        QTest::keyClicks(edit, "Pen");
        auto *button = card->findChild<QToolButton *>("macro_4");
        QVERIFY(button);
        button->click();
        // With a condition the card takes the value's references from their defaults, so
        // only the constant part is certain here.
        QTRY_VERIFY(edit->text() != "Pen");
        QVERIFY(edit->text().endsWith(" x"));
        QTRY_COMPARE(boxes.seen.size(), 1);
        ran = true;
        card->reject();
    });
    page->btnInitialAdd->click();
    QTRY_VERIFY(ran);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY2(boxes.seen.first().contains("Stamp: Done"), qPrintable(boxes.seen.first()));
}

void tst_DesignerMacros::frameChecks()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    boxAnswerer boxes({});
    newSetValue(page, [&](QDialog *dialog) {
        auto *name = find<QLineEdit>(dialog, "editName");
        auto *prefix = find<QLineEdit>(dialog, "editPrefix");
        auto *owner = find<QComboBox>(dialog, "boxObjForm");
        auto *save = find<QToolButton>(dialog, "ctrl_Save");
        const auto refused = [&](QWidget *mark) {
            save->click();
            QCoreApplication::processEvents();
            QVERIFY(dialog->isVisible());
            QVERIFY(marked(mark));
            QCOMPARE(page->nextMacroId, 4);
        };
        chooseItem(owner, "Goods");
        // Empty, blanks only, and an operation's prefixed name that is taken.
        refused(name);
        QTest::keyClicks(name, "   ");
        refused(name);
        QTest::keyClicks(prefix, "a_");
        name->clear();
        QTest::keyClicks(name, "Set price");
        QVERIFY(marked(name));
        refused(name);
        // Another prefix frees the name; without owner the owner is marked.
        prefix->clear();
        QTest::keyClicks(prefix, "b_");
        QVERIFY(!marked(name));
        owner->setCurrentIndex(0);
        refused(owner);
        chooseItem(owner, "Orders");
        QVERIFY(!marked(owner));
        save->click();
    });
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(storedMacro(4).value("n").toString(), QString("Set price"));
    QCOMPARE(storedMacro(4).value("pr").toString(), QString("b_"));
    QCOMPARE(storedMacros().value("nid").toInt(), 5);

    // A copy opens as "<name> - copy" and takes a new id; an edit keeps its id.
    clickRow(macroList(page), 0);
    QString copyName;
    whenModal("modalMacroSetValue", [&](QDialog *dialog) {
        copyName = find<QLineEdit>(dialog, "editName")->text();
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    page->btnMacroCopy->click();
    QTRY_VERIFY(!copyName.isEmpty());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(copyName, QString("Set price - copy"));
    QCOMPARE(storedMacro(5).value("n").toString(), QString("Set price - copy"));
    QCOMPARE(storedMacro(5).value("sfid").toInt(), 1);
    // The edited operation may keep its own name, but not take another's by its prefix.
    clickRow(macroList(page), 0);
    bool edited = false;
    whenModal("modalMacroSetValue", [&](QDialog *dialog) {
        auto *prefix = find<QLineEdit>(dialog, "editPrefix");
        prefix->clear();
        QTest::keyClicks(prefix, "b_");
        QVERIFY(marked(find<QLineEdit>(dialog, "editName")));
        find<QToolButton>(dialog, "ctrl_Save")->click();
        QVERIFY(dialog->isVisible());
        prefix->clear();
        QTest::keyClicks(prefix, "a_");
        find<QToolButton>(dialog, "ctrl_Save")->click();
        edited = !dialog->isVisible();
    });
    page->btnMacroEdit->click();
    QTRY_VERIFY(edited);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(storedMacros().value("ML").toArray().size(), 5);
    QCOMPARE(storedMacros().value("nid").toInt(), 6);
}

void tst_DesignerMacros::frameTabs()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    newSetValue(page, [&](QDialog *dialog) {
        auto *tabs = find<QComboBox>(dialog, "boxTabs");
        QCOMPARE(tabs->count(), 0);
        chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Orders");
        QCOMPARE(comboTexts(tabs), (QStringList{"Main", "Lines", "Main", "4", "5", "6", "7", "8"}));
        QCOMPARE(tickedTabs(dialog), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        // Only the second "Main" stays ticked.
        for (int row = 0; row < tabs->count(); ++row)
            if (row != 2)
                tabs->setItemData(row, Qt::Unchecked, Qt::CheckStateRole);
        // Another owner ticks all eight again; back to Orders, the same.
        chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Goods");
        QCOMPARE(comboTexts(tabs).mid(0, 3), (QStringList{"First", "Second", "3"}));
        QCOMPARE(tickedTabs(dialog).size(), 8);
        chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Orders");
        for (int row = 0; row < tabs->count(); ++row)
            if (row != 2)
                tabs->setItemData(row, Qt::Unchecked, Qt::CheckStateRole);
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Third");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    // The tab of its own place, not the first of that title.
    QCOMPARE(storedMacro(4).value("tabs").toString(), QString("3"));
    QList<int> shown;
    whenModal("modalMacroSetValue", [&](QDialog *dialog) {
        shown = tickedTabs(dialog);
        dialog->reject();
    });
    page->btnMacroEdit->click();
    QTRY_VERIFY(!shown.isEmpty());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(shown, (QList<int>{3}));
}

void tst_DesignerMacros::saveKeys_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("Enter") << QKeySequence(Qt::Key_Enter);
    QTest::newRow("Return") << QKeySequence(Qt::Key_Return);
    QTest::newRow("Save") << QKeySequence(QKeySequence::Save);
}

void tst_DesignerMacros::saveKeys()
{
    QFETCH(QKeySequence, key);
    sdiObjects *page = openOperations();
    QVERIFY(page);
    newSetValue(page, [&](QDialog *dialog) {
        chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Goods");
        auto *name = find<QLineEdit>(dialog, "editName");
        QTest::keyClicks(name, "Keyed");
        const QPointer<QDialog> guard(dialog);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTest::keySequence(name, key);
        // The key clicks the button visibly, a moment later.
        QTRY_VERIFY(!guard || !guard->isVisible());
    });
    QCOMPARE(storedMacro(4).value("n").toString(), QString("Keyed"));
}

void tst_DesignerMacros::setValueRows()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    newSetValue(page, [&](QDialog *dialog) {
        auto *owner = find<QComboBox>(dialog, "boxObjForm");
        auto *fields = find<QComboBox>(dialog, "boxField");
        // Objects, then forms, each by name ignoring case.
        QCOMPARE(comboTexts(owner), (QStringList{"", "Goods", "Orders", "Orders list"}));
        chooseItem(owner, "Orders");
        // No Text field; the others in code-unit order.
        QCOMPARE(comboTexts(fields), (QStringList{"", "B", "Number", "a", "b"}));
        chooseItem(fields, "a");
        // A form names its object's fields; a new owner drops the chosen field.
        chooseItem(owner, "Orders list");
        QCOMPARE(fields->currentIndex(), 0);
        QCOMPARE(comboTexts(fields).size(), 5);
        chooseItem(owner, "Goods");
        QCOMPARE(comboTexts(fields), (QStringList{"", "Name"}));
        QCOMPARE(fields->currentIndex(), 0);

        auto *condition = find<QPlainTextEdit>(dialog, "editCondition");
        auto *ok = find<QPlainTextEdit>(dialog, "editMessageSuccess");
        auto *fail = find<QPlainTextEdit>(dialog, "editMessageFail");
        QVERIFY(ok->isReadOnly() && fail->isReadOnly());
        QTest::keyClicks(condition, "1");
        QVERIFY(!ok->isReadOnly() && !fail->isReadOnly());
        QTest::keyClicks(ok, "Fine");
        QTest::keyClicks(fail, "Bad");
        // A condition of blanks is none: the messages are left behind.
        condition->clear();
        QVERIFY(ok->isReadOnly() && fail->isReadOnly());
        QTest::keyClicks(condition, "   ");
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Plain");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QStringList keys = storedMacro(4).keys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"a", "et", "id", "n", "ofid", "t", "tabs"}));
    QCOMPARE(storedMacro(4).value("ofid").toInt(), 3);
}

void tst_DesignerMacros::chooserRows_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("editor");
    QTest::newRow("set value") << "listToolboxCommon" << 0 << 1 << 0 << "modalMacroSetValue";
    QTest::newRow("run another") << "listToolboxCommon" << 1 << 2 << 0 << "modalMacroRunMacro";
    QTest::newRow("make document") << "listToolboxCommon" << 2 << 0 << 0 << QString();
    QTest::newRow("previous value")
        << "listToolboxCommon" << 3 << 6 << 0 << "modalMacroPrevRecData";
    QTest::newRow("URL encoding") << "listToolboxCommon" << 4 << 10 << 0 << "modalMacroUrlEncoding";
    QTest::newRow("organization") << "listToolboxRussian" << 1 << 5 << int(QLocale::AnyLanguage)
                                  << "modalMacroDadataINN";
    QTest::newRow("Russian") << "listToolboxRussian" << 0 << 4 << 96 << "modalMacroCase";
    QTest::newRow("Ukrainian") << "listToolboxUkrainian" << 0 << 4 << 129 << "modalMacroCase";
    QTest::newRow("Kazakh") << "listToolboxKazakh" << 0 << 4 << 63 << "modalMacroCase";
}

void tst_DesignerMacros::chooserRows()
{
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(int, kind);
    QFETCH(int, lang);
    QFETCH(QString, editor);
    sdiObjects *page = openOperations();
    QVERIFY(page);
    QList<QPair<int, int>> emitted;
    const auto listen = [&](QDialog *chooser) {
        connect(static_cast<modalNewMacro *>(chooser), &modalNewMacro::NewMacro, chooser,
                [&](Enums::MacroType type, QLocale::Language language) {
                    emitted.append({int(type), int(language)});
                });
    };
    createThroughChooser(
        page, list, row, editor, [](QDialog *dialog) { dialog->reject(); }, listen);
    QCOMPARE(emitted, (QList<QPair<int, int>>{{kind, lang}}));
    QCOMPARE(macroList(page)->count(), 3);
}

void tst_DesignerMacros::chooserLanguages()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    QList<int> emitted;
    QStringList hidden;
    QStringList shown;
    m_translator->SetCurrentLanguage("ua");
    whenModal("modalNewMacro", [&](QDialog *chooser) {
        connect(static_cast<modalNewMacro *>(chooser), &modalNewMacro::NewMacro, chooser,
                [&](Enums::MacroType, QLocale::Language language) { emitted << language; });
        auto *box = find<QToolBox>(chooser, "toolBox");
        // Hiding the page in view leads back to the general page.
        clickToolPage(box, find<QWidget>(chooser, "page_Russian"));
        QTest::mouseClick(find<QRadioButton>(chooser, "radio_OtherLanguagesHide"), Qt::LeftButton);
        hidden = toolPages(box);
        QCOMPARE(box->currentWidget(), find<QWidget>(chooser, "page_Common"));
        QTest::mouseClick(find<QRadioButton>(chooser, "radio_OtherLanguagesShow"), Qt::LeftButton);
        shown = toolPages(box);
        auto *list = find<QListWidget>(chooser, "listToolboxUkrainian");
        clickToolPage(box, list->parentWidget());
        clickRowOf(list, 0);
        find<QToolButton>(chooser, "ctrl_Ok")->click();
    });
    whenModal("modalMacroCase", [](QDialog *dialog) { dialog->reject(); });
    page->btnMacroCreate->click();
    QTRY_COMPARE(emitted.size(), 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    m_translator->SetCurrentLanguage("en");
    QCOMPARE(hidden, (QStringList{"page_Common", "page_Ukrainian"}));
    QCOMPARE(shown, (QStringList{"page_Common", "page_Ukrainian", "page_Russian", "page_Kazakh"}));
    QCOMPARE(emitted.first(), 129);

    // Other interface languages keep every page; Cancel hands out nothing.
    bool cancelled = false;
    whenModal("modalNewMacro", [&](QDialog *chooser) {
        connect(static_cast<modalNewMacro *>(chooser), &modalNewMacro::NewMacro, chooser,
                [&](Enums::MacroType, QLocale::Language language) { emitted << language; });
        auto *box = find<QToolBox>(chooser, "toolBox");
        QTest::mouseClick(find<QRadioButton>(chooser, "radio_OtherLanguagesHide"), Qt::LeftButton);
        hidden = toolPages(box);
        QTest::mouseClick(find<QRadioButton>(chooser, "radio_OtherLanguagesShow"), Qt::LeftButton);
        shown = toolPages(box);
        find<QToolButton>(chooser, "ctrl_Cancel")->click();
        cancelled = true;
    });
    page->btnMacroCreate->click();
    QTRY_VERIFY(cancelled);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    const QStringList all{"page_Common", "page_Russian", "page_Ukrainian", "page_Kazakh"};
    QCOMPARE(hidden, all);
    QCOMPARE(shown, all);
    QCOMPARE(emitted.size(), 1);
}

void tst_DesignerMacros::panel()
{
    sdiObjects *page = openOperations();
    QVERIFY(page);
    {
        propMacro fresh(page);
        QCOMPARE(find<QTabWidget>(&fresh, "tabMacros")->tabText(0), QString("Operations"));
        fresh.LoadEmpty();
        QCOMPARE(find<QTabWidget>(&fresh, "tabMacros")->tabText(0), QString("Properties"));
        omOperation odd(-1, "Odd");
        odd.type = Enums::MacroType(7);
        fresh.LoadMacro(&odd);
        QCOMPARE(find<QTabWidget>(&fresh, "tabMacros")->tabText(0), QString());
        QVERIFY(fresh.findChildren<QLineEdit *>().isEmpty());
        // With no operation shown there is nowhere to go.
        QSignalSpy go(&fresh, &propMacro::GotoObjForm);
        fresh.LoadEmpty();
        fresh.gotoObjFormClicked();
        QCOMPARE(go.count(), 0);
    }
    QListWidget *list = macroList(page);
    clickRow(list, 1);
    QCOMPARE(find<QTabWidget>(page->macroPanel, "tabMacros")->tabText(0), QString("Make document"));
    QCOMPARE(find<QLineEdit>(page->macroPanel, "lineAction")->text(), QString("Open"));
    QCOMPARE(find<QLineEdit>(page->macroPanel, "lineObjectForm")->text(), QString("Orders list"));
    page->FindOperation(2)->tabs = {1, 3};
    static_cast<omOperationDocument *>(page->FindOperation(2))->print = true;
    page->showMacroDetail(page->FindOperation(2));
    QCOMPARE(find<QLineEdit>(page->macroPanel, "lineAction")->text(), QString("Print"));
    // The form's object names the tabs: Orders has "Main,Lines,Main".
    QCOMPARE(find<QLineEdit>(page->macroPanel, "lineTabs")->text(), QString("Main, Main"));
    page->FindOperation(1)->tabs = {1, 3};
    clickRow(list, 0);
    QCOMPARE(find<QLineEdit>(page->macroPanel, "lineTabs")->text(), QString("First, 3"));
    QCOMPARE(find<QLineEdit>(page->macroPanel, "lineExecution")->text(),
             QString("manual when editing"));
}

namespace {
// Fields of "Firms" in the project of the web-service operations.
enum firmField { Tax = 1, FirmName, Declined, Count, Label, FirstResult };
constexpr int Firms = 3;
constexpr int ResultCount = 10;
const QString Token = QStringLiteral("tok-secret-1");
const QString ApiKey = QStringLiteral("api-secret-2");
const QString SecretKey = QStringLiteral("seck-secret-3");
const QStringList ResultKeys{"r_sn",   "r_fn", "r_short", "r_lfs", "r_kpp",
                             "r_ogrn", "r_ad", "r_ad_pc", "r_per", "r_pos"};
const QStringList ResultLists{"boxShortNameOPF", "boxFullNameOPF", "boxShortName",
                              "boxOPFShort",     "boxKPP",         "boxOGRN",
                              "boxAddressShort", "boxAddressPostcode", "boxPerson",
                              "boxPosition"};
const QStringList ResultLines{"lineShortnameOPF", "lineFullnameOPF", "lineShortname",
                              "lineOPFShort",     "lineKPP",         "lineOGRN",
                              "lineAddress",      "lineAddressPostcode", "linePerson",
                              "linePosition"};

// What the company service finds, one value per result field in the order above.
const QStringList CompanyValues{"SN LLC", "Full LLC", "Short", "LLC",  "7701001",
                                "1027700", "Moscow 1", "101000", "Ivanov", "Director"};

QByteArray companyAnswer()
{
    const QStringList &v = CompanyValues;
    const QJsonObject data{
        {"name", QJsonObject{{"full_with_opf", v[1]}, {"short", v[2]}}},
        {"opf", QJsonObject{{"short", v[3]}}},
        {"kpp", v[4]},
        {"ogrn", v[5]},
        {"address", QJsonObject{{"value", v[6]}, {"data", QJsonObject{{"postal_code", v[7]}}}}},
        {"management", QJsonObject{{"name", v[8]}, {"post", v[9]}}}};
    const QJsonObject party{{"value", v[0]}, {"data", data}};
    return QJsonDocument(QJsonObject{{"suggestions", QJsonArray{party}}}).toJson();
}

// "Firms": String fields Tax, Name, Declined, a Number, a Composite and the String fields r0
// to r9; no operations yet.
bool writeServicesProject()
{
    const auto text = [](int id, const QString &name) {
        return field(id, Enums::FT_String, name, {{"tab", 1}, {"d", 1}});
    };
    QJsonArray fields{text(Tax, "Tax"), text(FirmName, "Name"), text(Declined, "Declined"),
                      field(Count, Enums::FT_Number, "Count", {{"tab", 1}, {"d", 1}}),
                      field(Label, Enums::FT_Composite, "Label",
                            {{"tab", 1}, {"d", 1}, {"fla", "[Name]"}})};
    QStringList columns{"f1 TEXT", "f2 TEXT", "f3 TEXT", "f4 REAL", "f5 TEXT"};
    for (int i = 0; i < ResultCount; ++i) {
        fields << text(FirstResult + i, QStringLiteral("r%1").arg(i));
        columns << QStringLiteral("f%1 TEXT").arg(FirstResult + i);
    }
    if (!execute(Project,
                 {"CREATE TABLE IF NOT EXISTS t0 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                  "CREATE TABLE IF NOT EXISTS t3 (f0 INTEGER PRIMARY KEY, " + columns.join(", ") +
                      ")"}))
        return false;
    QJsonObject json = structure(QJsonArray{object(0, "~Objects and forms",
                                                   QJsonArray{field(1, 1, "Name2")}),
                                            object(Firms, "Firms", fields)});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "3");
    json.insert("OO", objects);
    json.insert("MM", QJsonObject{{"nid", 1}, {"seq", ""}, {"ML", QJsonArray()}});
    return writeStructure(Project, json);
}

QStringList firstRow(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("db")));
    QStringList row;
    if (query.exec(sql) && query.next())
        for (int column = 0; column < query.record().count(); ++column)
            row << query.value(column).toString();
    return row;
}

QStringList lineTexts(QWidget *parent)
{
    QStringList texts;
    for (const QLineEdit *line : parent->findChildren<QLineEdit *>())
        texts << line->text();
    return texts;
}

bool showsSecret(QWidget *parent)
{
    const QString all = lineTexts(parent).join('|');
    return all.contains(Token) || all.contains(ApiKey) || all.contains(SecretKey);
}

// Types into a line edit as the user does, replacing what it holds.
void typeOver(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void fillDeclension(QDialog *dialog, const QString &name, const QString &token)
{
    QTest::keyClicks(find<QLineEdit>(dialog, "editName"), name);
    chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Firms");
    chooseItem(find<QComboBox>(dialog, "boxField"), "Name");
    chooseItem(find<QComboBox>(dialog, "boxFieldResult"), "Declined");
    QTest::keyClicks(find<QLineEdit>(dialog, "editToken"), token);
}
} // namespace

sdiObjects *tst_DesignerMacros::openServices()
{
    return writeServicesProject() ? operationsOf(openProjectWindow(Project)) : nullptr;
}

void tst_DesignerMacros::declensionEditor()
{
    sdiObjects *page = openServices();
    QVERIFY(page);
    createThroughChooser(page, "listToolboxUkrainian", 0, "modalMacroCase", [&](QDialog *dialog) {
        auto *language = find<QComboBox>(dialog, "boxLanguage");
        QVERIFY(!language->isEnabled());
        QVERIFY(!find<QLabel>(dialog, "labelLang")->isEnabled());
        QCOMPARE(language->currentData().toInt(), int(QLocale::Ukrainian));
        QCOMPARE(language->currentText(), Str2::LocaleLangName(QLocale::Ukrainian));
        QVERIFY(!language->itemIcon(language->currentIndex()).isNull());
        auto *note = find<QLabel>(dialog, "labelWebServiceInfo");
        QVERIFY(note->openExternalLinks());
        QVERIFY(note->text().startsWith("Web service <a href=\"https://"));
        QCOMPARE(comboTexts(find<QComboBox>(dialog, "boxExecution")),
                 QStringList{"manual when editing"});
        QCOMPARE(comboTexts(find<QComboBox>(dialog, "boxCase")),
                 (QStringList{"Genitive", "Dative", "Accusative", "Instrumental"}));
        auto *prefix = find<QLineEdit>(dialog, "editPrefix");
        QTest::keyClicks(prefix, "abcdefghijk");
        QCOMPARE(prefix->text(), QString("abcdefghij"));

        auto *source = find<QComboBox>(dialog, "boxField");
        auto *result = find<QComboBox>(dialog, "boxFieldResult");
        chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Firms");
        // Sources: String and Composite; results: String only; each after an empty entry.
        QCOMPARE(comboTexts(source).mid(0, 5), (QStringList{"", "Tax", "Name", "Declined", "Label"}));
        QCOMPARE(comboTexts(result).mid(0, 4), (QStringList{"", "Tax", "Name", "Declined"}));
        QCOMPARE(comboTexts(result).size(), 4 + ResultCount);
        // One field in both lists marks the list just changed; another choice unmarks both.
        chooseItem(source, "Name");
        chooseItem(result, "Name");
        QVERIFY(marked(result) && !marked(source));
        chooseItem(result, "Declined");
        QVERIFY(!marked(result) && !marked(source));
        chooseItem(source, "Declined");
        QVERIFY(marked(source) && !marked(result));
        // Refused at save, both marked: the id is drawn already.
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Ua");
        find<QToolButton>(dialog, "ctrl_Save")->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(marked(source) && marked(result));
        QCOMPARE(page->nextMacroId, 2);
        chooseItem(source, "Name");
        QVERIFY(!marked(source) && !marked(result));
        chooseItem(find<QComboBox>(dialog, "boxCase"), "Accusative");
        QTest::keyClicks(find<QLineEdit>(dialog, "editToken"), "  " + Token + " ");
        QTest::mouseClick(find<QPushButton>(dialog, "radio_InformAlways"), Qt::LeftButton);
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(page->nextMacroId, 3);
    QJsonObject stored = storedMacro(2);
    QCOMPARE(stored.value("n").toString(), QString("Ua"));
    QCOMPARE(stored.value("pr").toString(), QString("abcdefghij"));
    QCOMPARE(stored.value("lang").toInt(), int(QLocale::Ukrainian));
    QCOMPARE(stored.value("case").toInt(), int(Enums::Case_Accusative));
    QCOMPARE(stored.value("sfid").toInt(), int(FirmName));
    QCOMPARE(stored.value("rfid").toInt(), int(Declined));
    QCOMPARE(stored.value("tk").toString(), Token);
    QCOMPARE(stored.value("notif").toInt(), 2);
    QCOMPARE(stored.value("et").toInt(), 1);

    // A Kazakh one without token writes no "tk".
    createThroughChooser(page, "listToolboxKazakh", 0, "modalMacroCase", [&](QDialog *dialog) {
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Kz");
        chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Firms");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    stored = storedMacro(3);
    QCOMPARE(stored.value("lang").toInt(), int(QLocale::Kazakh));
    QVERIFY(!stored.contains("tk"));
    QCOMPARE(stored.value("sfid").toInt(), -1);
    QCOMPARE(stored.value("notif").toInt(), 1);

    // Editing it selects Kazakh although the editor is made for no language.
    QListWidget *list = macroList(page);
    clickRow(list, 1);
    int shownLanguage = 0;
    whenModal("modalMacroCase", [&](QDialog *dialog) {
        shownLanguage = find<QComboBox>(dialog, "boxLanguage")->currentData().toInt();
        dialog->reject();
    });
    page->btnMacroEdit->click();
    QTRY_VERIFY(shownLanguage != 0);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(shownLanguage, int(QLocale::Kazakh));

    // The stored token shows masked; untouched it is kept, typed over it is replaced.
    clickRow(list, 0);
    QString shownToken;
    bool always = false;
    whenModal("modalMacroCase", [&](QDialog *dialog) {
        shownToken = find<QLineEdit>(dialog, "editToken")->text();
        always = find<QPushButton>(dialog, "radio_InformAlways")->isChecked();
        QCOMPARE(find<QComboBox>(dialog, "boxCase")->currentText(), QString("Accusative"));
        QVERIFY(!showsSecret(dialog));
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    page->btnMacroEdit->click();
    QTRY_VERIFY(!shownToken.isEmpty());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(shownToken, omOperation::MaskedSecret(Token));
    QVERIFY(always);
    QCOMPARE(storedMacro(2).value("tk").toString(), Token);
    QCOMPARE(storedMacro(2).value("notif").toInt(), 2);
    bool typed = false;
    whenModal("modalMacroCase", [&](QDialog *dialog) {
        auto *token = find<QLineEdit>(dialog, "editToken");
        // A key typed at the end of the mask starts a new token.
        token->setFocus();
        token->end(false);
        QTest::keyClicks(token, "n2");
        QCOMPARE(token->text(), QString("n2"));
        find<QToolButton>(dialog, "ctrl_Save")->click();
        typed = true;
    });
    page->btnMacroEdit->click();
    QTRY_VERIFY(typed);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(storedMacro(2).value("tk").toString(), QString("n2"));
    // Cleared, the token is gone from the file.
    whenModal("modalMacroCase", [&](QDialog *dialog) {
        typeOver(find<QLineEdit>(dialog, "editToken"), QString());
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    page->btnMacroEdit->click();
    QTRY_VERIFY(!storedMacro(2).contains("tk"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void tst_DesignerMacros::declensionPage()
{
    sdiObjects *page = openServices();
    QVERIFY(page);
    createThroughChooser(page, "listToolboxRussian", 0, "modalMacroCase", [&](QDialog *dialog) {
        fillDeclension(dialog, "Decline", Token);
        QTest::mouseClick(find<QPushButton>(dialog, "radio_InformAlways"), Qt::LeftButton);
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QWidget *panel = page->macroPanel;
    QCOMPARE(find<QTabWidget>(panel, "tabMacros")->tabText(0), QString("Declination by case"));
    QCOMPARE(find<QLineEdit>(panel, "lineName")->text(), QString("Decline"));
    QCOMPARE(find<QLineEdit>(panel, "lineObjectForm")->text(), QString("Firms"));
    QCOMPARE(find<QLabel>(panel, "labelSourceData")->text(), QString("Source data for declination"));
    QCOMPARE(find<QLineEdit>(panel, "lineField")->text(), QString("Name"));
    QCOMPARE(find<QLineEdit>(panel, "lineLanguage")->text(),
             Str2::LocaleLangName(QLocale::Russian));
    QCOMPARE(find<QLineEdit>(panel, "lineCase")->text(), QString("Genitive"));
    QCOMPARE(find<QLineEdit>(panel, "lineFieldResult")->text(), QString("Declined"));
    QCOMPARE(find<QLineEdit>(panel, "lineNotify")->text(), QString("always"));
    QVERIFY(!showsSecret(panel));
    // A field the object no longer has shows an empty line.
    auto *macro = static_cast<omOperationCase *>(page->FindOperation(1));
    macro->sourceFid = 99;
    page->showMacroDetail(macro);
    QCOMPARE(find<QLineEdit>(panel, "lineField")->text(), QString());
    QCOMPARE(find<QLineEdit>(panel, "lineFieldResult")->text(), QString("Declined"));
    find<QPushButton>(panel, "goto_ObjForm")->click();
    QCOMPARE(page->selectedOFId, Firms);
}

void tst_DesignerMacros::companyEditor()
{
    sdiObjects *page = openServices();
    QVERIFY(page);
    QDesktopServices::setUrlHandler("https", this, "openedUrl");
    createThroughChooser(page, "listToolboxRussian", 1, "modalMacroDadataINN", [&](QDialog *dialog) {
        QCOMPARE(comboTexts(find<QComboBox>(dialog, "boxExecution")),
                 QStringList{"manual when editing"});
        QVERIFY(find<QPushButton>(dialog, "radio_InformWhenError")->isChecked());
        QVERIFY(find<QLabel>(dialog, "labelWebServiceInfo")->text().contains("<a href=\"https://"));
        for (const QString &name : ResultLists + QStringList{"boxField"})
            QVERIFY2(comboTexts(find<QComboBox>(dialog, name)).join("").isEmpty(),
                     qPrintable(name));
        chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Firms");
        QStringList byName{"", "Declined", "Name", "Tax"};
        for (int i = 0; i < ResultCount; ++i)
            byName << QStringLiteral("r%1").arg(i);
        for (const QString &name : ResultLists)
            QCOMPARE(comboTexts(find<QComboBox>(dialog, name)), byName);
        QCOMPARE(comboTexts(find<QComboBox>(dialog, "boxField")),
                 (QStringList{"", "Tax", "Name", "Declined", "Label", "r0", "r1", "r2", "r3", "r4",
                              "r5", "r6", "r7", "r8", "r9"}));
        // Another owner resets all eleven lists.
        for (const QString &name : ResultLists + QStringList{"boxField"})
            chooseItem(find<QComboBox>(dialog, name), "Tax");
        chooseItem(find<QComboBox>(dialog, "boxObjForm"), "");
        chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Firms");
        for (const QString &name : ResultLists + QStringList{"boxField"})
            QCOMPARE(find<QComboBox>(dialog, name)->currentIndex(), 0);
        // One field may take several results.
        chooseItem(find<QComboBox>(dialog, "boxField"), "Tax");
        chooseItem(find<QComboBox>(dialog, "boxShortNameOPF"), "r0");
        chooseItem(find<QComboBox>(dialog, "boxKPP"), "r0");
        QTest::keyClicks(find<QLineEdit>(dialog, "editApiKey"), " " + ApiKey + "  ");
        QTest::mouseClick(find<QPushButton>(dialog, "btnApiKey"), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(dialog, "radio_InformAlways"), Qt::LeftButton);
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Company");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(m_opened.scheme(), QString("https"));
    QVERIFY(!m_opened.host().isEmpty());
    QJsonObject stored = storedMacro(1);
    QCOMPARE(stored.value("t").toInt(), int(Enums::MacroT_Organization));
    QCOMPARE(stored.value("apik").toString(), ApiKey);
    QVERIFY(!stored.contains("seck"));
    QCOMPARE(stored.value("sfid").toInt(), int(Tax));
    QCOMPARE(stored.value("r_sn").toInt(), FirstResult);
    QCOMPARE(stored.value("r_kpp").toInt(), FirstResult);
    QVERIFY(!stored.contains("r_fn"));
    QCOMPARE(stored.value("notif").toInt(), 2);
    QCOMPARE(stored.value("et").toInt(), 1);

    // Edited: both keys masked; mode 2 and the untouched API key survive, the secret key typed.
    bool edited = false;
    whenModal("modalMacroDadataINN", [&](QDialog *dialog) {
        QCOMPARE(find<QLineEdit>(dialog, "editApiKey")->text(), omOperation::MaskedSecret(ApiKey));
        QVERIFY(find<QPushButton>(dialog, "radio_InformAlways")->isChecked());
        QCOMPARE(find<QComboBox>(dialog, "boxKPP")->currentText(), QString("r0"));
        QTest::keyClicks(find<QLineEdit>(dialog, "editSecretKey"), SecretKey + " ");
        find<QToolButton>(dialog, "ctrl_Save")->click();
        edited = true;
    });
    page->btnMacroEdit->click();
    QTRY_VERIFY(edited);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    stored = storedMacro(1);
    QCOMPARE(stored.value("apik").toString(), ApiKey);
    QCOMPARE(stored.value("seck").toString(), SecretKey);
    QCOMPARE(stored.value("notif").toInt(), 2);
    QCOMPARE(page->nextMacroId, 2);

    // The page: the eleven fields and the mode, never a key.
    QWidget *panel = page->macroPanel;
    QCOMPARE(find<QTabWidget>(panel, "tabMacros")->tabText(0), QString("Organization for TIN"));
    QCOMPARE(find<QLineEdit>(panel, "lineField")->text(), QString("Tax"));
    QStringList lines;
    for (const QString &name : ResultLines)
        lines << find<QLineEdit>(panel, name)->text();
    QCOMPARE(lines, (QStringList{"r0", "", "", "", "r0", "", "", "", "", ""}));
    QCOMPARE(find<QLineEdit>(panel, "lineNotify")->text(), QString("always"));
    QVERIFY(!showsSecret(panel));
    auto *macro = static_cast<omOperationDadataINN *>(page->FindOperation(1));
    macro->kppFid = 99;
    page->showMacroDetail(macro);
    QCOMPARE(find<QLineEdit>(panel, "lineKPP")->text(), QString());
    QCOMPARE(find<QLineEdit>(panel, "lineShortnameOPF")->text(), QString("r0"));
}

void tst_DesignerMacros::maskedKeyAfterUndo_data()
{
    QTest::addColumn<bool>("company");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed"); // over the selected mask; empty: Delete
    QTest::addColumn<QString>("then");  // typed at the end after the undo
    QTest::addColumn<QString>("saved");
    const QString longKey = QStringLiteral("tok-secret-long-0123");
    QTest::newRow("token deleted") << false << Token << ""
                                   << "" << Token;
    QTest::newRow("token typed over") << false << Token << "zz"
                                      << "" << Token;
    QTest::newRow("long token typed over") << false << longKey << "q"
                                           << "" << longKey;
    QTest::newRow("token deleted, then typed") << false << Token << ""
                                               << "n2"
                                               << "n2";
    QTest::newRow("API key deleted") << true << ApiKey << ""
                                     << "" << ApiKey;
    QTest::newRow("API key typed over, then typed") << true << ApiKey << "x"
                                                    << "k9"
                                                    << "k9";
}

// Undo brings the mask back: the field holds the stored key again, never the mask itself.
void tst_DesignerMacros::maskedKeyAfterUndo()
{
    QFETCH(bool, company);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, then);
    QFETCH(QString, saved);
    const QString editor = company ? "modalMacroDadataINN" : "modalMacroCase";
    const QString keyEdit = company ? "editApiKey" : "editToken";
    const QString stored = company ? "apik" : "tk";
    sdiObjects *page = openServices();
    QVERIFY(page);
    createThroughChooser(page, "listToolboxRussian", company ? 1 : 0, editor, [&](QDialog *dialog) {
        if (company) {
            QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Company");
            chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Firms");
            chooseItem(find<QComboBox>(dialog, "boxField"), "Tax");
            chooseItem(find<QComboBox>(dialog, "boxShortName"), "r0");
            QTest::keyClicks(find<QLineEdit>(dialog, "editApiKey"), key);
        } else {
            fillDeclension(dialog, "Decline", key);
        }
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(storedMacro(1).value(stored).toString(), key);

    const QString mask = omOperation::MaskedSecret(key);
    QString undone;
    bool saveClicked = false;
    whenModal(editor, [&](QDialog *dialog) {
        auto *edit = find<QLineEdit>(dialog, keyEdit);
        QCOMPARE(edit->text(), mask);
        edit->setFocus();
        edit->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, typed);
        QVERIFY(edit->text() != mask);
        for (int i = 0; i < 4 && edit->text() != mask; ++i)
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        undone = edit->text();
        edit->end(false);
        QTest::keyClicks(edit, then);
        find<QToolButton>(dialog, "ctrl_Save")->click();
        saveClicked = true;
    });
    clickRow(macroList(page), 0);
    page->btnMacroEdit->click();
    QTRY_VERIFY(saveClicked);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(undone, mask);
    QCOMPARE(storedMacro(1).value(stored).toString(), saved);
}

void tst_DesignerMacros::openedUrl(const QUrl &url)
{
    m_opened = url;
}

// Both operations made in the designer run on a record card against the stand-in of the two
// services, and what they find is saved with the record.
void tst_DesignerMacros::servicesRoad()
{
    // The card reads the answer's member for the case from the language files.
    m_translator->LoadLanguages();
    httpsStandIn server;
    QVERIFY2(server.Start(), "the HTTPS stand-in needs openssl and TLS");
    server.TrustInThisProcess();
    server.SetAnswer("/russian/declension", {200, "{\"Р\":\"Ivana\",\"Д\":\"Ivanu\"}"});
    server.SetAnswer("/get_queries_left_for_today", {200, "<int>987</int>"});
    server.SetAnswer("/suggestions/api/4_1/rs/findById/party", {200, companyAnswer()});
    QTemporaryDir logs;
    const QString logFile = logs.filePath("debug.txt");
    const QString ini = Settings::GetGlobalIniPath();
    QVERIFY(Settings::WriteKey(ini, "MorpherUrl", server.Address()));
    QVERIFY(Settings::WriteKey(ini, "DadataUrl", server.Address()));
    QVERIFY(Settings::WriteKey(ini, "log", 1));
    QVERIFY(Settings::WriteKey(ini, "logPath", logFile));
    sdiObjects *page = openServices();
    QVERIFY(page);

    createThroughChooser(page, "listToolboxRussian", 0, "modalMacroCase", [&](QDialog *dialog) {
        fillDeclension(dialog, "Decline", Token);
        QTest::mouseClick(find<QPushButton>(dialog, "radio_InformAlways"), Qt::LeftButton);
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    createThroughChooser(page, "listToolboxRussian", 1, "modalMacroDadataINN", [&](QDialog *dialog) {
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Company");
        chooseItem(find<QComboBox>(dialog, "boxObjForm"), "Firms");
        chooseItem(find<QComboBox>(dialog, "boxField"), "Tax");
        for (int i = 0; i < ResultCount; ++i)
            chooseItem(find<QComboBox>(dialog, ResultLists.at(i)), QStringLiteral("r%1").arg(i));
        QTest::keyClicks(find<QLineEdit>(dialog, "editApiKey"), ApiKey);
        QTest::keyClicks(find<QLineEdit>(dialog, "editSecretKey"), SecretKey);
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(itemTexts(macroList(page)), (QStringList{"Decline", "Company"}));
    for (int i = 0; i < ResultCount; ++i)
        QCOMPARE(storedMacro(2).value(ResultKeys.at(i)).toInt(), FirstResult + i);
    QVERIFY(!showsSecret(page->macroPanel));

    // The object's work window, a new record, the two buttons, Save.
    m_window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(Firms))->click();
    auto *firms = m_window->formWindows.value(Firms);
    QVERIFY(firms);
    QTRY_VERIFY(firms->isVisible() && !m_window->IsProgressVisible());
    QToolButton *create = firms->findChild<QToolButton *>(QStringLiteral("btn_Create"));
    QVERIFY(create);
    boxAnswerer boxes({"OK"});
    QTest::mouseClick(create, Qt::LeftButton);
    QPointer<QDialog> card;
    QTRY_VERIFY((card = qobject_cast<QDialog *>(QApplication::activeModalWidget())) &&
                card->isVisible() && card->objectName() == QStringLiteral("formModal_%1").arg(Firms));
    auto *save = card->findChild<QToolButton *>(QStringLiteral("ctrl_Save"));
    QTRY_VERIFY(save->isEnabled());
    const auto edit = [&](int fid) {
        return card->findChild<QLineEdit *>(QStringLiteral("edit_%1").arg(fid));
    };
    QVERIFY(edit(FirmName) && edit(Tax));
    QTest::keyClicks(edit(FirmName), "Ivan");
    QTest::keyClicks(edit(Tax), "7707083893");
    card->findChild<QToolButton *>("macro_1")->click();
    QTRY_VERIFY2(edit(Declined)->text() == QString("Ivana"), qPrintable(boxes.seen.join(';')));
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first(), QString("Information|Query successful.\nRemaining requests: 987"));
    card->findChild<QToolButton *>("macro_2")->click();
    QTRY_COMPARE(edit(FirstResult + ResultCount - 1)->text(), CompanyValues.last());
    QStringList filled;
    for (int i = 0; i < ResultCount; ++i)
        filled << edit(FirstResult + i)->text();
    QCOMPARE(filled, CompanyValues);
    QCOMPARE(boxes.seen.size(), 1);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(!card || !card->isVisible());

    QStringList columns{"f3"};
    for (int i = 0; i < ResultCount; ++i)
        columns << QStringLiteral("f%1").arg(FirstResult + i);
    QCOMPARE(firstRow("SELECT " + columns.join(", ") + " FROM t3"),
             QStringList{"Ivana"} + CompanyValues);

    // What the services were sent: the token and the API key, never the secret key.
    QCOMPARE(server.requests.size(), 3);
    QCOMPARE(server.requests.at(0).target,
             QByteArray("/russian/declension?s=Ivan&format=json&token=") + Token.toUtf8());
    QCOMPARE(server.requests.at(2).headers.value("authorization"), "Token " + ApiKey.toUtf8());
    QCOMPARE(server.requests.at(2).body, QByteArray("{ \"query\": \"7707083893\" }"));
    for (const httpsStandIn::request &request : qAsConst(server.requests))
        QVERIFY(!request.body.contains(SecretKey.toUtf8()));

    // The debug log was written, and holds none of the three.
    m_window.reset();
    QFile log(logFile);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray written = log.readAll();
    QVERIFY(written.contains("MTrySend"));
    for (const QString &secret : {Token, ApiKey, SecretKey})
        QVERIFY2(!written.contains(secret.toUtf8()), qPrintable(secret));
}

QTEST_MAIN(tst_DesignerMacros)
#include "tst_designermacros.moc"
