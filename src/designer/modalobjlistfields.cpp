// The object editor's toolbox and field list: adding, moving and deleting fields of the
// working copy, and the entries of the two sort boxes that follow them.
#include "designer/modalobjlist.h"
#include "ui_modalobjlist.h"

#include "core/logger.h"
#include "core/res.h"
#include "core/str2.h"
#include "core/translator.h"
#include "designer/fieldlistdrop.h"
#include "designer/propfield.h"
#include "designer/sdiobjects.h"
#include "structure/objecteditorrules.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "widgets/contextmenu.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QKeyEvent>

namespace {
fieldListDrop::actions dropActions(modalObjList *dialog)
{
    return {[dialog] { dialog->appendField(); }, [dialog](int row) { dialog->insertField(row); },
            [dialog](int row) { dialog->moveField(row); }, [dialog] { dialog->moveFieldToEnd(); }};
}

void writeAdminLog(sdiObjects *designer, const QString &text)
{
    if (designer && designer->m_window && designer->m_window->LogUserOn() && logger::instance())
        logger::instance()->WriteAdminLog(text);
}
} // namespace

void modalObjList::buildToolbox()
{
    QListWidget *tools = ui->listToolbox;
    tools->setViewMode(QListView::IconMode);
    tools->setMovement(QListView::Static);
    tools->setFlow(QListView::LeftToRight);
    tools->setWrapping(true);
    tools->setResizeMode(QListView::Adjust);
    tools->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tools->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tools->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tools->setDragEnabled(true);
    tools->setDragDropMode(QAbstractItemView::DragOnly);
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const int unit = useful ? useful->ControlHeight() : 24;
    const int side = int(unit * 1.5);
    tools->setIconSize(QSize(side, side));
    for (const Enums::FieldType type :
         {Enums::FT_String,      Enums::FT_Text,      Enums::FT_Composite, Enums::FT_Number,
          Enums::FT_Calculation, Enums::FT_Date,      Enums::FT_Period,    Enums::FT_Time,
          Enums::FT_Object,      Enums::FT_FieldLink, Enums::FT_Switch,    Enums::FT_Combination,
          Enums::FT_File,        Enums::FT_Label,     Enums::FT_Hint,      Enums::FT_Paint,
          Enums::FT_Group,       Enums::FT_Condition, Enums::FT_SMS,       Enums::FT_Executable}) {
        auto *item = new QListWidgetItem(QIcon(Res::FieldIcon(type)), QString(), tools);
        item->setToolTip(Str2::FieldType(type));
        item->setData(Qt::UserRole, int(type));
    }
    const int w = tools->visualItemRect(tools->item(0)).width();
    const int s = unit + 2 * (useful ? useful->Density() : 2) + 4;
    tools->setMinimumWidth(2 * w);
    ui->tabWidget_Toolbox->setMinimumWidth(2 * w + s);
    ui->tabWidget_Toolbox->setMaximumWidth(6 * w + s);
}

QListWidgetItem *modalObjList::makeEntry(const omField *field, const QString &text) const
{
    auto *item = new QListWidgetItem(QIcon(Res::FieldIcon(field->type)), text);
    item->setData(Qt::UserRole, field->id);
    return item;
}

void modalObjList::addSortEntries(const omField *field, const QString &text)
{
    if (!omField::CanBeSortField(field->type))
        return;
    const QIcon icon(Res::FieldIcon(field->type));
    ui->boxSort1->addItem(icon, text, field->id);
    ui->boxSort2->addItem(icon, text, field->id);
}

void modalObjList::selectedToolFieldChanged()
{
    const QList<QListWidgetItem *> selected = ui->listToolbox->selectedItems();
    toolboxType = selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
}

void modalObjList::appendField()
{
    addField(-1);
}

void modalObjList::insertField(int row)
{
    addField(row);
}

void modalObjList::addField(int row)
{
    const auto type = Enums::FieldType(toolboxType);
    const QString name = panel->GetUniqueName(Str2::FieldType(type));
    const int id = object.nextFieldId++;
    omField *field = omField::createField(type, id, name);
    if (!field)
        return;
    field->display = object.fields.isEmpty() ? Enums::FD_ListAndTab : Enums::FD_Tab;
    QListWidgetItem *item = makeEntry(field, name);
    if (row < 0 || row >= object.fields.size()) {
        object.AppendField(field);
        ui->listFields->addItem(item);
        ui->listFields->setCurrentItem(item);
    } else {
        object.fields.insert(row, field);
        object.RebuildFieldIds();
        ui->listFields->insertItem(row, item);
        ui->listFields->clearSelection();
        item->setSelected(true);
    }
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listFields);
    addSortEntries(field, name);
    writeAdminLog(designer, QStringLiteral("Add field"));
}

void modalObjList::moveField(int newRow)
{
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    if (selected.isEmpty())
        return;
    const int from = ui->listFields->row(selected.first());
    if (from == newRow)
        return;
    omField *field = object.fields.at(from);
    QListWidgetItem *moved = makeEntry(field, selected.first()->text());
    ui->listFields->insertItem(newRow, moved);
    object.fields.move(from, objectEditorRules::MovedIndex(from, newRow));
    object.RebuildFieldIds();
    delete ui->listFields->takeItem(from < newRow ? from : from + 1);
    ui->listFields->clearSelection();
    moved->setSelected(true);
    ui->listFields->scrollToItem(moved);
}

void modalObjList::moveFieldToEnd()
{
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    if (selected.isEmpty())
        return;
    const int from = ui->listFields->row(selected.first());
    omField *field = object.fields.at(from);
    const QString text = selected.first()->text();
    object.fields.move(from, object.fields.size() - 1);
    object.RebuildFieldIds();
    delete ui->listFields->takeItem(from);
    QListWidgetItem *moved = makeEntry(field, text);
    ui->listFields->addItem(moved);
    ui->listFields->clearSelection();
    moved->setSelected(true);
}

void modalObjList::dropOnFieldList(const QObject *source, const QPoint &pos)
{
    fieldListDrop::Drop(ui->listToolbox, ui->listFields, source, pos, dropActions(this));
}

bool modalObjList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->listFields->viewport()) {
        if (fieldListDrop::Filter(ui->listToolbox, ui->listFields, toolboxType >= 0, event,
                                  dropActions(this)))
            return true;
    } else if (watched == ui->listFields && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && ui->listFields->hasFocus())
            deleteFieldClicked();
    }
    return sizeSavingDialog::eventFilter(watched, event);
}

void modalObjList::fieldContextMenu(QPoint pos)
{
    if (ui->listFields->itemAt(pos))
        fieldMenu->popup(ui->listFields->viewport()->mapToGlobal(pos));
}

void modalObjList::deleteFieldClicked()
{
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    for (QListWidgetItem *item : selected)
        deleteField(item);
}

void modalObjList::deleteField(QListWidgetItem *item2Del)
{
    const int fid = item2Del->data(Qt::UserRole).toInt();
    omField *field = omObject::FindField(&object, fid);
    if (!field)
        return;
    const QString refusal = objectEditorRules::FieldInUse(
        designer ? designer->Objects() : QList<omObject *>(),
        designer ? designer->Forms() : QList<omForm *>(), object, field);
    if (!refusal.isEmpty()) {
        if (mainWindow)
            mainWindow->Error(refusal, this);
        return;
    }

    const int row = ui->listFields->row(item2Del);
    // The panel lets go of the field before it goes.
    panel->LoadEmpty();
    delete item2Del;
    if (QListWidgetItem *above = ui->listFields->item(row - 1)) {
        ui->listFields->clearSelection();
        above->setSelected(true);
        ui->listFields->scrollToItem(above, QAbstractItemView::PositionAtCenter);
    }
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listFields);
    if (object.sortField == fid)
        object.sortField = -1;
    if (object.sortField2 == fid)
        object.sortField2 = -1;
    for (QComboBox *box : {ui->boxSort1, ui->boxSort2}) {
        const int at = box->findData(fid);
        if (at < 0)
            continue;
        if (box->currentIndex() == at)
            box->setCurrentIndex(0);
        box->removeItem(at);
    }
    for (QHash<int, QString> &record : object.initialRecords)
        record.remove(fid);
    // The working copy owns its fields.
    object.RemoveField(fid);
    writeAdminLog(designer, QStringLiteral("Delete field"));
}

void modalObjList::selectedFieldChanged()
{
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    if (selected.isEmpty()) {
        panel->hide();
        return;
    }
    panel->show();
    omField *field = omObject::FindField(&object, selected.first()->data(Qt::UserRole).toInt());
    if (field)
        panel->LoadField(field);
    else
        panel->LoadEmpty();
}

void modalObjList::fieldNameEdited(int fieldId, QString, QString newName)
{
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    if (selected.isEmpty())
        return;
    // A name another field holds was refused: the entry keeps the field's name.
    const omField *holder = omObject::FindFieldByPrefixedName(&object, newName);
    if (holder && holder->id != fieldId)
        return;
    selected.first()->setText(newName);
    for (QComboBox *box : {ui->boxSort1, ui->boxSort2}) {
        const int at = box->findData(fieldId);
        if (at >= 0)
            box->setItemText(at, newName);
    }
}
