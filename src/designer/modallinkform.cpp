#include "designer/modallinkform.h"
#include "ui_modallinkform.h"

#include "core/res.h"
#include "core/translator.h"
#include "designer/pagefield.h"
#include "designer/propformlink.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformchild.h"
#include "model/omformlinkfield.h"
#include "model/omobject.h"
#include "structure/linkformrules.h"
#include "widgets/multibox.h"

modalLinkForm::modalLinkForm(sdiObjects *designer, QStringList existingNames, bool edit, bool copy,
                             bool table)
    : formDesignerDialog(designer, std::move(existingNames), edit, copy), ui(new Ui::modalLinkForm),
      table(table)
{
    ui->setupUi(this);
    restoreSize(Enums::DRM_Tall);
    setupNameEdits(ui->editName, ui->editPrefix);
    fillObjectBox(ui->comboObject);
    // A list form may also show the records of the system object, offered last.
    if (const omObject *system = designer ? designer->FindObj(0) : nullptr)
        ui->comboObject->addItem(system->name, 0);
    ui->comboObject->setEnabled(!edit);

    translateUi();
    setupControls();

    makeButtonBox(ui->tab_Control, QStringLiteral("boxButtons"));
    buttonList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    visibleTabList = new MultiBox(ui->tab_Control);
    visibleTabList->setObjectName(QStringLiteral("boxVisibleTabs"));
    editableTabList = new MultiBox(ui->tab_Control);
    editableTabList->setObjectName(QStringLiteral("boxEditableTabs"));
    ui->gl_Control->addWidget(buttonList, 0, 1);
    ui->gl_Control->addWidget(visibleTabList, 2, 1);
    ui->gl_Control->addWidget(editableTabList, 3, 1);

    panel = placePanel(new propFormLink(this, designer, &form), ui->vl_tab_Detail);
    makeFieldList(ui->listToolbox, ui->listFields, columns());

    connectSignalsToSlots();
    markNames(ui->editName, ui->editPrefix, true);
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
    translate({ui->label_Name, ui->label_InMenu, ui->label_Object, ui->label_Count, ui->label_Group,
               ui->label_Folder, ui->label_Control, ui->label_Tabs, ui->label_Visible,
               ui->label_Editable});
    translate({ui->radio_MenuShow, ui->radio_MenuHide, ui->radio_CountShow, ui->radio_CountHide});
    setupTabs({ui->tabWidget, ui->tabWidget_Toolbox, ui->tabWidget_Fields, ui->tabWidget_Detail});
    ui->editPrefix->setToolTip(Translator::Tr(ui->editPrefix->toolTip()));
    const QString folderHint = Translator::Tr(QStringLiteral("[Field] or [Object.Field]"));
    ui->editFolder->setToolTip(folderHint);
    ui->editFolder->setPlaceholderText(folderHint);
}

void modalLinkForm::setupControls()
{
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
    fitListTabs({ui->tabWidget_Toolbox, ui->tabWidget_Fields});
    ui->splitter_Main->setStretchFactor(0, 1);
    ui->splitter_Main->setStretchFactor(1, 3);
    // The column properties' rows of four buttons need about as much room as the column list.
    ui->splitter_Fields->setSizes({1, 1});
    setupSaveCancel(ui->ctrl_Save, ui->ctrl_Cancel);
}

void modalLinkForm::connectSignalsToSlots()
{
    connect(ui->comboObject, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkForm::formObjChanged);
    connect(ui->boxTableType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkForm::tableTypeChanged);
    connect(ui->boxColumn, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkForm::boxColChanged);
    connect(ui->boxRow, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkForm::boxRowChanged);
    connect(ui->boxValue, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkForm::boxValueChanged);
}

designerFieldList::formSide modalLinkForm::columns()
{
    designerFieldList::formSide side = designerFieldList::ListSide(form.columns, [] {});
    side.add = designerFieldList::AddFrom(
        form.columns, [this](int id) { return toolboxField(form.objectId, id); },
        [this](omField *field) {
            return linkFormRules::MakeColumn(field, finalField(form.objectId, field));
        });
    side.remove = [this](int index) {
        // A form over the system object keeps one column.
        if (form.objectId == 0 && form.columns.size() == 1)
            return false;
        // The panel lets go of the column (or its inner one) before it goes.
        panel->LoadField(nullptr, false);
        if (index >= 0)
            delete form.columns.takeAt(index);
        return true;
    };
    side.show = designerFieldList::ShowIn(
        panel, [this](int id) { return omFormLink::FindField(&form, id); },
        [this](omFormLinkField *column) { panel->LoadField(column, false); });
    return side;
}

void modalLinkForm::Init(const omFormLink &source, const QString &lastFieldName)
{
    // The panel lets go of the column it shows before the columns are replaced.
    panel->LoadField(nullptr, false);
    form = omFormLink::Copy(source);
    ui->editFolder->setText(form.templateFolder);
    if (!loadStored(form, ui->editName, ui->editPrefix, ui->editGroup, ui->comboObject))
        return;

    showButtons(form.buttons);
    showTabs(visibleTabList, form.tabs);
    showTabs(editableTabList, form.editTabs);
    (form.inMenu ? ui->radio_MenuShow : ui->radio_MenuHide)->setChecked(true);
    (form.hideRecordCount ? ui->radio_CountHide : ui->radio_CountShow)->setChecked(true);

    const omObject *object = designer ? designer->FindObj(form.objectId) : nullptr;
    // A column without its field would have no row, and moves by row would miss it.
    linkFormRules::DropMissingColumns(form, object);
    fieldList->LoadFields(object, lastFieldName);
    if (table)
        restoreTable();
}

void modalLinkForm::formObjChanged(int idx)
{
    form.objectId = objectIdAt(ui->comboObject, idx);
    if (form.objectId == -1)
        return;
    // Buttons belong to no object: a copy keeps its own.
    if (isNew())
        resetButtons(form.buttons);
    const bool fresh = startsAfresh();
    const omObject *object = designer ? designer->FindObj(form.objectId) : nullptr;
    if (!object)
        return;
    // Child lists and table fields name the object chosen before: a new form, and a copy made
    // for another object, start without them as they start without columns.
    if (fresh) {
        qDeleteAll(form.children);
        form.children.clear();
        form.columnFid = -1;
        form.rowFid = -1;
        form.valueFid = -1;
    }
    panel->SetChildObjects(linkFormRules::ChildObjects(form, *designer));
    objectChosen(object, ui->editName, ui->editPrefix, ui->comboObject);

    fillTabBoxes(object, {visibleTabList, editableTabList}, fresh);
    if (fresh) {
        form.tabs = allTabs();
        form.editTabs = allTabs();
        panel->LoadField(nullptr, false);
        qDeleteAll(form.columns);
        form.columns.clear();
    }
    fieldList->FillToolbox(designerFieldList::ToolboxRows(object));
    // A form over the system object has a column from the start; a stored one has its own.
    if (object->id == 0 && fresh && ui->listToolbox->count() > 0) {
        ui->listToolbox->clearSelection();
        ui->listToolbox->item(0)->setSelected(true);
        appendField();
    }
    if (fresh && table && !tableKept)
        tableTypeChanged();
}

void modalLinkForm::save()
{
    if (!nameAndObjectAccepted(ui->editName, ui->editPrefix, ui->comboObject))
        return;
    if (form.columns.isEmpty()) {
        usefulFunctions::Pink(ui->listFields, true);
        return;
    }
    // Before the form takes an id, so that a refused table costs none.
    if (table && !saveTable())
        return;
    writeNames(form, ui->editName, ui->editPrefix, ui->editGroup);
    form.objectId = objectIdAt(ui->comboObject, ui->comboObject->currentIndex());
    form.inMenu = ui->radio_MenuShow->isChecked();
    form.templateFolder = ui->editFolder->text().trimmed();
    form.hideRecordCount = ui->radio_CountHide->isChecked();
    form.view = table ? 2 : 1;
    form.buttons = checkedButtons();
    form.tabs = checkedTabs(visibleTabList);
    form.editTabs = checkedTabs(editableTabList);
    if (form.objectId == 0) {
        form.tabs = {1};
        form.editTabs.clear();
    }
    emit SaveForm(&form, fieldList->SelectedText());
    accept();
}
