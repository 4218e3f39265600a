#include "designer/modalmacrourlencoding.h"
#include "ui_modalmacrourlencoding.h"

#include "core/res.h"
#include "core/translator.h"
#include "model/omfield.h"
#include "structure/macroeditorrules.h"

#include <QTextCodec>

namespace {
void addUrlFields(QComboBox *box, const QList<omField *> &fields)
{
    box->clear();
    for (const omField *field : fields)
        box->addItem(QIcon(Res::FieldIcon(field->type)), field->PrefixedName(), field->id);
}

void selectUrlField(QComboBox *box, int fid)
{
    const int row = box->findData(fid);
    if (row >= 0)
        box->setCurrentIndex(row);
}

// An empty list names no field: -1, which the card reads as "not set".
int chosenUrlField(const QComboBox *box)
{
    return box->count() > 0 ? box->currentData().toInt() : -1;
}
} // namespace

modalMacroUrlEncoding::modalMacroUrlEncoding(sdiObjects *designer,
                                             const QStringList &forbiddenNames)
    : modalMacroFrame(designer, forbiddenNames), ui(new Ui::modalMacroUrlEncoding)
{
    ui->setupUi(this);
    setupFrame(frameOf(ui), {Enums::MET_ManualEdit, Enums::MET_AutoFieldEdit});

    const Translator *translator = Translator::instance();
    const QString language = translator ? translator->CurrentLanguage() : QString();
    ui->boxEncoding->addItems(
        macroEditorRules::EncodingNames(language, QTextCodec::availableCodecs()));
    // A new operation starts with the model's own encoding where the list offers it.
    const int preset = language == QLatin1String("ru")
                           ? -1
                           : ui->boxEncoding->findText(QString::fromUtf8(macro.encoding));
    ui->boxEncoding->setCurrentIndex(preset >= 0 ? preset : 0);
    translateUi();
    connectFrame();
}

modalMacroUrlEncoding::~modalMacroUrlEncoding()
{
    delete ui;
}

void modalMacroUrlEncoding::translateUi()
{
    translateFrame(QStringLiteral("URL encoding"),
                   {ui->labelName, ui->labelActive, ui->labelObjectForm, ui->labelTabs,
                    ui->labelExecution, ui->labelSourceData, ui->labelFieldSource,
                    ui->labelEncoding, ui->labelResult, ui->labelFieldResult});
}

void modalMacroUrlEncoding::Init(const omOperationUrlEncode &stored, bool editing, bool copying)
{
    macro = stored;
    initFrame(editing, copying);
    selectUrlField(ui->boxFieldSource, macro.sourceFid);
    selectUrlField(ui->boxFieldResult, macro.resultFid);
    const int encoding = ui->boxEncoding->findText(QString::fromUtf8(macro.encoding));
    if (encoding >= 0)
        ui->boxEncoding->setCurrentIndex(encoding);
}

void modalMacroUrlEncoding::ownerChanged(const omObject *object)
{
    addUrlFields(ui->boxFieldResult, macroEditorRules::FieldsByName(object, {Enums::FT_String}));
    addUrlFields(ui->boxFieldSource,
                 macroEditorRules::FieldsByName(object, {Enums::FT_String}, {Enums::FT_Composite}));
}

void modalMacroUrlEncoding::writeOwn()
{
    macro.encoding = ui->boxEncoding->currentText().toUtf8();
    macro.sourceFid = chosenUrlField(ui->boxFieldSource);
    macro.resultFid = chosenUrlField(ui->boxFieldResult);
}
