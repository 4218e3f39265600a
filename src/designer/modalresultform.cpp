#include "designer/modalresultform.h"
#include "ui_modalresultform.h"

#include "core/res.h"
#include "core/translator.h"
#include "designer/propformresult.h"
#include "designer/resultelementframe.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformresfield.h"
#include "model/omobject.h"
#include "structure/resultformrules.h"
#include "widgets/multibox.h"

modalResultForm::modalResultForm(sdiObjects *designer, QStringList existingNames, bool edit,
                                 bool copy)
    : formDesignerDialog(designer, std::move(existingNames), edit, copy),
      ui(new Ui::modalResultForm)
{
    ui->setupUi(this);
    restoreSize(Enums::DRM_Tall);
    setupNameEdits(ui->editName, ui->editPrefix);
    // The system object and link objects have no result forms.
    fillObjectBox(ui->boxObj);
    ui->boxObj->setEnabled(!edit);

    translateUi();
    resultElementFrame::FormulaMenu(ui->editCondition, QStringLiteral("formulaMenu"), true);
    setupControls();

    makeButtonBox(ui->tabControl, QStringLiteral("boxButtons"));
    buttonList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    editableTabList = new MultiBox(ui->tabControl);
    editableTabList->setObjectName(QStringLiteral("boxEditableTabs"));
    ui->gridLayout_Control->addWidget(buttonList, 0, 1);
    ui->gridLayout_Control->addWidget(editableTabList, 2, 1);

    panel = placePanel(new propFormResult(this, designer, &form), ui->layoutProp);
    makeFieldList(ui->listFields, ui->listUsedFields, fields());

    connect(ui->boxObj, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalResultForm::formObjChanged);
    markNames(ui->editName, ui->editPrefix, true);
    formObjChanged(ui->boxObj->currentIndex());
}

modalResultForm::~modalResultForm()
{
    delete ui;
}

void modalResultForm::translateUi()
{
    setWindowTitle(Translator::Tr(windowTitle()));
    translate({ui->labelName, ui->labelObj, ui->labelRecordsCount, ui->labelGroup, ui->labelResult,
               ui->labelCondition, ui->labelControl, ui->labelTabs, ui->labelEditable});
    translate({ui->radio_RecordCountShow, ui->radio_RecordCountHide, ui->radio_ResultTotal,
               ui->radio_ResultDate, ui->radio_ResultPeriod});
    setupTabs({ui->tabWidget_FormProp, ui->tabWidget_Toolbox, ui->tabWidget_UsedFields,
               ui->tabWidget_FieldProp});
    ui->editPrefix->setToolTip(Translator::Tr(ui->editPrefix->toolTip()));
}

void modalResultForm::setupControls()
{
    const QIcon formIcon(Res::FormIcon(Enums::FormT_Result, false));
    setWindowIcon(formIcon);
    ui->tabWidget_FormProp->setTabIcon(0, formIcon);
    ui->tabWidget_FormProp->setTabIcon(1, QIcon(QStringLiteral(":/ctrl/img/ctrl/control.png")));
    ui->tabWidget_Toolbox->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/list.png")));
    ui->tabWidget_UsedFields->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/list.png")));
    fitListTabs({ui->tabWidget_Toolbox, ui->tabWidget_UsedFields});
    ui->splitter_Toolbox->setStretchFactor(0, 1);
    ui->splitter_Toolbox->setStretchFactor(1, 3);
    setupSaveCancel(ui->ctrl_Save, ui->ctrl_Cancel);
}

void modalResultForm::showEvent(QShowEvent *event)
{
    formDesignerDialog::showEvent(event);
    if (splitSet)
        return;
    splitSet = true;
    // By their size hints the toolbox would take the room the field list needs; the panel
    // keeps the width of its widest page.
    const int total = ui->splitter_Toolbox->width();
    ui->splitter_Toolbox->setSizes({total / 5, total - total / 5});
    ui->splitter_Fields->setSizes({1, 1});
}

designerFieldList::formSide modalResultForm::fields()
{
    // The panel lets go of a field (or its inner one) before it goes.
    designerFieldList::formSide side =
        designerFieldList::ListSide(form.fields, [this] { panel->LoadField(nullptr); });
    side.add = designerFieldList::AddFrom(
        form.fields, [this](int id) { return toolboxField(form.objectId, id); },
        [this](omField *field) {
            return resultFormRules::MakeField(field, finalField(form.objectId, field));
        });
    side.show = designerFieldList::ShowIn(
        panel, [this](int id) { return form.FindField(id); },
        [this](omFormResField *field) { panel->LoadField(field); });
    return side;
}

void modalResultForm::Init(const omFormRes &source, const QString &lastFieldName)
{
    // The panel lets go of the field it shows before the fields are replaced.
    panel->LoadField(nullptr);
    // Own copies of the fields too: Cancel leaves the stored form exactly as it was.
    form = omFormRes::Copy(source);
    (form.hideRecordCount ? ui->radio_RecordCountHide : ui->radio_RecordCountShow)
        ->setChecked(true);
    if (!loadStored(form, ui->editName, ui->editPrefix, ui->editGroup, ui->boxObj))
        return;

    showButtons(form.buttons);
    showTabs(editableTabList, form.editTabs);
    ui->radio_ResultTotal->setChecked(form.resultType == Enums::FRT_Total);
    ui->radio_ResultDate->setChecked(form.resultType == Enums::FRT_ForDate);
    ui->radio_ResultPeriod->setChecked(form.resultType == Enums::FRT_ForPeriod);
    ui->editCondition->setText(form.postCondition);

    fieldList->LoadFields(designer ? designer->FindObj(form.objectId) : nullptr, lastFieldName);
}

void modalResultForm::formObjChanged(int idx)
{
    form.objectId = objectIdAt(ui->boxObj, idx);
    if (form.objectId == -1)
        return;
    // A copy made for another object starts with every button too.
    const bool fresh = startsAfresh();
    if (fresh)
        resetButtons(form.buttons);
    const omObject *object = designer ? designer->FindObj(form.objectId) : nullptr;
    if (!object)
        return;
    setUpdatesEnabled(false);
    objectChosen(object, ui->editName, ui->editPrefix, ui->boxObj);
    fillTabBoxes(object, {editableTabList}, fresh);
    if (fresh) {
        form.editTabs = allTabs();
        panel->LoadField(nullptr);
        form.fields.clear();
    }
    if (fresh && copy) {
        // The result columns summed records linked to the former object, and the final
        // calculations and the post-condition name those columns: none of it fits the new one.
        form.resFields.clear();
        form.postCalcs.clear();
        form.postCondition.clear();
        ui->editCondition->clear();
    }
    fieldList->FillToolbox(designerFieldList::ToolboxRows(object));
    setUpdatesEnabled(true);
}

void modalResultForm::save()
{
    if (!nameAndObjectAccepted(ui->editName, ui->editPrefix, ui->boxObj))
        return;
    if (form.fields.isEmpty()) {
        usefulFunctions::Pink(ui->listUsedFields, true);
        return;
    }
    writeNames(form, ui->editName, ui->editPrefix, ui->editGroup);
    form.objectId = objectIdAt(ui->boxObj, ui->boxObj->currentIndex());
    form.hideRecordCount = ui->radio_RecordCountHide->isChecked();
    form.buttons = checkedButtons();
    // Each ticked entry stands for its own tab, whatever its title.
    form.editTabs = checkedTabs(editableTabList);
    if (ui->radio_ResultDate->isChecked())
        form.resultType = Enums::FRT_ForDate;
    else if (ui->radio_ResultPeriod->isChecked())
        form.resultType = Enums::FRT_ForPeriod;
    else
        form.resultType = Enums::FRT_Total;
    form.postCondition = ui->editCondition->text().trimmed();
    emit SaveForm(&form, fieldList->SelectedText());
    accept();
}
