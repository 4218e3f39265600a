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
    setupFrame(frameOf(ui), {Enums::MET_AutoFieldEdit});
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
    translateFrame(QStringLiteral("Run another operation"),
                   {ui->labelName, ui->labelActive, ui->labelObjectForm, ui->labelTabs,
                    ui->labelExecution, ui->labelSourceData, ui->labelField, ui->labelMacro});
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
