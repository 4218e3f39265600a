// The designer page's texts, list and table set-up, signal wiring, drops and splitters.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include "designer/propmacro.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "structure/designernavigation.h"
#include "widgets/listdelegate.h"
#include "widgets/windowhost.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {
using trKeys::trKey;

struct connection
{
    QObject *sender;
    const char *signal;
    const char *slot;
};
} // namespace

void sdiObjects::translateUi()
{
    const QList<QTabWidget *> tabs = findChildren<QTabWidget *>();
    for (QTabWidget *tabWidget : tabs) {
        for (int i = 0; i < tabWidget->count(); ++i)
            tabWidget->setTabText(i, Translator::Tr(tabWidget->tabText(i)));
    }
    // These show values that code puts there; the e-mail caption keeps its key.
    const QList<QLabel *> kept{ui->label_SortAsc1,           ui->label_SortAsc2,
                               ui->label_FormLinkSortRowAsc, ui->label_FormLinkSortColAsc,
                               ui->label_FormHTMLView_Value, ui->label_FormEmailNotify_Email};
    const QList<QLabel *> labels = findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (!kept.contains(label))
            label->setText(Translator::Tr(label->text()));
    }
    const QString sort = trKey("Sort");
    ui->label_Sort1->setText(sort);
    ui->label_Sort2->setText(sort + QStringLiteral(" 2"));
}

void sdiObjects::setupControls()
{
    for (QListWidget *list :
         {ui->listObjForm, ui->listFields, ui->listMacros, ui->listFormLink_FieldsList,
          ui->listFormLink_Children, ui->listFormResult_FieldsList, ui->listFormBal_ObjList,
          ui->listFormBal_FieldsList, ui->listFormBal_FiltersList,
          ui->listFormEmailNotify_FieldsList}) {
        list->setItemDelegate(new ListDelegate(this));
        list->setTextElideMode(Qt::ElideRight);
    }
    ui->tabWidget_Struct->setCurrentIndex(0);
    ui->tabWidget_FormLinkFieldsChildren->setCurrentIndex(0);
    ui->stackedWidget_FormLink->setCurrentIndex(0);
    ui->tabWidget_FormEmailNotifyFields->setCurrentIndex(0);

    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const QString total = trKey("Total");
    struct tableColumns
    {
        QTableWidget *table;
        QStringList headers;
        int tipColumn;
        QString tip;
    };
    const QList<tableColumns> tables{
        {ui->tbl_FormResultFieldsRes,
         {trKey("Name"), trKey("Decimals"), trKey("In list"), total.left(1),
          trKey("Calc. for date"), trKey("Calc. for period"), QString()},
         3,
         total},
        {ui->tbl_FormResultFieldsCalc,
         {trKey("Source"), trKey("Field"), QStringLiteral("+/-"), trKey("Condition by value"),
          trKey("Condition by date"), QString()},
         2,
         trKey("Operation")},
        {ui->tbl_FormResultPostCalcs,
         {trKey("Name"), trKey("Decimals"), total.left(1), trKey("Formula"), QString()},
         2,
         total},
        {ui->tbl_FormBalObjRel, {QStringLiteral("-"), QStringLiteral("-"), QString()}, -1, {}},
    };
    for (const tableColumns &entry : tables) {
        entry.table->horizontalHeader()->setMinimumSectionSize(1);
        if (useful)
            entry.table->verticalHeader()->setDefaultSectionSize(useful->ControlHeight());
    }
    for (const tableColumns &entry : tables) {
        QTableWidget *table = entry.table;
        table->setColumnCount(entry.headers.size());
        table->setHorizontalHeaderLabels(entry.headers);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        if (entry.tipColumn >= 0)
            table->horizontalHeaderItem(entry.tipColumn)->setToolTip(entry.tip);
        table->setColumnWidth(entry.headers.size() - 1, 1);
    }

    macroPanel = new propMacro(this);
    ui->verticalLayoutMacro->addWidget(macroPanel);
    connect(macroPanel, &propMacro::GotoObjForm, this, &sdiObjects::macroGotoObjFormClicked);
}

void sdiObjects::connectSignalsToSlots()
{
    const QList<connection> connections{
        {ui->tabWidget_Struct, SIGNAL(tabBarClicked(int)), SLOT(tabObjMacroClicked(int))},
        {ui->tabWidget_ObjFieldsInitials, SIGNAL(tabBarClicked(int)),
         SLOT(tabObjFieldsClicked(int))},
        {ui->tabWidget_FormLinkFieldsChildren, SIGNAL(tabBarClicked(int)),
         SLOT(tabFormLinkClicked(int))},
        {ui->listObjForm, SIGNAL(itemSelectionChanged()), SLOT(selectedOFChanged())},
        {ui->listFields, SIGNAL(itemSelectionChanged()), SLOT(selectedFieldChanged())},
        {ui->tbl_ObjInitialRecords, SIGNAL(itemSelectionChanged()),
         SLOT(selectedObjInitialRecordChanged())},
        {ui->listFormLink_FieldsList, SIGNAL(itemSelectionChanged()),
         SLOT(selectedFormLinkFieldChanged())},
        {ui->listFormLink_Children, SIGNAL(itemSelectionChanged()),
         SLOT(selectedFormLinkChildChanged())},
        {ui->listFormResult_FieldsList, SIGNAL(itemSelectionChanged()),
         SLOT(selectedFormResultFieldChanged())},
        {ui->tbl_FormResultFieldsRes, SIGNAL(itemSelectionChanged()),
         SLOT(selectedResultFieldChanged())},
        {ui->tbl_FormResultFieldsCalc, SIGNAL(itemSelectionChanged()),
         SLOT(selectedResultCalcChanged())},
        {ui->listFormBal_ObjList, SIGNAL(itemSelectionChanged()),
         SLOT(selectedFormBalObjChanged())},
        {ui->listFormBal_FiltersList, SIGNAL(itemSelectionChanged()),
         SLOT(selectedFormBalFilterChanged())},
        {ui->listFormEmailNotify_FieldsList, SIGNAL(itemSelectionChanged()),
         SLOT(selectedFormEmailNotifyFieldChanged())},
        {ui->listMacros, SIGNAL(itemSelectionChanged()), SLOT(selectedMacroChanged())},
        {ui->listObjForm, SIGNAL(itemDoubleClicked(QListWidgetItem *)), SLOT(editOF())},
        {ui->listFields, SIGNAL(itemDoubleClicked(QListWidgetItem *)), SLOT(editOF())},
        {ui->listFormLink_FieldsList, SIGNAL(itemDoubleClicked(QListWidgetItem *)), SLOT(editOF())},
        {ui->listFormResult_FieldsList, SIGNAL(itemDoubleClicked(QListWidgetItem *)),
         SLOT(editOF())},
        {ui->listFormBal_FieldsList, SIGNAL(itemDoubleClicked(QListWidgetItem *)), SLOT(editOF())},
        {ui->listFormBal_FiltersList, SIGNAL(itemDoubleClicked(QListWidgetItem *)), SLOT(editOF())},
        {ui->listFormEmailNotify_FieldsList, SIGNAL(itemDoubleClicked(QListWidgetItem *)),
         SLOT(editOF())},
        {ui->listFormLink_Children, SIGNAL(itemDoubleClicked(QListWidgetItem *)),
         SLOT(editFormLinkChild())},
        {ui->listFormBal_ObjList, SIGNAL(itemDoubleClicked(QListWidgetItem *)),
         SLOT(editFormBalanceObj())},
        {ui->listMacros, SIGNAL(itemDoubleClicked(QListWidgetItem *)), SLOT(editMacroClicked())},
        {ui->tbl_ObjInitialRecords, SIGNAL(itemDoubleClicked(QTableWidgetItem *)),
         SLOT(editObjInitialRecord())},
        {ui->tbl_FormResultFieldsRes, SIGNAL(itemDoubleClicked(QTableWidgetItem *)),
         SLOT(editFormResultField())},
        {ui->tbl_FormResultFieldsCalc, SIGNAL(itemDoubleClicked(QTableWidgetItem *)),
         SLOT(editFormResultCalc())},
        {ui->tbl_FormResultPostCalcs, SIGNAL(itemDoubleClicked(QTableWidgetItem *)),
         SLOT(editFormResultPostCalc())},
        {ui->listObjForm, SIGNAL(customContextMenuRequested(QPoint)), SLOT(OFContextMenu(QPoint))},
        {ui->tbl_ObjInitialRecords, SIGNAL(customContextMenuRequested(QPoint)),
         SLOT(objInitialRecordContextMenu(QPoint))},
        {ui->listFormLink_Children, SIGNAL(customContextMenuRequested(QPoint)),
         SLOT(formLinkChildContextMenu(QPoint))},
        {ui->tbl_FormResultFieldsRes, SIGNAL(customContextMenuRequested(QPoint)),
         SLOT(formResultFieldContextMenu(QPoint))},
        {ui->tbl_FormResultFieldsCalc, SIGNAL(customContextMenuRequested(QPoint)),
         SLOT(formResultCalcContextMenu(QPoint))},
        {ui->tbl_FormResultPostCalcs, SIGNAL(customContextMenuRequested(QPoint)),
         SLOT(formResultPostCalcContextMenu(QPoint))},
        {ui->listFormBal_ObjList, SIGNAL(customContextMenuRequested(QPoint)),
         SLOT(formBalanceObjContextMenu(QPoint))},
        {ui->listMacros, SIGNAL(customContextMenuRequested(QPoint)),
         SLOT(macroContextMenu(QPoint))},
        {ui->goto_ObjLink, SIGNAL(clicked(bool)), SLOT(formGotoObjClicked())},
        {ui->goto_ObjResult, SIGNAL(clicked(bool)), SLOT(formGotoObjClicked())},
        {ui->goto_ObjBalance, SIGNAL(clicked(bool)), SLOT(formGotoObjClicked())},
        {ui->goto_ObjSMS, SIGNAL(clicked(bool)), SLOT(formGotoObjClicked())},
        {ui->goto_ObjEmailNotify, SIGNAL(clicked(bool)), SLOT(formGotoObjClicked())},
        {ui->editStructureFilterPrefix, SIGNAL(textChanged(QString)),
         SLOT(structureFilterPrefixChanged(QString))},
        {ui->editFieldFilterPrefix, SIGNAL(textChanged(QString)),
         SLOT(fieldFilterPrefixChanged(QString))},
        {ui->editStructureFilterPrefix, SIGNAL(textEdited(QString)), SLOT(filterStructEdited())},
        {ui->editStructureFilterName, SIGNAL(textEdited(QString)), SLOT(filterStructEdited())},
        {ui->editFieldFilterPrefix, SIGNAL(textEdited(QString)), SLOT(filterFieldEdited())},
        {ui->editFieldFilterName, SIGNAL(textEdited(QString)), SLOT(filterFieldEdited())},
        {btnOFCreate, SIGNAL(clicked()), SLOT(btnCreateClicked())},
        {btnOFEdit, SIGNAL(clicked()), SLOT(editOF())},
        {btnOFTemplates, SIGNAL(clicked()), SLOT(openTemplates())},
        {btnMacroCreate, SIGNAL(clicked()), SLOT(createMacroClicked())},
        {btnMacroEdit, SIGNAL(clicked()), SLOT(editMacroClicked())},
        {btnMacroCopy, SIGNAL(clicked()), SLOT(copyMacroClicked())},
        {btnInitialAdd, SIGNAL(clicked()), SLOT(addObjInitialRecord())},
        {btnInitialEdit, SIGNAL(clicked()), SLOT(editObjInitialRecord())},
        {btnInitialUp, SIGNAL(clicked()), SLOT(moveObjInitialRecordUp())},
        {btnInitialDown, SIGNAL(clicked()), SLOT(moveObjInitialRecordDown())},
        {btnChildAdd, SIGNAL(clicked()), SLOT(addFormLinkChild())},
        {btnChildEdit, SIGNAL(clicked()), SLOT(editFormLinkChild())},
        {btnChildUp, SIGNAL(clicked()), SLOT(moveFormLinkChildUp())},
        {btnChildDown, SIGNAL(clicked()), SLOT(moveFormLinkChildDown())},
        {btnResFieldAdd, SIGNAL(clicked()), SLOT(addFormResultField())},
        {btnResFieldEdit, SIGNAL(clicked()), SLOT(editFormResultField())},
        {btnResFieldUp, SIGNAL(clicked()), SLOT(moveFormResultFieldUp())},
        {btnResFieldDown, SIGNAL(clicked()), SLOT(moveFormResultFieldDown())},
        {btnResCalcAdd, SIGNAL(clicked()), SLOT(addFormResultCalc())},
        {btnResCalcEdit, SIGNAL(clicked()), SLOT(editFormResultCalc())},
        {btnPostCalcAdd, SIGNAL(clicked()), SLOT(addFormResultPostCalc())},
        {btnPostCalcEdit, SIGNAL(clicked()), SLOT(editFormResultPostCalc())},
        {btnPostCalcUp, SIGNAL(clicked()), SLOT(moveFormResultPostCalcUp())},
        {btnPostCalcDown, SIGNAL(clicked()), SLOT(moveFormResultPostCalcDown())},
        {btnBalObjAdd, SIGNAL(clicked()), SLOT(addFormBalanceObj())},
        {btnBalObjEdit, SIGNAL(clicked()), SLOT(editFormBalanceObj())},
    };
    for (const connection &entry : connections)
        connect(entry.sender, entry.signal, this, entry.slot);

    ui->listObjForm->viewport()->installEventFilter(this);
    ui->listMacros->viewport()->installEventFilter(this);
}

bool sdiObjects::eventFilter(QObject *watched, QEvent *event)
{
    QListWidget *list = nullptr;
    if (watched == ui->listObjForm->viewport())
        list = ui->listObjForm;
    else if (watched == ui->listMacros->viewport())
        list = ui->listMacros;
    if (event->type() != QEvent::Drop || !list)
        return QWidget::eventFilter(watched, event);

    // Every drop is taken here, so that the list never moves items by itself and nothing
    // from outside lands in it.
    auto *drop = static_cast<QDropEvent *>(event);
    drop->setDropAction(Qt::IgnoreAction);
    drop->accept();
    if (drop->source() != list)
        return true;
    const QPoint at = drop->posF().toPoint();
    QListWidgetItem *item = list->itemAt(at);
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (!item || selected.isEmpty())
        return true;
    const QRect rect = list->visualItemRect(item);
    const int target = designerNavigation::DropTarget(list->row(item), rect.top(), rect.bottom(),
                                                      at.y(), list->row(selected.first()));
    if (target < 0)
        return true;
    if (list == ui->listObjForm)
        moveObjForm(target);
    else
        moveMacro(target);
    return true;
}

QList<QSplitter *> sdiObjects::keptSplitters() const
{
    return {ui->splitter_Main,           ui->splitter_ObjFields,
            ui->splitter_FormLink,       ui->splitter_FormResFields,
            ui->splitter_FormBalFilters, ui->splitter_FormEmailNotifyFields};
}

QString sdiObjects::splitterKey(const QSplitter *splitter) const
{
    return objectName() + QLatin1Char('_') + splitter->objectName();
}

void sdiObjects::readSplitters()
{
    const QList<QSplitter *> splitters = keptSplitters();
    for (QSplitter *splitter : splitters) {
        const QByteArray state = m_window->GetSplitterState(splitterKey(splitter));
        if (!state.isEmpty())
            splitter->restoreState(state);
    }
    for (int i = 1; i < splitters.size(); ++i)
        adjustSplitter(splitters.at(i), Qt::Horizontal);
}

void sdiObjects::adjustSplitter(QSplitter *splitter, Qt::Orientation orientation)
{
    QList<int> sizes = splitter->sizes();
    // A collapsed second pane comes back; a splitter not laid out yet keeps its own sharing.
    if (sizes.size() == 2 && sizes.at(1) == 0 && sizes.at(0) > 0) {
        sizes[1] = sizes.at(0);
        splitter->setSizes(sizes);
    } else {
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 100);
    }
    splitter->setOrientation(orientation);
}

void sdiObjects::SaveSplitters()
{
    if (m_window->CurrentProject().isEmpty())
        return;
    const QList<QSplitter *> splitters = keptSplitters();
    for (QSplitter *splitter : splitters)
        m_window->SaveSplitterState(splitterKey(splitter), splitter->saveState());
}
