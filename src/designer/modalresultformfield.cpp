#include "designer/modalresultformfield.h"
#include "ui_modalresultformfield.h"

#include "core/str2.h"
#include "designer/resultelementframe.h"
#include "model/omformresresfield.h"
#include "widgets/windowhost.h"

modalResultFormField::modalResultFormField(windowHost *window, QStringList taken,
                                           Enums::FormResultType resultType, bool edit)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr),
      ui(new Ui::modalResultFormField), taken(std::move(taken)), edit(edit),
      created(std::make_unique<omFormResResField>()), column(created.get())
{
    ui->setupUi(this);
    resultElementFrame::Build(this, window, ui->tabWidget, QStringLiteral(":/ctrl/img/ctrl/sum.png"),
                              ui->ctrl_Save, ui->ctrl_Cancel);
    ui->editName->setFocus();

    if (resultType == Enums::FRT_ForDate) {
        for (int mode = Enums::CD_All; mode <= Enums::CD_From; ++mode)
            ui->boxDate->addItem(Str2::CalcDate(Enums::CalcDateType(mode)), mode);
        for (QWidget *widget : {static_cast<QWidget *>(ui->labelCalculate),
                                static_cast<QWidget *>(ui->labelDate),
                                static_cast<QWidget *>(ui->boxDate)})
            widget->setEnabled(true);
    } else if (resultType == Enums::FRT_ForPeriod) {
        for (int mode = Enums::CP_BeforeStart; mode <= Enums::CP_InPeriod; ++mode)
            ui->boxPeriod->addItem(Str2::CalcPeriod(Enums::CalcPeriodType(mode)), mode);
        for (QWidget *widget : {static_cast<QWidget *>(ui->labelCalculate),
                                static_cast<QWidget *>(ui->labelPeriod),
                                static_cast<QWidget *>(ui->boxPeriod)})
            widget->setEnabled(true);
    }

    resultElementFrame::MarkName(ui->editName, ui->editPrefix, &this->taken);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalResultFormField::save);
}

modalResultFormField::~modalResultFormField()
{
    delete ui;
}

void modalResultFormField::Init(omFormResResField *stored)
{
    if (!stored)
        return;
    column = stored;
    created.reset();
    ownName = column->PrefixedName();
    ui->editPrefix->setText(column->prefix);
    ui->editName->setText(column->name);
    ui->spinDecimals->setValue(column->decimals);
    (column->inList ? ui->radio_InListShow : ui->radio_InListHide)->setChecked(true);
    resultElementFrame::ShowTotal(column->total, ui->radio_TotalAtBottom, ui->radio_TotalAddRow,
                                  ui->radio_TotalNo);
    const int date = ui->boxDate->findData(column->dateType);
    if (date >= 0)
        ui->boxDate->setCurrentIndex(date);
    const int period = ui->boxPeriod->findData(column->periodType);
    if (period >= 0)
        ui->boxPeriod->setCurrentIndex(period);
}

void modalResultFormField::save()
{
    if (!resultElementFrame::NameAccepted(ui->editName, ui->editPrefix, ownName, taken))
        return;
    column->name = ui->editName->text().trimmed();
    column->prefix = ui->editPrefix->text().trimmed();
    column->decimals = ui->spinDecimals->value();
    column->inList = ui->radio_InListShow->isChecked();
    column->total =
        resultElementFrame::CheckedTotal(ui->radio_TotalAtBottom, ui->radio_TotalAddRow);
    if (ui->boxDate->isEnabled())
        column->dateType = ui->boxDate->currentData().toInt();
    if (ui->boxPeriod->isEnabled())
        column->periodType = ui->boxPeriod->currentData().toInt();
    // A new column passes to the receiver with the signal.
    omFormResResField *handed = column;
    created.release();
    emit SaveResultField(handed, edit);
    accept();
}
