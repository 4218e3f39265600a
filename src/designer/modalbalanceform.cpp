#include "designer/modalbalanceform.h"
#include "ui_modalbalanceform.h"

#include "core/res.h"
#include "core/str2.h"
#include "core/translator.h"
#include "designer/formnameedits.h"
#include "designer/propformbal.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalfield.h"
#include "model/omobject.h"
#include "structure/balanceformrules.h"
#include "structure/emailformrules.h"
#include "structure/macroeditorrules.h"
#include "widgets/contextmenu.h"
#include "widgets/listdelegate.h"
#include "widgets/windowhost.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QKeySequence>

modalBalanceForm::modalBalanceForm(sdiObjects *designer, QStringList existingNames, bool edit)
    : sizeSavingDialog(designer && designer->m_window ? designer->m_window->HostWidget() : nullptr),
      ui(new Ui::modalBalanceForm), designer(designer), existingNames(std::move(existingNames)),
      edit(edit)
{
    ui->setupUi(this);
    windowHost *window = designer ? designer->m_window : nullptr;
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Tall);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance) {
        for (QTabWidget *tabs :
             {ui->tabWidget_FormProp, ui->tabWidget_Toolbox, ui->tabWidget_Filters})
            tabs->setIconSize(useful->IconSize());
    }
    ui->tabWidget_FormProp->setTabIcon(0,
                                       QIcon(QStringLiteral(":/ctrl/img/ctrl/form_balance.png")));

    formNameEdits::SetValidators(ui->editName, ui->editPrefix);
    ui->editName->setFocus();

    ui->boxObj->addItem(QString(), -1);
    if (designer) {
        const QList<QPair<QString, int>> objects = balanceFormRules::MainObjects(*designer);
        for (const auto &object : objects)
            ui->boxObj->addItem(object.first, object.second);
    }
    setupToolbox();
    translateUi();
    ui->boxObj->setEnabled(!edit);
    // A new form shows the model's defaults.
    ui->editOperation->setText(form.operationHeader);
    ui->editDate->setText(form.dateHeader);
    ui->editIncome->setText(form.incomeHeader);
    ui->editExpense->setText(form.expenseHeader);
    ui->editBalance->setText(form.balanceHeader);

    extraMenu = new ContextMenu(this, true);
    extraMenu->setObjectName(QStringLiteral("extraFieldMenu"));
    extraMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                         Translator::Tr(QStringLiteral("Delete")), this,
                         &modalBalanceForm::deleteExtraField);
    filterMenu = new ContextMenu(this, true);
    filterMenu->setObjectName(QStringLiteral("filterFieldMenu"));
    filterMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                          Translator::Tr(QStringLiteral("Delete")), this,
                          &modalBalanceForm::deleteFieldToFilter);

    panel = new propFormBal(this, designer, &form);
    panel->LoadEmpty();
    ui->layoutProp->addWidget(panel);
    // It shows once a filter field is selected.
    panel->hide();

    for (QListWidget *list :
         {ui->listToolbox, ui->listExtraFields, ui->listFieldsInList, ui->listFilterFields})
        list->setItemDelegate(new ListDelegate(this));
    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
    connectSignalsToSlots();
}

modalBalanceForm::~modalBalanceForm()
{
    delete ui;
}

void modalBalanceForm::translateUi()
{
    setWindowTitle(Translator::Tr(windowTitle()));
    for (QLabel *label :
         {ui->labelName, ui->labelGroup, ui->labelObject, ui->labelRecordsCount,
          ui->labelFieldColumn, ui->labelHeaderColumn, ui->labelPropertyColumn, ui->labelOperation,
          ui->labelDate, ui->labelIncome, ui->labelExpense, ui->labelBalance,
          ui->labelOperationVisible, ui->labelDateSort, ui->labelBalanceVisible,
          ui->labelFieldsInList, ui->labelFilterFields, ui->labelFieldProperties})
        label->setText(Translator::Tr(label->text()));
    for (QPushButton *button :
         {ui->radio_RecordCountShow, ui->radio_RecordCountHide, ui->radio_OperationVisibleYes,
          ui->radio_OperationVisibleNo, ui->radio_BalanceVisibleYes, ui->radio_BalanceVisibleNo})
        button->setText(Translator::Tr(button->text()));
    for (QTabWidget *tabs :
         {ui->tabWidget_FormProp, ui->tabWidget_Toolbox, ui->tabWidget_Filters}) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, Translator::Tr(tabs->tabText(i)));
    }
    ui->ctrl_Save->setText(Translator::Tr(ui->ctrl_Save->text()));
    ui->ctrl_Cancel->setText(Translator::Tr(ui->ctrl_Cancel->text()));
}

void modalBalanceForm::setupToolbox()
{
    for (const Enums::FieldType type :
         {Enums::FT_String, Enums::FT_Number, Enums::FT_Date, Enums::FT_Switch, Enums::FT_Object}) {
        auto *item = new QListWidgetItem(QIcon(Res::FieldIcon(type)), Str2::FieldType(type));
        item->setData(Qt::UserRole, int(type));
        ui->listToolbox->addItem(item);
    }
    const QFontMetrics editMetrics(ui->editDate->font());
    ui->editDate->setMinimumWidth(editMetrics.horizontalAdvance(ui->editDate->text()) +
                                  editMetrics.height());
    const int side = ui->editDate->sizeHint().height();
    ui->radio_DateSortAsc->setFixedSize(side, side);
    ui->radio_DateSortDesc->setFixedSize(side, side);
    windowHost *window = designer ? designer->m_window : nullptr;
    const QFontMetrics metrics(window ? window->GetFont() : font());
    ui->tabWidget_Toolbox->setMinimumWidth(
        metrics.horizontalAdvance(Translator::Tr(ui->tabWidget_Toolbox->tabText(0))) + 20);
    const int icon = int(metrics.height() * 1.1);
    for (QLabel *label :
         {ui->iconOperation, ui->iconDate, ui->iconIncome, ui->iconExpense, ui->iconBalance})
        label->setFixedSize(icon, icon);
}

void modalBalanceForm::connectSignalsToSlots()
{
    connect(ui->boxObj, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalBalanceForm::formObjChanged);
    formNameEdits::MarkRefused(ui->editName, ui->editPrefix, [this](const QString &prefixedName) {
        return macroEditorRules::NameRefused(prefixedName, existingNames);
    });
    formNameEdits::FitPrefix(ui->editPrefix);
    connect(ui->listToolbox, &QListWidget::itemDoubleClicked, this,
            &modalBalanceForm::appendExtraField);
    connect(ui->listToolbox, &QListWidget::itemSelectionChanged, this,
            &modalBalanceForm::selectedToolFieldChanged);
    connect(ui->listExtraFields, &QListWidget::itemChanged, this,
            &modalBalanceForm::listItemChanged);
    connect(ui->listExtraFields, &QWidget::customContextMenuRequested, this,
            &modalBalanceForm::extraFieldContextMenu);
    connect(ui->listFieldsInList, &QListWidget::itemDoubleClicked, this,
            &modalBalanceForm::appendFieldToFilter);
    connect(ui->listFilterFields, &QListWidget::itemSelectionChanged, this,
            &modalBalanceForm::selectedFilterFieldChanged);
    connect(ui->listFilterFields, &QWidget::customContextMenuRequested, this,
            &modalBalanceForm::filterFieldContextMenu);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalBalanceForm::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    ui->listToolbox->viewport()->installEventFilter(this);
    ui->listExtraFields->viewport()->installEventFilter(this);
    ui->listExtraFields->installEventFilter(this);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence::Save);
    }
}

void modalBalanceForm::Init(const omFormBal &stored, const QString &lastFieldName)
{
    panel->LoadField(nullptr);
    // Elements of its own: header and filter edits must not reach the stored form on Cancel.
    form = balanceFormRules::WorkingCopy(stored);
    loadedPrefixedName = formNameEdits::Load(ui->editName, ui->editPrefix, ui->editGroup, form,
                                             false, existingNames);
    (form.hideRecordCount ? ui->radio_RecordCountHide : ui->radio_RecordCountShow)
        ->setChecked(true);

    const int index = form.objectId < 0 ? -1 : ui->boxObj->findData(form.objectId);
    if (index < 0)
        return;
    if (ui->boxObj->currentIndex() == index)
        formObjChanged(index);
    else
        ui->boxObj->setCurrentIndex(index);
    ui->editOperation->setText(form.operationHeader);
    ui->editDate->setText(form.dateHeader);
    ui->editIncome->setText(form.incomeHeader);
    ui->editExpense->setText(form.expenseHeader);
    ui->editBalance->setText(form.balanceHeader);
    (form.operationShown ? ui->radio_OperationVisibleYes : ui->radio_OperationVisibleNo)
        ->setChecked(true);
    (form.datesAscending ? ui->radio_DateSortAsc : ui->radio_DateSortDesc)->setChecked(true);
    (form.amountsShown ? ui->radio_BalanceVisibleYes : ui->radio_BalanceVisibleNo)
        ->setChecked(true);

    {
        const QSignalBlocker blocker(ui->listExtraFields);
        for (const auto &extra : qAsConst(form.extraFields))
            ui->listExtraFields->addItem(makeExtraItem(extra->type, extra->header, extra->id));
    }
    const omObject *object = designer ? designer->FindObj(form.objectId) : nullptr;
    QListWidgetItem *current = nullptr;
    for (const auto &filter : qAsConst(form.filterFields)) {
        const omField *field = omObject::FindField(object, filter->id);
        if (!field)
            continue;
        auto *item = new QListWidgetItem(QIcon(Res::FieldIcon(field->type)), field->PrefixedName());
        item->setData(Qt::UserRole, field->id);
        ui->listFilterFields->addItem(item);
        if (!current && !lastFieldName.isEmpty() && item->text() == lastFieldName)
            current = item;
    }
    if (current) {
        current->setSelected(true);
        ui->listFilterFields->scrollToItem(current, QAbstractItemView::PositionAtCenter);
    }
}

void modalBalanceForm::formObjChanged(int idx)
{
    if (idx == -1)
        return;
    const QVariant data = ui->boxObj->itemData(idx);
    form.objectId = data.isValid() ? data.toInt() : -1;
    const omObject *object =
        form.objectId != -1 && designer ? designer->FindObj(form.objectId) : nullptr;
    if (!object)
        return;
    formNameEdits::ProposeObjectName(ui->editName, ui->editPrefix, object->name);
    // Filter fields belong to the main object; a stored form keeps its own.
    if (!edit) {
        panel->LoadField(nullptr);
        form.filterFields.clear();
    }
    ui->listFieldsInList->clear();
    ui->listFilterFields->clear();
    for (const omField *field : object->fields) {
        if (!omField::CanBeInList(field->type))
            continue;
        auto *item = new QListWidgetItem(QIcon(Res::FieldIcon(field->type)), field->PrefixedName());
        item->setData(Qt::UserRole, field->id);
        ui->listFieldsInList->addItem(item);
    }
}

void modalBalanceForm::save()
{
    // Return is bound to Save: a header still being typed in place is taken first.
    QWidget *focused = QApplication::focusWidget();
    if (focused && ui->listExtraFields->isAncestorOf(focused))
        ui->listExtraFields->setFocus();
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
    form.hideRecordCount = ui->radio_RecordCountHide->isChecked();
    form.operationHeader = ui->editOperation->text().trimmed();
    form.operationShown = ui->radio_OperationVisibleYes->isChecked();
    form.dateHeader = ui->editDate->text().trimmed();
    form.datesAscending = ui->radio_DateSortAsc->isChecked();
    form.incomeHeader = ui->editIncome->text().trimmed();
    form.expenseHeader = ui->editExpense->text().trimmed();
    form.balanceHeader = ui->editBalance->text().trimmed();
    form.amountsShown = ui->radio_BalanceVisibleYes->isChecked();
    const QList<QListWidgetItem *> selected = ui->listFilterFields->selectedItems();
    const QString lastFieldName = selected.isEmpty() ? QString() : selected.first()->text();
    emit SaveForm(&form, lastFieldName);
    accept();
}
