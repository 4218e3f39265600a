// The balance-form designer's extra columns and filter fields: the tool box, adding, moving,
// renaming and deleting columns, and the filter fields with their property panel.
#include "designer/modalbalanceform.h"
#include "ui_modalbalanceform.h"

#include "core/res.h"
#include "designer/fieldlistdrop.h"
#include "designer/propformbal.h"
#include "designer/sdiobjects.h"
#include "model/omfield.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalfield.h"
#include "model/omobject.h"
#include "structure/balanceformrules.h"
#include "structure/objecteditorrules.h"
#include "widgets/contextmenu.h"

#include <QKeyEvent>

namespace {
int balanceItemId(const QListWidgetItem *item)
{
    return item->data(Qt::UserRole).toInt();
}

QListWidgetItem *firstSelected(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}
} // namespace

QListWidgetItem *modalBalanceForm::makeExtraItem(int type, const QString &text, int id) const
{
    auto *item = new QListWidgetItem(QIcon(Res::FieldIcon(Enums::FieldType(type))), text);
    item->setData(Qt::UserRole, id);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

void modalBalanceForm::selectItem(QListWidgetItem *item)
{
    QListWidget *list = item->listWidget();
    list->clearSelection();
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
}

void modalBalanceForm::selectedToolFieldChanged()
{
    const QListWidgetItem *item = firstSelected(ui->listToolbox);
    toolType = item ? balanceItemId(item) : -1;
    toolText = item ? item->text() : QString();
}

void modalBalanceForm::appendExtraField()
{
    addExtraField(-1);
}

void modalBalanceForm::insertExtraField(int row)
{
    addExtraField(row);
}

void modalBalanceForm::addExtraField(int row)
{
    if (toolType < 0)
        return;
    const int id = form.nextExtraId++;
    auto extra =
        QSharedPointer<omFormBalExtraField>::create(Enums::FieldType(toolType), id, toolText);
    QListWidgetItem *item = makeExtraItem(toolType, toolText, id);
    const QSignalBlocker blocker(ui->listExtraFields);
    if (row < 0 || row >= form.extraFields.size()) {
        form.extraFields.append(extra);
        ui->listExtraFields->addItem(item);
    } else {
        form.extraFields.insert(row, extra);
        ui->listExtraFields->insertItem(row, item);
    }
    selectItem(item);
}

void modalBalanceForm::listItemChanged(QListWidgetItem *item)
{
    if (omFormBalExtraField *extra = form.FindExtraField(balanceItemId(item)))
        extra->header = item->text();
}

void modalBalanceForm::deleteExtraField()
{
    QListWidgetItem *item = firstSelected(ui->listExtraFields);
    if (!item)
        return;
    const int id = balanceItemId(item);
    for (int i = 0; i < form.extraFields.size(); ++i) {
        if (form.extraFields.at(i)->id == id) {
            form.extraFields.removeAt(i);
            break;
        }
    }
    delete item;
}

void modalBalanceForm::moveExtraField(int newRow)
{
    QListWidgetItem *selected = firstSelected(ui->listExtraFields);
    if (!selected)
        return;
    const int from = ui->listExtraFields->row(selected);
    if (from == newRow || from >= form.extraFields.size())
        return;
    const QSignalBlocker blocker(ui->listExtraFields);
    QListWidgetItem *moved =
        makeExtraItem(form.extraFields.at(from)->type, selected->text(), balanceItemId(selected));
    ui->listExtraFields->insertItem(newRow, moved);
    form.extraFields.move(from, objectEditorRules::MovedIndex(from, newRow));
    delete ui->listExtraFields->takeItem(from < newRow ? from : from + 1);
    selectItem(moved);
}

void modalBalanceForm::moveExtraFieldToEnd()
{
    QListWidgetItem *selected = firstSelected(ui->listExtraFields);
    if (!selected)
        return;
    const int from = ui->listExtraFields->row(selected);
    if (from >= form.extraFields.size())
        return;
    const QSignalBlocker blocker(ui->listExtraFields);
    QListWidgetItem *moved =
        makeExtraItem(form.extraFields.at(from)->type, selected->text(), balanceItemId(selected));
    form.extraFields.move(from, form.extraFields.size() - 1);
    delete ui->listExtraFields->takeItem(from);
    ui->listExtraFields->addItem(moved);
    selectItem(moved);
}

void modalBalanceForm::extraFieldContextMenu(QPoint pos)
{
    if (ui->listExtraFields->itemAt(pos))
        extraMenu->popup(ui->listExtraFields->viewport()->mapToGlobal(pos));
}

fieldListDrop::actions modalBalanceForm::dropActions()
{
    return {[this] { appendExtraField(); }, [this](int row) { insertExtraField(row); },
            [this](int row) { moveExtraField(row); }, [this] { moveExtraFieldToEnd(); }};
}

void modalBalanceForm::dropOnExtraList(const QObject *source, const QPoint &pos)
{
    fieldListDrop::Drop(ui->listToolbox, ui->listExtraFields, source, pos, dropActions());
}

bool modalBalanceForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->listExtraFields->viewport()) {
        if (fieldListDrop::Filter(ui->listToolbox, ui->listExtraFields, true, event, dropActions()))
            return true;
    } else if (watched == ui->listExtraFields && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys reach the list only while it has the focus; an open header editor takes its own.
        if (key->key() == Qt::Key_Delete)
            deleteExtraField();
    }
    return sizeSavingDialog::eventFilter(watched, event);
}

void modalBalanceForm::appendFieldToFilter()
{
    addFilterField(-1);
}

void modalBalanceForm::insertFieldToFilter(int row)
{
    addFilterField(row);
}

void modalBalanceForm::addFilterField(int row)
{
    const QListWidgetItem *source = firstSelected(ui->listFieldsInList);
    if (!source || !designer)
        return;
    const int id = balanceItemId(source);
    const omField *field = omObject::FindField(designer->FindObj(form.objectId), id);
    if (!field || form.FindFilterField(id) || !balanceFormRules::CanFilter(field->type))
        return;
    QSharedPointer<omFormBalField> filter(omFormBalField::createField(field->type, id));
    if (!filter)
        return;
    auto *item = new QListWidgetItem(QIcon(Res::FieldIcon(field->type)), source->text());
    item->setData(Qt::UserRole, id);
    if (row < 0 || row >= form.filterFields.size()) {
        form.filterFields.append(filter);
        ui->listFilterFields->addItem(item);
    } else {
        form.filterFields.insert(row, filter);
        ui->listFilterFields->insertItem(row, item);
    }
    selectItem(item);
}

void modalBalanceForm::deleteFieldToFilter()
{
    QListWidgetItem *item = firstSelected(ui->listFilterFields);
    if (!item)
        return;
    const int id = balanceItemId(item);
    // The panel lets go of the filter field before it goes.
    panel->LoadField(nullptr);
    for (int i = 0; i < form.filterFields.size(); ++i) {
        if (form.filterFields.at(i)->id == id) {
            form.filterFields.removeAt(i);
            break;
        }
    }
    delete item;
}

void modalBalanceForm::selectedFilterFieldChanged()
{
    const QListWidgetItem *item = firstSelected(ui->listFilterFields);
    if (!item) {
        panel->hide();
        return;
    }
    panel->show();
    if (omFormBalField *filter = form.FindFilterField(balanceItemId(item)))
        panel->LoadField(filter);
    else
        panel->LoadEmpty();
}

void modalBalanceForm::filterFieldContextMenu(QPoint pos)
{
    if (ui->listFilterFields->itemAt(pos))
        filterMenu->popup(ui->listFilterFields->viewport()->mapToGlobal(pos));
}
