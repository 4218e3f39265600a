// The "Table view" tab of the list-form designer: the fields offered for the columns, rows
// and values of a form of table, how a choice in one box reduces the other two, and how the
// choices come back from a stored form and go into it on Save.
#include "designer/modallinkform.h"
#include "ui_modallinkform.h"

#include "core/enums2.h"
#include "core/res.h"
#include "core/translator.h"
#include "designer/idbox.h"
#include "designer/sdiobjects.h"
#include "structure/linkformrules.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"

void modalLinkForm::setupTable()
{
    ui->boxTableType->addItem(Translator::Tr(QStringLiteral("Period fixed")),
                              int(Enums2::TabT_Period));
    for (QComboBox *box : {ui->boxTableType, ui->boxColumn, ui->boxRow, ui->boxValue})
        box->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    for (QLabel *label : {ui->label_TableType, ui->label_Column, ui->label_ColumnSort,
                          ui->label_ColumnEmpty, ui->label_Row, ui->label_RowSort,
                          ui->label_RowEmpty, ui->label_Value, ui->label_Grouping})
        label->setText(Translator::Tr(label->text()));
    for (QPushButton *button :
         {ui->btnColumn_EmptyShow, ui->btnColumn_EmptyHide, ui->btnRow_EmptyShow,
          ui->btnRow_EmptyHide, ui->btnValue_GroupYes, ui->btnValue_GroupNo})
        button->setText(Translator::Tr(button->text()));
    ui->tabWidget->setTabText(ui->tabWidget->indexOf(ui->tab_Table),
                              Translator::Tr(QStringLiteral("Table view")));
}

void modalLinkForm::tableTypeChanged()
{
    for (QHash<QString, int> *names : {&colNames, &rowNames, &valueNames})
        names->clear();
    for (QHash<int, Enums::FieldType> *types : {&colTypes, &rowTypes, &valueTypes})
        types->clear();
    boxUpdating = true;
    for (QComboBox *box : {ui->boxColumn, ui->boxRow, ui->boxValue}) {
        box->clear();
        box->addItem(QString(), -1);
    }
    const omObject *object =
        designer ? designer->FindObj(ui->comboObject->currentData().toInt()) : nullptr;
    const int tableType = idBox::Current(ui->boxTableType);
    const struct
    {
        linkFormRules::TableRole role;
        QComboBox *box;
        QHash<QString, int> *names;
        QHash<int, Enums::FieldType> *types;
    } roles[] = {{linkFormRules::TableColumn, ui->boxColumn, &colNames, &colTypes},
                 {linkFormRules::TableRow, ui->boxRow, &rowNames, &rowTypes},
                 {linkFormRules::TableValue, ui->boxValue, &valueNames, &valueTypes}};
    for (const auto &role : roles) {
        for (const omField *field : linkFormRules::TableCandidates(object, tableType, role.role)) {
            const auto type = Enums::FieldType(field->type);
            role.names->insert(field->PrefixedName(), field->id);
            role.types->insert(field->id, type);
            role.box->addItem(QIcon(Res::FieldIcon(type)), field->PrefixedName(), field->id);
        }
    }
    idBox::SelectIfPresent(ui->boxColumn, form.columnFid);
    idBox::SelectIfPresent(ui->boxRow, form.rowFid);
    idBox::SelectIfPresent(ui->boxValue, form.valueFid);
    boxUpdating = false;
}

void modalLinkForm::rebuildTableBox(QComboBox *box, const QHash<QString, int> &names,
                                    const QHash<int, Enums::FieldType> &types,
                                    const QList<int> &leftOut)
{
    const int previous = idBox::Current(box);
    box->clear();
    box->addItem(QString(), -1);
    // In the object's field order: the tables themselves have none.
    const omObject *object =
        designer ? designer->FindObj(ui->comboObject->currentData().toInt()) : nullptr;
    if (object) {
        for (const omField *field : object->fields) {
            if (!types.contains(field->id) || leftOut.contains(field->id))
                continue;
            box->addItem(QIcon(Res::FieldIcon(types.value(field->id))),
                         names.key(field->id, field->PrefixedName()), field->id);
        }
    }
    idBox::SelectIfPresent(box, previous);
}

void modalLinkForm::reduceTableBoxes(const QComboBox *changed)
{
    const int column = idBox::Current(ui->boxColumn);
    const int row = idBox::Current(ui->boxRow);
    const int value = idBox::Current(ui->boxValue);
    if (boxUpdating)
        return;
    // Each other box loses the fields chosen in the two boxes beside it.
    boxUpdating = true;
    if (changed != ui->boxColumn)
        rebuildTableBox(ui->boxColumn, colNames, colTypes, {row, value});
    if (changed != ui->boxRow)
        rebuildTableBox(ui->boxRow, rowNames, rowTypes, {column, value});
    if (changed != ui->boxValue)
        rebuildTableBox(ui->boxValue, valueNames, valueTypes, {column, row});
    boxUpdating = false;
}

void modalLinkForm::boxColChanged()
{
    reduceTableBoxes(ui->boxColumn);
}

void modalLinkForm::boxRowChanged()
{
    reduceTableBoxes(ui->boxRow);
}

void modalLinkForm::boxValueChanged()
{
    const bool chosen = idBox::Current(ui->boxValue) != -1;
    ui->label_Grouping->setEnabled(chosen);
    ui->frameValue_Group->setEnabled(chosen);
    reduceTableBoxes(ui->boxValue);
}

void modalLinkForm::restoreTable()
{
    const int index = ui->boxTableType->findData(form.tableType);
    if (index < 0) {
        // The boxes could only offer the wrong fields; the stored settings stay as they are.
        tableKept = true;
        for (QWidget *widget : ui->tab_Table->findChildren<QWidget *>())
            widget->setEnabled(false);
        return;
    }
    {
        const QSignalBlocker blocker(ui->boxTableType);
        ui->boxTableType->setCurrentIndex(index);
    }
    tableTypeChanged();
    ui->boxTableType->setEnabled(false);
    boxUpdating = true;
    idBox::SelectIfPresent(ui->boxColumn, form.columnFid);
    idBox::SelectIfPresent(ui->boxRow, form.rowFid);
    idBox::SelectIfPresent(ui->boxValue, form.valueFid);
    boxUpdating = false;
    (form.sortColumnsAscending ? ui->btnColumn_SortAsc : ui->btnColumn_SortDesc)->setChecked(true);
    (form.sortRowsAscending ? ui->btnRow_SortAsc : ui->btnRow_SortDesc)->setChecked(true);
    (form.showEmptyColumns ? ui->btnColumn_EmptyShow : ui->btnColumn_EmptyHide)->setChecked(true);
    (form.showEmptyRows ? ui->btnRow_EmptyShow : ui->btnRow_EmptyHide)->setChecked(true);
    (form.groupValues ? ui->btnValue_GroupYes : ui->btnValue_GroupNo)->setChecked(true);
}

bool modalLinkForm::saveTable()
{
    if (tableKept)
        return true;
    const auto refuse = [this](QComboBox *box) {
        if (usefulFunctions *useful = usefulFunctions::s_pInstance)
            useful->PinkStylesheet(box, true);
        ui->tabWidget->setCurrentWidget(ui->tab_Table);
        return false;
    };
    form.tableType = idBox::Current(ui->boxTableType);
    form.columnFid = idBox::Current(ui->boxColumn);
    if (form.columnFid == -1)
        return refuse(ui->boxColumn);
    form.rowFid = idBox::Current(ui->boxRow);
    if (form.rowFid == -1)
        return refuse(ui->boxRow);
    form.valueFid = idBox::Current(ui->boxValue);
    form.sortColumnsAscending = ui->btnColumn_SortAsc->isChecked();
    form.sortRowsAscending = ui->btnRow_SortAsc->isChecked();
    form.showEmptyColumns = ui->btnColumn_EmptyShow->isChecked();
    form.showEmptyRows = ui->btnRow_EmptyShow->isChecked();
    form.groupValues = ui->btnValue_GroupYes->isChecked();
    return true;
}
