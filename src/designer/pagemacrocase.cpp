#include "designer/pagemacrocase.h"
#include "ui_pagemacrocase.h"

#include "core/str2.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omoperationcase.h"

pageMacroCase::pageMacroCase(QWidget *parent) : pageMacro(parent), ui(new Ui::pageMacroCase)
{
    ui->setupUi(this);
    translateUi();
}

pageMacroCase::~pageMacroCase()
{
    delete ui;
}

void pageMacroCase::translateUi()
{
    frameWidgets widgets = frameOf(ui);
    widgets.gotoOwner = ui->goto_ObjForm;
    widgets.labels << ui->labelField << ui->labelLanguage << ui->labelCase << ui->labelResult
                   << ui->labelFieldResult << ui->labelInformComment << ui->labelNotify;
    setupFrame(widgets);
}

void pageMacroCase::loadOwn(omOperation *macro, omObject *object, omForm *form)
{
    Q_UNUSED(form)
    const auto *declension = dynamic_cast<const omOperationCase *>(macro);
    if (!declension)
        return;
    const omField *source = omObject::FindField(object, declension->sourceFid);
    ui->lineField->setText(source ? source->PrefixedName() : QString());
    ui->lineLanguage->setText(Str2::LocaleLangName(QLocale::Language(declension->language)));
    ui->lineCase->setText(Str2::MacroCase(Enums::CaseType(declension->caseType)));
    const omField *result = omObject::FindField(object, declension->resultFid);
    ui->lineFieldResult->setText(result ? result->PrefixedName() : QString());
    ui->lineNotify->setText(Str2::MacroNotify(Enums::MacroNotifyType(declension->notify)));
}
