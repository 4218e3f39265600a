#include "designer/modalmacrosetvalue.h"
#include "ui_modalmacrosetvalue.h"

#include "core/res.h"
#include "core/translator.h"
#include "designer/smartplaintextedit.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "structure/macroeditorrules.h"

modalMacroSetValue::modalMacroSetValue(sdiObjects *designer, const QStringList &forbiddenNames)
    : modalMacroFrame(designer, forbiddenNames), ui(new Ui::modalMacroSetValue)
{
    ui->setupUi(this);
    setupFrame(frameOf(ui),
               {Enums::MET_ManualEdit, Enums::MET_AutoCreate, Enums::MET_AutoOpenEdit});

    const auto makeEditor = [this](const char *name, int row) {
        auto *editor = new SmartPlainTextEdit(QString(), this);
        editor->setObjectName(QLatin1String(name));
        ui->gridLayout->addWidget(editor, row, 1);
        return editor;
    };
    editValue = makeEditor("editValue", 6);
    editCondition = makeEditor("editCondition", 7);
    editMessageSuccess = makeEditor("editMessageSuccess", 9);
    editMessageFail = makeEditor("editMessageFail", 10);
    editMessageSuccess->setReadOnly(true);
    editMessageFail->setReadOnly(true);
    ui->boxField->setIconSize(listIconSize());
    translateUi();

    connectFrame();
    connect(editCondition, &QPlainTextEdit::textChanged, this,
            &modalMacroSetValue::conditionChanged);
}

modalMacroSetValue::~modalMacroSetValue()
{
    delete ui;
}

void modalMacroSetValue::translateUi()
{
    translateFrame(QStringLiteral("Set field value"),
                   {ui->labelName, ui->labelActive, ui->labelObjectForm, ui->labelTabs,
                    ui->labelExecution, ui->labelSourceData, ui->labelField, ui->labelValue,
                    ui->labelCondition, ui->labelMessages, ui->labelMessageSuccess,
                    ui->labelMessageFail});
    editValue->setPlaceholderText(
        Translator::Tr(QStringLiteral("const/[field], [~today] is allowed for the date field")));
}

void modalMacroSetValue::Init(const omOperationSetValue &stored, bool editing, bool copying)
{
    macro = stored;
    initFrame(editing, copying);
    const int field = ui->boxField->findData(macro.targetFid);
    if (field >= 0)
        ui->boxField->setCurrentIndex(field);
    // The condition first, so that the messages arrive in editors of the right state.
    editValue->setPlainText(macro.value);
    editCondition->setPlainText(macro.condition);
    editMessageSuccess->setPlainText(macro.messageOk);
    editMessageFail->setPlainText(macro.messageRefused);
}

void modalMacroSetValue::ownerChanged(const omObject *object)
{
    ui->boxField->clear();
    ui->boxField->addItem(QString(), -1);
    for (const omField *field : macroEditorRules::SetValueFields(object))
        ui->boxField->addItem(QIcon(Res::FieldIcon(field->type)), field->PrefixedName(), field->id);
    ui->boxField->setCurrentIndex(0);
}

void modalMacroSetValue::conditionChanged()
{
    const bool none = editCondition->toPlainText().isEmpty();
    editMessageSuccess->setReadOnly(none);
    editMessageFail->setReadOnly(none);
    // The read-only look comes from the style sheet, which is applied again.
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        setStyleSheet(useful->StyleSheet());
}

void modalMacroSetValue::writeOwn()
{
    macro.targetFid = ui->boxField->currentData().toInt();
    macro.value = editValue->toPlainText().trimmed();
    macro.condition = editCondition->toPlainText().trimmed();
    // Messages only mean something with a condition.
    macro.messageOk =
        macro.condition.isEmpty() ? QString() : editMessageSuccess->toPlainText().trimmed();
    macro.messageRefused =
        macro.condition.isEmpty() ? QString() : editMessageFail->toPlainText().trimmed();
}
