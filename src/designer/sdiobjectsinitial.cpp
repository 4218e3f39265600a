// The designer page's initial records of an object: records the structure keeps with the
// object, entered in the record card and never written into the object's table.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include "core/translator.h"
#include "designer/fielddetail.h"
#include "structure/initialrecordanswer.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omstringfield.h"
#include "widgets/contextmenu.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>

namespace {
// The row of the table's first selected cell, -1 without a selection.
int firstSelectedRow(const QTableWidget *table)
{
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}
} // namespace

void sdiObjects::selectedObjInitialRecordChanged()
{
    const int row = firstSelectedRow(ui->tbl_ObjInitialRecords);
    for (QToolButton *button : {btnInitialEdit, btnInitialUp, btnInitialDown})
        button->setEnabled(row >= 0);
    QGridLayout *grid = ui->gridLayoutInitialRecord;
    clearGridLayout(grid);
    const omObject *object = FindObj(selectedOFId);
    if (row < 0 || !object || row >= object->initialRecords.size())
        return;
    const QHash<int, QString> &record = object->initialRecords.at(row);
    int gridRow = 0;
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        const omField *field = omObject::FindField(object, it.key());
        if (!field)
            continue;
        // A password stays hidden here as in the table.
        const QString value =
            omStringField::IsPassword(field) ? fieldDetail::Masked(it.value()) : it.value();
        grid->addWidget(createLabel(field->name, 0), gridRow, 0);
        grid->addWidget(createReadonlyLineEdit(value, QStringLiteral("string")), gridRow, 1);
        ++gridRow;
    }
    addBottomSpacer(grid, gridRow);
}

void sdiObjects::addObjInitialRecord()
{
    emit OpenModal(selectedOFId, QHash<int, QString>(), -1);
}

void sdiObjects::editObjInitialRecord()
{
    const int row = firstSelectedRow(ui->tbl_ObjInitialRecords);
    const omObject *object = FindObj(selectedOFId);
    if (row < 0 || !object || row >= object->initialRecords.size())
        return;
    emit OpenModal(selectedOFId, object->initialRecords.at(row), row);
}

void sdiObjects::objInitialRecord_ModalResult(int idx, QStringList fieldsList)
{
    omObject *object = FindObj(selectedOFId);
    if (!object)
        return;
    const QHash<int, QString> record = initialRecordAnswer::Values(fieldsList);
    if (idx == -1)
        object->initialRecords.append(record);
    else if (idx >= 0 && idx < object->initialRecords.size())
        object->initialRecords[idx] = record;
    else
        return;
    if (!saveStructure())
        ReportSaveFailure();
    showObjDetail(object, false);
    // The table keeps the record in view that the card handed back.
    const int row = idx == -1 ? object->initialRecords.size() - 1 : idx;
    ui->tbl_ObjInitialRecords->setCurrentCell(row, 0);
}

void sdiObjects::deleteObjInitialRecord()
{
    const int row = firstSelectedRow(ui->tbl_ObjInitialRecords);
    omObject *object = FindObj(selectedOFId);
    if (row < 0 || !object)
        return;
    if (!confirmDeletion(Translator::Tr(QStringLiteral("Confirmation")),
                         Translator::Tr(QStringLiteral("Delete record?"))))
        return;
    if (row < object->initialRecords.size())
        object->initialRecords.removeAt(row);
    if (!saveStructure()) {
        ReportSaveFailure();
        return;
    }
    showObjDetail(object, false);
}

void sdiObjects::moveInitialRecord(int step)
{
    QTableWidget *table = ui->tbl_ObjInitialRecords;
    const int row = firstSelectedRow(table);
    omObject *object = FindObj(selectedOFId);
    if (row < 0 || !object)
        return;
    const int target = row + step;
    if (target < 0 || target >= object->initialRecords.size() ||
        row >= object->initialRecords.size())
        return;
    object->initialRecords.move(row, target);
    if (!saveStructure()) {
        // The table and the file keep the old order, and so does the object.
        object->initialRecords.move(target, row);
        ReportSaveFailure();
        return;
    }
    swapTableRows(table, row, target);
}

void sdiObjects::moveObjInitialRecordUp()
{
    moveInitialRecord(-1);
}

void sdiObjects::moveObjInitialRecordDown()
{
    moveInitialRecord(1);
}

void sdiObjects::objInitialRecordContextMenu(const QPoint &pos)
{
    popupTableMenu(menuInitialRecords, pos);
}
