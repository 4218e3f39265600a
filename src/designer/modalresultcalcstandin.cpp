#include "designer/modalresultcalcstandin.h"
#include "ui_modalresultcalcstandin.h"

#include "designer/sdiobjects.h"
#include "designer/standinchoices.h"
#include "model/omformresresfieldcalc.h"
#include "widgets/windowhost.h"

namespace {
// The kinds of field a calculation sums.
const QList<int> Summed{Enums::FT_Number, Enums::FT_Calculation};
} // namespace

modalResultCalcStandIn::modalResultCalcStandIn(sdiObjects *page, int objectId, int columnId,
                                               bool dateCondition)
    : sizeSavingDialog(page && page->m_window ? page->m_window->HostWidget() : nullptr),
      ui(new Ui::modalResultCalcStandIn), page(page), objectId(objectId), columnId(columnId),
      created(std::make_unique<omFormResResFieldCalc>()), calc(created.get())
{
    ui->setupUi(this);
    standInChoices::Frame(this, page ? page->m_window : nullptr, "modalResultFormCalc",
                          "Calculation field", ui->ctrl_Save, ui->ctrl_Cancel);
    standInChoices::Captions({{ui->label_Object, "Source"},
                              {ui->label_Link, "Link"},
                              {ui->label_Field, "Field"},
                              {ui->label_Sign, "Operation"},
                              {ui->label_Condition, "Condition by value"},
                              {ui->label_DateCondition, "Condition by date"}});
    ui->comboSign->addItem(QStringLiteral("+"), 1);
    ui->comboSign->addItem(QStringLiteral("-"), 0);
    ui->editDate->setEnabled(dateCondition);
    if (page)
        standInChoices::LinkingObjects(ui->comboObject, *page, objectId);
    sourceChosen();
    connect(ui->comboObject, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &modalResultCalcStandIn::sourceChosen);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalResultCalcStandIn::save);
}

modalResultCalcStandIn::~modalResultCalcStandIn()
{
    delete ui;
}

void modalResultCalcStandIn::sourceChosen()
{
    const omObject *source =
        page ? page->FindObj(standInChoices::Chosen(ui->comboObject)) : nullptr;
    standInChoices::LinkFields(ui->comboLink, source, objectId);
    // The only link is the usual choice.
    if (ui->comboLink->count() == 2)
        ui->comboLink->setCurrentIndex(1);
    standInChoices::Fields(ui->comboField, source, Summed);
}

void modalResultCalcStandIn::Init(omFormResResFieldCalc *stored, int storedRow)
{
    if (!stored)
        return;
    calc = stored;
    created.reset();
    row = storedRow;
    standInChoices::Choose(ui->comboObject, calc->objectId);
    sourceChosen();
    standInChoices::Choose(ui->comboLink, calc->linkFieldId);
    standInChoices::Choose(ui->comboField, calc->sumFieldId);
    standInChoices::Choose(ui->comboSign, calc->plus ? 1 : 0);
    ui->editCondition->setText(calc->condition);
    ui->editDate->setText(calc->dateField);
}

void modalResultCalcStandIn::save()
{
    const int source = standInChoices::Chosen(ui->comboObject);
    const int summed = standInChoices::Chosen(ui->comboField);
    standInChoices::Mark(ui->comboObject, source < 0);
    standInChoices::Mark(ui->comboField, summed < 0);
    if (source < 0 || summed < 0)
        return;
    calc->objectId = source;
    calc->linkFieldId = standInChoices::Chosen(ui->comboLink);
    calc->sumFieldId = summed;
    calc->plus = ui->comboSign->currentData().toInt() == 1;
    calc->condition = ui->editCondition->text().trimmed();
    calc->dateField = ui->editDate->text().trimmed();
    emit SaveResultCalc(columnId, calc, row);
    accept();
}
