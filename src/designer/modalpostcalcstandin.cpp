#include "designer/modalpostcalcstandin.h"
#include "ui_modalpostcalcstandin.h"

#include "core/translator.h"
#include "designer/standinchoices.h"
#include "model/omformrespostcalc.h"
#include "widgets/windowhost.h"

modalPostCalcStandIn::modalPostCalcStandIn(windowHost *window, QStringList existing)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalPostCalcStandIn),
      existing(std::move(existing)), created(std::make_unique<omFormResPostCalc>()),
      calc(created.get())
{
    ui->setupUi(this);
    standInChoices::Frame(this, window, "modalResultFormPostCalc", "Final calculation",
                          ui->ctrl_Save, ui->ctrl_Cancel);
    standInChoices::Captions({{ui->label_Prefix, "Prefix"},
                              {ui->label_Name, "Name"},
                              {ui->label_Decimals, "Decimals"},
                              {ui->label_Total, "Total"},
                              {ui->label_Formula, "Formula"}});
    ui->comboTotal->addItem(Translator::Tr(QStringLiteral("no")), int(Enums::TV_None));
    ui->comboTotal->addItem(Translator::Tr(QStringLiteral("at the bottom")), int(Enums::TV_Bottom));
    ui->comboTotal->addItem(Translator::Tr(QStringLiteral("additional row")), int(Enums::TV_Row));
    connect(ui->editPrefix, &QLineEdit::textChanged, this, &modalPostCalcStandIn::markName);
    connect(ui->editName, &QLineEdit::textChanged, this, &modalPostCalcStandIn::markName);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalPostCalcStandIn::save);
    markName();
}

modalPostCalcStandIn::~modalPostCalcStandIn()
{
    delete ui;
}

void modalPostCalcStandIn::markName()
{
    const QString prefixed = ui->editPrefix->text() + ui->editName->text();
    standInChoices::Mark(ui->editName, prefixed.isEmpty() || existing.contains(prefixed));
}

void modalPostCalcStandIn::Init(omFormResPostCalc *stored, int storedRow)
{
    if (!stored)
        return;
    calc = stored;
    row = storedRow;
    // Its own name is no other's.
    existing.removeAll(calc->PrefixedName());
    ui->editPrefix->setText(calc->prefix);
    ui->editName->setText(calc->name);
    ui->spinDecimals->setValue(calc->decimals);
    standInChoices::Choose(ui->comboTotal, calc->total);
    ui->editFormula->setText(calc->formula);
}

void modalPostCalcStandIn::save()
{
    const QString name = ui->editName->text().trimmed();
    if (name.isEmpty()) {
        standInChoices::Mark(ui->editName, true);
        return;
    }
    calc->name = name;
    calc->prefix = ui->editPrefix->text().trimmed();
    calc->decimals = ui->spinDecimals->value();
    calc->total = ui->comboTotal->currentData().toInt();
    calc->formula = ui->editFormula->text().trimmed();
    emit SaveResultPostCalc(calc, row);
    accept();
}
