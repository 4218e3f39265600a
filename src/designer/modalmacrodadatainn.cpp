#include "designer/modalmacrodadatainn.h"
#include "ui_modalmacrodadatainn.h"

#include "core/simplecrypt.h"
#include "core/translator.h"
#include "designer/secretfield.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "structure/servicemacrorules.h"
#include "widgets/safelinks.h"

#include <QUrl>

namespace {
// The provider's page of the method that finds a company by its number.
const char *const CompanyServicePage = "https://dadata.ru/api/find-party/";
// The provider's page where a user finds the account's keys, enciphered.
const char *const CompanyKeysPage =
    "AwRcrmOY2I/22omRWIm4sRzWic5TZSMX/LLEb+G/voZ4JkHtOGc7EqLonCv54aOaKjNc6jgm";
} // namespace

modalMacroDadataINN::modalMacroDadataINN(sdiObjects *designer, const QStringList &forbiddenNames)
    : modalMacroFrame(designer, forbiddenNames), ui(new Ui::modalMacroDadataINN)
{
    ui->setupUi(this);
    setupFrame(frameOf(ui, 3), {Enums::MET_ManualEdit});
    translateUi();

    ui->hl_Address->setStretch(ui->hl_Address->indexOf(ui->boxAddressPostcode), 1);
    ui->btnApiKey->setIcon(QIcon(QStringLiteral(":/tool/img/tool/search.png")));
    apiKey = new secretField(ui->editApiKey);
    secretKey = new secretField(ui->editSecretKey);

    fitContentHeight = true;
    connectFrame();
    connect(ui->btnApiKey, &QPushButton::clicked, this, &modalMacroDadataINN::btnApiKeyClicked);
}

modalMacroDadataINN::~modalMacroDadataINN()
{
    delete ui;
}

void modalMacroDadataINN::translateUi()
{
    translateFrame(QStringLiteral("Organization for TIN"),
                   {ui->labelName,          ui->labelActive,
                    ui->labelObjectForm,    ui->labelTabs,
                    ui->labelExecution,     ui->labelSourceData,
                    ui->labelField,         ui->labelParameters,
                    ui->labelApiKey,        ui->labelSecretKey,
                    ui->labelResult,        ui->labelShortNameOPF,
                    ui->labelFullNameOPF,   ui->labelShortName,
                    ui->labelOPFShort,      ui->labelKPP,
                    ui->labelOGRN,          ui->labelAddress,
                    ui->labelAddressShort,  ui->labelAddressPostcode,
                    ui->labelPerson,        ui->labelPosition,
                    ui->labelInformComment, ui->labelNotify});
    const QString page = QLatin1String(CompanyServicePage);
    ui->labelWebServiceInfo->setText(
        Translator::Tr(QStringLiteral("Web service <a href=\"%1\">%1</a> used")).arg(page));
    for (QPushButton *button : {ui->radio_InformWhenError, ui->radio_InformAlways})
        button->setText(Translator::Tr(button->text()));
}

QList<QPair<QComboBox *, int omOperationDadataINN::*>> modalMacroDadataINN::resultLists() const
{
    return {{ui->boxShortNameOPF, &omOperationDadataINN::shortNameFid},
            {ui->boxFullNameOPF, &omOperationDadataINN::fullNameFid},
            {ui->boxShortName, &omOperationDadataINN::bareNameFid},
            {ui->boxOPFShort, &omOperationDadataINN::legalFormFid},
            {ui->boxKPP, &omOperationDadataINN::kppFid},
            {ui->boxOGRN, &omOperationDadataINN::ogrnFid},
            {ui->boxAddressShort, &omOperationDadataINN::addressFid},
            {ui->boxAddressPostcode, &omOperationDadataINN::postalCodeFid},
            {ui->boxPerson, &omOperationDadataINN::managerFid},
            {ui->boxPosition, &omOperationDadataINN::managerPostFid}};
}

void modalMacroDadataINN::Init(const omOperationDadataINN &stored, bool editing, bool copying)
{
    macro = stored;
    initFrame(editing, copying);
    const auto choose = [](QComboBox *box, int data) {
        const int row = box->findData(data);
        if (row >= 0)
            box->setCurrentIndex(row);
    };
    choose(ui->boxField, macro.sourceFid);
    apiKey->Load(macro.apiKey);
    secretKey->Load(macro.secretKey);
    for (const auto &list : resultLists())
        choose(list.first, macro.*list.second);
    if (macro.notify == Enums::MN_Always)
        ui->radio_InformAlways->setChecked(true);
    else
        ui->radio_InformWhenError->setChecked(true);
}

void modalMacroDadataINN::ownerChanged(const omObject *object)
{
    const QList<omField *> results = serviceMacroRules::StringFieldsByName(object);
    for (const auto &list : resultLists()) {
        list.first->clear();
        list.first->addItem(QString(), -1);
        for (const omField *field : results)
            list.first->addItem(field->PrefixedName(), field->id);
    }
    ui->boxField->clear();
    ui->boxField->addItem(QString(), -1);
    for (const omField *field : serviceMacroRules::TextSources(object))
        ui->boxField->addItem(field->PrefixedName(), field->id);
}

void modalMacroDadataINN::btnApiKeyClicked()
{
    SimpleCrypt cipher(SimpleCrypt::DefaultKey());
    safeLinks::Open(QUrl(cipher.decryptToString(QString::fromLatin1(CompanyKeysPage))));
}

void modalMacroDadataINN::writeOwn()
{
    macro.apiKey = apiKey->Value();
    macro.secretKey = secretKey->Value();
    macro.sourceFid = ui->boxField->currentData().toInt();
    for (const auto &list : resultLists())
        macro.*list.second = list.first->currentData().toInt();
    macro.notify = ui->radio_InformWhenError->isChecked() ? Enums::MN_IfFailed : Enums::MN_Always;
}
