#include "designer/modalresultcolumnstandin.h"
#include "ui_modalresultcolumnstandin.h"

#include "core/str2.h"
#include "core/translator.h"
#include "designer/standinchoices.h"
#include "model/omformresresfield.h"
#include "widgets/windowhost.h"

namespace {
void fillTotals(QComboBox *box)
{
    box->addItem(Translator::Tr(QStringLiteral("no")), int(Enums::TV_None));
    box->addItem(Translator::Tr(QStringLiteral("at the bottom")), int(Enums::TV_Bottom));
    box->addItem(Translator::Tr(QStringLiteral("additional row")), int(Enums::TV_Row));
}
} // namespace

modalResultColumnStandIn::modalResultColumnStandIn(windowHost *window, QStringList existing,
                                                   Enums::FormResultType resultType, bool edit)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr),
      ui(new Ui::modalResultColumnStandIn), existing(std::move(existing)), edit(edit),
      created(std::make_unique<omFormResResField>()), column(created.get())
{
    ui->setupUi(this);
    standInChoices::Frame(this, window, "modalResultFormField", "Result field", ui->ctrl_Save,
                          ui->ctrl_Cancel);
    standInChoices::Captions({{ui->label_Prefix, "Prefix"},
                              {ui->label_Name, "Name"},
                              {ui->label_Decimals, "Decimals"},
                              {ui->label_InList, "In list"},
                              {ui->label_Total, "Total"},
                              {ui->label_Date, "Calc. for date"},
                              {ui->label_Period, "Calc. for period"}});
    fillTotals(ui->comboTotal);
    for (int mode = Enums::CD_All; mode <= Enums::CD_From; ++mode)
        ui->comboDate->addItem(Str2::CalcDate(Enums::CalcDateType(mode)), mode);
    for (int mode = Enums::CP_BeforeStart; mode <= Enums::CP_InPeriod; ++mode)
        ui->comboPeriod->addItem(Str2::CalcPeriod(Enums::CalcPeriodType(mode)), mode);
    ui->comboDate->setEnabled(resultType == Enums::FRT_ForDate);
    ui->comboPeriod->setEnabled(resultType == Enums::FRT_ForPeriod);
    ui->checkInList->setChecked(column->inList);
    connect(ui->editPrefix, &QLineEdit::textChanged, this, &modalResultColumnStandIn::markName);
    connect(ui->editName, &QLineEdit::textChanged, this, &modalResultColumnStandIn::markName);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalResultColumnStandIn::save);
    markName();
}

modalResultColumnStandIn::~modalResultColumnStandIn()
{
    delete ui;
}

void modalResultColumnStandIn::markName()
{
    const QString prefixed = ui->editPrefix->text() + ui->editName->text();
    standInChoices::Mark(ui->editName, prefixed.isEmpty() || existing.contains(prefixed));
}

void modalResultColumnStandIn::Init(omFormResResField *stored)
{
    if (!stored)
        return;
    column = stored;
    created.reset();
    // Its own name is no other's.
    existing.removeAll(column->PrefixedName());
    ui->editPrefix->setText(column->prefix);
    ui->editName->setText(column->name);
    ui->spinDecimals->setValue(column->decimals);
    ui->checkInList->setChecked(column->inList);
    standInChoices::Choose(ui->comboTotal, column->total);
    standInChoices::Choose(ui->comboDate, column->dateType);
    standInChoices::Choose(ui->comboPeriod, column->periodType);
}

void modalResultColumnStandIn::save()
{
    const QString name = ui->editName->text().trimmed();
    if (name.isEmpty()) {
        standInChoices::Mark(ui->editName, true);
        return;
    }
    column->name = name;
    column->prefix = ui->editPrefix->text().trimmed();
    column->decimals = ui->spinDecimals->value();
    column->inList = ui->checkInList->isChecked();
    column->total = ui->comboTotal->currentData().toInt();
    if (ui->comboDate->isEnabled())
        column->dateType = ui->comboDate->currentData().toInt();
    if (ui->comboPeriod->isEnabled())
        column->periodType = ui->comboPeriod->currentData().toInt();
    omFormResResField *handed = column;
    created.release();
    emit SaveResultField(handed, edit);
    accept();
}
