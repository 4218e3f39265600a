#include "designer/pagemacrodadatainn.h"
#include "ui_pagemacrodadatainn.h"

#include "core/str2.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omoperationdadatainn.h"

pageMacroDadataINN::pageMacroDadataINN(QWidget *parent)
    : pageMacro(parent), ui(new Ui::pageMacroDadataINN)
{
    ui->setupUi(this);
    translateUi();
}

pageMacroDadataINN::~pageMacroDadataINN()
{
    delete ui;
}

void pageMacroDadataINN::translateUi()
{
    frameWidgets widgets = frameOf(ui);
    widgets.gotoOwner = ui->goto_ObjForm;
    widgets.labels << ui->labelField << ui->labelResult << ui->labelShortNameOPF
                   << ui->labelFullNameOPF << ui->labelShortName << ui->labelOPFShort
                   << ui->labelKPP << ui->labelOGRN << ui->labelAddress
                   << ui->labelAddressPostcode << ui->labelPerson << ui->labelPosition
                   << ui->labelInformComment << ui->labelNotify;
    setupFrame(widgets);
}

void pageMacroDadataINN::loadOwn(omOperation *macro, omObject *object, omForm *form)
{
    Q_UNUSED(form)
    const auto *company = dynamic_cast<const omOperationDadataINN *>(macro);
    if (!company)
        return;
    const auto show = [object](QLineEdit *line, int fieldId) {
        const omField *field = fieldId == -1 ? nullptr : omObject::FindField(object, fieldId);
        line->setText(field ? field->PrefixedName() : QString());
    };
    show(ui->lineField, company->sourceFid);
    show(ui->lineShortnameOPF, company->shortNameFid);
    show(ui->lineFullnameOPF, company->fullNameFid);
    show(ui->lineShortname, company->bareNameFid);
    show(ui->lineOPFShort, company->legalFormFid);
    show(ui->lineKPP, company->kppFid);
    show(ui->lineOGRN, company->ogrnFid);
    show(ui->lineAddress, company->addressFid);
    show(ui->lineAddressPostcode, company->postalCodeFid);
    show(ui->linePerson, company->managerFid);
    show(ui->linePosition, company->managerPostFid);
    ui->lineNotify->setText(Str2::MacroNotify(Enums::MacroNotifyType(company->notify)));
}
