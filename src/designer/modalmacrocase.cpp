#include "designer/modalmacrocase.h"
#include "ui_modalmacrocase.h"

#include "core/str2.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "designer/secretfield.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "structure/servicemacrorules.h"

#include <QPixmap>

namespace {
// The service's public page, named in the editor's note.
const char *const DeclensionServicePage = "https://morpher.ru/ws3/";

struct declensionLanguage
{
    QLocale::Language language;
    const char *flag;
};

const declensionLanguage declensionLanguages[] = {
    {QLocale::Russian, ":/emb/img/emb/countries/Russia.png"},
    {QLocale::Ukrainian, ":/emb/img/emb/countries/Ukraine.png"},
    {QLocale::Kazakh, ":/emb/img/emb/countries/Kazakhstan.png"},
};
} // namespace

modalMacroCase::modalMacroCase(sdiObjects *designer, const QStringList &forbiddenNames,
                               QLocale::Language language)
    : modalMacroFrame(designer, forbiddenNames), ui(new Ui::modalMacroCase)
{
    ui->setupUi(this);
    // The frame's widgets first: its translation step names them.
    setupFrame(frameOf(ui, 4), {Enums::MET_ManualEdit});
    translateUi();

    ui->labelLang->setEnabled(false);
    ui->boxLanguage->setEnabled(false);
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const int unit = useful && useful->ControlHeight() > 0 ? useful->ControlHeight() : 24;
    for (const declensionLanguage &entry : declensionLanguages) {
        const QPixmap flag =
            QPixmap(QLatin1String(entry.flag)).scaledToWidth(unit, Qt::SmoothTransformation);
        ui->boxLanguage->addItem(QIcon(flag), Str2::LocaleLangName(entry.language),
                                 int(entry.language));
    }
    const int chosen = ui->boxLanguage->findData(int(language));
    ui->boxLanguage->setCurrentIndex(chosen >= 0 ? chosen : 0);
    token = new secretField(ui->editToken);

    fitContentHeight = true;
    connectFrame();
    connect(ui->boxField, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &modalMacroCase::sourceFieldChanged);
    connect(ui->boxFieldResult, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &modalMacroCase::resultFieldChanged);
}

modalMacroCase::~modalMacroCase()
{
    delete ui;
}

void modalMacroCase::translateUi()
{
    translateFrame(QStringLiteral("Declination by case"),
                   {ui->labelName, ui->labelActive, ui->labelObjectForm, ui->labelTabs,
                    ui->labelExecution, ui->labelSourceData, ui->labelField, ui->labelLang,
                    ui->labelCase, ui->labelToken, ui->labelResult, ui->labelFieldResult,
                    ui->labelInformComment, ui->labelNotify});
    const QString page = QLatin1String(DeclensionServicePage);
    ui->labelWebServiceInfo->setText(
        Translator::Tr(QStringLiteral("Web service <a href=\"%1\">%1</a> used")).arg(page));
    for (QPushButton *button : {ui->radio_InformWhenError, ui->radio_InformAlways})
        button->setText(Translator::Tr(button->text()));
    ui->boxCase->clear();
    for (const Enums::CaseType type :
         {Enums::Case_Genitive, Enums::Case_Dative, Enums::Case_Accusative,
          Enums::Case_Instrumental})
        ui->boxCase->addItem(Str2::MacroCase(type), int(type));
    ui->boxCase->setCurrentIndex(0);
}

void modalMacroCase::Init(const omOperationCase &stored, bool editing, bool copying)
{
    macro = stored;
    const int language = ui->boxLanguage->findData(macro.language);
    if (language >= 0)
        ui->boxLanguage->setCurrentIndex(language);
    initFrame(editing, copying);
    const auto choose = [](QComboBox *box, int data) {
        const int row = box->findData(data);
        if (row >= 0)
            box->setCurrentIndex(row);
    };
    choose(ui->boxField, macro.sourceFid);
    choose(ui->boxCase, macro.caseType);
    token->Load(macro.token);
    choose(ui->boxFieldResult, macro.resultFid);
    if (macro.notify == Enums::MN_Always)
        ui->radio_InformAlways->setChecked(true);
    else
        ui->radio_InformWhenError->setChecked(true);
}

void modalMacroCase::ownerChanged(const omObject *object)
{
    ui->boxField->clear();
    ui->boxFieldResult->clear();
    ui->boxField->addItem(QString(), -1);
    ui->boxFieldResult->addItem(QString(), -1);
    for (const omField *field : serviceMacroRules::StringFields(object))
        ui->boxFieldResult->addItem(field->PrefixedName(), field->id);
    for (const omField *field : serviceMacroRules::TextSources(object))
        ui->boxField->addItem(field->PrefixedName(), field->id);
    usefulFunctions::Pink(ui->boxField, false);
    usefulFunctions::Pink(ui->boxFieldResult, false);
}

bool modalMacroCase::sameField() const
{
    const int source = ui->boxField->currentData().toInt();
    return source != -1 && source == ui->boxFieldResult->currentData().toInt();
}

void modalMacroCase::sourceFieldChanged()
{
    markSameField(ui->boxField);
}

void modalMacroCase::resultFieldChanged()
{
    markSameField(ui->boxFieldResult);
}

void modalMacroCase::markSameField(QComboBox *changed)
{
    const bool same = sameField();
    usefulFunctions::Pink(ui->boxField, same && changed == ui->boxField);
    usefulFunctions::Pink(ui->boxFieldResult, same && changed == ui->boxFieldResult);
}

bool modalMacroCase::checkOwn()
{
    if (!sameField())
        return true;
    // This kind draws the new id before its own check, so a refused save has used one up.
    if (!edit && designer)
        macro.id = designer->nextMacroId++;
    usefulFunctions::Pink(ui->boxField, true);
    usefulFunctions::Pink(ui->boxFieldResult, true);
    return false;
}

void modalMacroCase::writeOwn()
{
    macro.language = ui->boxLanguage->currentData().toInt();
    macro.caseType = ui->boxCase->currentData().toInt();
    macro.token = token->Value();
    macro.sourceFid = ui->boxField->currentData().toInt();
    macro.resultFid = ui->boxFieldResult->currentData().toInt();
    macro.notify = ui->radio_InformWhenError->isChecked() ? Enums::MN_IfFailed : Enums::MN_Always;
}
