// The designer page built over a stand-in main window: its widget tree, tool buttons, menus,
// wiring, navigation list and drops.
#include "designer/propmacro.h"
#include "designer/sdiobjects.h"
#include "fakehost.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omoperation.h"
#include "model/omperiodfield.h"
#include "pagehelpers.h"
#include "widgets/contextmenu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <memory>

// Qt's hook for watching slot calls, exported by QtCore (its declaration lives in a private
// header): the wiring test sees which slot of the page each signal reaches.
struct QSignalSpyCallbackSet
{
    typedef void (*BeginCallback)(QObject *caller, int signal_or_method_index, void **argv);
    typedef void (*EndCallback)(QObject *caller, int signal_or_method_index);
    BeginCallback signal_begin_callback, slot_begin_callback;
    EndCallback signal_end_callback, slot_end_callback;
};
void Q_DECL_IMPORT qt_register_signal_spy_callbacks(QSignalSpyCallbackSet *callback_set);

using namespace pageHelpers;

namespace {
struct widgetName
{
    const char *name;
    const char *className;
};

// Every widget and layout that the page's code reaches by name, with its class.
const widgetName PageWidgets[] = {
    {"splitter_Main", "QSplitter"},
    {"tabWidget_Struct", "QTabWidget"},
    {"tabObjects", "QWidget"},
    {"hl_ControlButtons", "QHBoxLayout"},
    {"listObjForm", "QListWidget"},
    {"label_FilterStruct", "QLabel"},
    {"editStructureFilterPrefix", "QLineEdit"},
    {"editStructureFilterName", "QLineEdit"},
    {"tabMacros", "QWidget"},
    {"hl_ControlButtonsMacro", "QHBoxLayout"},
    {"listMacros", "QListWidget"},
    {"stackedWidget", "QStackedWidget"},
    {"page_ObjectList", "QWidget"},
    {"tabWidget_Obj", "QTabWidget"},
    {"tabStructure", "QWidget"},
    {"label_Name", "QLabel"},
    {"lineName", "QLineEdit"},
    {"label_InMenu", "QLabel"},
    {"line_ObjInMenu", "QLineEdit"},
    {"label_Sort1", "QLabel"},
    {"lineSort1", "QLineEdit"},
    {"label_SortAsc1", "QLabel"},
    {"label_Sort2", "QLabel"},
    {"lineSort2", "QLineEdit"},
    {"label_SortAsc2", "QLabel"},
    {"label_Group", "QLabel"},
    {"lineGroup", "QLineEdit"},
    {"label_Tabs", "QLabel"},
    {"lineTabs", "QLineEdit"},
    {"splitter_ObjFields", "QSplitter"},
    {"tabWidget_ObjFieldsInitials", "QTabWidget"},
    {"tabFieldsList", "QWidget"},
    {"listFields", "QListWidget"},
    {"label_FilterFields", "QLabel"},
    {"editFieldFilterPrefix", "QLineEdit"},
    {"editFieldFilterName", "QLineEdit"},
    {"tabInitialRecords_2", "QWidget"},
    {"hl_ObjInitialRecords", "QHBoxLayout"},
    {"tbl_ObjInitialRecords", "QTableWidget"},
    {"stackedWidget_ObjFieldInitial", "QStackedWidget"},
    {"page_FieldDetail", "QWidget"},
    {"tabWidget_ObjField", "QTabWidget"},
    {"tabFieldList", "QWidget"},
    {"scrollAreaField", "QScrollArea"},
    {"scrollAreaObjFields", "QWidget"},
    {"gridLayoutField", "QGridLayout"},
    {"page_InitialRecordDetail", "QWidget"},
    {"tabWidget_ObjRecord", "QTabWidget"},
    {"tabInitialRecords", "QWidget"},
    {"scrollInitialRecords", "QScrollArea"},
    {"scrollAreaObjInitialRecord", "QWidget"},
    {"gridLayoutInitialRecord", "QGridLayout"},
    {"page_FormLink", "QWidget"},
    {"tabWidget_FormLink", "QTabWidget"},
    {"tabLinkStructure", "QWidget"},
    {"label_FormLinkName", "QLabel"},
    {"line_FormLinkName", "QLineEdit"},
    {"label_FormLinkInMenu", "QLabel"},
    {"line_FormLinkInMenu", "QLineEdit"},
    {"label_FormLinkObj", "QLabel"},
    {"line_FormLinkObj", "QLineEdit"},
    {"goto_ObjLink", "QPushButton"},
    {"label_FormLinkRecordsCount", "QLabel"},
    {"line_FormLinkRecordsCount", "QLineEdit"},
    {"label_FormLinkGroup", "QLabel"},
    {"line_FormLinkGroup", "QLineEdit"},
    {"label_FormLinkFolder", "QLabel"},
    {"line_FormLinkFolder", "QLineEdit"},
    {"tabLinkControl", "QWidget"},
    {"label_FormLinkControl", "QLabel"},
    {"line_FormLinkControl", "QLineEdit"},
    {"label_FormLinkTabs", "QLabel"},
    {"label_FormLinkVisible", "QLabel"},
    {"line_FormLinkTabs", "QLineEdit"},
    {"label_FormLinkEditable", "QLabel"},
    {"line_FormLinkEditTabs", "QLineEdit"},
    {"tabLinkTable", "QWidget"},
    {"label_FormLinkType", "QLabel"},
    {"line_FormLinkTableType", "QLineEdit"},
    {"label_FormLinkColumn", "QLabel"},
    {"layout_FormLinkColumn", "QHBoxLayout"},
    {"line_FormLinkColumn", "QLineEdit"},
    {"label_FormLinkSortColAsc", "QLabel"},
    {"label_FormLinkColEmpty", "QLabel"},
    {"line_FormLinkColEmpty", "QLineEdit"},
    {"label_FormLinkRow", "QLabel"},
    {"layout_FormLinkRow", "QHBoxLayout"},
    {"line_FormLinkRow", "QLineEdit"},
    {"label_FormLinkSortRowAsc", "QLabel"},
    {"label_FormLinkRowEmpty", "QLabel"},
    {"line_FormLinkRowEmpty", "QLineEdit"},
    {"label_FormLinkValue", "QLabel"},
    {"line_FormLinkValue", "QLineEdit"},
    {"label_FormLinkGrouping", "QLabel"},
    {"line_FormLinkGrouping", "QLineEdit"},
    {"splitter_FormLink", "QSplitter"},
    {"tabWidget_FormLinkFieldsChildren", "QTabWidget"},
    {"tabFormObjListFields", "QWidget"},
    {"listFormLink_FieldsList", "QListWidget"},
    {"tabFormObjChilds", "QWidget"},
    {"hl_LinkChildControl", "QHBoxLayout"},
    {"listFormLink_Children", "QListWidget"},
    {"stackedWidget_FormLink", "QStackedWidget"},
    {"pageFieldsList", "QWidget"},
    {"tabWidget_FormLinkField", "QTabWidget"},
    {"tabFieldsList_FormLinks", "QWidget"},
    {"gridFormLink_FieldsProp", "QGridLayout"},
    {"pageChildObjects", "QWidget"},
    {"tabWidget_FormLinkChild", "QTabWidget"},
    {"tab_ChildObjects", "QWidget"},
    {"gridFormLink_ChildProp", "QGridLayout"},
    {"page_FormResult", "QWidget"},
    {"tabWidget_FormResult", "QTabWidget"},
    {"tabStructure_3", "QWidget"},
    {"label_FormResultName", "QLabel"},
    {"line_FormResultName", "QLineEdit"},
    {"label_FormResultObj", "QLabel"},
    {"line_FormResultObj", "QLineEdit"},
    {"goto_ObjResult", "QPushButton"},
    {"label_FormResultRecordsCount", "QLabel"},
    {"line_FormResultRecordsCount", "QLineEdit"},
    {"label_FormResultGroup", "QLabel"},
    {"line_FormResultGroup", "QLineEdit"},
    {"label_FormResultResult", "QLabel"},
    {"line_FormResultResult", "QLineEdit"},
    {"label_FormResultCondition", "QLabel"},
    {"line_FormResultCondition", "QLineEdit"},
    {"tabResultControl", "QWidget"},
    {"label_FormResultControl", "QLabel"},
    {"line_FormResultControl", "QLineEdit"},
    {"label_FormResultTabs", "QLabel"},
    {"label_FormResultEditable", "QLabel"},
    {"line_FormResultEditTabs", "QLineEdit"},
    {"tabWidget_FormResultData", "QTabWidget"},
    {"tabFormResultListFields", "QWidget"},
    {"splitter_FormResFields", "QSplitter"},
    {"listFormResult_FieldsList", "QListWidget"},
    {"gridFormResult_FieldsProp", "QGridLayout"},
    {"tabFormResultListResult", "QWidget"},
    {"splitter", "QSplitter"},
    {"hl_ResultFieldsControl", "QHBoxLayout"},
    {"tbl_FormResultFieldsRes", "QTableWidget"},
    {"hl_ResultFieldsCalcControl", "QHBoxLayout"},
    {"tbl_FormResultFieldsCalc", "QTableWidget"},
    {"tabFormResultListPostCalc", "QWidget"},
    {"hl_FormResultFinalCalc", "QHBoxLayout"},
    {"tbl_FormResultPostCalcs", "QTableWidget"},
    {"page_FormBalance", "QWidget"},
    {"tabWidget_FormBalance", "QTabWidget"},
    {"tabBalance", "QWidget"},
    {"widget_FormBalance", "QWidget"},
    {"gridLayout_FormBalance", "QGridLayout"},
    {"label_FormBalanceName", "QLabel"},
    {"line_FormBalanceName", "QLineEdit"},
    {"label_FormBalanceGroup", "QLabel"},
    {"line_FormBalanceGroup", "QLineEdit"},
    {"label_FormBalanceObj", "QLabel"},
    {"line_FormBalanceObj", "QLineEdit"},
    {"goto_ObjBalance", "QPushButton"},
    {"label_FormBalanceRecordsCount", "QLabel"},
    {"line_FormBalanceRecordsCount", "QLineEdit"},
    {"tabWidget_FormBalanceData", "QTabWidget"},
    {"tabFormBalanceFieldsList", "QWidget"},
    {"listFormBal_FieldsList", "QListWidget"},
    {"tabFormBalanceObjectList", "QWidget"},
    {"hl_BalanceObjectsControl", "QHBoxLayout"},
    {"splitter_2", "QSplitter"},
    {"listFormBal_ObjList", "QListWidget"},
    {"tbl_FormBalObjRel", "QTableWidget"},
    {"tabWidget_FormBalanceFilters", "QTabWidget"},
    {"tabFormBalanceFilters", "QWidget"},
    {"splitter_FormBalFilters", "QSplitter"},
    {"listFormBal_FiltersList", "QListWidget"},
    {"gridFormBal_FilterProp", "QGridLayout"},
    {"page_FormSMS", "QWidget"},
    {"tabWidget_FormSMS", "QTabWidget"},
    {"tabSMSStructure", "QWidget"},
    {"label_FormSMSName", "QLabel"},
    {"line_FormSMSName", "QLineEdit"},
    {"label_FormSMSGroup", "QLabel"},
    {"line_FormSMSGroup", "QLineEdit"},
    {"label_FormSMSObject", "QLabel"},
    {"line_FormSMSObject", "QLineEdit"},
    {"goto_ObjSMS", "QPushButton"},
    {"label_FormSMSTextTemplate", "QLabel"},
    {"line_FormSMSTextTemplate", "QLineEdit"},
    {"tabWidget_FormSMSRecipientService", "QTabWidget"},
    {"tabFormSMSRecipient", "QWidget"},
    {"label_FormSMSRecipObj", "QLabel"},
    {"line_FormSMSRecipObj", "QLineEdit"},
    {"label_FormSMSRecipPhone", "QLabel"},
    {"line_FormSMSRecipPhone", "QLineEdit"},
    {"label_FormSMSRecipGateway", "QLabel"},
    {"line_FormSMSRecipGateway", "QLineEdit"},
    {"tabFormSMSService", "QWidget"},
    {"label_FormSMSServiceText", "QLabel"},
    {"line_FormSMSServiceText", "QLineEdit"},
    {"label_FormSMSServiceDate", "QLabel"},
    {"line_FormSMSServiceDate", "QLineEdit"},
    {"label_FormSMSServiceTime", "QLabel"},
    {"line_FormSMSServiceTime", "QLineEdit"},
    {"label_FormSMSServiceResult", "QLabel"},
    {"line_FormSMSServiceResult", "QLineEdit"},
    {"page_FormHTML", "QWidget"},
    {"tabWidget_FormHTML", "QTabWidget"},
    {"tabHTMLStructure", "QWidget"},
    {"label_FormHTMLName", "QLabel"},
    {"line_FormHTMLName", "QLineEdit"},
    {"label_FormHTMLGroup", "QLabel"},
    {"line_FormHTMLGroup", "QLineEdit"},
    {"label_FormHTMLView", "QLabel"},
    {"label_FormHTMLView_Value", "QLabel"},
    {"label_FormHTMLContent", "QLabel"},
    {"text_FormHTMLContent", "QTextEdit"},
    {"page_FormEmailNotify", "QWidget"},
    {"tabWidget_FormEmailNotify", "QTabWidget"},
    {"tabEmail", "QWidget"},
    {"label_FormEmailNotifyName", "QLabel"},
    {"line_FormEmailNotifyName", "QLineEdit"},
    {"label_FormEmailNotifyGroup", "QLabel"},
    {"line_FormEmailNotifyGroup", "QLineEdit"},
    {"label_FormEmailNotifyObj", "QLabel"},
    {"line_FormEmailNotifyObj", "QLineEdit"},
    {"goto_ObjEmailNotify", "QPushButton"},
    {"label_FormEmailNotifyServer", "QLabel"},
    {"line_FormEmailNotifyMailServer", "QLineEdit"},
    {"tabEmailControl", "QWidget"},
    {"label_FormEmailNotifyControl", "QLabel"},
    {"line_FormEmailNotifyControl", "QLineEdit"},
    {"label_FormEmailNotifyTabs", "QLabel"},
    {"label_FormEmailNotifyVisible", "QLabel"},
    {"line_FormEmailNotifyTabs", "QLineEdit"},
    {"label_FormEmailNotifyEditable", "QLabel"},
    {"line_FormEmailNotifyEditTabs", "QLineEdit"},
    {"tabWidget_FormEmailNotifyFields", "QTabWidget"},
    {"tabFormEmailNotifyFieldsList", "QWidget"},
    {"splitter_FormEmailNotifyFields", "QSplitter"},
    {"listFormEmailNotify_FieldsList", "QListWidget"},
    {"gridFormEmailNotify_FieldsProp", "QGridLayout"},
    {"tabFormEmailNotifyServiceFields", "QWidget"},
    {"scrollAreaServiceFields", "QScrollArea"},
    {"scrollWidgetServiceFields", "QWidget"},
    {"label_FormEmailNotify_Recipient", "QLabel"},
    {"line_FormEmailNotify_Recipient", "QLineEdit"},
    {"label_FormEmailNotify_Email", "QLabel"},
    {"line_FormEmailNotify_Email", "QLineEdit"},
    {"label_FormEmailNotify_Subject", "QLabel"},
    {"line_FormEmailNotify_Subject", "QLineEdit"},
    {"label_FormEmailNotify_Content", "QLabel"},
    {"line_FormEmailNotify_Content", "QLineEdit"},
    {"label_FormEmailNotify_Done", "QLabel"},
    {"line_FormEmailNotify_Done", "QLineEdit"},
    {"label_FormEmailNotify_DoneValue", "QLabel"},
    {"line_FormEmailNotify_DoneValue", "QLineEdit"},
    {"label_FormEmailNotify_Condition", "QLabel"},
    {"line_FormEmailNotify_Condition", "QLineEdit"},
    {"label_FormEmailNotify_Date", "QLabel"},
    {"line_FormEmailNotify_Date", "QLineEdit"},
    {"label_FormEmailNotify_Time", "QLabel"},
    {"line_FormEmailNotify_Time", "QLineEdit"},
    {"label_FormEmailNotify_Result", "QLabel"},
    {"line_FormEmailNotify_Result", "QLineEdit"},
    {"label_FormEmailNotify_DoneHeader", "QLabel"},
    {"label_FormEmailNotify_DoneResultValue", "QLabel"},
    {"line_FormEmailNotify_DoneResultValue", "QLineEdit"},
    {"page_Operation", "QWidget"},
    {"verticalLayoutMacro", "QVBoxLayout"},
};

QObject *watchedPage = nullptr;
QStringList reachedSlots;

void slotBegun(QObject *caller, int index, void **)
{
    if (caller == watchedPage)
        reachedSlots << QString::fromLatin1(caller->metaObject()->method(index).methodSignature());
}

QImage picture(const QIcon &icon)
{
    return icon.pixmap(QSize(16, 16)).toImage();
}

omObject *object(int id, const QString &prefix, const QString &name, omField *field)
{
    auto *result = new omObject(id, name, 1);
    result->prefix = prefix;
    result->AppendField(field ? field : omField::createField(Enums::FT_String, 1, "Name"));
    return result;
}

omForm *form(Enums::FormType type, int id, const QString &name, int objectId)
{
    return omForm::createForm(type, id, name, objectId);
}

// The buttons by name, with their text key, icon, row and width group.
struct buttonRow
{
    const char *name;
    const char *key;
    const char *icon;
    const char *row;
    char group;
};

const QString Add = ":/tool/img/tool/add.png";
const QString Edit = ":/ctrl/img/ctrl/edit.png";
const QString Up = ":/tool/img/tool/up.png";
const QString Down = ":/tool/img/tool/down.png";

const QList<buttonRow> &buttonTable()
{
    static const QList<buttonRow> rows{
        {"btnOFCreate", "Create", ":/tool/img/tool/add.png", "hl_ControlButtons", 'A'},
        {"btnOFEdit", "Edit", ":/ctrl/img/ctrl/edit.png", "hl_ControlButtons", 'A'},
        {"btnOFMore", "More", ":/ctrl/img/ctrl/more.png", "hl_ControlButtons", 'A'},
        {"btnOFTemplates", "Templates", ":/ctrl/img/ctrl/print.png", "hl_ControlButtons", 'A'},
        {"btnMacroCreate", "Create", ":/tool/img/tool/add.png", "hl_ControlButtonsMacro", 'B'},
        {"btnMacroEdit", "Edit", ":/ctrl/img/ctrl/edit.png", "hl_ControlButtonsMacro", 'B'},
        {"btnMacroCopy", "Copy", ":/tool/img/tool/add.png", "hl_ControlButtonsMacro", 'B'},
        {"btnInitialAdd", "Add", ":/tool/img/tool/add.png", "hl_ObjInitialRecords", 'C'},
        {"btnInitialEdit", "Edit", ":/ctrl/img/ctrl/edit.png", "hl_ObjInitialRecords", 'C'},
        {"btnInitialUp", "Up", ":/tool/img/tool/up.png", "hl_ObjInitialRecords", 'C'},
        {"btnInitialDown", "Down", ":/tool/img/tool/down.png", "hl_ObjInitialRecords", 'C'},
        {"btnChildAdd", "Add", ":/tool/img/tool/add.png", "hl_LinkChildControl", 'D'},
        {"btnChildEdit", "Edit", ":/ctrl/img/ctrl/edit.png", "hl_LinkChildControl", 'D'},
        {"btnChildUp", "Up", ":/tool/img/tool/up.png", "hl_LinkChildControl", 'E'},
        {"btnChildDown", "Down", ":/tool/img/tool/down.png", "hl_LinkChildControl", 'E'},
        {"btnResFieldAdd", "Add", ":/tool/img/tool/add.png", "hl_ResultFieldsControl", 'F'},
        {"btnResFieldEdit", "Edit", ":/ctrl/img/ctrl/edit.png", "hl_ResultFieldsControl", 'F'},
        {"btnResFieldUp", "Up", ":/tool/img/tool/up.png", "hl_ResultFieldsControl", 'G'},
        {"btnResFieldDown", "Down", ":/tool/img/tool/down.png", "hl_ResultFieldsControl", 'G'},
        {"btnResCalcAdd", "Add", ":/tool/img/tool/add.png", "hl_ResultFieldsCalcControl", 'H'},
        {"btnResCalcEdit", "Edit", ":/ctrl/img/ctrl/edit.png", "hl_ResultFieldsCalcControl", 'H'},
        {"btnPostCalcAdd", "Add", ":/tool/img/tool/add.png", "hl_FormResultFinalCalc", 'I'},
        {"btnPostCalcEdit", "Edit", ":/ctrl/img/ctrl/edit.png", "hl_FormResultFinalCalc", 'I'},
        {"btnPostCalcUp", "Up", ":/tool/img/tool/up.png", "hl_FormResultFinalCalc", 'J'},
        {"btnPostCalcDown", "Down", ":/tool/img/tool/down.png", "hl_FormResultFinalCalc", 'J'},
        {"btnBalObjAdd", "Add", ":/tool/img/tool/add.png", "hl_BalanceObjectsControl", 'K'},
        {"btnBalObjEdit", "Edit", ":/ctrl/img/ctrl/edit.png", "hl_BalanceObjectsControl", 'K'},
    };
    return rows;
}
} // namespace

class tst_SdiObjects : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void widgetTree();
    void pagesAndCurrentTabs();
    void buttons_data();
    void buttons();
    void widthGroups_data();
    void widthGroups();
    void wiring_data();
    void wiring();
    void navigationOrderAndIcons();
    void filters();
    void moreMenu_data();
    void moreMenu();
    void gotoClearsFilters_data();
    void gotoClearsFilters();
    void contextMenu();
    void drops();
    void splitters();

private:
    std::unique_ptr<sdiObjects> makePage();
    void fill(sdiObjects *page);
    QStringList openContextMenu(sdiObjects *page, int row, bool *shown, bool *menuEnabled,
                                bool *formsEnabled);

    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<fakeHost> m_host;
};

void tst_SdiObjects::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    m_useful = std::make_unique<usefulFunctions>();
    m_host = std::make_unique<fakeHost>();
}

void tst_SdiObjects::init()
{
    m_useful->SetToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_useful->SetIconSize(QSize(24, 24));
    m_useful->SetDensity(2);
    m_useful->SetControlHeight(22);
}

std::unique_ptr<sdiObjects> tst_SdiObjects::makePage()
{
    return std::make_unique<sdiObjects>(m_host.get());
}

// Objects 1 to 3 and forms 10 to 16, listed in an order of their own.
void tst_SdiObjects::fill(sdiObjects *page)
{
    page->AddObject(object(0, "", "~Objects and forms", nullptr));
    page->AddObject(object(1, "xABy", "Clients", nullptr));
    auto *calc = static_cast<omCalcField *>(omField::createField(Enums::FT_Calculation, 1, "Sum"));
    calc->formula = "[A]*2";
    page->AddObject(object(2, "", "Orders", calc));
    auto *period = static_cast<omPeriodField *>(omField::createField(Enums::FT_Period, 1, "Age"));
    period->firstDate = "~today";
    period->secondDate = "2";
    page->AddObject(object(3, "", "Tasks", period));
    page->AddForm(form(Enums::FormT_List, 10, "beta", 1));
    omForm *table = form(Enums::FormT_List, 11, "Alpha", 1);
    static_cast<omFormLink *>(table)->view = 2;
    page->AddForm(table);
    page->AddForm(form(Enums::FormT_Result, 12, "alpha", 1));
    page->AddForm(form(Enums::FormT_Balance, 13, "Balance", 2));
    page->AddForm(form(Enums::FormT_Html, 14, "Page", 2));
    page->AddForm(form(Enums::FormT_SMS, 15, "Mailing", 2));
    page->AddForm(form(Enums::FormT_EmailNotify, 16, "Notify", 2));
    auto *macro = new omOperation(1, "Fill");
    page->AddMacro(macro);
    auto *idle = new omOperation(2, "Idle");
    idle->active = false;
    page->AddMacro(idle);
    page->ofOrder = {2, 10, 1, 11, 12, 3, 13, 14, 15, 16};
    page->macroOrder = {2, 1};
    page->resize(1366, 768);
    page->show();
    page->Refresh(-1, true, false);
}

void tst_SdiObjects::widgetTree()
{
    auto page = makePage();
    QCOMPARE(page->objectName(), QStringLiteral("sdiObjects"));
    for (const widgetName &entry : PageWidgets) {
        QList<QObject *> found = page->findChildren<QObject *>(entry.name);
        // The operation panel's own tab widget shares a name with the page's tab.
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [&](QObject *object) {
                                       return page->macroPanel->isAncestorOf(
                                           qobject_cast<QWidget *>(object));
                                   }),
                    found.end());
        QVERIFY2(found.size() == 1, entry.name);
        QVERIFY2(QLatin1String(found.first()->metaObject()->className()) ==
                     QLatin1String(entry.className),
                 entry.name);
    }
    // Values are read-only and give up their width first.
    const QList<QLineEdit *> edits = page->findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits) {
        if (edit->objectName().startsWith("editStructureFilter") ||
            edit->objectName().startsWith("editFieldFilter"))
            continue;
        QVERIFY2(edit->isReadOnly(), qPrintable(edit->objectName()));
        if (!edit->objectName().startsWith("line_FormSMSService"))
            QVERIFY2(edit->minimumWidth() == 1, qPrintable(edit->objectName()));
    }
    const QList<QSplitter *> splitters = page->findChildren<QSplitter *>();
    QCOMPARE(splitters.size(), 8);
    for (QSplitter *splitter : splitters) {
        QVERIFY(!splitter->childrenCollapsible());
        QCOMPARE(splitter->orientation(), Qt::Horizontal);
    }
    QCOMPARE(find<QLineEdit>(page.get(), "editStructureFilterPrefix")->accessibleName(), "first");
    QCOMPARE(find<QPushButton>(page.get(), "goto_ObjLink")->accessibleDescription(), "right");
    QCOMPARE(find<QPushButton>(page.get(), "goto_ObjLink")->focusPolicy(), Qt::NoFocus);
    QCOMPARE(find<QWidget>(page.get(), "propMacro")->parentWidget(),
             find<QWidget>(page.get(), "page_Operation"));
}

void tst_SdiObjects::pagesAndCurrentTabs()
{
    auto page = makePage();
    auto *stack = find<QStackedWidget>(page.get(), "stackedWidget");
    const QStringList pages{"page_ObjectList",      "page_FormLink", "page_FormResult",
                            "page_FormBalance",     "page_FormSMS",  "page_FormHTML",
                            "page_FormEmailNotify", "page_Operation"};
    QCOMPARE(stack->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(stack->widget(i)->objectName(), pages.at(i));
    QCOMPARE(stack->currentIndex(), 6);
    QCOMPARE(find<QStackedWidget>(page.get(), "stackedWidget_ObjFieldInitial")->currentIndex(), 0);
    QCOMPARE(find<QStackedWidget>(page.get(), "stackedWidget_FormLink")->currentIndex(), 0);

    const QList<QTabWidget *> tabs = page->findChildren<QTabWidget *>();
    QCOMPARE(tabs.size(), 20);
    for (QTabWidget *tabWidget : tabs) {
        const int expected = tabWidget->objectName() == "tabWidget_FormBalanceData" ? 1 : 0;
        QVERIFY2(tabWidget->currentIndex() == expected, qPrintable(tabWidget->objectName()));
        for (int i = 0; i < tabWidget->count(); ++i)
            QVERIFY2(!tabWidget->tabIcon(i).isNull(), qPrintable(tabWidget->objectName()));
        const bool focus = tabWidget->objectName() == "tabWidget_FormLinkField";
        QVERIFY2((tabWidget->focusPolicy() != Qt::NoFocus) == focus,
                 qPrintable(tabWidget->objectName()));
    }
    auto *balance = find<QTabWidget>(page.get(), "tabWidget_FormBalanceData");
    QCOMPARE(balance->tabText(1), QStringLiteral("Objects"));
}

void tst_SdiObjects::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("row");
    for (const buttonRow &entry : buttonTable())
        QTest::newRow(entry.name) << entry.name << entry.key << entry.icon << entry.row;
}

void tst_SdiObjects::buttons()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QString, icon);
    QFETCH(QString, row);
    auto page = makePage();
    QCOMPARE(page->findChildren<QToolButton *>(QRegularExpression("^btn")).size(), 27);
    auto *button = find<QToolButton>(page.get(), name);
    QVERIFY(button);
    QCOMPARE(button->text(), key);
    QCOMPARE(button->property("iconSource").toString(), icon);
    QVERIFY(!button->icon().isNull());
    QCOMPARE(button->accessibleName(), QStringLiteral("menu"));
    QVERIFY(button->shortcut().isEmpty());
    QVERIFY(button->toolTip().isEmpty());
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    auto *layout = find<QHBoxLayout>(page.get(), row);
    QVERIFY(layout && layout->indexOf(button) >= 0);
    QCOMPARE(layout->stretch(layout->indexOf(button)), 1);
    QCOMPARE(button->isHidden(), name == "btnOFTemplates");
    QCOMPARE(button->popupMode() == QToolButton::InstantPopup, name == "btnOFMore");
    if (name == "btnOFMore") {
        QVERIFY(button->menu());
        QCOMPARE(button->menu()->objectName(), QStringLiteral("menuMore"));
    }
}

void tst_SdiObjects::widthGroups_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("margin");
    QTest::newRow("text under icon") << int(Qt::ToolButtonTextUnderIcon) << 4;
    QTest::newRow("text beside icon") << int(Qt::ToolButtonTextBesideIcon) << 4;
    QTest::newRow("text beside icon, other margin") << int(Qt::ToolButtonTextBesideIcon) << 7;
    QTest::newRow("icon only") << int(Qt::ToolButtonIconOnly) << 4;
}

void tst_SdiObjects::widthGroups()
{
    QFETCH(int, style);
    QFETCH(int, margin);
    m_useful->SetToolButtonStyle(style);
    m_useful->SetDensity(margin);
    auto page = makePage();
    const int extra = style == Qt::ToolButtonTextBesideIcon ? 3 * margin : 0;

    QHash<char, int> caps;
    for (const buttonRow &entry : buttonTable()) {
        // The width a button of this text and icon asks for before it is laid out.
        QToolButton probe;
        probe.setText(entry.key);
        probe.setIcon(QIcon(entry.icon));
        probe.setToolButtonStyle(Qt::ToolButtonStyle(style));
        caps[entry.group] = qMax(caps.value(entry.group), probe.sizeHint().width());
    }
    for (const buttonRow &entry : buttonTable()) {
        auto *button = find<QToolButton>(page.get(), entry.name);
        const int expected =
            QLatin1String(entry.name) == "btnOFMore" ? QWIDGETSIZE_MAX : caps[entry.group] + extra;
        QVERIFY2(button->maximumWidth() == expected, entry.name);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonStyle(style));
    }

    page->resize(1366, 768);
    page->show();
    page->AdjustButtons();
    auto *create = find<QToolButton>(page.get(), "btnOFCreate");
    for (const char *name : {"btnOFCreate", "btnOFEdit", "btnOFMore", "btnOFTemplates",
                             "btnMacroCreate", "btnMacroEdit", "btnMacroCopy"})
        QVERIFY2(find<QToolButton>(page.get(), name)->minimumWidth() == create->height(), name);
    QApplication::processEvents();
    for (const char *name : {"btnOFCreate", "btnOFEdit", "btnOFMore"})
        QVERIFY2(find<QToolButton>(page.get(), name)->width() >=
                     find<QToolButton>(page.get(), name)->minimumWidth(),
                 name);
}

void tst_SdiObjects::wiring_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QString>("slot");
    const auto row = [](const char *sender, const char *signal, const char *slot) {
        QTest::addRow("%s %s", sender, signal) << sender << QByteArray(signal) << slot;
    };
    row("tabWidget_Struct", "tabBarClicked(int)", "tabObjMacroClicked(int)");
    row("tabWidget_ObjFieldsInitials", "tabBarClicked(int)", "tabObjFieldsClicked(int)");
    row("tabWidget_FormLinkFieldsChildren", "tabBarClicked(int)", "tabFormLinkClicked(int)");
    row("listObjForm", "itemSelectionChanged()", "selectedOFChanged()");
    row("listFields", "itemSelectionChanged()", "selectedFieldChanged()");
    row("tbl_ObjInitialRecords", "itemSelectionChanged()", "selectedObjInitialRecordChanged()");
    row("listFormLink_FieldsList", "itemSelectionChanged()", "selectedFormLinkFieldChanged()");
    row("listFormLink_Children", "itemSelectionChanged()", "selectedFormLinkChildChanged()");
    row("listFormResult_FieldsList", "itemSelectionChanged()", "selectedFormResultFieldChanged()");
    row("tbl_FormResultFieldsRes", "itemSelectionChanged()", "selectedResultFieldChanged()");
    row("tbl_FormResultFieldsCalc", "itemSelectionChanged()", "selectedResultCalcChanged()");
    row("listFormBal_ObjList", "itemSelectionChanged()", "selectedFormBalObjChanged()");
    row("listFormBal_FiltersList", "itemSelectionChanged()", "selectedFormBalFilterChanged()");
    row("listFormEmailNotify_FieldsList", "itemSelectionChanged()",
        "selectedFormEmailNotifyFieldChanged()");
    row("listMacros", "itemSelectionChanged()", "selectedMacroChanged()");
    for (const char *list :
         {"listObjForm", "listFields", "listFormLink_FieldsList", "listFormResult_FieldsList",
          "listFormBal_FieldsList", "listFormBal_FiltersList", "listFormEmailNotify_FieldsList"})
        row(list, "itemDoubleClicked(QListWidgetItem*)", "editOF()");
    row("listFormLink_Children", "itemDoubleClicked(QListWidgetItem*)", "editFormLinkChild()");
    row("listFormBal_ObjList", "itemDoubleClicked(QListWidgetItem*)", "editFormBalanceObj()");
    row("listMacros", "itemDoubleClicked(QListWidgetItem*)", "editMacroClicked()");
    row("tbl_ObjInitialRecords", "itemDoubleClicked(QTableWidgetItem*)", "editObjInitialRecord()");
    row("tbl_FormResultFieldsRes", "itemDoubleClicked(QTableWidgetItem*)", "editFormResultField()");
    row("tbl_FormResultFieldsCalc", "itemDoubleClicked(QTableWidgetItem*)", "editFormResultCalc()");
    row("tbl_FormResultPostCalcs", "itemDoubleClicked(QTableWidgetItem*)",
        "editFormResultPostCalc()");
    row("listObjForm", "customContextMenuRequested(QPoint)", "OFContextMenu(QPoint)");
    row("tbl_ObjInitialRecords", "customContextMenuRequested(QPoint)",
        "objInitialRecordContextMenu(QPoint)");
    row("listFormLink_Children", "customContextMenuRequested(QPoint)",
        "formLinkChildContextMenu(QPoint)");
    row("tbl_FormResultFieldsRes", "customContextMenuRequested(QPoint)",
        "formResultFieldContextMenu(QPoint)");
    row("tbl_FormResultFieldsCalc", "customContextMenuRequested(QPoint)",
        "formResultCalcContextMenu(QPoint)");
    row("tbl_FormResultPostCalcs", "customContextMenuRequested(QPoint)",
        "formResultPostCalcContextMenu(QPoint)");
    row("listFormBal_ObjList", "customContextMenuRequested(QPoint)",
        "formBalanceObjContextMenu(QPoint)");
    row("listMacros", "customContextMenuRequested(QPoint)", "macroContextMenu(QPoint)");
    for (const char *button : {"goto_ObjLink", "goto_ObjResult", "goto_ObjBalance", "goto_ObjSMS",
                               "goto_ObjEmailNotify"})
        row(button, "clicked(bool)", "formGotoObjClicked()");
    row("editStructureFilterPrefix", "textChanged(QString)",
        "structureFilterPrefixChanged(QString)");
    row("editFieldFilterPrefix", "textChanged(QString)", "fieldFilterPrefixChanged(QString)");
    row("editStructureFilterPrefix", "textEdited(QString)", "filterStructEdited()");
    row("editStructureFilterName", "textEdited(QString)", "filterStructEdited()");
    row("editFieldFilterPrefix", "textEdited(QString)", "filterFieldEdited()");
    row("editFieldFilterName", "textEdited(QString)", "filterFieldEdited()");

    const QList<QPair<const char *, const char *>> clicks{
        {"btnOFCreate", "btnCreateClicked()"},
        {"btnOFEdit", "editOF()"},
        {"btnOFTemplates", "openTemplates()"},
        {"btnMacroCreate", "createMacroClicked()"},
        {"btnMacroEdit", "editMacroClicked()"},
        {"btnMacroCopy", "copyMacroClicked()"},
        {"btnInitialAdd", "addObjInitialRecord()"},
        {"btnInitialEdit", "editObjInitialRecord()"},
        {"btnInitialUp", "moveObjInitialRecordUp()"},
        {"btnInitialDown", "moveObjInitialRecordDown()"},
        {"btnChildAdd", "addFormLinkChild()"},
        {"btnChildEdit", "editFormLinkChild()"},
        {"btnChildUp", "moveFormLinkChildUp()"},
        {"btnChildDown", "moveFormLinkChildDown()"},
        {"btnResFieldAdd", "addFormResultField()"},
        {"btnResFieldEdit", "editFormResultField()"},
        {"btnResFieldUp", "moveFormResultFieldUp()"},
        {"btnResFieldDown", "moveFormResultFieldDown()"},
        {"btnResCalcAdd", "addFormResultCalc()"},
        {"btnResCalcEdit", "editFormResultCalc()"},
        {"btnPostCalcAdd", "addFormResultPostCalc()"},
        {"btnPostCalcEdit", "editFormResultPostCalc()"},
        {"btnPostCalcUp", "moveFormResultPostCalcUp()"},
        {"btnPostCalcDown", "moveFormResultPostCalcDown()"},
        {"btnBalObjAdd", "addFormBalanceObj()"},
        {"btnBalObjEdit", "editFormBalanceObj()"},
    };
    for (const auto &click : clicks)
        row(click.first, "click", click.second);
    // The menu entries are wired when the menus are built.
    row("actDeleteOF", "triggered()", "deleteOFClicked()");
    row("actCopyForm", "triggered()", "copyForm()");
    row("actRecalc", "triggered()", "recalcObj_Full()");
    row("actRecalcForDate", "triggered()", "recalcObj_ForDate()");
    const QList<QPair<const char *, const char *>> deletes{
        {"menuInitialRecords", "deleteObjInitialRecord()"},
        {"menuFormLinkChildren", "deleteFormLinkChild()"},
        {"menuResultFields", "deleteFormResultField()"},
        {"menuResultCalcs", "deleteFormResultCalc()"},
        {"menuPostCalcs", "deleteFormResultPostCalc()"},
        {"menuBalanceObjects", "deleteFormBalanceObj()"},
        {"menuMacros", "deleteMacro()"},
    };
    for (const auto &menu : deletes)
        row(menu.first, "delete", menu.second);
}

void tst_SdiObjects::wiring()
{
    QFETCH(QString, sender);
    QFETCH(QByteArray, signal);
    QFETCH(QString, slot);
    auto page = makePage();
    QObject *source = find<QObject>(page.get(), sender);
    QVERIFY(source);

    QSignalSpyCallbackSet callbacks{nullptr, slotBegun, nullptr, nullptr};
    watchedPage = page.get();
    reachedSlots.clear();
    qt_register_signal_spy_callbacks(&callbacks);
    if (signal == "click") {
        auto *button = qobject_cast<QToolButton *>(source);
        button->setEnabled(true);
        button->click();
    } else if (signal == "delete") {
        const QList<QAction *> actions = qobject_cast<QMenu *>(source)->actions();
        QCOMPARE(actions.size(), 1);
        QVERIFY(actions.first()->shortcut().isEmpty());
        actions.first()->trigger();
    } else {
        const int index = source->metaObject()->indexOfSignal(signal);
        QVERIFY(index >= 0);
        const QMetaMethod method = source->metaObject()->method(index);
        const QByteArray type = method.parameterCount() ? method.parameterTypes().first() : "";
        bool ok = false;
        if (type == "int")
            ok = method.invoke(source, Qt::DirectConnection, Q_ARG(int, 1));
        else if (type == "bool")
            ok = method.invoke(source, Qt::DirectConnection, Q_ARG(bool, false));
        else if (type == "QPoint")
            ok = method.invoke(source, Qt::DirectConnection, Q_ARG(QPoint, QPoint(-5, -5)));
        else if (type == "QString")
            ok = method.invoke(source, Qt::DirectConnection, Q_ARG(QString, "x"));
        else if (type == "QListWidgetItem*")
            ok = method.invoke(source, Qt::DirectConnection, Q_ARG(QListWidgetItem *, nullptr));
        else if (type == "QTableWidgetItem*")
            ok = method.invoke(source, Qt::DirectConnection, Q_ARG(QTableWidgetItem *, nullptr));
        else
            ok = method.invoke(source, Qt::DirectConnection);
        QVERIFY(ok);
    }
    qt_register_signal_spy_callbacks(nullptr);
    watchedPage = nullptr;
    QCOMPARE(reachedSlots, QStringList{slot});
}

void tst_SdiObjects::navigationOrderAndIcons()
{
    auto page = makePage();
    fill(page.get());
    auto *list = find<QListWidget>(page.get(), "listObjForm");
    QCOMPARE(itemTexts(list), (QStringList{"Orders", "beta", "xAByClients", "Alpha", "alpha",
                                           "Tasks", "Balance", "Page", "Mailing", "Notify"}));
    const QStringList icons{":/ctrl/img/ctrl/obj_list.png",     ":/ctrl/img/ctrl/form_link.png",
                            ":/ctrl/img/ctrl/obj_list.png",     ":/ctrl/img/ctrl/form_table.png",
                            ":/ctrl/img/ctrl/form_result.png",  ":/ctrl/img/ctrl/obj_list.png",
                            ":/ctrl/img/ctrl/form_balance.png", ":/ctrl/img/ctrl/form_html.png",
                            ":/ctrl/img/ctrl/form_sms.png",     ":/tool/img/tool/letter.png"};
    const QList<int> ids{2, 10, 1, 11, 12, 3, 13, 14, 15, 16};
    for (int i = 0; i < list->count(); ++i) {
        QCOMPARE(picture(list->item(i)->icon()), picture(QIcon(icons.at(i))));
        QCOMPARE(list->item(i)->data(Qt::UserRole).toInt(), ids.at(i));
    }
    // The first element is selected and shown.
    QCOMPARE(page->selectedOFId, 2);
    QVERIFY(list->item(0)->isSelected());
    QCOMPARE(find<QStackedWidget>(page.get(), "stackedWidget")->currentWidget()->objectName(),
             QStringLiteral("page_ObjectList"));
    QCOMPARE(find<QToolButton>(page.get(), "btnOFEdit")->isEnabled(), true);

    auto *macros = find<QListWidget>(page.get(), "listMacros");
    QCOMPARE(itemTexts(macros), (QStringList{"Idle", "Fill"}));
    QVERIFY(macros->item(0)->isSelected());
    QVERIFY(macros->item(0)->font().italic());
    QCOMPARE(macros->item(0)->foreground().color(), QColor("#aaa"));
    QVERIFY(!macros->item(1)->font().italic());

    // A refresh with an id selects that element; the operations tab shows the operation page.
    page->Refresh(12, true, true);
    QCOMPARE(page->selectedOFId, 12);
    QCOMPARE(find<QTabWidget>(page.get(), "tabWidget_Struct")->currentIndex(), 1);
    QCOMPARE(find<QStackedWidget>(page.get(), "stackedWidget")->currentWidget()->objectName(),
             QStringLiteral("page_Operation"));

    // A project without elements leaves both lists empty and nothing selected.
    page->ofOrder.clear();
    page->Refresh(12, true, false);
    QCOMPARE(list->count(), 0);
    QCOMPARE(macros->count(), 0);
    QCOMPARE(page->selectedOFId, -1);
    QVERIFY(!find<QToolButton>(page.get(), "btnOFEdit")->isEnabled());
}

void tst_SdiObjects::filters()
{
    auto page = makePage();
    fill(page.get());
    auto *list = find<QListWidget>(page.get(), "listObjForm");
    auto *macros = find<QListWidget>(page.get(), "listMacros");
    auto *prefix = find<QLineEdit>(page.get(), "editStructureFilterPrefix");
    auto *name = find<QLineEdit>(page.get(), "editStructureFilterName");
    // The unit and margin set in init().
    const int emptyWidth = QFontMetrics(m_host->font()).horizontalAdvance("Z") + 22 / 3 + 2 * 2;

    QTest::keyClicks(prefix, " ab ");
    QCOMPARE(itemTexts(list), QStringList{"xAByClients"});
    QCOMPARE(page->selectedOFId, 1);
    QVERIFY(prefix->width() > emptyWidth);
    QCOMPARE(macros->count(), 2);

    prefix->clear();
    QCOMPARE(prefix->width(), emptyWidth);
    QTest::keyClicks(name, "xab");
    QCOMPARE(list->count(), 0);
    QCOMPARE(macros->count(), 0);
    QCOMPARE(page->selectedOFId, -1);

    // The selected element stays selected while it passes the filter.
    name->clear();
    QTest::keyClicks(name, "a");
    list->item(1)->setSelected(true);
    const int chosen = page->selectedOFId;
    QTest::keyClicks(name, "l");
    QCOMPARE(page->selectedOFId, chosen);
    QCOMPARE(chosen, 11);
    QCOMPARE(itemTexts(list), (QStringList{"Alpha", "alpha", "Balance"}));

    // Choosing another element empties the field filter; the navigation filter stays.
    auto *fieldFilter = find<QLineEdit>(page.get(), "editFieldFilterName");
    fieldFilter->setText("x");
    list->item(2)->setSelected(true);
    QCOMPARE(page->selectedOFId, 13);
    QVERIFY(fieldFilter->text().isEmpty());
    QCOMPARE(name->text(), QStringLiteral("al"));
}

void tst_SdiObjects::moreMenu_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("more");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("recalc");
    QTest::addColumn<bool>("forDate");
    QTest::newRow("object with a calculation") << 2 << true << false << true << false;
    QTest::newRow("object with a period from today") << 3 << true << false << true << true;
    QTest::newRow("plain object") << 1 << false << false << false << false;
    QTest::newRow("list form") << 10 << true << true << false << false;
    QTest::newRow("table form") << 11 << true << true << false << false;
    QTest::newRow("result form") << 12 << true << true << false << false;
    QTest::newRow("balance form") << 13 << false << false << false << false;
    QTest::newRow("HTML form") << 14 << false << false << false << false;
    QTest::newRow("SMS form") << 15 << false << false << false << false;
    QTest::newRow("e-mail notification form") << 16 << true << true << false << false;
}

void tst_SdiObjects::moreMenu()
{
    QFETCH(int, id);
    QFETCH(bool, more);
    QFETCH(bool, copy);
    QFETCH(bool, recalc);
    QFETCH(bool, forDate);
    auto page = makePage();
    fill(page.get());
    auto *list = find<QListWidget>(page.get(), "listObjForm");
    // Start from an element that shows everything the other way round.
    list->item(0)->setSelected(true);
    sdiObjects::findListWidgetItem(list, id)->setSelected(true);
    QCOMPARE(page->selectedOFId, id);
    QCOMPARE(!find<QToolButton>(page.get(), "btnOFMore")->isHidden(), more);
    QCOMPARE(find<QAction>(page.get(), "actCopyForm")->isVisible(), copy);
    QCOMPARE(find<QAction>(page.get(), "actRecalc")->isVisible(), recalc);
    QCOMPARE(find<QAction>(page.get(), "actRecalcForDate")->isVisible(), forDate);
}

void tst_SdiObjects::gotoClearsFilters_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("form entry of the context menu") << "menu";
    QTest::newRow("jump button of a property row") << "source";
    QTest::newRow("jump button of a form page") << "form";
}

void tst_SdiObjects::gotoClearsFilters()
{
    QFETCH(QString, how);
    auto page = makePage();
    fill(page.get());
    auto *list = find<QListWidget>(page.get(), "listObjForm");
    auto *name = find<QLineEdit>(page.get(), "editStructureFilterName");
    if (how == "form") {
        sdiObjects::findListWidgetItem(list, 13)->setSelected(true);
        QTest::keyClicks(name, "bal");
        QCOMPARE(itemTexts(list), QStringList{"Balance"});
        find<QPushButton>(page.get(), "goto_ObjBalance")->click();
        QCOMPARE(page->selectedOFId, 2);
    } else if (how == "menu") {
        QTest::keyClicks(name, "Orders");
        QAction entry;
        entry.setData(12);
        connect(&entry, SIGNAL(triggered()), page.get(), SLOT(gotoForm()));
        entry.trigger();
        QCOMPARE(page->selectedOFId, 12);
    } else {
        QTest::keyClicks(name, "Orders");
        QPushButton jump;
        jump.setObjectName("goto_ObjLink_3");
        connect(&jump, SIGNAL(clicked(bool)), page.get(), SLOT(gotoSourceClicked()));
        jump.click();
        QCOMPARE(page->selectedOFId, 3);
    }
    QVERIFY(name->text().isEmpty());
    QCOMPARE(list->count(), 10);
    QCOMPARE(list->selectedItems().size(), 1);
}

// Right-clicks the item of the row (below the last item for -1) and reads the menu while it
// is open.
QStringList tst_SdiObjects::openContextMenu(sdiObjects *page, int row, bool *shown,
                                            bool *menuEnabled, bool *formsEnabled)
{
    auto *list = find<QListWidget>(page, "listObjForm");
    auto *forms = find<QMenu>(page, "menuForms");
    QStringList texts;
    *shown = false;
    auto *menuOF = find<QMenu>(page, "menuOF");
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        if (!menuOF->isVisible())
            return;
        poll.stop();
        *shown = true;
        *menuEnabled = menuOF->isEnabled();
        *formsEnabled = menuOF->actions().contains(forms->menuAction()) && forms->isEnabled();
        const QList<QAction *> actions = forms->actions();
        for (const QAction *action : actions)
            texts << action->text();
        menuOF->close();
    });
    poll.start(10);
    const QPoint at = row >= 0 ? list->visualItemRect(list->item(row)).center()
                               : QPoint(10, list->viewport()->height() - 3);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &click);
    QApplication::processEvents();
    return texts;
}

void tst_SdiObjects::contextMenu()
{
    auto page = makePage();
    fill(page.get());
    bool shown = false;
    bool enabled = false;
    bool forms = false;
    // xAByClients holds the forms beta, Alpha and alpha.
    QCOMPARE(openContextMenu(page.get(), 2, &shown, &enabled, &forms),
             (QStringList{"Alpha", "alpha", "beta"}));
    QVERIFY(shown && enabled && forms);
    auto *menuOF = find<QMenu>(page.get(), "menuOF");
    QCOMPARE(menuOF->actions().size(), 2);
    QCOMPARE(menuOF->actions().last()->objectName(), QStringLiteral("actDeleteOF"));
    QVERIFY(menuOF->actions().last()->shortcut().isEmpty());

    // Tasks has no forms, a form has none either: the entry stays, disabled.
    QVERIFY(openContextMenu(page.get(), 5, &shown, &enabled, &forms).isEmpty());
    QVERIFY(shown && enabled && !forms);
    QCOMPARE(menuOF->actions().size(), 2);
    QVERIFY(openContextMenu(page.get(), 1, &shown, &enabled, &forms).isEmpty());
    QVERIFY(shown && !forms);

    // Beside the items nothing shows.
    openContextMenu(page.get(), -1, &shown, &enabled, &forms);
    QVERIFY(!shown);

    // The system object cannot be reached or deleted from here.
    page->ofOrder.prepend(0);
    page->Refresh(-1, true, false);
    openContextMenu(page.get(), 0, &shown, &enabled, &forms);
    QVERIFY(shown && !enabled);
}

void tst_SdiObjects::drops()
{
    auto page = makePage();
    fill(page.get());
    QListWidget other;
    other.addItem("Stranger");
    const std::unique_ptr<QMimeData> stranger(
        other.model()->mimeData({other.model()->index(0, 0)}));
    QMimeData text;
    text.setText("Clients");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a.txt")});
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;

    for (const char *name : {"listObjForm", "listMacros"}) {
        auto *list = find<QListWidget>(page.get(), name);
        const QStringList before = itemTexts(list);
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        const QRect first = list->visualItemRect(list->item(0));
        for (const QPoint &at : {QPoint(10, last.bottom() + 4), first.center()}) {
            // Text and files are refused as they enter.
            for (QMimeData *data : {&text, &files}) {
                QDragEnterEvent enter(at, actions, data, Qt::LeftButton, {});
                QApplication::sendEvent(list->viewport(), &enter);
                QVERIFY(!enter.isAccepted());
            }
            // An item of another list reaches the drop of the navigation list, which takes it
            // without adding it; the operation list refuses it as it enters.
            QDragEnterEvent enter(at, actions, stranger.get(), Qt::LeftButton, {});
            QApplication::sendEvent(list->viewport(), &enter);
            QCOMPARE(enter.isAccepted(), QLatin1String(name) == "listObjForm");
            if (enter.isAccepted()) {
                QDropEvent drop(at, actions, stranger.get(), Qt::LeftButton, {});
                QApplication::sendEvent(list->viewport(), &drop);
                QVERIFY(drop.isAccepted());
                QCOMPARE(drop.dropAction(), Qt::IgnoreAction);
            }
            QCOMPARE(itemTexts(list), before);
        }
    }
}

void tst_SdiObjects::splitters()
{
    // A detail pane saved collapsed comes back open.
    QSplitter saved;
    saved.addWidget(new QWidget);
    saved.addWidget(new QWidget);
    saved.setSizes({300, 0});
    m_host->splitters.insert("sdiObjects_splitter_ObjFields", saved.saveState());
    auto page = makePage();
    const QList<int> sizes = find<QSplitter>(page.get(), "splitter_ObjFields")->sizes();
    QCOMPARE(sizes.size(), 2);
    QVERIFY(sizes.at(0) > 0);
    QVERIFY(sizes.at(1) > 0);

    // Without an open project nothing is stored.
    m_host->splitters.clear();
    page->SaveSplitters();
    QVERIFY(m_host->splitters.isEmpty());
}

QTEST_MAIN(tst_SdiObjects)
#include "tst_sdiobjects.moc"
