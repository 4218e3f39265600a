// The result-form designer's toolbox and field list: adding, moving and deleting the working
// form's fields, and the panel of the selected one.
#include "designer/modalresultform.h"
#include "ui_modalresultform.h"

#include "core/res.h"
#include "designer/fieldlistdrop.h"
#include "designer/propformresult.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformresfield.h"
#include "model/omobject.h"
#include "structure/resultformrules.h"
#include "widgets/contextmenu.h"
#include "widgets/windowhost.h"

#include <QSet>

QListWidgetItem *modalResultForm::makeRow(const QString &text, int type, int fieldId) const
{
    auto *item = new QListWidgetItem(QIcon(Res::FieldIcon(Enums::FieldType(type))), text);
    item->setData(Qt::UserRole, fieldId);
    return item;
}

void modalResultForm::selectRow(QListWidgetItem *item)
{
    ui->listUsedFields->clearSelection();
    item->setSelected(true);
    ui->listUsedFields->scrollToItem(item);
}

QList<int> modalResultForm::fieldIds() const
{
    QList<int> ids;
    for (const QSharedPointer<omFormResField> &field : form.fields)
        ids << field->id;
    return ids;
}

QList<int> modalResultForm::rowIds() const
{
    QList<int> ids;
    for (int i = 0; i < ui->listUsedFields->count(); ++i)
        ids << ui->listUsedFields->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

void modalResultForm::selectedToolFieldChanged()
{
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    toolboxFieldId = selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
    toolboxFieldText = selected.isEmpty() ? QString() : selected.first()->text();
}

void modalResultForm::appendField()
{
    addField(-1);
}

void modalResultForm::insertField(int row)
{
    addField(row);
}

void modalResultForm::addField(int row)
{
    const omObject *object = designer ? designer->FindObj(form.objectId) : nullptr;
    omField *field = omObject::FindField(object, toolboxFieldId);
    if (!field || form.FindField(field->id))
        return;
    const omField *inner = nullptr;
    if (field->type == Enums::FT_FieldLink && designer && designer->m_window)
        inner = designer->m_window->GetFLinkInnerField(object, field);
    omFormResField *made = resultFormRules::MakeField(field, inner);
    if (!made)
        return;
    QListWidgetItem *item = makeRow(toolboxFieldText, field->type, field->id);
    const int count = ui->listUsedFields->count();
    if (row < 0 || row >= count) {
        form.fields.append(QSharedPointer<omFormResField>(made));
        ui->listUsedFields->addItem(item);
    } else {
        form.fields.insert(resultFormRules::IndexAtRow(fieldIds(), rowIds(), row),
                           QSharedPointer<omFormResField>(made));
        ui->listUsedFields->insertItem(row, item);
    }
    usefulFunctions::Pink(ui->listUsedFields, false);
    selectRow(item);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listUsedFields);
    updateFieldsAccessibility();
}

void modalResultForm::moveField(int newRow)
{
    const QList<QListWidgetItem *> selected = ui->listUsedFields->selectedItems();
    if (selected.isEmpty())
        return;
    const int from = ui->listUsedFields->row(selected.first());
    const QList<int> fields = fieldIds();
    const int source = fields.indexOf(selected.first()->data(Qt::UserRole).toInt());
    const int target = resultFormRules::MovedIndex(fields, rowIds(), from, newRow);
    if (source < 0 || target < 0)
        return;
    QListWidgetItem *moved =
        makeRow(selected.first()->text(), form.fields.at(source)->type,
                selected.first()->data(Qt::UserRole).toInt());
    ui->listUsedFields->insertItem(newRow, moved);
    form.fields.move(source, target);
    delete ui->listUsedFields->takeItem(from < newRow ? from : from + 1);
    selectRow(moved);
    updateFieldsAccessibility();
}

void modalResultForm::moveFieldToEnd()
{
    const QList<QListWidgetItem *> selected = ui->listUsedFields->selectedItems();
    if (selected.isEmpty())
        return;
    const int from = ui->listUsedFields->row(selected.first());
    const int source = fieldIds().indexOf(selected.first()->data(Qt::UserRole).toInt());
    if (source < 0)
        return;
    QListWidgetItem *moved =
        makeRow(selected.first()->text(), form.fields.at(source)->type,
                selected.first()->data(Qt::UserRole).toInt());
    form.fields.move(source, form.fields.size() - 1);
    delete ui->listUsedFields->takeItem(from);
    ui->listUsedFields->addItem(moved);
    selectRow(moved);
    updateFieldsAccessibility();
}

void modalResultForm::deleteField()
{
    const QList<QListWidgetItem *> selected = ui->listUsedFields->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem *item = selected.first();
    const int index = fieldIds().indexOf(item->data(Qt::UserRole).toInt());
    // The panel lets go of the field (or its inner one) before it goes.
    panel->LoadField(nullptr);
    if (index >= 0)
        form.fields.removeAt(index);
    delete item;
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listUsedFields);
    updateFieldsAccessibility();
}

void modalResultForm::updateFieldsAccessibility()
{
    if (loading || !designer || !designer->FindObj(form.objectId))
        return;
    const QList<int> used = rowIds();
    const QSet<int> usedSet(used.begin(), used.end());
    for (int i = 0; i < ui->listFields->count(); ++i) {
        QListWidgetItem *item = ui->listFields->item(i);
        if (usedSet.contains(item->data(Qt::UserRole).toInt()))
            item->setForeground(QColor(QStringLiteral("#aaa")));
        else
            item->setData(Qt::ForegroundRole, QVariant());
    }
}

void modalResultForm::selectedFieldChanged()
{
    const QList<QListWidgetItem *> selected = ui->listUsedFields->selectedItems();
    if (selected.isEmpty()) {
        panel->hide();
        return;
    }
    panel->show();
    omFormResField *field = form.FindField(selected.first()->data(Qt::UserRole).toInt());
    if (field)
        panel->LoadField(field);
    else
        panel->LoadEmpty();
}

void modalResultForm::fieldContextMenu(QPoint pos)
{
    if (ui->listUsedFields->itemAt(pos))
        fieldMenu->popup(ui->listUsedFields->viewport()->mapToGlobal(pos));
}

fieldListDrop::actions modalResultForm::dropActions()
{
    return {[this] { appendField(); }, [this](int row) { insertField(row); },
            [this](int row) { moveField(row); }, [this] { moveFieldToEnd(); }};
}

void modalResultForm::dropOnFieldList(const QObject *source, const QPoint &pos)
{
    fieldListDrop::Drop(ui->listFields, ui->listUsedFields, source, pos, dropActions());
}

bool modalResultForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->listUsedFields->viewport()) {
        if (fieldListDrop::Filter(ui->listFields, ui->listUsedFields, toolboxFieldId >= 0, event,
                                  dropActions()))
            return true;
    } else if (fieldListDrop::DeleteReleased(ui->listUsedFields, watched, event)) {
        deleteField();
    }
    return sizeSavingDialog::eventFilter(watched, event);
}
