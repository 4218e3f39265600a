// The list-form designer's toolbox and column list: adding, moving and deleting the working
// form's columns, and the panel of the selected one.
#include "designer/modallinkform.h"
#include "ui_modallinkform.h"

#include "core/res.h"
#include "designer/fieldlistdrop.h"
#include "designer/propformlink.h"
#include "designer/sdiobjects.h"
#include "structure/linkformrules.h"
#include "structure/objecteditorrules.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformlinkfield.h"
#include "model/omobject.h"
#include "widgets/contextmenu.h"
#include "widgets/windowhost.h"

QListWidgetItem *modalLinkForm::makeRow(const QString &text, int type, int fieldId) const
{
    auto *item = new QListWidgetItem(QIcon(Res::FieldIcon(Enums::FieldType(type))), text);
    item->setData(Qt::UserRole, fieldId);
    return item;
}

void modalLinkForm::selectRow(QListWidgetItem *item)
{
    ui->listFields->clearSelection();
    item->setSelected(true);
    ui->listFields->scrollToItem(item);
}

void modalLinkForm::selectedToolFieldChanged()
{
    const QList<QListWidgetItem *> selected = ui->listToolbox->selectedItems();
    toolboxFieldId = selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
    toolboxFieldText = selected.isEmpty() ? QString() : selected.first()->text();
}

void modalLinkForm::appendField()
{
    addField(-1);
}

void modalLinkForm::insertField(int row)
{
    addField(row);
}

void modalLinkForm::addField(int row)
{
    const omObject *object = designer ? designer->FindObj(form.objectId) : nullptr;
    omField *field = omObject::FindField(object, toolboxFieldId);
    if (!field || omFormLink::FindField(&form, field->id))
        return;
    const omField *inner = nullptr;
    if (field->type == Enums::FT_FieldLink && designer && designer->m_window)
        inner = designer->m_window->GetFLinkInnerField(object, field);
    omFormLinkField *column = linkFormRules::MakeColumn(field, inner);
    if (!column)
        return;
    QListWidgetItem *item = makeRow(toolboxFieldText, field->type, field->id);
    if (row < 0 || row >= form.columns.size()) {
        form.columns.append(column);
        ui->listFields->addItem(item);
    } else {
        form.columns.insert(row, column);
        ui->listFields->insertItem(row, item);
    }
    selectRow(item);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->SetListOneItemStyleSheet(ui->listFields);
        useful->PinkStylesheet(ui->listFields, false);
    }
    updateFieldsAccessibility();
}

void modalLinkForm::moveField(int newRow)
{
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    if (selected.isEmpty())
        return;
    const int from = ui->listFields->row(selected.first());
    if (from == newRow)
        return;
    QListWidgetItem *moved = makeRow(selected.first()->text(), form.columns.at(from)->type,
                                     selected.first()->data(Qt::UserRole).toInt());
    ui->listFields->insertItem(newRow, moved);
    form.columns.move(from, objectEditorRules::MovedIndex(from, newRow));
    delete ui->listFields->takeItem(from < newRow ? from : from + 1);
    selectRow(moved);
    updateFieldsAccessibility();
}

void modalLinkForm::moveFieldToEnd()
{
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    if (selected.isEmpty())
        return;
    const int from = ui->listFields->row(selected.first());
    QListWidgetItem *moved = makeRow(selected.first()->text(), form.columns.at(from)->type,
                                     selected.first()->data(Qt::UserRole).toInt());
    form.columns.move(from, form.columns.size() - 1);
    delete ui->listFields->takeItem(from);
    ui->listFields->addItem(moved);
    selectRow(moved);
    updateFieldsAccessibility();
}

void modalLinkForm::deleteField()
{
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    if (selected.isEmpty())
        return;
    // A form over the system object keeps one column.
    if (form.objectId == 0 && ui->listFields->count() == 1)
        return;
    QListWidgetItem *item = selected.first();
    omFormLinkField *column = omFormLink::FindField(&form, item->data(Qt::UserRole).toInt());
    // The panel lets go of the column (or its inner one) before it goes.
    panel->LoadField(nullptr, false);
    form.columns.removeOne(column);
    delete item;
    delete column;
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listFields);
    updateFieldsAccessibility();
}

void modalLinkForm::updateFieldsAccessibility()
{
    if (loading || !designer || !designer->FindObj(form.objectId))
        return;
    QSet<int> used;
    for (int i = 0; i < ui->listFields->count(); ++i)
        used.insert(ui->listFields->item(i)->data(Qt::UserRole).toInt());
    for (int i = 0; i < ui->listToolbox->count(); ++i) {
        QListWidgetItem *item = ui->listToolbox->item(i);
        if (used.contains(item->data(Qt::UserRole).toInt()))
            item->setForeground(QColor(QStringLiteral("#aaa")));
        else
            item->setData(Qt::ForegroundRole, QVariant());
    }
}

void modalLinkForm::selectedFieldChanged()
{
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    if (selected.isEmpty()) {
        panel->hide();
        return;
    }
    panel->show();
    omFormLinkField *column =
        omFormLink::FindField(&form, selected.first()->data(Qt::UserRole).toInt());
    if (column)
        panel->LoadField(column, false);
    else
        panel->LoadEmpty();
}

void modalLinkForm::fieldContextMenu(QPoint pos)
{
    if (ui->listFields->itemAt(pos))
        fieldMenu->popup(ui->listFields->viewport()->mapToGlobal(pos));
}

fieldListDrop::actions modalLinkForm::dropActions()
{
    return {[this] { appendField(); }, [this](int row) { insertField(row); },
            [this](int row) { moveField(row); }, [this] { moveFieldToEnd(); }};
}

void modalLinkForm::dropOnFieldList(const QObject *source, const QPoint &pos)
{
    fieldListDrop::Drop(ui->listToolbox, ui->listFields, source, pos, dropActions());
}

bool modalLinkForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->listFields->viewport()) {
        if (fieldListDrop::Filter(ui->listToolbox, ui->listFields, toolboxFieldId >= 0, event,
                                  dropActions()))
            return true;
    } else if (fieldListDrop::DeleteReleased(ui->listFields, watched, event)) {
        deleteField();
    }
    return sizeSavingDialog::eventFilter(watched, event);
}
