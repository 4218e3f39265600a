#include "designer/modalbalanceform.h"
#include "ui_modalbalanceform.h"

#include "core/res.h"
#include "core/str2.h"
#include "core/translator.h"
#include "designer/propformbal.h"
#include "designer/sdiobjects.h"
#include "model/omfield.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalfield.h"
#include "model/omobject.h"
#include "structure/balanceformrules.h"

#include <QApplication>
#include <QFontMetrics>

modalBalanceForm::modalBalanceForm(sdiObjects *designer, QStringList existingNames, bool edit)
    : formDesignerDialog(designer, std::move(existingNames), edit, false),
      ui(new Ui::modalBalanceForm)
{
    ui->setupUi(this);
    restoreSize(Enums::DRM_Tall);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    ui->tabWidget_FormProp->setTabIcon(0,
                                       QIcon(QStringLiteral(":/ctrl/img/ctrl/form_balance.png")));
    setupNameEdits(ui->editName, ui->editPrefix);
    fillObjectBox(ui->boxObj);
    translateUi();
    setupToolbox();
    ui->boxObj->setEnabled(!edit);
    // A new form shows the model's defaults.
    ui->editOperation->setText(form.operationHeader);
    ui->editDate->setText(form.dateHeader);
    ui->editIncome->setText(form.incomeHeader);
    ui->editExpense->setText(form.expenseHeader);
    ui->editBalance->setText(form.balanceHeader);

    panel = placePanel(new propFormBal(this, designer, &form), ui->layoutProp);
    extraList = new designerFieldList(this, ui->listToolbox, ui->listExtraFields, extraColumns(),
                                      designerFieldList::EditableRows | designerFieldList::Drops,
                                      QStringLiteral("extraFieldMenu"));
    filterList = new designerFieldList(this, ui->listFieldsInList, ui->listFilterFields,
                                       filterFields(), 0, QStringLiteral("filterFieldMenu"));
    connect(ui->listExtraFields, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (omFormBalExtraField *extra = form.FindExtraField(item->data(Qt::UserRole).toInt()))
            extra->header = item->text();
    });
    setupSaveCancel(ui->ctrl_Save, ui->ctrl_Cancel);
    markNames(ui->editName, ui->editPrefix, false);
    connect(ui->boxObj, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalBalanceForm::formObjChanged);
}

modalBalanceForm::~modalBalanceForm()
{
    delete ui;
}

void modalBalanceForm::translateUi()
{
    setWindowTitle(Translator::Tr(windowTitle()));
    translate({ui->labelName, ui->labelGroup, ui->labelObject, ui->labelRecordsCount,
               ui->labelFieldColumn, ui->labelHeaderColumn, ui->labelPropertyColumn,
               ui->labelOperation, ui->labelDate, ui->labelIncome, ui->labelExpense,
               ui->labelBalance, ui->labelOperationVisible, ui->labelDateSort,
               ui->labelBalanceVisible, ui->labelFieldsInList, ui->labelFilterFields,
               ui->labelFieldProperties});
    translate({ui->radio_RecordCountShow, ui->radio_RecordCountHide, ui->radio_OperationVisibleYes,
               ui->radio_OperationVisibleNo, ui->radio_BalanceVisibleYes,
               ui->radio_BalanceVisibleNo});
    setupTabs({ui->tabWidget_FormProp, ui->tabWidget_Toolbox, ui->tabWidget_Filters});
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
    fitListTabs({ui->tabWidget_Toolbox});
    const QFontMetrics metrics(designer && designer->m_window ? designer->m_window->GetFont()
                                                              : font());
    const int icon = int(metrics.height() * 1.1);
    for (QLabel *label :
         {ui->iconOperation, ui->iconDate, ui->iconIncome, ui->iconExpense, ui->iconBalance})
        label->setFixedSize(icon, icon);
}

void modalBalanceForm::Init(const omFormBal &stored, const QString &lastFieldName)
{
    panel->LoadField(nullptr);
    // Elements of its own: header and filter edits must not reach the stored form on Cancel.
    form = balanceFormRules::WorkingCopy(stored);
    (form.hideRecordCount ? ui->radio_RecordCountHide : ui->radio_RecordCountShow)
        ->setChecked(true);
    if (!loadStored(form, ui->editName, ui->editPrefix, ui->editGroup, ui->boxObj))
        return;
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

    QList<designerFieldList::row> extras;
    for (const auto &extra : qAsConst(form.extraFields))
        extras.append({extra->type, extra->header, extra->id});
    {
        const QSignalBlocker blocker(ui->listExtraFields);
        extraList->Load(extras, QString());
    }
    filterList->LoadFields(designer ? designer->FindObj(form.objectId) : nullptr, lastFieldName);
}

void modalBalanceForm::formObjChanged(int idx)
{
    form.objectId = objectIdAt(ui->boxObj, idx);
    const omObject *object =
        form.objectId != -1 && designer ? designer->FindObj(form.objectId) : nullptr;
    if (!object)
        return;
    objectChosen(object, ui->editName, ui->editPrefix, ui->boxObj);
    // Filter fields belong to the main object; a stored form keeps its own.
    if (startsAfresh()) {
        panel->LoadField(nullptr);
        form.filterFields.clear();
    }
    filterList->FillToolbox(designerFieldList::ToolboxRows(object));
}

void modalBalanceForm::save()
{
    // Return is bound to Save: a header still being typed in place is taken first.
    QWidget *focused = QApplication::focusWidget();
    if (focused && ui->listExtraFields->isAncestorOf(focused))
        ui->listExtraFields->setFocus();
    if (!nameAndObjectAccepted(ui->editName, ui->editPrefix, ui->boxObj))
        return;
    writeNames(form, ui->editName, ui->editPrefix, ui->editGroup);
    form.objectId = objectIdAt(ui->boxObj, ui->boxObj->currentIndex());
    form.hideRecordCount = ui->radio_RecordCountHide->isChecked();
    form.operationHeader = ui->editOperation->text().trimmed();
    form.operationShown = ui->radio_OperationVisibleYes->isChecked();
    form.dateHeader = ui->editDate->text().trimmed();
    form.datesAscending = ui->radio_DateSortAsc->isChecked();
    form.incomeHeader = ui->editIncome->text().trimmed();
    form.expenseHeader = ui->editExpense->text().trimmed();
    form.balanceHeader = ui->editBalance->text().trimmed();
    form.amountsShown = ui->radio_BalanceVisibleYes->isChecked();
    emit SaveForm(&form, filterList->SelectedText());
    accept();
}
