#include "designer/modalbalanceobjstandin.h"
#include "ui_modalbalanceobjstandin.h"

#include "designer/sdiobjects.h"
#include "designer/standinchoices.h"
#include "model/omformbal.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalobj.h"
#include "widgets/windowhost.h"

#include <QFormLayout>

namespace {
const QList<int> Amounts{Enums::FT_Number, Enums::FT_Calculation};
} // namespace

modalBalanceObjStandIn::modalBalanceObjStandIn(sdiObjects *page, omFormBal *form, int index)
    : sizeSavingDialog(page && page->m_window ? page->m_window->HostWidget() : nullptr),
      ui(new Ui::modalBalanceObjStandIn), page(page), form(form), index(index),
      object(std::make_unique<omFormBalObj>())
{
    ui->setupUi(this);
    standInChoices::Frame(this, page ? page->m_window : nullptr, "modalBalanceFormObj",
                          "Object for balance calculation", ui->ctrl_Save, ui->ctrl_Cancel);
    standInChoices::Captions({{ui->label_Object, "Object"},
                              {ui->label_Color, "Color"},
                              {ui->label_Link, "Link"},
                              {ui->label_Date, "Date"},
                              {ui->label_Income, "Income"},
                              {ui->label_Expense, "Expense"},
                              {ui->label_Extra, "Extra columns"}});
    const bool amounts = !form || form->amountsShown;
    ui->comboIncome->setEnabled(amounts);
    ui->comboExpense->setEnabled(amounts);
    auto *extras = qobject_cast<QFormLayout *>(ui->extraWidget->layout());
    if (form) {
        for (const auto &extra : qAsConst(form->extraFields)) {
            auto *box = new QComboBox(ui->extraWidget);
            box->setObjectName(QStringLiteral("comboExtra%1").arg(extra->id));
            extras->addRow(extra->header, box);
            extraBoxes.insert(extra->id, box);
        }
    }
    ui->label_Extra->setVisible(!extraBoxes.isEmpty());
    if (page && form)
        standInChoices::LinkingObjects(ui->comboObject, *page, form->objectId);
    sourceChosen();
    connect(ui->comboObject, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &modalBalanceObjStandIn::sourceChosen);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalBalanceObjStandIn::save);
}

modalBalanceObjStandIn::~modalBalanceObjStandIn()
{
    delete ui;
}

void modalBalanceObjStandIn::sourceChosen()
{
    const omObject *source =
        page ? page->FindObj(standInChoices::Chosen(ui->comboObject)) : nullptr;
    standInChoices::LinkFields(ui->comboLink, source, form ? form->objectId : -1);
    if (ui->comboLink->count() == 2)
        ui->comboLink->setCurrentIndex(1);
    standInChoices::Fields(ui->comboDate, source, {Enums::FT_Date});
    standInChoices::Fields(ui->comboIncome, source, Amounts);
    standInChoices::Fields(ui->comboExpense, source, Amounts);
    for (QComboBox *box : qAsConst(extraBoxes))
        standInChoices::Fields(box, source, {});
}

void modalBalanceObjStandIn::chooseStored()
{
    standInChoices::Choose(ui->comboObject, object->objectId);
    sourceChosen();
    standInChoices::Choose(ui->comboLink, object->linkFid);
    standInChoices::Choose(ui->comboDate, object->dateFid);
    standInChoices::Choose(ui->comboIncome, object->incomeFid);
    standInChoices::Choose(ui->comboExpense, object->expenseFid);
    for (auto it = extraBoxes.cbegin(); it != extraBoxes.cend(); ++it)
        standInChoices::Choose(it.value(), object->extraFids.value(it.key(), -1));
    ui->editColor->setText(object->color);
}

void modalBalanceObjStandIn::Init(omFormBalObj *stored)
{
    if (!stored)
        return;
    object = std::make_unique<omFormBalObj>(*stored);
    ui->comboObject->blockSignals(true);
    chooseStored();
    ui->comboObject->blockSignals(false);
}

void modalBalanceObjStandIn::save()
{
    const int source = standInChoices::Chosen(ui->comboObject);
    const int date = standInChoices::Chosen(ui->comboDate);
    const bool amounts = !form || form->amountsShown;
    const int income = amounts ? standInChoices::Chosen(ui->comboIncome) : -1;
    const int expense = amounts ? standInChoices::Chosen(ui->comboExpense) : -1;
    const bool noAmount = amounts && income < 0 && expense < 0;
    standInChoices::Mark(ui->comboObject, source < 0);
    standInChoices::Mark(ui->comboDate, date < 0);
    standInChoices::Mark(ui->comboIncome, noAmount);
    standInChoices::Mark(ui->comboExpense, noAmount);
    if (source < 0 || date < 0 || noAmount)
        return;
    object->objectId = source;
    object->color = ui->editColor->text().trimmed();
    object->linkFid = standInChoices::Chosen(ui->comboLink);
    object->dateFid = date;
    object->incomeFid = income;
    object->expenseFid = expense;
    object->extraFids.clear();
    for (auto it = extraBoxes.cbegin(); it != extraBoxes.cend(); ++it)
        object->extraFids.insert(it.key(), standInChoices::Chosen(it.value()));
    emit SaveBalObj(object.get(), index);
    accept();
}
