#include "designer/modalmacroprevrecdata.h"
#include "ui_modalmacroprevrecdata.h"

#include "core/res.h"
#include "core/translator.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "structure/macroeditorrules.h"

namespace {
void addPrevRecFields(QComboBox *box, const QList<omField *> &fields)
{
    box->clear();
    box->addItem(QString(), -1);
    for (const omField *field : fields)
        box->addItem(QIcon(Res::FieldIcon(field->type)), field->PrefixedName(), field->id);
    box->setCurrentIndex(0);
}

void selectPrevRecField(QComboBox *box, int fid)
{
    const int row = box->findData(fid);
    if (row >= 0)
        box->setCurrentIndex(row);
}
} // namespace

modalMacroPrevRecData::modalMacroPrevRecData(sdiObjects *designer,
                                             const QStringList &forbiddenNames)
    : modalMacroFrame(designer, forbiddenNames), ui(new Ui::modalMacroPrevRecData)
{
    ui->setupUi(this);
    setupFrame(frameOf(ui), {Enums::MET_ManualEdit, Enums::MET_AutoCreate});
    translateUi();
    connectFrame();
}

modalMacroPrevRecData::~modalMacroPrevRecData()
{
    delete ui;
}

void modalMacroPrevRecData::translateUi()
{
    translateFrame(QStringLiteral("Value from previous record"),
                   {ui->labelName, ui->labelActive, ui->labelObjectForm, ui->labelTabs,
                    ui->labelExecution, ui->labelSourceData, ui->labelField, ui->labelDepends,
                    ui->labelResult, ui->labelFieldResult});
}

void modalMacroPrevRecData::Init(const omOperationPrevRecData &stored, bool editing, bool copying)
{
    macro = stored;
    initFrame(editing, copying);
    selectPrevRecField(ui->boxField, macro.sourceFid);
    selectPrevRecField(ui->boxFieldDepends, macro.dependencyFid);
    selectPrevRecField(ui->boxFieldResult, macro.resultFid);
}

void modalMacroPrevRecData::ownerChanged(const omObject *object)
{
    const QList<Enums::FieldType> plain{Enums::FT_String, Enums::FT_Number};
    addPrevRecFields(ui->boxField,
                     macroEditorRules::FieldsByName(object, plain, {Enums::FT_Calculation}));
    addPrevRecFields(ui->boxFieldResult, macroEditorRules::FieldsByName(object, plain));
    // The dependency keeps the object's own field order.
    addPrevRecFields(ui->boxFieldDepends, omObject::FindFieldsByType(object, Enums::FT_Object));
}

void modalMacroPrevRecData::writeOwn()
{
    macro.sourceFid = ui->boxField->currentData().toInt();
    macro.dependencyFid = ui->boxFieldDepends->currentData().toInt();
    macro.resultFid = ui->boxFieldResult->currentData().toInt();
}
