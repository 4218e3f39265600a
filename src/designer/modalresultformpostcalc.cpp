#include "designer/modalresultformpostcalc.h"
#include "ui_modalresultformpostcalc.h"

#include "designer/resultelementframe.h"
#include "model/omformrespostcalc.h"
#include "widgets/windowhost.h"

modalResultFormPostCalc::modalResultFormPostCalc(windowHost *window, QStringList taken)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr),
      ui(new Ui::modalResultFormPostCalc), taken(std::move(taken)),
      created(std::make_unique<omFormResPostCalc>()), calc(created.get())
{
    ui->setupUi(this);
    resultElementFrame::Build(this, window, ui->tabWidget,
                              QStringLiteral(":/field/img/field/calc.png"), ui->ctrl_Save,
                              ui->ctrl_Cancel);
    ui->editName->setFocus();
    resultElementFrame::FormulaMenu(ui->textFormula, QStringLiteral("formulaMenu"));
    resultElementFrame::MarkName(ui->editName, ui->editPrefix, &this->taken);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalResultFormPostCalc::save);
}

modalResultFormPostCalc::~modalResultFormPostCalc()
{
    delete ui;
}

void modalResultFormPostCalc::Init(omFormResPostCalc *stored, int index)
{
    if (!stored)
        return;
    calc = stored;
    created.reset();
    editIdx = index;
    ownName = calc->PrefixedName();
    ui->editPrefix->setText(calc->prefix);
    ui->editName->setText(calc->name);
    ui->spinDecimals->setValue(calc->decimals);
    resultElementFrame::ShowTotal(calc->total, ui->radio_TotalAtBottom, ui->radio_TotalAddRow,
                                  ui->radio_TotalNo);
    ui->textFormula->setPlainText(calc->formula);
}

void modalResultFormPostCalc::save()
{
    if (!resultElementFrame::NameAccepted(ui->editName, ui->editPrefix, ownName, taken))
        return;
    calc->name = ui->editName->text().trimmed();
    calc->prefix = ui->editPrefix->text().trimmed();
    calc->decimals = ui->spinDecimals->value();
    calc->total = resultElementFrame::CheckedTotal(ui->radio_TotalAtBottom, ui->radio_TotalAddRow);
    calc->formula = ui->textFormula->toPlainText().trimmed();
    emit SaveResultPostCalc(calc, editIdx);
    accept();
}
