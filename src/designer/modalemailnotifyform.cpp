#include "designer/modalemailnotifyform.h"
#include "ui_modalemailnotifyform.h"

#include "core/res.h"
#include "core/translator.h"
#include "designer/propformemailnotify.h"
#include "designer/sdiobjects.h"
#include "model/omfield.h"
#include "model/omformemailfield.h"
#include "model/omobject.h"
#include "structure/emailformrules.h"
#include "widgets/multibox.h"
#include "widgets/windowhost.h"

modalEmailNotifyForm::modalEmailNotifyForm(sdiObjects *designer, QStringList existingNames,
                                           bool edit, bool copy)
    : formDesignerDialog(designer, std::move(existingNames), edit, copy),
      ui(new Ui::modalEmailNotifyForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    translateUi();
    restoreSize(Enums::DRM_Large);
    ui->verticalLayout->setContentsMargins(0, 0, 0, 0);

    // The object of a stored form names its fields: it stays.
    ui->boxObj->setEnabled(!edit);
    ui->tabWidget_FormProp->setCurrentIndex(0);
    ui->tabWidget_Fields->setCurrentIndex(0);

    panel = placePanel(new propFormEmailNotify(this, designer, &form), ui->layoutProp);
    // The splitter keeps the panel's room while it is hidden, so that it never shows squeezed.
    panel->ensurePolished();
    ui->propArea->setMinimumWidth(panel->sizeHint().width());
    ui->splitter->setStretchFactor(1, 2);

    ui->tabWidget_FormProp->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/letter.png")));
    setupNameEdits(ui->editName, ui->editPrefix);
    fillObjectBox(ui->boxObj);

    makeButtonBox(this, QStringLiteral("buttonList"));
    buttonList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    visibleTabs = new MultiBox(this);
    visibleTabs->setObjectName(QStringLiteral("visibleTabs"));
    editableTabs = new MultiBox(this);
    editableTabs->setObjectName(QStringLiteral("editableTabs"));
    ui->gridControl->addWidget(buttonList, 1, 1);
    ui->gridControl->addWidget(visibleTabs, 3, 1);
    ui->gridControl->addWidget(editableTabs, 4, 1);

    // The condition is kept for the server but not chosen here.
    for (QWidget *hidden :
         {static_cast<QWidget *>(ui->labelCondition), static_cast<QWidget *>(ui->boxCondition),
          static_cast<QWidget *>(ui->hintCondition)})
        hidden->hide();
    makeFieldList(ui->listFields, ui->listUsedFields, fields());
    setupSaveCancel(ui->ctrl_Save, ui->ctrl_Cancel);
    readAccounts();
    // Filling the boxes above ran no slot: the connections come last.
    markNames(ui->editName, ui->editPrefix, true);
    connect(ui->boxObj, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalEmailNotifyForm::formObjChanged);
    connect(ui->boxRecipient, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalEmailNotifyForm::recipientChanged);
}

modalEmailNotifyForm::~modalEmailNotifyForm()
{
    delete ui;
}

void modalEmailNotifyForm::translateUi()
{
    setWindowTitle(Translator::Tr(windowTitle()));
    setupTabs({ui->tabWidget_FormProp, ui->tabWidget_Fields});
    // "Email" and "E-mail" are the same in every language.
    translate({ui->labelName,       ui->labelGroup,     ui->labelObject,   ui->labelServerHint,
               ui->labelMailServer, ui->labelControl,   ui->labelTabs,     ui->labelVisible,
               ui->labelEditable,   ui->labelRecipient, ui->hintRecipient, ui->labelSubject,
               ui->hintSubject,     ui->labelContent,   ui->hintContent,   ui->labelMailing,
               ui->labelDone,       ui->labelDoneValue, ui->hintDone,      ui->labelCondition,
               ui->hintCondition,   ui->labelDate,      ui->labelTime,     ui->labelResult,
               ui->hintResult});
}

void modalEmailNotifyForm::readAccounts()
{
    ui->boxEmailServer->clear();
    const windowHost *window = designer ? designer->m_window : nullptr;
    if (!window)
        return;
    ui->boxEmailServer->addItems(emailFormRules::Accounts(window->GetGlobalIniPath()));
}

const omObject *modalEmailNotifyForm::mainObject() const
{
    return designer && form.objectId != -1 ? designer->FindObj(form.objectId) : nullptr;
}

designerFieldList::formSide modalEmailNotifyForm::fields()
{
    // The panel lets go of a field before it goes.
    designerFieldList::formSide side =
        designerFieldList::ListSide(form.fields, [this] { panel->LoadField(nullptr); });
    side.add = designerFieldList::AddFrom(
        form.fields, [this](int id) { return toolboxField(form.objectId, id); },
        [](const omField *field) { return omFormEmailField::createField(field->type, field->id); });
    side.show = designerFieldList::ShowIn(
        panel, [this](int id) { return omFormEmailNotify::FindField(&form, id); },
        [this](omFormEmailField *field) { panel->LoadField(field); });
    return side;
}

void modalEmailNotifyForm::Init(const omFormEmailNotify &stored, const QString &lastFieldName)
{
    panel->LoadField(nullptr);
    // Fields of its own in every mode: panel edits must not reach the stored form on Cancel.
    form = emailFormRules::WorkingCopy(stored);
    if (!loadStored(form, ui->editName, ui->editPrefix, ui->editGroup, ui->boxObj))
        return;

    showButtons(form.buttons);
    showTabs(visibleTabs, form.tabs);
    showTabs(editableTabs, form.editTabs);
    fieldList->LoadFields(mainObject(), lastFieldName);

    const int account =
        ui->boxEmailServer->findText(form.emailServer, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui->boxEmailServer->setCurrentIndex(account < 0 ? 0 : account);
    const QList<QPair<QComboBox *, int>> services{
        {ui->boxRecipient, form.recipientFid}, {ui->boxRecipEmail, form.emailFid},
        {ui->boxSubject, form.subjectFid},     {ui->boxContent, form.bodyFid},
        {ui->boxDone, form.doneFid},           {ui->boxCondition, form.conditionFid},
        {ui->boxDate, form.dateFid},           {ui->boxTime, form.timeFid},
        {ui->boxResult, form.resultFid}};
    for (const auto &service : services) {
        const int found = service.first->findData(service.second);
        service.first->setCurrentIndex(found < 0 ? 0 : found);
    }
    ui->editDoneValue->setText(form.doneValue);
}

void modalEmailNotifyForm::fillService(QComboBox *box, const QList<const omField *> &fields)
{
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItem(QString(), -1);
    for (const omField *field : fields)
        box->addItem(QIcon(Res::FieldIcon(field->type)), field->PrefixedName(), field->id);
}

void modalEmailNotifyForm::formObjChanged(int idx)
{
    form.objectId = objectIdAt(ui->boxObj, idx);
    if (form.objectId == -1)
        return;
    // Buttons belong to no object: a copy keeps its own.
    if (isNew())
        resetButtons(form.buttons);
    const bool fresh = startsAfresh();
    const omObject *object = mainObject();
    if (!object)
        return;
    objectChosen(object, ui->editName, ui->editPrefix, ui->boxObj);
    fillTabBoxes(object, {visibleTabs, editableTabs}, fresh);
    // The fields belong to the object: a new form or a copy moved to another object starts
    // without any; Init lists those of a form it loads.
    if (fresh) {
        form.tabs = allTabs();
        form.editTabs = allTabs();
        panel->LoadField(nullptr);
        form.fields.clear();
    }
    fieldList->FillToolbox(designerFieldList::ToolboxRows(object));

    fillService(ui->boxRecipient,
                emailFormRules::ServiceFields(object, emailFormRules::SF_Recipient));
    fillService(ui->boxSubject, emailFormRules::ServiceFields(object, emailFormRules::SF_Subject));
    fillService(ui->boxContent, emailFormRules::ServiceFields(object, emailFormRules::SF_Content));
    fillService(ui->boxDone, emailFormRules::ServiceFields(object, emailFormRules::SF_Done));
    fillService(ui->boxCondition,
                emailFormRules::ServiceFields(object, emailFormRules::SF_Condition));
    fillService(ui->boxDate, emailFormRules::ServiceFields(object, emailFormRules::SF_Date));
    fillService(ui->boxTime, emailFormRules::ServiceFields(object, emailFormRules::SF_Time));
    fillService(ui->boxResult, emailFormRules::ServiceFields(object, emailFormRules::SF_Result));
    recipientChanged();
}

void modalEmailNotifyForm::recipientChanged()
{
    ui->boxRecipEmail->clear();
    const int recipient =
        ui->boxRecipient->currentData().isValid() ? ui->boxRecipient->currentData().toInt() : -1;
    if (recipient == -1 || !designer)
        return;
    const omObject *object = designer->FindObj(ui->boxObj->currentData().toInt());
    const omObject *recipients = emailFormRules::RecipientObject(*designer, object, recipient);
    if (recipients)
        fillService(ui->boxRecipEmail, emailFormRules::EmailFields(recipients));
}

void modalEmailNotifyForm::save()
{
    if (!nameAndObjectAccepted(ui->editName, ui->editPrefix, ui->boxObj))
        return;
    writeNames(form, ui->editName, ui->editPrefix, ui->editGroup);
    form.objectId = objectIdAt(ui->boxObj, ui->boxObj->currentIndex());
    form.buttons = checkedButtons();
    // By row: two tabs of one name each keep their own number.
    form.tabs = checkedTabs(visibleTabs);
    form.editTabs = checkedTabs(editableTabs);

    form.emailServer = ui->boxEmailServer->currentText().trimmed();
    const auto id = [](const QComboBox *box) {
        return box->count() == 0 ? -1 : box->currentData().toInt();
    };
    form.recipientFid = id(ui->boxRecipient);
    form.emailFid = id(ui->boxRecipEmail);
    form.subjectFid = id(ui->boxSubject);
    form.bodyFid = id(ui->boxContent);
    form.doneFid = id(ui->boxDone);
    form.doneValue = ui->editDoneValue->text();
    form.conditionFid = id(ui->boxCondition);
    form.dateFid = id(ui->boxDate);
    form.timeFid = id(ui->boxTime);
    form.resultFid = id(ui->boxResult);
    emit SaveForm(&form, fieldList->SelectedText());
    accept();
}
