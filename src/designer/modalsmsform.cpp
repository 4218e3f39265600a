#include "designer/modalsmsform.h"
#include "ui_modalsmsform.h"

#include "core/res.h"
#include "core/translator.h"
#include "designer/formnameedits.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "structure/balanceformrules.h"
#include "structure/messageformrules.h"
#include "structure/resultformrules.h"
#include "widgets/windowhost.h"

modalSMSForm::modalSMSForm(sdiObjects *designer, QStringList existingNames, bool edit)
    : sizeSavingDialog(designer && designer->m_window ? designer->m_window->HostWidget() : nullptr),
      ui(new Ui::modalSMSForm), designer(designer), existingNames(std::move(existingNames)),
      edit(edit)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    translateUi();
    windowHost *window = designer ? designer->m_window : nullptr;
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);

    formNameEdits::SetValidators(ui->editName, ui->editPrefix);
    ui->editName->setFocus();

    // Each object keeps its own id, also beside one whose name differs only in letter case.
    for (QComboBox *box : {ui->boxObj, ui->boxRecipObj}) {
        box->addItem(QString(), -1);
        if (!designer)
            continue;
        const QList<QPair<QString, int>> objects = balanceFormRules::MainObjects(*designer);
        for (const auto &object : objects)
            box->addItem(object.first, object.second);
    }
    if (edit) {
        ui->boxObj->setEnabled(false);
        ui->boxRecipObj->setEnabled(false);
    } else {
        // The designer makes the link object and its service fields when it stores the form.
        ui->tabWidget_RecipientService->removeTab(1);
    }

    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
        for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_RecipientService})
            tabs->setIconSize(useful->IconSize());
    }
    connect(ui->boxObj, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalSMSForm::formObjChanged);
    connect(ui->boxRecipObj, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalSMSForm::recipObjChanged);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalSMSForm::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalSMSForm::~modalSMSForm()
{
    delete ui;
}

void modalSMSForm::translateUi()
{
    setWindowTitle(Translator::Tr(windowTitle()));
    for (QLabel *label :
         {ui->labelName, ui->labelGroup, ui->labelObj, ui->labelTextTemplate, ui->labelRecipObj,
          ui->labelRecipPhone, ui->labelRecipGateway, ui->labelServiceText, ui->labelServiceDate,
          ui->labelServiceTime, ui->labelServiceResult})
        label->setText(Translator::Tr(label->text()));
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_RecipientService}) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, Translator::Tr(tabs->tabText(i)));
    }
    ui->editPrefix->setToolTip(Translator::Tr(ui->editPrefix->toolTip()));
    ui->ctrl_Save->setText(Translator::Tr(ui->ctrl_Save->text()));
    ui->ctrl_Cancel->setText(Translator::Tr(ui->ctrl_Cancel->text()));
}

void modalSMSForm::addField(QComboBox *box, const omField *field)
{
    box->addItem(QIcon(Res::FieldIcon(Enums::FieldType(field->type))), field->PrefixedName(), field->id);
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
    loadedName = formNameEdits::Load(ui->editName, ui->editPrefix, ui->editGroup, form, false,
                                     existingNames);

    // The choices change the working copy's fields: keep the stored ones to select.
    const omFormSMS loaded = form;
    const int objectIndex = ui->boxObj->findData(loaded.objectId);
    if (objectIndex <= 0)
        return;
    ui->boxObj->setCurrentIndex(objectIndex);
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
    const omObject *link =
        designer ? designer->FindLinkObj(qMin(form.objectId, form.recipientObjectId),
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
    form.objectId = index < 0 ? -1 : ui->boxObj->itemData(index).toInt();
    const omObject *object =
        form.objectId != -1 && designer ? designer->FindObj(form.objectId) : nullptr;
    if (!object)
        return;
    formNameEdits::ProposeObjectName(ui->editName, ui->editPrefix, object->name);
    usefulFunctions::Pink(ui->boxObj, false);
    ui->boxTextTemplateFid->clear();
    ui->boxTextTemplateFid->addItem(QString(), -1);
    for (const omField *field :
         omObject::FindFieldsByTypes(object, {Enums::FT_String, Enums::FT_Composite}))
        addField(ui->boxTextTemplateFid, field);
}

void modalSMSForm::recipObjChanged(int index)
{
    form.recipientObjectId = index < 0 ? -1 : ui->boxRecipObj->itemData(index).toInt();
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
    const QString name = ui->editName->text().trimmed();
    const QString prefix = ui->editPrefix->text().trimmed();
    // Tested whenever the prefixed name differs from the loaded one: a new prefix alone can
    // make a taken name.
    if (name.isEmpty() || resultFormRules::NameRefused(prefix + name, loadedName, existingNames)) {
        formNameEdits::Refuse(ui->editName);
        return;
    }
    if (chosen(ui->boxObj) == -1) {
        usefulFunctions::Pink(ui->boxObj, true);
        ui->boxObj->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (chosen(ui->boxRecipObj) == -1) {
        usefulFunctions::Pink(ui->boxRecipObj, true);
        ui->boxRecipObj->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Objects and forms draw their ids from one counter.
    if (!edit && designer)
        form.id = designer->nextOFId++;
    form.name = name;
    form.objectId = chosen(ui->boxObj);
    form.prefix = prefix;
    form.group = ui->editGroup->text().trimmed();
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
