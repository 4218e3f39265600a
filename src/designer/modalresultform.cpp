#include "designer/modalresultform.h"
#include "ui_modalresultform.h"

#include "core/res.h"
#include "core/str2.h"
#include "core/translator.h"
#include "designer/formnameedits.h"
#include "designer/pagefield.h"
#include "designer/propformresult.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformresfield.h"
#include "model/omobject.h"
#include "structure/linkformrules.h"
#include "structure/resultformrules.h"
#include "widgets/contextmenu.h"
#include "widgets/listdelegate.h"
#include "widgets/multibox.h"
#include "widgets/windowhost.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHash>
#include <QKeySequence>
#include <QTabBar>

modalResultForm::modalResultForm(sdiObjects *designer, QStringList existingNames, bool edit,
                                 bool copy)
    : sizeSavingDialog(designer && designer->m_window ? designer->m_window->HostWidget() : nullptr),
      ui(new Ui::modalResultForm), designer(designer), existingNames(std::move(existingNames)),
      edit(edit), copy(copy)
{
    ui->setupUi(this);
    windowHost *window = designer ? designer->m_window : nullptr;
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Tall);

    formNameEdits::SetValidators(ui->editName, ui->editPrefix);
    ui->editName->setFocus();

    // The system object and link objects have no result forms.
    ui->boxObj->addItem(QString(), -1);
    if (designer) {
        QHash<QString, int> ids;
        QStringList names;
        for (const omObject *object : designer->Objects()) {
            if (object->id == 0 || object->type == Enums::OT_Link)
                continue;
            ids.insert(object->PrefixedName(), object->id);
            names << object->PrefixedName();
        }
        if (usefulFunctions *useful = usefulFunctions::s_pInstance)
            useful->SortCaseInsensitive(names);
        for (const QString &name : qAsConst(names))
            ui->boxObj->addItem(name, ids.value(name));
    }
    ui->boxObj->setEnabled(!edit);

    translateUi();
    initFormulaHelper();
    setupControls();

    buttonMap = {{Enums::Btn_Create, Str2::BtnType(Enums::Btn_Create)},
                 {Enums::Btn_Edit, Str2::BtnType(Enums::Btn_Edit)},
                 {Enums::Btn_Delete, Str2::BtnType(Enums::Btn_Delete)}};
    fieldMenu = new ContextMenu(this, true);
    fieldMenu->setObjectName(QStringLiteral("fieldMenu"));
    fieldMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                         Translator::Tr(QStringLiteral("Delete")), this,
                         &modalResultForm::deleteField);

    buttonList = new MultiBox(ui->tabControl);
    buttonList->setObjectName(QStringLiteral("boxButtons"));
    buttonList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    editableTabList = new MultiBox(ui->tabControl);
    editableTabList->setObjectName(QStringLiteral("boxEditableTabs"));
    ui->gridLayout_Control->addWidget(buttonList, 0, 1);
    ui->gridLayout_Control->addWidget(editableTabList, 2, 1);
    buttonList->addItems({Translator::Tr(QStringLiteral("Create")),
                          Translator::Tr(QStringLiteral("Edit")),
                          Translator::Tr(QStringLiteral("Delete"))});

    panel = new propFormResult(this, designer, &form);
    panel->LoadEmpty();
    ui->layoutProp->addWidget(panel);
    // It shows once a field is selected.
    panel->hide();

    connectSignalsToSlots();
    pageField::FitPrefixEdit(ui->editPrefix, ui->editPrefix->text());
    formObjChanged(ui->boxObj->currentIndex());
}

modalResultForm::~modalResultForm()
{
    delete ui;
}

void modalResultForm::translateUi()
{
    setWindowTitle(Translator::Tr(windowTitle()));
    for (QLabel *label : {ui->labelName, ui->labelObj, ui->labelRecordsCount, ui->labelGroup,
                          ui->labelResult, ui->labelCondition, ui->labelControl, ui->labelTabs,
                          ui->labelEditable})
        label->setText(Translator::Tr(label->text()));
    for (QPushButton *button :
         {ui->radio_RecordCountShow, ui->radio_RecordCountHide, ui->radio_ResultTotal,
          ui->radio_ResultDate, ui->radio_ResultPeriod})
        button->setText(Translator::Tr(button->text()));
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_Toolbox,
                             ui->tabWidget_UsedFields, ui->tabWidget_FieldProp}) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, Translator::Tr(tabs->tabText(i)));
    }
    ui->ctrl_Save->setText(Translator::Tr(ui->ctrl_Save->text()));
    ui->ctrl_Cancel->setText(Translator::Tr(ui->ctrl_Cancel->text()));
    ui->editPrefix->setToolTip(Translator::Tr(ui->editPrefix->toolTip()));
}

void modalResultForm::setupControls()
{
    ui->listFields->setItemDelegate(new ListDelegate(this));
    ui->listUsedFields->setItemDelegate(new ListDelegate(this));
    const QIcon formIcon(Res::FormIcon(Enums::FormT_Result, false));
    setWindowIcon(formIcon);
    ui->tabWidget_FormProp->setTabIcon(0, formIcon);
    ui->tabWidget_FormProp->setTabIcon(1, QIcon(QStringLiteral(":/ctrl/img/ctrl/control.png")));
    ui->tabWidget_Toolbox->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/list.png")));
    ui->tabWidget_UsedFields->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/list.png")));
    windowHost *window = designer ? designer->m_window : nullptr;
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_Toolbox,
                             ui->tabWidget_UsedFields, ui->tabWidget_FieldProp}) {
        if (useful)
            tabs->setIconSize(useful->IconSize());
    }
    const QFontMetrics metrics(window ? window->GetFont() : font());
    for (QTabWidget *tabs : {ui->tabWidget_Toolbox, ui->tabWidget_UsedFields}) {
        // The title's text alone leaves no room for its icon: the title would be cut.
        tabs->tabBar()->ensurePolished();
        tabs->setMinimumWidth(qMax(metrics.horizontalAdvance(tabs->tabText(0)) + 20,
                                   tabs->tabBar()->sizeHint().width()));
    }
    ui->splitter_Toolbox->setStretchFactor(0, 1);
    ui->splitter_Toolbox->setStretchFactor(1, 3);
    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *shared = usefulFunctions::s_pInstance)
        shared->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
}

void modalResultForm::showEvent(QShowEvent *event)
{
    sizeSavingDialog::showEvent(event);
    if (splitSet)
        return;
    splitSet = true;
    // By their size hints the toolbox would take the room the field list needs; the panel
    // keeps the width of its widest page.
    const int total = ui->splitter_Toolbox->width();
    ui->splitter_Toolbox->setSizes({total / 5, total - total / 5});
    ui->splitter_Fields->setSizes({1, 1});
}

void modalResultForm::connectSignalsToSlots()
{
    formNameEdits::MarkRefused(ui->editName, ui->editPrefix, [this](const QString &prefixedName) {
        return resultFormRules::NameRefused(prefixedName, loadedName, existingNames);
    });
    formNameEdits::FitPrefix(ui->editPrefix);
    connect(ui->boxObj, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalResultForm::formObjChanged);
    connect(ui->listFields, &QListWidget::itemDoubleClicked, this, &modalResultForm::appendField);
    connect(ui->listFields, &QListWidget::itemSelectionChanged, this,
            &modalResultForm::selectedToolFieldChanged);
    connect(ui->listUsedFields, &QListWidget::itemSelectionChanged, this,
            &modalResultForm::selectedFieldChanged);
    connect(ui->listUsedFields, &QWidget::customContextMenuRequested, this,
            &modalResultForm::fieldContextMenu);
    connect(ui->editCondition, &QWidget::customContextMenuRequested, this,
            &modalResultForm::formulaContextMenu);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence::Save);
    }
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalResultForm::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    ui->listFields->viewport()->installEventFilter(this);
    ui->listUsedFields->viewport()->installEventFilter(this);
    ui->listUsedFields->installEventFilter(this);
}

void modalResultForm::initFormulaHelper()
{
    formulaMenu = new ContextMenu(this, true);
    formulaMenu->setObjectName(QStringLiteral("formulaMenu"));
    formulaMenu->addAction(Translator::Tr(QStringLiteral("Copy")), this,
                           &modalResultForm::copyToClipboard, QKeySequence::Copy);
    formulaMenu->addAction(Translator::Tr(QStringLiteral("Paste")), this,
                           &modalResultForm::pasteFromClipboard, QKeySequence::Paste);
    formulaMenu->addAction(Translator::Tr(QStringLiteral("Select all")), this,
                           &modalResultForm::selectAll, QKeySequence::SelectAll);
    formulaMenu->addAction(Translator::Tr(QStringLiteral("Square brackets [ ]")), this,
                           &modalResultForm::insertSquareBrackets);
}

void modalResultForm::formulaContextMenu(QPoint pos)
{
    formulaMenu->popup(ui->editCondition->mapToGlobal(pos) +
                       QPoint(0, ui->editCondition->height() / 2));
}

void modalResultForm::copyToClipboard()
{
    QApplication::clipboard()->setText(ui->editCondition->selectedText());
}

void modalResultForm::pasteFromClipboard()
{
    ui->editCondition->insert(QApplication::clipboard()->text());
}

void modalResultForm::selectAll()
{
    ui->editCondition->selectAll();
}

void modalResultForm::insertSquareBrackets()
{
    ui->editCondition->insert(QStringLiteral("[%1]").arg(ui->editCondition->selectedText()));
}

void modalResultForm::Init(const omFormRes &source, const QString &lastFieldName)
{
    // The panel lets go of the field it shows before the fields are replaced.
    panel->LoadField(nullptr);
    // Own copies of the fields too: Cancel leaves the stored form exactly as it was.
    form = omFormRes::Copy(source);
    loadedName =
        formNameEdits::Load(ui->editName, ui->editPrefix, ui->editGroup, form, copy, existingNames);
    (form.hideRecordCount ? ui->radio_RecordCountHide : ui->radio_RecordCountShow)
        ->setChecked(true);

    const int index = ui->boxObj->findData(form.objectId);
    if (index < 0)
        return;
    initialising = true;
    {
        const QSignalBlocker blocker(ui->boxObj);
        ui->boxObj->setCurrentIndex(index);
    }
    formObjChanged(index);
    initialising = false;

    QStringList buttons;
    for (const Enums::BtnType button : qAsConst(form.buttons))
        buttons << Str2::BtnType(button);
    buttonList->setCheckedItems(buttons);
    // By number, not by title: two tabs may bear one title.
    for (int row = 0; row < editableTabList->count(); ++row) {
        const bool on = form.editTabs.contains(row + 1);
        editableTabList->setItemData(row, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    ui->radio_ResultTotal->setChecked(form.resultType == Enums::FRT_Total);
    ui->radio_ResultDate->setChecked(form.resultType == Enums::FRT_ForDate);
    ui->radio_ResultPeriod->setChecked(form.resultType == Enums::FRT_ForPeriod);
    ui->editCondition->setText(form.postCondition);

    loading = true;
    const omObject *object = designer ? designer->FindObj(form.objectId) : nullptr;
    QListWidgetItem *current = nullptr;
    for (const QSharedPointer<omFormResField> &field : qAsConst(form.fields)) {
        // A field whose object field is gone is not listed and stays in the form.
        const omField *definition = omObject::FindField(object, field->id);
        if (!definition)
            continue;
        QListWidgetItem *item =
            makeRow(definition->PrefixedName(), definition->type, definition->id);
        ui->listUsedFields->addItem(item);
        if (!current && item->text() == lastFieldName)
            current = item;
    }
    if (current) {
        current->setSelected(true);
        ui->listUsedFields->scrollToItem(current, QAbstractItemView::PositionAtCenter);
    }
    loading = false;
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listUsedFields);
    updateFieldsAccessibility();
}

void modalResultForm::formObjChanged(int idx)
{
    if (idx < 0)
        return;
    const QVariant data = ui->boxObj->itemData(idx);
    form.objectId = data.isValid() ? data.toInt() : -1;
    if (form.objectId == -1)
        return;
    // A new form, and a copy made for another object, start as a new form does.
    const bool reset = !edit && !initialising;
    if (reset) {
        form.buttons = {Enums::Btn_Create, Enums::Btn_Edit, Enums::Btn_Delete};
        buttonList->setCheckedItems(buttonMap.values());
    }
    const omObject *object = designer ? designer->FindObj(form.objectId) : nullptr;
    if (!object)
        return;
    setUpdatesEnabled(false);
    if (!initialising)
        formNameEdits::ProposeObjectName(ui->editName, ui->editPrefix, object->name);
    usefulFunctions::Pink(ui->boxObj, false);

    tabMap = linkFormRules::TabTitles(object);
    editableTabList->clear();
    editableTabList->addItems(tabMap.values());
    if (reset) {
        form.editTabs = tabMap.keys();
        editableTabList->setCheckedItems(tabMap.values());
        panel->LoadField(nullptr);
        form.fields.clear();
    }
    if (reset && copy) {
        // The result columns summed records linked to the former object, and the final
        // calculations and the post-condition name those columns: none of it fits the new one.
        form.resFields.clear();
        form.postCalcs.clear();
        form.postCondition.clear();
        ui->editCondition->clear();
    }

    ui->listUsedFields->clear();
    ui->listFields->setUpdatesEnabled(false);
    ui->listFields->clear();
    for (const omField *field : object->fields) {
        if (omField::CanBeInList(field->type))
            ui->listFields->addItem(makeRow(field->PrefixedName(), field->type, field->id));
    }
    ui->listFields->setUpdatesEnabled(true);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listFields);
    setUpdatesEnabled(true);
    updateFieldsAccessibility();
}

void modalResultForm::save()
{
    const QString name = ui->editName->text().trimmed();
    const QString prefix = ui->editPrefix->text().trimmed();
    if (name.isEmpty() || resultFormRules::NameRefused(prefix + name, loadedName, existingNames)) {
        formNameEdits::Refuse(ui->editName);
        return;
    }
    const QVariant object = ui->boxObj->currentData();
    if (!object.isValid() || object.toInt() == -1) {
        usefulFunctions::Pink(ui->boxObj, true);
        ui->boxObj->setFocus();
        return;
    }
    if (form.fields.isEmpty()) {
        usefulFunctions::Pink(ui->listUsedFields, true);
        return;
    }
    // Objects and forms draw their ids from one counter; a new or copied form takes the next.
    if (!edit && designer)
        form.id = designer->nextOFId++;
    form.name = name;
    form.objectId = object.toInt();
    form.prefix = prefix;
    form.group = ui->editGroup->text().trimmed();
    form.hideRecordCount = ui->radio_RecordCountHide->isChecked();
    form.buttons.clear();
    for (const int key : linkFormRules::KeysOf(buttonMap, buttonList->getCheckedItems()))
        form.buttons.append(Enums::BtnType(key));
    // Each ticked entry stands for its own tab, whatever its title.
    form.editTabs.clear();
    for (int row = 0; row < editableTabList->count(); ++row) {
        if (editableTabList->itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked)
            form.editTabs.append(row + 1);
    }
    if (ui->radio_ResultDate->isChecked())
        form.resultType = Enums::FRT_ForDate;
    else if (ui->radio_ResultPeriod->isChecked())
        form.resultType = Enums::FRT_ForPeriod;
    else
        form.resultType = Enums::FRT_Total;
    form.postCondition = ui->editCondition->text().trimmed();
    const QList<QListWidgetItem *> selected = ui->listUsedFields->selectedItems();
    const QString lastFieldName = selected.isEmpty() ? QString() : selected.first()->text();
    emit SaveForm(&form, lastFieldName);
    accept();
}
