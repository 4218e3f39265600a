// The e-mail notification form designer's list of fields: the tool list, adding, moving and
// deleting fields, the greying of used fields and the property panel of the selected one.
#include "designer/modalemailnotifyform.h"
#include "ui_modalemailnotifyform.h"

#include "core/res.h"
#include "designer/fieldlistdrop.h"
#include "designer/propformemailnotify.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformemailfield.h"
#include "model/omobject.h"
#include "widgets/contextmenu.h"

namespace {
int emailItemId(const QListWidgetItem *item)
{
    return item->data(Qt::UserRole).toInt();
}

QListWidgetItem *firstSelectedEmailItem(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

int emailFieldIndex(const omFormEmailNotify &form, int id)
{
    for (int i = 0; i < form.fields.size(); ++i) {
        if (form.fields.at(i)->id == id)
            return i;
    }
    return -1;
}
} // namespace

QListWidgetItem *modalEmailNotifyForm::makeItem(int type, const QString &text, int id) const
{
    auto *item = new QListWidgetItem(QIcon(Res::FieldIcon(Enums::FieldType(type))), text);
    item->setData(Qt::UserRole, id);
    return item;
}

void modalEmailNotifyForm::selectItem(QListWidgetItem *item)
{
    QListWidget *list = item->listWidget();
    list->clearSelection();
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
}

void modalEmailNotifyForm::updateOneItemStyle()
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listUsedFields);
}

void modalEmailNotifyForm::refreshGreying()
{
    const omObject *object = mainObject();
    if (loading || !object)
        return;
    for (int row = 0; row < ui->listFields->count(); ++row) {
        QListWidgetItem *tool = ui->listFields->item(row);
        const int id = emailItemId(tool);
        if (!omObject::FindField(object, id))
            continue;
        bool used = false;
        for (int i = 0; i < ui->listUsedFields->count() && !used; ++i)
            used = emailItemId(ui->listUsedFields->item(i)) == id;
        tool->setForeground(used ? QBrush(QColor(QStringLiteral("#aaa"))) : QBrush());
    }
}

int modalEmailNotifyForm::formRow(int listRow) const
{
    // Fields whose source field is gone are kept but not listed: a list row is placed before
    // the form field of the item that follows it, by id.
    if (listRow < 0 || listRow >= ui->listUsedFields->count())
        return form.fields.size();
    const int index = emailFieldIndex(form, emailItemId(ui->listUsedFields->item(listRow)));
    return index < 0 ? form.fields.size() : index;
}

void modalEmailNotifyForm::selectedToolFieldChanged()
{
    const QListWidgetItem *item = firstSelectedEmailItem(ui->listFields);
    toolFieldId = item ? emailItemId(item) : -1;
    toolFieldText = item ? item->text() : QString();
}

void modalEmailNotifyForm::appendField()
{
    addField(-1);
}

void modalEmailNotifyForm::insertField(int row)
{
    addField(row);
}

void modalEmailNotifyForm::addField(int row)
{
    const omField *field = omObject::FindField(mainObject(), toolFieldId);
    if (!field || omFormEmailNotify::FindField(&form, field->id))
        return;
    QSharedPointer<omFormEmailField> used(omFormEmailField::createField(field->type, field->id));
    if (!used)
        return;
    QListWidgetItem *item = makeItem(field->type, toolFieldText, field->id);
    if (row < 0 || row >= ui->listUsedFields->count()) {
        form.fields.append(used);
        ui->listUsedFields->addItem(item);
    } else {
        form.fields.insert(formRow(row), used);
        ui->listUsedFields->insertItem(row, item);
    }
    selectItem(item);
    updateOneItemStyle();
    refreshGreying();
}

void modalEmailNotifyForm::deleteField()
{
    QListWidgetItem *item = firstSelectedEmailItem(ui->listUsedFields);
    if (!item)
        return;
    const int index = emailFieldIndex(form, emailItemId(item));
    // The panel lets go of the field before it goes.
    panel->LoadField(nullptr);
    if (index >= 0)
        form.fields.removeAt(index);
    delete item;
    updateOneItemStyle();
    refreshGreying();
}

void modalEmailNotifyForm::moveField(int newRow)
{
    QListWidgetItem *selected = firstSelectedEmailItem(ui->listUsedFields);
    if (!selected)
        return;
    const int from = ui->listUsedFields->row(selected);
    if (from == newRow)
        return;
    const int id = emailItemId(selected);
    const int index = emailFieldIndex(form, id);
    if (index < 0)
        return;
    const QSharedPointer<omFormEmailField> field = form.fields.at(index);
    QListWidgetItem *moved = makeItem(field->type, selected->text(), id);
    ui->listUsedFields->insertItem(newRow, moved);
    delete ui->listUsedFields->takeItem(from < newRow ? from : from + 1);
    form.fields.removeAt(index);
    form.fields.insert(formRow(ui->listUsedFields->row(moved) + 1), field);
    selectItem(moved);
}

void modalEmailNotifyForm::moveFieldToEnd()
{
    QListWidgetItem *selected = firstSelectedEmailItem(ui->listUsedFields);
    if (!selected)
        return;
    const int id = emailItemId(selected);
    const int index = emailFieldIndex(form, id);
    if (index < 0)
        return;
    form.fields.move(index, form.fields.size() - 1);
    QListWidgetItem *moved = makeItem(form.fields.last()->type, selected->text(), id);
    delete ui->listUsedFields->takeItem(ui->listUsedFields->row(selected));
    ui->listUsedFields->addItem(moved);
    selectItem(moved);
}

void modalEmailNotifyForm::selectedFieldChanged()
{
    const QListWidgetItem *item = firstSelectedEmailItem(ui->listUsedFields);
    if (!item) {
        panel->hide();
        return;
    }
    panel->show();
    if (omFormEmailField *field = omFormEmailNotify::FindField(&form, emailItemId(item)))
        panel->LoadField(field);
    else
        panel->LoadEmpty();
}

void modalEmailNotifyForm::fieldContextMenu(QPoint pos)
{
    if (ui->listUsedFields->itemAt(pos))
        fieldMenu->popup(ui->listUsedFields->viewport()->mapToGlobal(pos));
}

fieldListDrop::actions modalEmailNotifyForm::dropActions()
{
    return {[this] { appendField(); }, [this](int row) { insertField(row); },
            [this](int row) { moveField(row); }, [this] { moveFieldToEnd(); }};
}

void modalEmailNotifyForm::dropOnUsedList(const QObject *source, const QPoint &pos)
{
    fieldListDrop::Drop(ui->listFields, ui->listUsedFields, source, pos, dropActions());
}

bool modalEmailNotifyForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->listUsedFields->viewport()) {
        if (fieldListDrop::Filter(ui->listFields, ui->listUsedFields, true, event, dropActions()))
            return true;
    } else if (fieldListDrop::DeleteReleased(ui->listUsedFields, watched, event)) {
        deleteField();
    }
    return sizeSavingDialog::eventFilter(watched, event);
}
