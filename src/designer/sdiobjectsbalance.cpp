// The balance objects and filter fields of a balance form on the designer page: adding and
// editing balance objects through their dialog, deleting them, the lists and the mapping.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include "core/res.h"
#include "core/str2.h"
#include "core/translator.h"
#include "designer/fielddetail.h"
#include "designer/modalbalanceformobj.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformbal.h"
#include "model/omformbalfield.h"
#include "model/omformbalobj.h"
#include "model/omobject.h"
#include "structure/formelementrows.h"
#include "widgets/contextmenu.h"

#include <QGridLayout>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

namespace {
using trKeys::trKey;

// The data of the list's first selected item; null without one.
QVariant selectedData(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QVariant() : selected.first()->data(Qt::UserRole);
}

void restoreRow(QListWidget *list, int row)
{
    if (row < 0 || row >= list->count())
        return;
    list->setCurrentRow(row);
    list->item(row)->setSelected(true);
}
} // namespace

omFormBal *sdiObjects::currentBalanceForm() const
{
    omForm *form = FindForm(selectedOFId);
    return form && form->type == Enums::FormT_Balance ? dynamic_cast<omFormBal *>(form) : nullptr;
}

int sdiObjects::selectedBalanceObject() const
{
    const QVariant data = selectedData(ui->listFormBal_ObjList);
    bool ok = false;
    const int index = data.isNull() ? -1 : data.toInt(&ok);
    return ok ? index : -1;
}

void sdiObjects::addFormBalanceObj()
{
    omFormBal *form = currentBalanceForm();
    if (!form || dialogOpen)
        return;
    auto *dialog = new modalBalanceFormObj(this, form, -1);
    connect(dialog, &modalBalanceFormObj::SaveBalObj, this, &sdiObjects::saveFormBalObject);
    openDesignerDialog(dialog);
}

void sdiObjects::editFormBalanceObj()
{
    omFormBal *form = currentBalanceForm();
    const int index = selectedBalanceObject();
    omFormBalObj *object = form ? form->GetBalObject(index) : nullptr;
    if (!object || dialogOpen)
        return;
    auto *dialog = new modalBalanceFormObj(this, form, index);
    dialog->Init(object);
    connect(dialog, &modalBalanceFormObj::SaveBalObj, this, &sdiObjects::saveFormBalObject);
    openDesignerDialog(dialog);
}

void sdiObjects::saveFormBalObject(omFormBalObj *object, int index)
{
    omFormBal *form = currentBalanceForm();
    if (!form || !object)
        return;
    const auto copy = QSharedPointer<omFormBalObj>::create(*object);
    if (index == -1) {
        form->balObjects.append(copy);
    } else {
        if (index >= 0 && index < form->balObjects.size())
            form->balObjects.removeAt(index);
        form->balObjects.insert(qBound(0, index, form->balObjects.size()), copy);
    }
    if (!saveStructure()) {
        ReportSaveFailure();
        return;
    }
    showFormBalanceFieldsObjects(form, false);
}

void sdiObjects::deleteFormBalanceObj()
{
    omFormBal *form = currentBalanceForm();
    const int index = selectedBalanceObject();
    const omFormBalObj *object = form ? form->GetBalObject(index) : nullptr;
    const omObject *source = object ? FindObj(object->objectId) : nullptr;
    if (!source)
        return;
    if (!confirmDeletion(trKey("Object deletion"),
                         trKey("Delete object <b>%1</b>?").arg(source->PrefixedName())))
        return;
    // The structure may have changed while the question was open.
    form = currentBalanceForm();
    if (!form || form->GetBalObject(index) != object)
        return;
    form->balObjects.removeAt(index);
    if (!saveStructure()) {
        ReportSaveFailure();
        return;
    }
    showFormBalanceFieldsObjects(form, false);
}

void sdiObjects::showFormBalanceFieldsObjects(omFormBal *form, bool showFirstTab)
{
    if (showFirstTab)
        ui->tabWidget_FormBalanceData->setCurrentIndex(0);
    QListWidget *columns = ui->listFormBal_FieldsList;
    QListWidget *objects = ui->listFormBal_ObjList;
    QListWidget *filters = ui->listFormBal_FiltersList;
    const int columnRow = columns->currentRow();
    const int objectRow = objects->currentRow();
    const int filterRow = filters->currentRow();
    columns->clear();
    objects->clear();
    filters->clear();
    ui->tbl_FormBalObjRel->clearContents();
    ui->tbl_FormBalObjRel->setRowCount(0);
    const omObject *main = form ? FindObj(form->objectId) : nullptr;
    if (!main)
        return;

    const QList<QPair<Enums::FieldType, QString>> shown = formElementRows::BalanceColumns(*form);
    for (const auto &column : shown)
        new QListWidgetItem(QIcon(Res::FieldIcon(column.first)), column.second, columns);
    for (int i = 0; i < form->balObjects.size(); ++i) {
        auto *item = new QListWidgetItem(
            formElementRows::BalanceObjectName(*this, *form->balObjects.at(i)), objects);
        item->setData(Qt::UserRole, i);
    }
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->SetListOneItemStyleSheet(columns);
        useful->SetListOneItemStyleSheet(objects);
    }
    for (const auto &filter : qAsConst(form->filterFields)) {
        const omField *field = omObject::FindField(main, filter->id);
        if (!field)
            continue;
        auto *item =
            new QListWidgetItem(QIcon(Res::FieldIcon(field->type)), field->PrefixedName(), filters);
        item->setData(Qt::UserRole, filter->id);
    }
    restoreRow(columns, columnRow);
    restoreRow(objects, objectRow);
    restoreRow(filters, filterRow);
}

void sdiObjects::selectedFormBalObjChanged()
{
    QTableWidget *table = ui->tbl_FormBalObjRel;
    table->clearContents();
    table->setRowCount(0);
    omFormBal *form = currentBalanceForm();
    const omFormBalObj *object = form ? form->GetBalObject(selectedBalanceObject()) : nullptr;
    if (object) {
        const QList<QPair<QString, QString>> rows =
            formElementRows::BalanceMapping(*this, *form, *object);
        table->setRowCount(rows.size());
        for (int row = 0; row < rows.size(); ++row) {
            for (const auto &cell :
                 {qMakePair(0, rows.at(row).first), qMakePair(1, rows.at(row).second)}) {
                auto *item = new QTableWidgetItem(cell.second);
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                table->setItem(row, cell.first, item);
            }
        }
    }
    table->resizeColumnsToContents();
    table->setColumnWidth(table->columnCount() - 1, 1);
}

void sdiObjects::selectedFormBalFilterChanged()
{
    QGridLayout *grid = ui->gridFormBal_FilterProp;
    // Rows of another form's filter field must not stay.
    clearGridLayout(grid);
    const QVariant data = selectedData(ui->listFormBal_FiltersList);
    auto *form = data.isNull() || selectedOFId == -1
                     ? nullptr
                     : dynamic_cast<omFormBal *>(FindForm(selectedOFId));
    omFormBalField *filter = form ? form->FindFilterField(data.toInt()) : nullptr;
    if (!filter)
        return;
    const omObject *main = FindObj(form->objectId);
    const omField *field = main ? omObject::FindField(main, filter->id) : nullptr;
    if (!field) {
        selectedFieldName.clear();
        return;
    }
    selectedFieldName = field->PrefixedName();
    placeRows(grid, -1,
              {detailRow::Make(detailRow::Line, trKey("Name"), field->name),
               detailRow::Make(detailRow::Line, trKey("In filter"),
                               Str2::FormFilter(Enums::FilterType(filter->filter)))});
    addBottomSpacer(grid, appendFormBalFilterProperties(1, filter) + 1);
}

int sdiObjects::appendFormBalFilterProperties(int row, omFormBalField *filter)
{
    if (!filter || (filter->type != Enums::FT_String && filter->type != Enums::FT_Switch &&
                    filter->type != Enums::FT_Object))
        return row;
    return placeRows(
        ui->gridFormBal_FilterProp, row,
        {detailRow::Make(detailRow::Line, trKey("Initial value"), filter->initialFilter)});
}

void sdiObjects::formBalanceObjContextMenu(const QPoint &pos)
{
    auto *list = qobject_cast<QListWidget *>(sender());
    if (!list)
        list = ui->listFormBal_ObjList;
    if (list->itemAt(pos))
        menuBalanceObjects->popup(list->viewport()->mapToGlobal(pos));
}
