#include "designer/modallinkform.h"
#include "ui_modallinkform.h"

#include "core/res.h"
#include "core/str2.h"
#include "core/translator.h"
#include "designer/formnameedits.h"
#include "designer/pagefield.h"
#include "designer/propformlink.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformchild.h"
#include "model/omformlinkfield.h"
#include "model/omobject.h"
#include "structure/linkformrules.h"
#include "widgets/contextmenu.h"
#include "widgets/listdelegate.h"
#include "widgets/multibox.h"
#include "widgets/windowhost.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeySequence>

modalLinkForm::modalLinkForm(sdiObjects *designer, QStringList existingNames, bool edit, bool copy,
                             bool table)
    : sizeSavingDialog(designer && designer->m_window ? designer->m_window->HostWidget() : nullptr),
      ui(new Ui::modalLinkForm), designer(designer), existingNames(std::move(existingNames)),
      edit(edit), copy(copy), table(table)
{
    ui->setupUi(this);
    windowHost *window = designer ? designer->m_window : nullptr;
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Tall);

    formNameEdits::SetValidators(ui->editName, ui->editPrefix);
    ui->editName->setFocus();

    ui->comboObject->addItem(QString(), -1);
    if (designer) {
        QHash<QString, int> ids;
        QStringList names;
        const omObject *system = nullptr;
        for (const omObject *object : designer->Objects()) {
            if (object->id == 0) {
                system = object;
                continue;
            }
            if (object->type == Enums::OT_Link)
                continue;
            ids.insert(object->PrefixedName(), object->id);
            names << object->PrefixedName();
        }
        if (usefulFunctions *useful = usefulFunctions::s_pInstance)
            useful->SortCaseInsensitive(names);
        for (const QString &name : qAsConst(names))
            ui->comboObject->addItem(name, ids.value(name));
        if (system)
            ui->comboObject->addItem(system->name, 0);
    }
    ui->comboObject->setEnabled(!edit);

    translateUi();
    setupControls();

    buttonMap = {{Enums::Btn_Create, Str2::BtnType(Enums::Btn_Create)},
                 {Enums::Btn_Edit, Str2::BtnType(Enums::Btn_Edit)},
                 {Enums::Btn_Delete, Str2::BtnType(Enums::Btn_Delete)}};
    fieldMenu = new ContextMenu(this, true);
    fieldMenu->setObjectName(QStringLiteral("fieldMenu"));
    fieldMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                         Translator::Tr(QStringLiteral("Delete")), this,
                         &modalLinkForm::deleteField);

    buttonList = new MultiBox(ui->tab_Control);
    buttonList->setObjectName(QStringLiteral("boxButtons"));
    buttonList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    visibleTabList = new MultiBox(ui->tab_Control);
    visibleTabList->setObjectName(QStringLiteral("boxVisibleTabs"));
    editableTabList = new MultiBox(ui->tab_Control);
    editableTabList->setObjectName(QStringLiteral("boxEditableTabs"));
    ui->gl_Control->addWidget(buttonList, 0, 1);
    ui->gl_Control->addWidget(visibleTabList, 2, 1);
    ui->gl_Control->addWidget(editableTabList, 3, 1);
    buttonList->addItems({Translator::Tr(QStringLiteral("Create")),
                          Translator::Tr(QStringLiteral("Edit")),
                          Translator::Tr(QStringLiteral("Delete"))});

    panel = new propFormLink(this, designer, &form);
    panel->LoadEmpty();
    ui->vl_tab_Detail->addWidget(panel);
    // It shows once a column is selected.
    panel->hide();

    connectSignalsToSlots();
    pageField::FitPrefixEdit(ui->editPrefix, ui->editPrefix->text());
    formObjChanged(ui->comboObject->currentIndex());
}

modalLinkForm::~modalLinkForm()
{
    delete ui;
}

void modalLinkForm::translateUi()
{
    setWindowTitle(
        Translator::Tr(table ? QStringLiteral("Form of table") : QStringLiteral("Form of link")));
    for (QLabel *label : {ui->label_Name, ui->label_InMenu, ui->label_Object, ui->label_Count,
                          ui->label_Group, ui->label_Folder, ui->label_Control, ui->label_Tabs,
                          ui->label_Visible, ui->label_Editable})
        label->setText(Translator::Tr(label->text()));
    for (QPushButton *button :
         {ui->radio_MenuShow, ui->radio_MenuHide, ui->radio_CountShow, ui->radio_CountHide})
        button->setText(Translator::Tr(button->text()));
    for (QTabWidget *tabs :
         {ui->tabWidget, ui->tabWidget_Toolbox, ui->tabWidget_Fields, ui->tabWidget_Detail}) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, Translator::Tr(tabs->tabText(i)));
    }
    ui->ctrl_Save->setText(Translator::Tr(ui->ctrl_Save->text()));
    ui->ctrl_Cancel->setText(Translator::Tr(ui->ctrl_Cancel->text()));
    ui->editPrefix->setToolTip(Translator::Tr(ui->editPrefix->toolTip()));
    const QString folderHint = Translator::Tr(QStringLiteral("[Field] or [Object.Field]"));
    ui->editFolder->setToolTip(folderHint);
    ui->editFolder->setPlaceholderText(folderHint);
}

void modalLinkForm::setupControls()
{
    ui->listToolbox->setItemDelegate(new ListDelegate(this));
    ui->listFields->setItemDelegate(new ListDelegate(this));
    const QIcon formIcon(Res::FormIcon(Enums::FormT_List, table));
    setWindowIcon(formIcon);
    ui->tabWidget->setTabIcon(0, formIcon);
    ui->tabWidget->setTabText(0, windowTitle());
    ui->tabWidget->setTabIcon(1, QIcon(QStringLiteral(":/ctrl/img/ctrl/control.png")));
    if (table)
        setupTable();
    else
        ui->tabWidget->removeTab(ui->tabWidget->indexOf(ui->tab_Table));
    ui->tabWidget_Toolbox->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/list.png")));
    ui->tabWidget_Fields->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/list.png")));
    ui->tabWidget_Detail->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/detail.png")));
    // The two pairs share a parent: as auto-exclusive buttons they would form one group, and
    // pressing a button of one pair released the other pair's.
    pageField::MakeChoiceGroup(this, {{ui->radio_MenuShow, 1}, {ui->radio_MenuHide, 0}});
    pageField::MakeChoiceGroup(this, {{ui->radio_CountShow, 1}, {ui->radio_CountHide, 0}});
    (form.inMenu ? ui->radio_MenuShow : ui->radio_MenuHide)->setChecked(true);
    (form.hideRecordCount ? ui->radio_CountHide : ui->radio_CountShow)->setChecked(true);
    windowHost *window = designer ? designer->m_window : nullptr;
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    for (QTabWidget *tabs :
         {ui->tabWidget, ui->tabWidget_Toolbox, ui->tabWidget_Fields, ui->tabWidget_Detail}) {
        if (useful)
            tabs->setIconSize(useful->IconSize());
    }
    const QFontMetrics metrics(window ? window->GetFont() : font());
    for (QTabWidget *tabs : {ui->tabWidget_Toolbox, ui->tabWidget_Fields})
        tabs->setMinimumWidth(metrics.horizontalAdvance(tabs->tabText(0)) + 20);
    ui->splitter_Main->setStretchFactor(0, 1);
    ui->splitter_Main->setStretchFactor(1, 3);
    // The column properties' rows of four buttons need about as much room as the column list.
    ui->splitter_Fields->setSizes({1, 1});
    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *shared = usefulFunctions::s_pInstance)
        shared->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
}

void modalLinkForm::connectSignalsToSlots()
{
    connect(ui->comboObject, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkForm::formObjChanged);
    formNameEdits::MarkRefused(ui->editName, ui->editPrefix, [this](const QString &prefixedName) {
        return linkFormRules::NameRefused(prefixedName, existingNames);
    });
    connect(ui->boxTableType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkForm::tableTypeChanged);
    connect(ui->boxColumn, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkForm::boxColChanged);
    connect(ui->boxRow, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkForm::boxRowChanged);
    connect(ui->boxValue, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkForm::boxValueChanged);
    formNameEdits::FitPrefix(ui->editPrefix);
    connect(ui->listToolbox, &QListWidget::itemSelectionChanged, this,
            &modalLinkForm::selectedToolFieldChanged);
    connect(ui->listToolbox, &QListWidget::itemDoubleClicked, this, &modalLinkForm::appendField);
    connect(ui->listFields, &QListWidget::itemSelectionChanged, this,
            &modalLinkForm::selectedFieldChanged);
    connect(ui->listFields, &QWidget::customContextMenuRequested, this,
            &modalLinkForm::fieldContextMenu);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence::Save);
    }
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalLinkForm::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    ui->listToolbox->viewport()->installEventFilter(this);
    ui->listFields->viewport()->installEventFilter(this);
    ui->listFields->installEventFilter(this);
}

void modalLinkForm::Init(const omFormLink &source, const QString &lastFieldName)
{
    // The panel lets go of the column it shows before the columns are replaced.
    panel->LoadField(nullptr, false);
    form = omFormLink::Copy(source);
    if (edit) {
        existingNames.removeAll(form.PrefixedName());
        openingName = form.name;
        ui->editName->setText(form.name);
    }
    ui->editPrefix->setText(form.prefix);
    ui->editGroup->setText(form.group);
    ui->editFolder->setText(form.templateFolder);

    const int index = ui->comboObject->findData(form.objectId);
    if (index < 0)
        return;
    initialising = true;
    {
        const QSignalBlocker blocker(ui->comboObject);
        ui->comboObject->setCurrentIndex(index);
    }
    formObjChanged(index);
    initialising = false;

    if (copy)
        ui->editName->setText(form.name + QLatin1Char(' ') +
                              Translator::Tr(QStringLiteral("- copy")));
    ui->editName->selectAll();

    QStringList buttons;
    for (const Enums::BtnType button : qAsConst(form.buttons))
        buttons << Str2::BtnType(button);
    buttonList->setCheckedItems(buttons);
    QStringList visible;
    for (const int tab : qAsConst(form.tabs))
        visible << tabMap.value(tab);
    visibleTabList->setCheckedItems(visible);
    QStringList editable;
    for (const int tab : qAsConst(form.editTabs))
        editable << tabMap.value(tab);
    editableTabList->setCheckedItems(editable);
    (form.inMenu ? ui->radio_MenuShow : ui->radio_MenuHide)->setChecked(true);
    (form.hideRecordCount ? ui->radio_CountHide : ui->radio_CountShow)->setChecked(true);

    loading = true;
    const omObject *object = designer ? designer->FindObj(form.objectId) : nullptr;
    // A column without its field would have no row, and moves by row would miss it.
    linkFormRules::DropMissingColumns(form, object);
    QListWidgetItem *current = nullptr;
    for (const omFormLinkField *column : qAsConst(form.columns)) {
        const omField *field = omObject::FindField(object, column->id);
        QListWidgetItem *item = makeRow(field->PrefixedName(), field->type, field->id);
        ui->listFields->addItem(item);
        if (!current && item->text() == lastFieldName)
            current = item;
    }
    if (current) {
        current->setSelected(true);
        ui->listFields->scrollToItem(current, QAbstractItemView::PositionAtCenter);
    }
    loading = false;
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listFields);
    updateFieldsAccessibility();
    if (table)
        restoreTable();
}

void modalLinkForm::formObjChanged(int idx)
{
    form.objectId =
        ui->comboObject->itemData(idx).isValid() ? ui->comboObject->itemData(idx).toInt() : -1;
    if (form.objectId == -1)
        return;
    if (!edit && !copy) {
        form.buttons = {Enums::Btn_Create, Enums::Btn_Edit, Enums::Btn_Delete};
        buttonList->setCheckedItems(buttonMap.values());
    }
    const omObject *object = designer ? designer->FindObj(form.objectId) : nullptr;
    if (!object)
        return;
    // Child lists and table fields name the object chosen before; a copy made for another
    // object starts without them, as it starts without columns.
    if (!initialising) {
        qDeleteAll(form.children);
        form.children.clear();
        form.columnFid = -1;
        form.rowFid = -1;
        form.valueFid = -1;
    }
    panel->SetChildObjects(linkFormRules::ChildObjects(form, *designer));
    // A stored form keeps its own prefix: only the user's choice names a form after its object.
    if (!initialising)
        formNameEdits::ProposeObjectName(ui->editName, ui->editPrefix, object->name);
    usefulFunctions::Pink(ui->comboObject, false);

    tabMap = linkFormRules::TabTitles(object);
    const bool isNew = !edit && !copy;
    if (isNew) {
        form.tabs = tabMap.keys();
        form.editTabs = tabMap.keys();
    }
    for (MultiBox *box : {visibleTabList, editableTabList}) {
        box->clear();
        box->addItems(tabMap.values());
        if (isNew)
            box->setCheckedItems(tabMap.values());
    }
    // Columns belong to their object: a newly chosen object starts without any.
    if (!initialising) {
        panel->LoadField(nullptr, false);
        qDeleteAll(form.columns);
        form.columns.clear();
    }

    ui->listToolbox->clear();
    ui->listFields->clear();
    for (const omField *field : object->fields) {
        if (omField::CanBeInList(field->type))
            ui->listToolbox->addItem(makeRow(field->PrefixedName(), field->type, field->id));
    }
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listToolbox);
    // A form over the system object has a column from the start; a stored one has its own.
    if (object->id == 0 && !initialising && ui->listToolbox->count() > 0) {
        ui->listToolbox->clearSelection();
        ui->listToolbox->item(0)->setSelected(true);
        appendField();
    }
    if (!initialising && table && !tableKept)
        tableTypeChanged();
    updateFieldsAccessibility();
}

void modalLinkForm::save()
{
    const QString name = ui->editName->text().trimmed();
    const QString prefix = ui->editPrefix->text().trimmed();
    const QString candidate = prefix + name;
    const bool taken = name != openingName && existingNames.contains(candidate);
    if (name.isEmpty() || taken || linkFormRules::NameRefused(candidate, QStringList())) {
        formNameEdits::Refuse(ui->editName);
        return;
    }
    if (ui->comboObject->currentData().toInt() == -1) {
        usefulFunctions::Pink(ui->comboObject, true);
        ui->comboObject->setFocus();
        return;
    }
    if (form.columns.isEmpty()) {
        usefulFunctions::Pink(ui->listFields, true);
        return;
    }
    // Before the form takes an id, so that a refused table costs none.
    if (table && !saveTable())
        return;
    // Objects and forms draw their ids from one counter; a new or copied form takes the next.
    if (!edit && designer)
        form.id = designer->nextOFId++;
    form.name = name;
    form.objectId = ui->comboObject->currentData().toInt();
    form.prefix = prefix;
    form.group = ui->editGroup->text().trimmed();
    form.inMenu = ui->radio_MenuShow->isChecked();
    form.templateFolder = ui->editFolder->text().trimmed();
    form.hideRecordCount = ui->radio_CountHide->isChecked();
    form.view = table ? 2 : 1;
    form.buttons.clear();
    for (const int key : linkFormRules::KeysOf(buttonMap, buttonList->getCheckedItems()))
        form.buttons.append(Enums::BtnType(key));
    form.tabs = linkFormRules::KeysOf(tabMap, visibleTabList->getCheckedItems());
    form.editTabs = linkFormRules::KeysOf(tabMap, editableTabList->getCheckedItems());
    if (form.objectId == 0) {
        form.tabs = {1};
        form.editTabs.clear();
    }
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    const QString lastFieldName = selected.isEmpty() ? QString() : selected.first()->text();
    emit SaveForm(&form, lastFieldName);
    accept();
}
