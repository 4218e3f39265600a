// The record card's macros that wait for an answer: the declension and company-lookup
// services and the previous-record query (code 43).
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "core/str.h"
#include "core/str2.h"
#include "core/translator.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omoperationcase.h"
#include "model/omoperationdadatainn.h"
#include "network/dadatahelper.h"
#include "network/morpherhelper.h"
#include "runtime/card/cardmacros.h"
#include "widgets/progressoverlay.h"
#include "widgets/windowhost.h"

namespace {
QString withRemains(QString text, int remains)
{
    if (remains != -1)
        text += QLatin1Char('\n') +
                Translator::Tr(QStringLiteral("Remaining requests: %1")).arg(remains);
    return text;
}

// The company macro's result field for each key of the answer.
QList<int> companyFields(const omOperationDadataINN *macro)
{
    return {macro->shortNameFid, macro->fullNameFid,   macro->bareNameFid, macro->legalFormFid,
            macro->kppFid,       macro->ogrnFid,       macro->addressFid,  macro->postalCodeFid,
            macro->managerFid,   macro->managerPostFid};
}
} // namespace

MorpherHelper *formModal::morpherClient()
{
    if (!morpher) {
        morpher = new MorpherHelper(host->WebServiceAddress(QStringLiteral("morpher")),
                                    host->LogOn(), this);
        connect(morpher, &MorpherHelper::Result, this, &formModal::macroMorpherResult);
    }
    return morpher;
}

DadataHelper *formModal::dadataClient()
{
    if (!dadata) {
        dadata = new DadataHelper(host->WebServiceAddress(QStringLiteral("dadata")), this);
        connect(dadata, &DadataHelper::Result, this, &formModal::macroDadataResult);
    }
    return dadata;
}

bool formModal::runDeclension(int macroId)
{
    const auto *macro = static_cast<omOperationCase *>(host->FindOperation(macroId));
    if (macro->resultFid == -1)
        return false;
    const QString source =
        getFieldValue(macro->sourceFid, nullptr, false, true, false, false, false, false);
    if (source.isEmpty()) {
        host->msgBox(Translator::Tr(QStringLiteral("There is no data to perform the operation")),
                     Enums::MT_Info, this);
        return false;
    }
    // Set first: showing the overlay delivers posted events, which may go on with the queue.
    macroCallOut = macroId;
    findControlSetValue(macro->resultFid, QString(), false, true, false);
    showMacroProgress(macroId);
    morpherClient()->TrySend(source, QLocale::Language(macro->language), macro->token,
                             Enums::MacroNotifyType(macro->notify));
    return true;
}

bool formModal::runCompanyLookup(int macroId)
{
    const auto *macro = static_cast<omOperationDadataINN *>(host->FindOperation(macroId));
    const QString source = getControlValue(macro->sourceFid, false, true, false, false, false);
    if (source.isEmpty())
        return false;
    if (macro->apiKey.isEmpty()) {
        host->Error(Translator::Tr(QStringLiteral("Operation \"%1\": API key not set"))
                        .arg(macro->PrefixedName()),
                    this);
        return false;
    }
    macroCallOut = macroId;
    for (int fid : companyFields(macro))
        findControlSetValue(fid, QString(), false, true, false);
    showMacroProgress(macroId);
    dadataClient()->TrySend(source, macro->apiKey, macro->secretKey,
                            Enums::MacroNotifyType(macro->notify));
    return true;
}

void formModal::macroMorpherResult(QString result, int remains)
{
    log(QStringLiteral("  fm::macroMorpherResult %1/%2").arg(result).arg(remains));
    // The answer belongs to the macro that asked, whatever ran since.
    const int id = std::exchange(macroCallOut, -1);
    const auto *macro = dynamic_cast<omOperationCase *>(host->FindOperation(id));
    if (!macro || macro->resultFid == -1 || !plainFields.contains(macro->resultFid)) {
        processWaitingMacros();
        return;
    }
    const QString key = Str2::MacroCase(Enums::CaseType(macro->caseType),
                                        Str2::LangCode(QLocale::Language(macro->language)))
                            .left(1);
    QString text;
    const cardMacros::declension read = cardMacros::ReadDeclension(result, key, &text);
    if (read == cardMacros::Failed) {
        progress->Hide();
        host->Error(
            withRemains(Translator::Tr(QStringLiteral("The query returned an error: %1")).arg(text),
                        remains),
            this);
        processWaitingMacros();
        return;
    }
    if (key.isEmpty()) {
        processWaitingMacros();
        return;
    }
    if (read == cardMacros::Declined)
        findControlSetValue(macro->resultFid, text, false, true, false);
    if (macro->notify == Enums::MN_Always)
        host->msgBox(withRemains(Translator::Tr(QStringLiteral("Query successful.")), remains),
                     Enums::MT_Info, this);
    omField *target = omObject::FindField(object, macro->resultFid);
    ctrlValueEdited(macro->resultFid, target ? target->type : Enums::FieldType(-1));
    processWaitingMacros();
}

void formModal::macroDadataResult(QString result, QString status)
{
    progress->Hide();
    const int id = std::exchange(macroCallOut, -1);
    const auto *macro = dynamic_cast<omOperationDadataINN *>(host->FindOperation(id));
    if (!macro) {
        processWaitingMacros();
        return;
    }
    const QHash<QString, QString> values = cardMacros::CompanyValues(result);
    if (!values.isEmpty()) {
        const QStringList keys = cardMacros::CompanyKeys();
        const QList<int> fields = companyFields(macro);
        for (int i = 0; i < keys.size(); ++i) {
            const int fid = fields.at(i);
            if (fid == -1)
                continue;
            const QString value = values.value(keys.at(i));
            findControlSetValue(fid, value, false, true, false);
            if (!value.isEmpty())
                addChanged(fid);
        }
        if (macro->notify == Enums::MN_Always && !status.isEmpty())
            host->msgBox(status, Enums::MT_Info, this);
    } else {
        log(QStringLiteral("dadata: %1").arg(result));
        // A call that failed before any status came (no network, a refused certificate, no
        // answer in time) is told by its error.
        const QString text =
            status.isEmpty() && !cardMacros::IsJsonObject(result) ? result : status;
        if (!text.isEmpty())
            host->Error(Translator::Tr(QStringLiteral("Error")), text, this);
    }
    processWaitingMacros();
}

void formModal::macroDeraResult(const QString &result)
{
    progress->Hide();
    if (macroCallOut != -1)
        macroCallOut = -1;
    for (const cardMacros::queryAnswer &answer : cardMacros::PrevValueAnswers(result)) {
        if (!answer.error.isEmpty()) {
            // The rest of the answer is not read; the card goes on as after any answer.
            host->Error(answer.error, this);
            break;
        }
        findControlSetValue(answer.resultFid, answer.value, false, true, false);
        if (answer.resultFid != -1)
            addChanged(answer.resultFid);
    }
    processWaitingMacros();
    if (std::exchange(loadingMacroQueries, false)) {
        LoadNext();
        return;
    }
    if (queriesFirst && !pendingRequests.isEmpty()) {
        queriesFirst = false;
        const QStringList requests = pendingRequests;
        pendingRequests.clear();
        sendBatch(requests);
        return;
    }
    queriesFirst = false;
    host->ResetWaitUrgentCode();
}
