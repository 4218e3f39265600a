#include "designer/modalresultformcalc.h"
#include "ui_modalresultformcalc.h"

#include "designer/resultelementframe.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformresresfieldcalc.h"
#include "model/omobject.h"
#include "structure/resultelementrules.h"
#include "widgets/windowhost.h"

namespace {
// The value of the current entry; -1 for none.
int currentValue(const QComboBox *box)
{
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

void chooseValue(QComboBox *box, int value)
{
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
}
} // namespace

modalResultFormCalc::modalResultFormCalc(sdiObjects *page, int objectId, int resFieldId,
                                         bool dateCondition)
    : sizeSavingDialog(page && page->m_window ? page->m_window->HostWidget() : nullptr),
      ui(new Ui::modalResultFormCalc), page(page), objectId(objectId), resFieldId(resFieldId),
      created(std::make_unique<omFormResResFieldCalc>()), calc(created.get())
{
    ui->setupUi(this);
    resultElementFrame::Build(this, page ? page->m_window : nullptr, ui->tabWidget,
                              QStringLiteral(":/field/img/field/calc.png"), ui->ctrl_Save,
                              ui->ctrl_Cancel);
    resultElementFrame::FormulaMenu(ui->editConditionByValue, QStringLiteral("conditionMenu"));
    resultElementFrame::FormulaMenu(ui->editDate, QStringLiteral("dateMenu"), false);

    if (page) {
        const QList<QPair<QString, int>> sources = resultElementRules::SourceObjects(*page);
        if (!sources.isEmpty())
            ui->boxObject->addItem(QString(), -1);
        for (const auto &source : sources)
            ui->boxObject->addItem(source.first, source.second);
    }
    ui->labelDate->setEnabled(dateCondition);
    ui->editDate->setEnabled(dateCondition);

    connect(ui->boxObject, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalResultFormCalc::calcObjectChanged);
    connect(ui->boxSumField, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalResultFormCalc::calcFieldChanged);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalResultFormCalc::save);
}

modalResultFormCalc::~modalResultFormCalc()
{
    delete ui;
}

void modalResultFormCalc::calcObjectChanged(int idx)
{
    usefulFunctions::Pink(ui->boxObject, false);
    usefulFunctions::Pink(ui->boxField, false);
    ui->boxField->clear();
    ui->boxSumField->clear();
    const omObject *source =
        idx != -1 && page ? page->FindObj(ui->boxObject->itemData(idx).toInt()) : nullptr;
    if (!source)
        return;
    for (const omField *field : resultElementRules::LinkFields(*page, source, objectId))
        ui->boxField->addItem(field->PrefixedName(), field->id);
    ui->boxSumField->addItem(QString(), -1);
    for (const omField *field : resultElementRules::SummedFields(source))
        ui->boxSumField->addItem(field->PrefixedName(), field->id);
}

void modalResultFormCalc::calcFieldChanged(int)
{
    usefulFunctions::Pink(ui->boxSumField, false);
}

void modalResultFormCalc::Init(omFormResResFieldCalc *stored, int index)
{
    if (!stored)
        return;
    calc = stored;
    created.reset();
    editIndex = index;
    chooseValue(ui->boxObject, calc->objectId);
    chooseValue(ui->boxField, calc->linkFieldId);
    chooseValue(ui->boxSumField, calc->sumFieldId);
    (calc->plus ? ui->radio_OperationPlus : ui->radio_OperationMinus)->setChecked(true);
    ui->editConditionByValue->setPlainText(calc->condition);
    // Without the date condition a stored one is dropped at Save.
    if (ui->editDate->isEnabled())
        ui->editDate->setText(calc->dateField);
}

void modalResultFormCalc::save()
{
    if (ui->boxObject->currentIndex() < 0) {
        usefulFunctions::Pink(ui->boxObject, true);
        return;
    }
    // Neither a missing summed field nor a missing link is left for the computation to
    // stumble on.
    const int summed = currentValue(ui->boxSumField);
    const int link = currentValue(ui->boxField);
    usefulFunctions::Pink(ui->boxSumField, summed < 0);
    usefulFunctions::Pink(ui->boxField, summed >= 0 && link < 0);
    if (summed < 0 || link < 0)
        return;
    calc->objectId = currentValue(ui->boxObject);
    calc->linkFieldId = link;
    calc->sumFieldId = summed;
    calc->plus = ui->radio_OperationPlus->isChecked();
    calc->condition = ui->editConditionByValue->toPlainText().trimmed();
    calc->dateField = ui->editDate->text().trimmed();
    emit SaveResultCalc(resFieldId, calc, editIndex);
    accept();
}
