#include "designer/modalemailnotifyform.h"
#include "ui_modalemailnotifyform.h"

#include "core/res.h"
#include "core/str2.h"
#include "core/translator.h"
#include "designer/formnameedits.h"
#include "designer/pagefield.h"
#include "designer/propformemailnotify.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformemailfield.h"
#include "model/omobject.h"
#include "structure/balanceformrules.h"
#include "structure/emailformrules.h"
#include "structure/macroeditorrules.h"
#include "widgets/contextmenu.h"
#include "widgets/listdelegate.h"
#include "widgets/multibox.h"
#include "widgets/windowhost.h"

#include <QAbstractItemView>
#include <QKeySequence>

modalEmailNotifyForm::modalEmailNotifyForm(sdiObjects *designer, QStringList existingNames,
                                           bool edit, bool copy)
    : sizeSavingDialog(designer && designer->m_window ? designer->m_window->HostWidget() : nullptr),
      ui(new Ui::modalEmailNotifyForm), designer(designer), existingNames(std::move(existingNames)),
      edit(edit), copy(copy)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    translateUi();
    windowHost *window = designer ? designer->m_window : nullptr;
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    ui->verticalLayout->setContentsMargins(0, 0, 0, 0);

    // The object of a stored form names its fields: it stays.
    ui->boxObj->setEnabled(!edit);
    ui->tabWidget_FormProp->setCurrentIndex(0);
    ui->tabWidget_Fields->setCurrentIndex(0);

    panel = new propFormEmailNotify(this, designer, &form);
    panel->LoadEmpty();
    ui->layoutProp->addWidget(panel);
    // The splitter keeps the panel's room while it is hidden, so that it never shows squeezed.
    panel->ensurePolished();
    ui->propArea->setMinimumWidth(panel->sizeHint().width());
    ui->splitter->setStretchFactor(1, 2);
    // It shows once a field is selected.
    panel->hide();

    ui->tabWidget_FormProp->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/letter.png")));
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance) {
        ui->tabWidget_FormProp->setIconSize(useful->IconSize());
        ui->tabWidget_Fields->setIconSize(useful->IconSize());
    }

    formNameEdits::SetValidators(ui->editName, ui->editPrefix);
    ui->editName->setFocus();
    pageField::FitPrefixEdit(ui->editPrefix, QString());

    ui->boxObj->addItem(QString(), -1);
    if (designer) {
        // Names equal but for letter case are each offered, with their own ids.
        const QList<QPair<QString, int>> objects = balanceFormRules::MainObjects(*designer);
        for (const auto &object : objects)
            ui->boxObj->addItem(object.first, object.second);
    }

    for (const Enums::BtnType kind : {Enums::Btn_Create, Enums::Btn_Edit, Enums::Btn_Delete})
        buttonNames.insert(kind, Str2::BtnType(kind));
    buttonList = new MultiBox(this);
    buttonList->setObjectName(QStringLiteral("buttonList"));
    buttonList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    visibleTabs = new MultiBox(this);
    visibleTabs->setObjectName(QStringLiteral("visibleTabs"));
    editableTabs = new MultiBox(this);
    editableTabs->setObjectName(QStringLiteral("editableTabs"));
    ui->gridControl->addWidget(buttonList, 1, 1);
    ui->gridControl->addWidget(visibleTabs, 3, 1);
    ui->gridControl->addWidget(editableTabs, 4, 1);
    buttonList->addItem(Translator::Tr(QStringLiteral("Create")));
    buttonList->addItem(Translator::Tr(QStringLiteral("Edit")));
    buttonList->addItem(Translator::Tr(QStringLiteral("Delete")));

    ui->listFields->setItemDelegate(new ListDelegate(this));
    ui->listUsedFields->setItemDelegate(new ListDelegate(this));
    // The condition is kept for the server but not chosen here.
    for (QWidget *hidden : {static_cast<QWidget *>(ui->labelCondition),
                            static_cast<QWidget *>(ui->boxCondition),
                            static_cast<QWidget *>(ui->hintCondition)})
        hidden->hide();

    fieldMenu = new ContextMenu(this, true);
    fieldMenu->setObjectName(QStringLiteral("fieldMenu"));
    fieldMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                         Translator::Tr(QStringLiteral("Delete")), this,
                         &modalEmailNotifyForm::deleteField);

    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
    readAccounts();
    // Filling the boxes above ran no slot: the connections come last.
    connectSignalsToSlots();
}

modalEmailNotifyForm::~modalEmailNotifyForm()
{
    delete ui;
}

void modalEmailNotifyForm::translateUi()
{
    setWindowTitle(Translator::Tr(windowTitle()));
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_Fields}) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, Translator::Tr(tabs->tabText(i)));
    }
    // "Email" and "E-mail" are the same in every language.
    for (QLabel *label :
         {ui->labelName, ui->labelGroup, ui->labelObject, ui->labelServerHint,
          ui->labelMailServer, ui->labelControl, ui->labelTabs, ui->labelVisible,
          ui->labelEditable, ui->labelRecipient, ui->hintRecipient, ui->labelSubject,
          ui->hintSubject, ui->labelContent, ui->hintContent, ui->labelMailing, ui->labelDone,
          ui->labelDoneValue, ui->hintDone, ui->labelCondition, ui->hintCondition, ui->labelDate,
          ui->labelTime, ui->labelResult, ui->hintResult})
        label->setText(Translator::Tr(label->text()));
    ui->ctrl_Save->setText(Translator::Tr(ui->ctrl_Save->text()));
    ui->ctrl_Cancel->setText(Translator::Tr(ui->ctrl_Cancel->text()));
}

void modalEmailNotifyForm::connectSignalsToSlots()
{
    formNameEdits::MarkRefused(ui->editName, ui->editPrefix, [this](const QString &prefixedName) {
        return macroEditorRules::NameRefused(prefixedName, existingNames);
    });
    formNameEdits::FitPrefix(ui->editPrefix);
    connect(ui->boxObj, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalEmailNotifyForm::formObjChanged);
    connect(ui->boxRecipient, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalEmailNotifyForm::recipientChanged);
    connect(ui->listFields, &QListWidget::itemDoubleClicked, this,
            &modalEmailNotifyForm::appendField);
    connect(ui->listFields, &QListWidget::itemSelectionChanged, this,
            &modalEmailNotifyForm::selectedToolFieldChanged);
    connect(ui->listUsedFields, &QListWidget::itemSelectionChanged, this,
            &modalEmailNotifyForm::selectedFieldChanged);
    connect(ui->listUsedFields, &QWidget::customContextMenuRequested, this,
            &modalEmailNotifyForm::fieldContextMenu);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalEmailNotifyForm::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence::Save);
    }
    ui->listFields->viewport()->installEventFilter(this);
    ui->listUsedFields->viewport()->installEventFilter(this);
    ui->listUsedFields->installEventFilter(this);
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

void modalEmailNotifyForm::Init(const omFormEmailNotify &stored, const QString &lastFieldName)
{
    panel->LoadField(nullptr);
    // Fields of its own in every mode: panel edits must not reach the stored form on Cancel.
    form = emailFormRules::WorkingCopy(stored);
    loadedPrefixedName =
        formNameEdits::Load(ui->editName, ui->editPrefix, ui->editGroup, form, copy, existingNames);

    const int index = form.objectId < 0 ? -1 : ui->boxObj->findData(form.objectId);
    if (index < 0)
        return;
    // The change step rebuilds the lists from the object; the form keeps its own settings.
    const omFormEmailNotify loaded = form;
    {
        const QSignalBlocker blocker(ui->boxObj);
        ui->boxObj->setCurrentIndex(index);
    }
    formObjChanged(index);
    form.buttons = loaded.buttons;
    form.tabs = loaded.tabs;
    form.editTabs = loaded.editTabs;
    form.fields = loaded.fields;

    QList<int> buttonRows;
    const QList<int> kinds = buttonNames.keys();
    for (int row = 0; row < kinds.size(); ++row) {
        if (form.buttons.contains(Enums::BtnType(kinds.at(row))))
            buttonRows << row;
    }
    buttonList->setCheckedRows(buttonRows);
    QList<int> visibleRows;
    QList<int> editableRows;
    for (int row = 0; row < tabNumbers.size(); ++row) {
        if (form.tabs.contains(tabNumbers.at(row)))
            visibleRows << row;
        if (form.editTabs.contains(tabNumbers.at(row)))
            editableRows << row;
    }
    visibleTabs->setCheckedRows(visibleRows);
    editableTabs->setCheckedRows(editableRows);

    const omObject *object = mainObject();
    loading = true;
    QListWidgetItem *current = nullptr;
    for (const auto &used : qAsConst(form.fields)) {
        const omField *field = omObject::FindField(object, used->id);
        if (!field)
            continue;
        QListWidgetItem *item = makeItem(field->type, field->PrefixedName(), field->id);
        ui->listUsedFields->addItem(item);
        if (!current && !lastFieldName.isEmpty() && item->text() == lastFieldName)
            current = item;
    }
    updateOneItemStyle();
    loading = false;
    refreshGreying();
    if (current) {
        selectItem(current);
        ui->listUsedFields->scrollToItem(current, QAbstractItemView::PositionAtCenter);
    }

    const int account = ui->boxEmailServer->findText(form.emailServer, Qt::MatchExactly |
                                                                           Qt::MatchCaseSensitive);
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
    const QVariant data = ui->boxObj->itemData(idx);
    form.objectId = data.isValid() ? data.toInt() : -1;
    if (form.objectId == -1)
        return;
    const bool fresh = !edit && !copy;
    if (fresh) {
        form.buttons = {Enums::Btn_Create, Enums::Btn_Edit, Enums::Btn_Delete};
        buttonList->setCheckedRows({0, 1, 2});
    }
    const omObject *object = mainObject();
    if (!object)
        return;
    formNameEdits::ProposeObjectName(ui->editName, ui->editPrefix, object->name);
    usefulFunctions::Pink(ui->boxObj, false);

    tabNumbers.clear();
    tabNames.clear();
    if (fresh) {
        form.tabs.clear();
        form.editTabs.clear();
    }
    QStringList names;
    const QList<QPair<int, QString>> tabs = emailFormRules::TabNames(object);
    for (const auto &tab : tabs) {
        tabNumbers << tab.first;
        tabNames.insert(tab.first, tab.second);
        names << tab.second;
        if (fresh) {
            form.tabs << tab.first;
            form.editTabs << tab.first;
        }
    }
    for (MultiBox *box : {visibleTabs, editableTabs}) {
        box->clear();
        box->addItems(names);
    }
    QList<int> allRows;
    for (int row = 0; row < names.size(); ++row)
        allRows << row;
    if (fresh) {
        visibleTabs->setCheckedRows(allRows);
        editableTabs->setCheckedRows(allRows);
    }
    // The fields belong to the object: a new form or a copy moved to another object starts
    // without any; Init lists those of a form it loads.
    if (fresh || copy) {
        panel->LoadField(nullptr);
        form.fields.clear();
        if (copy) {
            visibleTabs->setCheckedRows(allRows);
            editableTabs->setCheckedRows(allRows);
            form.tabs = tabNumbers;
            form.editTabs = tabNumbers;
        }
    }

    ui->listFields->clear();
    ui->listUsedFields->clear();
    for (const omField *field : object->fields) {
        if (!omField::CanBeInList(field->type))
            continue;
        ui->listFields->addItem(makeItem(field->type, field->PrefixedName(), field->id));
    }
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listFields);
    refreshGreying();

    fillService(ui->boxRecipient, emailFormRules::ServiceFields(object, emailFormRules::SF_Recipient));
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
    const int recipient = ui->boxRecipient->currentData().isValid()
                              ? ui->boxRecipient->currentData().toInt()
                              : -1;
    if (recipient == -1 || !designer)
        return;
    const omObject *object = designer->FindObj(ui->boxObj->currentData().toInt());
    const omObject *recipients = emailFormRules::RecipientObject(*designer, object, recipient);
    if (recipients)
        fillService(ui->boxRecipEmail, emailFormRules::EmailFields(recipients));
}

void modalEmailNotifyForm::save()
{
    const QString name = ui->editName->text().trimmed();
    const QString prefix = ui->editPrefix->text().trimmed();
    // Tested whenever the prefixed name changed: a new prefix alone can make a taken name.
    if (name.isEmpty() ||
        emailFormRules::NameTaken(existingNames, prefix + name, loadedPrefixedName)) {
        formNameEdits::Refuse(ui->editName);
        return;
    }
    if (ui->boxObj->currentData().toInt() == -1) {
        usefulFunctions::Pink(ui->boxObj, true);
        ui->boxObj->setFocus();
        return;
    }
    // Objects and forms draw their ids from one counter.
    if (!edit && designer)
        form.id = designer->nextOFId++;
    form.name = name;
    form.objectId = ui->boxObj->currentData().toInt();
    form.prefix = prefix;
    form.group = ui->editGroup->text().trimmed();

    const QList<int> kinds = buttonNames.keys();
    form.buttons.clear();
    for (const int row : buttonList->getCheckedRows()) {
        if (row < kinds.size())
            form.buttons << Enums::BtnType(kinds.at(row));
    }
    // By row: two tabs of one name each keep their own number.
    form.tabs.clear();
    for (const int row : visibleTabs->getCheckedRows())
        form.tabs << tabNumbers.value(row);
    form.editTabs.clear();
    for (const int row : editableTabs->getCheckedRows())
        form.editTabs << tabNumbers.value(row);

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

    const QList<QListWidgetItem *> selected = ui->listUsedFields->selectedItems();
    const QString lastFieldName = selected.isEmpty() ? QString() : selected.first()->text();
    emit SaveForm(&form, lastFieldName);
    accept();
}
