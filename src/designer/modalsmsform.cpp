#include "designer/modalsmsform.h"
#include "ui_modalsmsform.h"

#include "core/res.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "structure/messageformrules.h"

modalSMSForm::modalSMSForm(sdiObjects *designer, QStringList existingNames, bool edit)
    : formDesignerDialog(designer, std::move(existingNames), edit, false), ui(new Ui::modalSMSForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    translateUi();
    restoreSize(Enums::DRM_Large);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    setupNameEdits(ui->editName, ui->editPrefix);
    fillObjectBox(ui->boxObj);
    fillObjectBox(ui->boxRecipObj);
    if (edit) {
        ui->boxObj->setEnabled(false);
        ui->boxRecipObj->setEnabled(false);
    } else {
        // The designer makes the link object and its service fields when it stores the form.
        ui->tabWidget_RecipientService->removeTab(1);
    }
    setupSaveCancel(ui->ctrl_Save, ui->ctrl_Cancel, false);
    connect(ui->boxObj, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalSMSForm::formObjChanged);
    connect(ui->boxRecipObj, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalSMSForm::recipObjChanged);
}

modalSMSForm::~modalSMSForm()
{
    delete ui;
}

void modalSMSForm::translateUi()
{
    setWindowTitle(Translator::Tr(windowTitle()));
    translate({ui->labelName, ui->labelGroup, ui->labelObj, ui->labelTextTemplate,
               ui->labelRecipObj, ui->labelRecipPhone, ui->labelRecipGateway, ui->labelServiceText,
               ui->labelServiceDate, ui->labelServiceTime, ui->labelServiceResult});
    setupTabs({ui->tabWidget_FormProp, ui->tabWidget_RecipientService});
    ui->editPrefix->setToolTip(Translator::Tr(ui->editPrefix->toolTip()));
}

void modalSMSForm::addField(QComboBox *box, const omField *field)
{
    box->addItem(QIcon(Res::FieldIcon(Enums::FieldType(field->type))), field->PrefixedName(),
                 field->id);
}

void modalSMSForm::select(QComboBox *box, int number)
{
    box->setCurrentIndex(box->findData(number));
}

int modalSMSForm::chosen(const QComboBox *box)
{
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

void modalSMSForm::Init(const omFormSMS &stored)
{
    form = stored;
    // The choices change the working copy's fields: keep the stored ones to select.
    const omFormSMS loaded = form;
    if (!loadStored(form, ui->editName, ui->editPrefix, ui->editGroup, ui->boxObj))
        return;
    select(ui->boxTextTemplateFid, loaded.templateFid);
    const int recipientIndex = ui->boxRecipObj->findData(loaded.recipientObjectId);
    if (recipientIndex <= 0)
        return;
    ui->boxRecipObj->setCurrentIndex(recipientIndex);
    select(ui->boxRecipPhone, loaded.phoneFid);
    select(ui->boxRecipGateway, loaded.gatewayFid);
    fillServiceFields();
    select(ui->boxServiceText, loaded.textFid);
    select(ui->boxServiceDate, loaded.dateFid);
    select(ui->boxServiceTime, loaded.timeFid);
    select(ui->boxServiceResult, loaded.resultFid);
}

void modalSMSForm::fillServiceFields()
{
    const omObject *link = designer
                               ? designer->FindLinkObj(qMin(form.objectId, form.recipientObjectId),
                                                       qMax(form.objectId, form.recipientObjectId))
                               : nullptr;
    if (!link)
        return;
    const QList<QPair<QComboBox *, Enums::FieldType>> boxes{
        {ui->boxServiceText, Enums::FT_String},
        {ui->boxServiceDate, Enums::FT_Date},
        {ui->boxServiceTime, Enums::FT_Time},
        {ui->boxServiceResult, Enums::FT_String}};
    for (const auto &box : boxes) {
        for (const omField *field : omObject::FindFieldsByType(link, box.second))
            addField(box.first, field);
    }
}

void modalSMSForm::formObjChanged(int index)
{
    form.objectId = objectIdAt(ui->boxObj, index);
    const omObject *object =
        form.objectId != -1 && designer ? designer->FindObj(form.objectId) : nullptr;
    if (!object)
        return;
    objectChosen(object, ui->editName, ui->editPrefix, ui->boxObj);
    ui->boxTextTemplateFid->clear();
    ui->boxTextTemplateFid->addItem(QString(), -1);
    for (const omField *field :
         omObject::FindFieldsByTypes(object, {Enums::FT_String, Enums::FT_Composite}))
        addField(ui->boxTextTemplateFid, field);
}

void modalSMSForm::recipObjChanged(int index)
{
    form.recipientObjectId = objectIdAt(ui->boxRecipObj, index);
    const omObject *recipient = form.recipientObjectId != -1 && designer
                                    ? designer->FindObj(form.recipientObjectId)
                                    : nullptr;
    if (!recipient)
        return;
    usefulFunctions::Pink(ui->boxRecipObj, false);
    ui->boxRecipPhone->clear();
    ui->boxRecipPhone->addItem(QString(), -1);
    for (const omField *field :
         omObject::FindFieldsByTypes(recipient, {Enums::FT_String, Enums::FT_Composite}))
        addField(ui->boxRecipPhone, field);
    ui->boxRecipGateway->clear();
    ui->boxRecipGateway->addItem(QString(), -1);
    for (const omField *field : messageFormRules::GatewayFields(*designer, recipient))
        addField(ui->boxRecipGateway, field);
}

void modalSMSForm::save()
{
    if (!nameAndObjectAccepted(ui->editName, ui->editPrefix, ui->boxObj))
        return;
    if (chosen(ui->boxRecipObj) == -1) {
        usefulFunctions::Pink(ui->boxRecipObj, true);
        ui->boxRecipObj->setFocus(Qt::OtherFocusReason);
        return;
    }
    writeNames(form, ui->editName, ui->editPrefix, ui->editGroup);
    form.objectId = chosen(ui->boxObj);
    form.templateFid = chosen(ui->boxTextTemplateFid);
    form.recipientObjectId = chosen(ui->boxRecipObj);
    form.phoneFid = chosen(ui->boxRecipPhone);
    form.gatewayFid = chosen(ui->boxRecipGateway);
    if (edit) {
        form.textFid = chosen(ui->boxServiceText);
        form.dateFid = chosen(ui->boxServiceDate);
        form.timeFid = chosen(ui->boxServiceTime);
        form.resultFid = chosen(ui->boxServiceResult);
    }
    emit SaveForm(&form);
    accept();
}
