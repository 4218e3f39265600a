// The designer page's navigation list of objects and forms, its filters and go-to actions.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include "core/res.h"
#include "designer/pagefield.h"
#include "structure/designernavigation.h"
#include "formulas/usefulfunctions.h"
#include "model/omform.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "widgets/windowhost.h"

#include <QAction>
#include <QFontMetrics>
#include <QListWidget>
#include <QToolButton>

namespace {
void setOneItemStyle(QListWidget *list)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(list);
}

void selectCentred(QListWidget *list, QListWidgetItem *item, bool makeCurrent)
{
    list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    if (makeCurrent)
        list->setCurrentItem(item);
    else
        item->setSelected(true);
}
} // namespace

void sdiObjects::Refresh(int id, bool clearFilters, bool showOperations)
{
    ui->tabWidget_Struct->setCurrentIndex(showOperations ? 1 : 0);
    ui->listObjForm->clear();
    ui->listMacros->clear();
    ui->stackedWidget->setCurrentWidget(showOperations ? ui->page_Operation : ui->page_ObjectList);

    const int side = int(QFontMetrics(m_window->GetFont()).height() * 0.9);
    for (QListWidget *list : {ui->listObjForm, ui->listMacros, ui->listFields,
                              ui->listFormLink_FieldsList, ui->listFormResult_FieldsList,
                              ui->listFormEmailNotify_FieldsList, ui->listFormBal_FieldsList})
        list->setIconSize(QSize(side, side));
    const QSize tabIcons = m_window->TabIconSize();
    for (QTabWidget *tabs :
         {ui->tabWidget_Struct, ui->tabWidget_Obj, ui->tabWidget_ObjFieldsInitials,
          ui->tabWidget_ObjField, ui->tabWidget_ObjRecord, ui->tabWidget_FormLink,
          ui->tabWidget_FormLinkFieldsChildren, ui->tabWidget_FormLinkField,
          ui->tabWidget_FormLinkChild, ui->tabWidget_FormResult, ui->tabWidget_FormResultData,
          ui->tabWidget_FormBalance, ui->tabWidget_FormBalanceData,
          ui->tabWidget_FormBalanceFilters, ui->tabWidget_FormSMS,
          ui->tabWidget_FormSMSRecipientService, ui->tabWidget_FormHTML,
          ui->tabWidget_FormEmailNotify, ui->tabWidget_FormEmailNotifyFields})
        tabs->setIconSize(tabIcons);

    if (ofOrder.isEmpty()) {
        clearObjDetail();
        return;
    }
    if (clearFilters) {
        ui->editStructureFilterPrefix->clear();
        ui->editStructureFilterName->clear();
        ui->editFieldFilterPrefix->clear();
        ui->editFieldFilterName->clear();
    }
    const QString prefixFilter = ui->editStructureFilterPrefix->text();
    const QString nameFilter = ui->editStructureFilterName->text();
    for (const int elementId : qAsConst(ofOrder)) {
        if (const omObject *object = FindObj(elementId)) {
            if (designerNavigation::Passes(object->prefix, object->name, prefixFilter, nameFilter))
                addObjItem(object, false);
        } else if (const omForm *form = FindForm(elementId)) {
            if (designerNavigation::Passes(form->prefix, form->name, prefixFilter, nameFilter)) {
                const auto *link = dynamic_cast<const omFormLink *>(form);
                addFormItem(form->id, form->type,
                            form->type == Enums::FormT_List && link && link->view == 2,
                            form->PrefixedName(), false);
            }
        }
    }
    if (ui->listObjForm->count() == 0) {
        clearObjDetail();
        return;
    }

    if (QListWidgetItem *item = findListWidgetItem(ui->listObjForm, id))
        selectCentred(ui->listObjForm, item, true);
    else
        ui->listObjForm->item(0)->setSelected(true);

    refillingLists = true;
    ui->listMacros->clear();
    for (const int macroId : qAsConst(macroOrder)) {
        const omOperation *macro = FindOperation(macroId);
        if (!macro)
            continue;
        auto *item = new QListWidgetItem(QIcon(QStringLiteral(":/tool/img/tool/macro.png")),
                                         macro->PrefixedName(), ui->listMacros);
        item->setData(Qt::UserRole, macro->id);
        if (!macro->active)
            paintMacroItem(item, false);
        if (ui->listMacros->count() == 1)
            item->setSelected(true);
    }
    refillingLists = false;
    setOneItemStyle(ui->listMacros);
    selectedMacroChanged();
}

void sdiObjects::addObjItem(const omObject *object, bool select)
{
    auto *item = new QListWidgetItem(QIcon(Res::ObjIcon(Enums::ObjectType(object->type))),
                                     object->PrefixedName(), ui->listObjForm);
    item->setData(Qt::UserRole, object->id);
    if (select) {
        selectedOFId = object->id;
        item->setSelected(true);
    }
    setOneItemStyle(ui->listObjForm);
}

void sdiObjects::addFormItem(int id, Enums::FormType type, bool tableView, const QString &text,
                             bool select)
{
    auto *item = new QListWidgetItem(QIcon(Res::FormIcon(type, tableView)), text, ui->listObjForm);
    item->setData(Qt::UserRole, id);
    if (select) {
        selectedOFId = id;
        item->setSelected(true);
    }
    setOneItemStyle(ui->listObjForm);
}

QListWidgetItem *sdiObjects::findListWidgetItem(QListWidget *list, int id)
{
    if (id == -1)
        return nullptr;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        if (item->data(Qt::UserRole).toInt() == id)
            return item;
    }
    return nullptr;
}

bool sdiObjects::containsTildaToday(const omObject *object) const
{
    return designerNavigation::ContainsTildaToday(object);
}

void sdiObjects::selectedOFChanged()
{
    const QList<QListWidgetItem *> selected = ui->listObjForm->selectedItems();
    if (selected.isEmpty()) {
        enableOFButtons(false);
        ui->listFields->clear();
        clearGridLayout(ui->gridLayoutField);
        selectedOFId = -1;
        return;
    }
    enableOFButtons(true);
    ui->editFieldFilterPrefix->clear();
    ui->editFieldFilterName->clear();
    selectedOFId = selected.first()->data(Qt::UserRole).toInt();

    if (omObject *object = FindObj(selectedOFId)) {
        actCopyForm->setVisible(false);
        showObjDetail(object, true);
        const bool calculated = omObject::ContainsFieldType(object, Enums::FT_Calculation) ||
                                omObject::ContainsFieldType(object, Enums::FT_Period);
        const bool today = containsTildaToday(object);
        actRecalc->setVisible(calculated);
        actRecalcForDate->setVisible(today);
        btnOFMore->setVisible(calculated || today);
    } else if (omForm *form = FindForm(selectedOFId)) {
        const bool more = form->type == Enums::FormT_List || form->type == Enums::FormT_Result ||
                          form->type == Enums::FormT_EmailNotify;
        btnOFMore->setVisible(more);
        actCopyForm->setVisible(more);
        actRecalc->setVisible(false);
        actRecalcForDate->setVisible(false);
        showFormDetail(form);
    }
}

void sdiObjects::structureFilterPrefixChanged(const QString &text)
{
    pageField::FitPrefixEdit(ui->editStructureFilterPrefix, text);
}

void sdiObjects::fieldFilterPrefixChanged(const QString &text)
{
    pageField::FitPrefixEdit(ui->editFieldFilterPrefix, text);
}

void sdiObjects::filterStructEdited()
{
    Refresh(selectedOFId, false, false);
}

void sdiObjects::filterFieldEdited()
{
    showObjFields();
}

void sdiObjects::gotoForm()
{
    const auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    bool number = false;
    const int id = action->data().toInt(&number);
    if (!number)
        return;
    if (QListWidgetItem *item = findListWidgetItem(ui->listObjForm, id))
        selectCentred(ui->listObjForm, item, true);
    else
        Refresh(id, true, false);
}

void sdiObjects::gotoElement(int id)
{
    if (!findListWidgetItem(ui->listObjForm, id))
        Refresh(-1, true, false);
    if (QListWidgetItem *item = findListWidgetItem(ui->listObjForm, id)) {
        item->setSelected(true);
        ui->listObjForm->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    }
}

void sdiObjects::gotoSourceClicked()
{
    const QObject *button = sender();
    if (!button)
        return;
    const QString name = button->objectName();
    const int underscore = name.lastIndexOf(QLatin1Char('_'));
    if (underscore < 0)
        return;
    bool number = false;
    const int id = name.mid(underscore + 1).toInt(&number, 10);
    if (number)
        gotoElement(id);
}

void sdiObjects::formGotoObjClicked()
{
    const omForm *form = FindForm(selectedOFId);
    if (form)
        gotoElement(form->objectId);
}

void sdiObjects::tabObjMacroClicked(int index)
{
    if (index == 0) {
        selectedOFChanged();
        return;
    }
    ui->stackedWidget->setCurrentWidget(ui->page_Operation);
    selectedMacroChanged();
}

void sdiObjects::tabObjFieldsClicked(int index)
{
    if (index == 0) {
        ui->stackedWidget_ObjFieldInitial->setCurrentWidget(ui->page_FieldDetail);
        selectedFieldChanged();
    } else {
        ui->stackedWidget_ObjFieldInitial->setCurrentWidget(ui->page_InitialRecordDetail);
        selectedObjInitialRecordChanged();
    }
}
