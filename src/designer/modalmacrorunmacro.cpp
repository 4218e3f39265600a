#include "designer/modalmacrorunmacro.h"
#include "ui_modalmacrorunmacro.h"

#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "model/omfield.h"
#include "structure/macroeditorrules.h"
#include "widgets/multibox.h"

modalMacroRunMacro::modalMacroRunMacro(sdiObjects *designer, const QStringList &forbiddenNames)
    : modalMacroFrame(designer, forbiddenNames), ui(new Ui::modalMacroRunMacro)
{
    ui->setupUi(this);
    frameWidgets widgets;
    widgets.tabs = ui->tabWidget;
    widgets.scroll = ui->scrollArea;
    widgets.content = ui->scrollAreaWidgetContents;
    widgets.grid = ui->gridLayout;
    widgets.prefix = ui->editPrefix;
    widgets.name = ui->editName;
    widgets.activeYes = ui->radio_ActiveYes;
    widgets.activeNo = ui->radio_ActiveNo;
    widgets.owner = ui->boxObjForm;
    widgets.execution = ui->boxExecution;
    widgets.bottom = ui->controlBottom;
    widgets.save = ui->ctrl_Save;
    widgets.cancel = ui->ctrl_Cancel;
    setupFrame(widgets, {Enums::MET_AutoFieldEdit});
    translateUi();
    // Run by a field's edit, never by a button: the tabs are kept, not chosen.
    ui->labelTabs->setEnabled(false);
    tabBox->setEnabled(false);

    ui->boxMacro->addItem(QString(), -1);
    if (designer)
        for (const auto &entry : macroEditorRules::RunnableMacros(designer->Macros()))
            ui->boxMacro->addItem(entry.first, entry.second);

    connectFrame();
    ui->tabWidget->setTabIcon(0, QIcon());
}

modalMacroRunMacro::~modalMacroRunMacro()
{
    delete ui;
}

void modalMacroRunMacro::translateUi()
{
    setWindowTitle(Translator::Tr(QStringLiteral("Operation")));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Run another operation")));
    for (QLabel *label : {ui->labelName, ui->labelActive, ui->labelObjectForm, ui->labelTabs,
                          ui->labelExecution, ui->labelSourceData, ui->labelField, ui->labelMacro})
        label->setText(Translator::Tr(label->text()));
    ui->radio_ActiveYes->setText(Translator::Tr(QStringLiteral("yes")));
    ui->radio_ActiveNo->setText(Translator::Tr(QStringLiteral("no")));
}

void modalMacroRunMacro::Init(const omOperationRunMacro &stored, bool editing, bool copying)
{
    macro = stored;
    initFrame(editing, copying);
    const int field = ui->boxField->findData(macro.watchedFid);
    if (field >= 0)
        ui->boxField->setCurrentIndex(field);
    const int run = ui->boxMacro->findData(macro.macroId);
    if (run >= 0)
        ui->boxMacro->setCurrentIndex(run);
}

void modalMacroRunMacro::ownerChanged(const omObject *object)
{
    ui->boxField->clear();
    ui->boxField->addItem(QString(), -1);
    for (const omField *field : macroEditorRules::FieldsByName(
             object, {Enums::FT_String, Enums::FT_Number, Enums::FT_Switch, Enums::FT_Object}))
        ui->boxField->addItem(field->PrefixedName(), field->id);
    ui->boxField->setCurrentIndex(0);
}

void modalMacroRunMacro::writeOwn()
{
    macro.watchedFid = ui->boxField->currentData().toInt();
    macro.macroId = ui->boxMacro->currentData().toInt();
}
