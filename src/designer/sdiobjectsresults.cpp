// The result columns, their calculations and the final calculations of a result form on the
// designer page: adding and editing through their dialogs, deleting, moving, and the tables.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include "core/res.h"
#include "core/str2.h"
#include "core/translator.h"
#include "designer/modalresultformpostcalc.h"
#include "designer/modalresultformcalc.h"
#include "designer/modalresultformfield.h"
#include "model/omformres.h"
#include "model/omformrespostcalc.h"
#include "model/omformresresfield.h"
#include "model/omformresresfieldcalc.h"
#include "model/omobject.h"
#include "structure/formelementrows.h"
#include "widgets/contextmenu.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>

namespace {
using trKeys::trKey;

// The row of the table's first selected cell, -1 without a selection.
int selectedRow(const QTableWidget *table)
{
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

QTableWidgetItem *cell(const QString &text,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(int(alignment));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QTableWidgetItem *iconCell(const QString &icon)
{
    QTableWidgetItem *item = cell(QString(), Qt::AlignCenter);
    if (!icon.isEmpty())
        item->setIcon(QIcon(icon));
    return item;
}

QString decimals(int value)
{
    return QString::number(value);
}

void selectRow(QTableWidget *table, int row)
{
    for (int c = 0; c < table->columnCount(); ++c) {
        if (QTableWidgetItem *item = table->item(row, c))
            item->setSelected(true);
    }
}

void finishColumns(QTableWidget *table)
{
    table->resizeColumnsToContents();
    table->setColumnWidth(table->columnCount() - 1, 1);
}
} // namespace

omFormRes *sdiObjects::currentResultForm() const
{
    omForm *form = FindForm(selectedOFId);
    return form && form->type == Enums::FormT_Result ? dynamic_cast<omFormRes *>(form) : nullptr;
}

omFormResResField *sdiObjects::selectedResultColumn(int *id) const
{
    const QList<QTableWidgetItem *> selected = ui->tbl_FormResultFieldsRes->selectedItems();
    bool ok = false;
    const int column = selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt(&ok);
    if (id)
        *id = ok ? column : -1;
    omFormRes *form = currentResultForm();
    return form && ok ? form->FindResultField(column) : nullptr;
}

QList<QTableWidgetItem *> sdiObjects::takeTableRow(QTableWidget *table, int row)
{
    QList<QTableWidgetItem *> items;
    for (int c = 0; c < table->columnCount(); ++c)
        items << table->takeItem(row, c);
    return items;
}

void sdiObjects::setTableRow(QTableWidget *table, int row, const QList<QTableWidgetItem *> &items,
                             bool select)
{
    for (int c = 0; c < table->columnCount() && c < items.size(); ++c) {
        QTableWidgetItem *item = items.at(c);
        if (!item)
            continue;
        table->setItem(row, c, item);
        if (select)
            item->setSelected(true);
    }
}

void sdiObjects::swapTableRows(QTableWidget *table, int from, int to)
{
    const QList<QTableWidgetItem *> moved = takeTableRow(table, from);
    const QList<QTableWidgetItem *> other = takeTableRow(table, to);
    table->clearSelection();
    setTableRow(table, from, other, false);
    setTableRow(table, to, moved, true);
}

void sdiObjects::showFormResResFields(omFormRes *form, const QString &selectName)
{
    QTableWidget *table = ui->tbl_FormResultFieldsRes;
    QTableWidget *calcs = ui->tbl_FormResultFieldsCalc;
    table->clearSelection();
    table->clearContents();
    table->setRowCount(form ? form->resFields.size() : 0);
    calcs->clearSelection();
    calcs->clearContents();
    calcs->setRowCount(0);
    if (!form)
        return;
    table->setColumnHidden(4, form->resultType != Enums::FRT_ForDate);
    table->setColumnHidden(5, form->resultType != Enums::FRT_ForPeriod);
    for (int row = 0; row < form->resFields.size(); ++row) {
        const omFormResResField *column = form->resFields.at(row).data();
        const QList<QTableWidgetItem *> cells{
            cell(column->PrefixedName()),
            cell(decimals(column->decimals), Qt::AlignRight | Qt::AlignVCenter),
            cell(Str2::showHide(column->inList), Qt::AlignCenter),
            iconCell(column->total != Enums::TV_None ? Res::IconYes() : QString()),
            cell(form->resultType == Enums::FRT_ForDate
                     ? Str2::CalcDate(Enums::CalcDateType(column->dateType))
                     : QString()),
            cell(form->resultType == Enums::FRT_ForPeriod
                     ? Str2::CalcPeriod(Enums::CalcPeriodType(column->periodType))
                     : QString())};
        for (int c = 0; c < cells.size(); ++c) {
            cells.at(c)->setData(Qt::UserRole, column->id);
            table->setItem(row, c, cells.at(c));
        }
    }
    for (int row = 0; row < table->rowCount(); ++row) {
        const bool wanted =
            selectName.isEmpty() ? row == 0 : form->resFields.at(row)->PrefixedName() == selectName;
        if (!wanted)
            continue;
        // The first cell fills the calculation table; the others need not again.
        table->item(row, 0)->setSelected(true);
        refillingLists = true;
        for (int c = 1; c < 6; ++c)
            table->item(row, c)->setSelected(true);
        refillingLists = false;
    }
    finishColumns(table);
    table->setColumnWidth(3, 32);
}

void sdiObjects::showFormResResFieldCalcs(int resultType, omFormResResField *column, int row)
{
    QTableWidget *table = ui->tbl_FormResultFieldsCalc;
    table->clearSelection();
    table->clearContents();
    table->setRowCount(column ? column->calcs.size() : 0);
    if (!column)
        return;
    bool withCondition = false;
    bool withDate = false;
    for (int r = 0; r < column->calcs.size(); ++r) {
        const omFormResResFieldCalc &calc = *column->calcs.at(r);
        withCondition = withCondition || !calc.condition.isEmpty();
        withDate = withDate || !calc.dateField.isEmpty();
        const QList<QTableWidgetItem *> cells{
            cell(formElementRows::CalcSource(*this, calc)),
            cell(formElementRows::CalcField(*this, calc)),
            iconCell(calc.plus ? QStringLiteral(":/tool/img/tool/plus.png")
                               : QStringLiteral(":/tool/img/tool/minus.png")),
            cell(calc.condition), cell(calc.dateField)};
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(r, c, cells.at(c));
    }
    if (row >= 0 && row < table->rowCount())
        selectRow(table, row);
    finishColumns(table);
    table->setColumnWidth(2, 32);
    table->setColumnHidden(3, !withCondition);
    table->setColumnHidden(4, resultType == Enums::FRT_Total || !withDate);
}

void sdiObjects::showFormResPostCalcs(omFormRes *form, int row)
{
    QTableWidget *table = ui->tbl_FormResultPostCalcs;
    table->clearSelection();
    table->clearContents();
    table->setRowCount(form ? form->postCalcs.size() : 0);
    if (!form)
        return;
    for (int r = 0; r < form->postCalcs.size(); ++r) {
        const omFormResPostCalc &calc = *form->postCalcs.at(r);
        const QList<QTableWidgetItem *> cells{
            cell(calc.PrefixedName()),
            cell(decimals(calc.decimals), Qt::AlignRight | Qt::AlignVCenter),
            iconCell(calc.total != Enums::TV_None ? Res::IconYes() : QString()),
            cell(calc.formula)};
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(r, c, cells.at(c));
    }
    if (row >= 0 && row < table->rowCount())
        selectRow(table, row);
    finishColumns(table);
}

void sdiObjects::selectedResultFieldChanged()
{
    if (refillingLists)
        return;
    btnResCalcAdd->setEnabled(!ui->tbl_FormResultFieldsRes->selectedItems().isEmpty());
    omFormRes *form = currentResultForm();
    if (omFormResResField *column = selectedResultColumn(nullptr))
        showFormResResFieldCalcs(form->resultType, column, 0);
}

void sdiObjects::selectedResultCalcChanged()
{
    btnResCalcEdit->setEnabled(!ui->tbl_FormResultFieldsCalc->selectedItems().isEmpty());
}

void sdiObjects::addFormResultField()
{
    omFormRes *form = currentResultForm();
    const omObject *object = form ? FindObj(form->objectId) : nullptr;
    if (!object || dialogOpen)
        return;
    auto *dialog =
        new modalResultFormField(m_window, omFormRes::GetExistingFieldNames(form, object),
                                     Enums::FormResultType(form->resultType), false);
    connect(dialog, &modalResultFormField::SaveResultField, this,
            &sdiObjects::saveFormResultField);
    openDesignerDialog(dialog);
}

void sdiObjects::editFormResultField()
{
    omFormRes *form = currentResultForm();
    const omObject *object = form ? FindObj(form->objectId) : nullptr;
    omFormResResField *column = object ? selectedResultColumn(nullptr) : nullptr;
    if (!column || dialogOpen)
        return;
    auto *dialog =
        new modalResultFormField(m_window, omFormRes::GetExistingFieldNames(form, object),
                                     Enums::FormResultType(form->resultType), true);
    dialog->Init(column);
    connect(dialog, &modalResultFormField::SaveResultField, this,
            &sdiObjects::saveFormResultField);
    openDesignerDialog(dialog);
}

void sdiObjects::saveFormResultField(omFormResResField *column, bool edit)
{
    // A new column passes to the form; one that is not stored goes.
    std::unique_ptr<omFormResResField> handed(edit ? nullptr : column);
    omFormRes *form = currentResultForm();
    if (!form || !column)
        return;
    if (edit) {
        int at = -1;
        for (int i = 0; i < form->resFields.size() && at < 0; ++i) {
            if (form->resFields.at(i)->id == column->id)
                at = i;
        }
        if (at < 0)
            return;
        if (form->resFields.at(at).data() != column)
            form->resFields[at] = QSharedPointer<omFormResResField>::create(*column);
    } else {
        // Ids are never given again, also after a deletion.
        column->id = form->nextResFieldId++;
        form->resFields.append(QSharedPointer<omFormResResField>(handed.release()));
    }
    if (!saveStructure()) {
        ReportSaveFailure();
        return;
    }
    showFormResResFields(form, column->PrefixedName());
}

void sdiObjects::deleteFormResultField()
{
    int id = -1;
    const omFormResResField *column = selectedResultColumn(&id);
    if (!column)
        return;
    if (!confirmDeletion(trKey("Field deletion"),
                         trKey("Delete field <b>%1</b>?").arg(column->PrefixedName())))
        return;
    // The structure may have changed while the question was open.
    omFormRes *form = currentResultForm();
    if (!form)
        return;
    for (int i = 0; i < form->resFields.size(); ++i) {
        if (form->resFields.at(i)->id == id) {
            form->resFields.removeAt(i);
            if (!saveStructure()) {
                ReportSaveFailure();
                return;
            }
            showFormResResFields(form, QString());
            return;
        }
    }
}

void sdiObjects::addFormResultCalc()
{
    omFormRes *form = currentResultForm();
    int id = -1;
    const omFormResResField *column = selectedResultColumn(&id);
    if (!form || id == -1 || dialogOpen)
        return;
    if (form->resultType == Enums::FRT_ForDate && !column)
        return;
    auto *dialog = new modalResultFormCalc(
        this, form->objectId, id,
        formElementRows::DateCondition(form->resultType,
                                       column ? column->dateType : int(Enums::CD_All)));
    connect(dialog, &modalResultFormCalc::SaveResultCalc, this, &sdiObjects::saveFormResultCalc);
    openDesignerDialog(dialog);
}

void sdiObjects::editFormResultCalc()
{
    omFormRes *form = currentResultForm();
    int id = -1;
    const omFormResResField *column = selectedResultColumn(&id);
    const int row = selectedRow(ui->tbl_FormResultFieldsCalc);
    if (!column || row < 0 || row >= column->calcs.size() || dialogOpen)
        return;
    auto *dialog = new modalResultFormCalc(
        this, form->objectId, id,
        formElementRows::DateCondition(form->resultType, column->dateType));
    dialog->Init(column->calcs.at(row).data(), row);
    connect(dialog, &modalResultFormCalc::SaveResultCalc, this, &sdiObjects::saveFormResultCalc);
    openDesignerDialog(dialog);
}

void sdiObjects::saveFormResultCalc(int columnId, omFormResResFieldCalc *calc, int row)
{
    omFormRes *form = currentResultForm();
    omFormResResField *column = form ? form->FindResultField(columnId) : nullptr;
    if (!column || !calc || row < -1 || row >= column->calcs.size())
        return;
    const auto copy = QSharedPointer<omFormResResFieldCalc>::create(*calc);
    if (row == -1) {
        column->calcs.append(copy);
        row = column->calcs.size() - 1;
    } else {
        column->calcs[row] = copy;
    }
    if (!saveStructure()) {
        ReportSaveFailure();
        return;
    }
    showFormResResFieldCalcs(form->resultType, column, row);
}

void sdiObjects::deleteFormResultCalc()
{
    int id = -1;
    const omFormResResField *column = selectedResultColumn(&id);
    const int row = selectedRow(ui->tbl_FormResultFieldsCalc);
    if (!column || row < 0 || row >= column->calcs.size())
        return;
    const omFormResResFieldCalc *calc = column->calcs.at(row).data();
    if (!confirmDeletion(trKey("Confirmation"), trKey("Delete calculation field?")))
        return;
    omFormRes *form = currentResultForm();
    omFormResResField *stored = form ? form->FindResultField(id) : nullptr;
    if (!stored || row >= stored->calcs.size() || stored->calcs.at(row).data() != calc)
        return;
    stored->calcs.removeAt(row);
    if (!saveStructure()) {
        ReportSaveFailure();
        return;
    }
    showFormResResFieldCalcs(form->resultType, stored, 0);
}

void sdiObjects::addFormResultPostCalc()
{
    omFormRes *form = currentResultForm();
    const omObject *object = form ? FindObj(form->objectId) : nullptr;
    if (!object || dialogOpen)
        return;
    auto *dialog =
        new modalResultFormPostCalc(m_window, omFormRes::GetExistingFieldNames(form, object));
    connect(dialog, &modalResultFormPostCalc::SaveResultPostCalc, this,
            &sdiObjects::saveFormResultPostCalc);
    openDesignerDialog(dialog);
}

void sdiObjects::editFormResultPostCalc()
{
    omFormRes *form = currentResultForm();
    const omObject *object = form ? FindObj(form->objectId) : nullptr;
    const int row = selectedRow(ui->tbl_FormResultPostCalcs);
    if (!object || row < 0 || row >= form->postCalcs.size() || dialogOpen)
        return;
    auto *dialog =
        new modalResultFormPostCalc(m_window, omFormRes::GetExistingFieldNames(form, object));
    dialog->Init(form->postCalcs.at(row).data(), row);
    connect(dialog, &modalResultFormPostCalc::SaveResultPostCalc, this,
            &sdiObjects::saveFormResultPostCalc);
    openDesignerDialog(dialog);
}

void sdiObjects::saveFormResultPostCalc(omFormResPostCalc *calc, int row)
{
    omFormRes *form = currentResultForm();
    if (!form || !calc || row < -1 || row >= form->postCalcs.size())
        return;
    const auto copy = QSharedPointer<omFormResPostCalc>::create(*calc);
    if (row == -1) {
        form->postCalcs.append(copy);
        row = form->postCalcs.size() - 1;
    } else {
        form->postCalcs[row] = copy;
    }
    if (!saveStructure()) {
        ReportSaveFailure();
        return;
    }
    showFormResPostCalcs(form, row);
}

void sdiObjects::deleteFormResultPostCalc()
{
    omFormRes *form = currentResultForm();
    const int row = selectedRow(ui->tbl_FormResultPostCalcs);
    if (!form || row < 0 || row >= form->postCalcs.size())
        return;
    const omFormResPostCalc *calc = form->postCalcs.at(row).data();
    if (!confirmDeletion(trKey("Confirmation"), trKey("Delete calculation field?")))
        return;
    form = currentResultForm();
    if (!form || row >= form->postCalcs.size() || form->postCalcs.at(row).data() != calc)
        return;
    form->postCalcs.removeAt(row);
    if (!saveStructure()) {
        ReportSaveFailure();
        return;
    }
    showFormResPostCalcs(form, 0);
}

void sdiObjects::moveResultRow(QTableWidget *table, int step)
{
    omFormRes *form = currentResultForm();
    const int row = selectedRow(table);
    if (!form || row < 0)
        return;
    const bool finals = table == ui->tbl_FormResultPostCalcs;
    const int count = finals ? form->postCalcs.size() : form->resFields.size();
    const int target = row + step;
    if (target < 0 || target >= table->rowCount() || target >= count || row >= count)
        return;
    const auto move = [form, finals](int from, int to) {
        if (finals)
            form->postCalcs.move(from, to);
        else
            form->resFields.move(from, to);
    };
    move(row, target);
    if (!saveStructure()) {
        // The table shows the order in memory, and the file keeps the old one.
        move(target, row);
        ReportSaveFailure();
        return;
    }
    swapTableRows(table, row, target);
}

void sdiObjects::moveFormResultFieldUp()
{
    moveResultRow(ui->tbl_FormResultFieldsRes, -1);
}

void sdiObjects::moveFormResultFieldDown()
{
    moveResultRow(ui->tbl_FormResultFieldsRes, 1);
}

void sdiObjects::moveFormResultPostCalcUp()
{
    moveResultRow(ui->tbl_FormResultPostCalcs, -1);
}

void sdiObjects::moveFormResultPostCalcDown()
{
    moveResultRow(ui->tbl_FormResultPostCalcs, 1);
}

void sdiObjects::popupTableMenu(QMenu *menu, const QPoint &pos)
{
    auto *table = qobject_cast<QTableWidget *>(sender());
    if (table && table->itemAt(pos))
        menu->popup(table->viewport()->mapToGlobal(pos));
}

void sdiObjects::formResultFieldContextMenu(const QPoint &pos)
{
    popupTableMenu(menuResultFields, pos);
}

void sdiObjects::formResultCalcContextMenu(const QPoint &pos)
{
    popupTableMenu(menuResultCalcs, pos);
}

void sdiObjects::formResultPostCalcContextMenu(const QPoint &pos)
{
    popupTableMenu(menuPostCalcs, pos);
}
