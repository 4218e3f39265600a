// The record card's loading: the requests prepared while it is built and the steps that send
// them, one batch at a time, until the card is ready.
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/exporthelper.h"
#include "model/omfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omradiofield.h"
#include "runtime/card/cardrequest.h"
#include "runtime/card/cardvalues.h"
#include "runtime/card/ui_formmodal.h"
#include "widgets/progressoverlay.h"
#include "widgets/windowhost.h"

#include <QTimer>
#include <QToolButton>

namespace {
// The values of a hash in the order of their keys, so that batches read the same every time.
QStringList byKey(const QHash<int, QString> &requests)
{
    QList<int> keys = requests.keys();
    std::sort(keys.begin(), keys.end());
    QStringList values;
    for (int key : qAsConst(keys))
        values << requests.value(key);
    return values;
}

} // namespace

void formModal::initAutogenRequests()
{
    for (omField *field : object->fields) {
        if (field->type != Enums::FT_Number)
            continue;
        const auto *number = static_cast<omNumberField *>(field);
        if (number->initialType == Enums::NI_Value)
            continue;
        const bool dependent =
            number->initialType == Enums::NI_MaxPlusOne && number->maxDependency != -1;
        const QString request =
            cardRequest::Autogen(object->id, tableName, field->id, number->initialType,
                                 number->decimals, dependent ? number->maxDependency : -1);
        if (dependent) {
            autogenDepRequests.insert(field->id, request);
            autogenDeps.insert(number->maxDependency, field->id);
        } else {
            autogenRequests.insert(field->id, request);
        }
    }
}

void formModal::initExportHelper()
{
    catalogue->Clear();
    for (omField *field : object->fields)
        catalogue->processField4Export(object->id, field, QString(), QString(), -1, false, 4,
                                       {Enums::FT_File, Enums::FT_Executable});
}

QString formModal::linkDisplaySteps(omField *field) const
{
    if (field->type != Enums::FT_Object || static_cast<omObjLinkField *>(field)->objectId == -1)
        return QString();
    const int entry = catalogue->IndexOf(host->GetObjLinkFullName(field, QString()));
    if (entry < 0)
        return QString();
    QStringList steps = catalogue->paths.value(entry).split(Str::Sep5(), Qt::SkipEmptyParts);
    if (steps.size() < 2)
        return QString();
    // The first step is the link itself; the record id the request carries stands for it.
    steps.removeFirst();
    return steps.join(Str::Sep5());
}

void formModal::initObjLinkFields()
{
    linkDisplayPaths.clear();
    for (omField *field : object->fields) {
        const QString steps = linkDisplaySteps(field);
        if (!steps.isEmpty())
            linkDisplayPaths.insert(field->id, QString::number(field->id) + Str::Sep3() + steps);
    }
}

void formModal::initPassParamFields()
{
    passParamRequests.clear();
    passParamSources.clear();
    for (omField *field : object->fields) {
        QString out;
        QString in;
        if (const auto *link = dynamic_cast<omObjLinkField *>(field)) {
            out = link->paramOut;
            in = link->paramIn;
            const QString steps = out.isEmpty() ? QString() : linkDisplaySteps(field);
            if (!steps.isEmpty())
                passParamRequests.insert(
                    field->id, cardRequest::PassParams(object->id, tableName, field->id, steps));
        } else if (const auto *radio = dynamic_cast<omRadioField *>(field)) {
            out = radio->paramOut;
            in = radio->paramIn;
        } else if (const auto *shown = dynamic_cast<omFieldLinkField *>(field)) {
            out = shown->paramOut;
        }
        if (!out.isEmpty() || !in.isEmpty())
            passParamSources.append(field->id);
    }
}

QString formModal::getObjLinkAreaRequest(int fieldId, int recordId) const
{
    const QString path = linkDisplayPaths.value(fieldId);
    if (path.isEmpty() || !object)
        return QString();
    return cardRequest::LinkArea(object->id, tableName, path, recordId);
}

void formModal::SetMainObjRecId(int parentObjId, int parentRecId)
{
    this->parentObjId = parentObjId;
    this->parentRecId = parentRecId;
    if (!object)
        return;
    omObjLinkField *link = omObject::FindInnerLink(const_cast<omObject *>(object), parentObjId);
    if (!link || !link->innerLink)
        return;
    settingValues = true;
    parentLinkField = link->id;
    findControlSetValue(link->id, QString::number(parentRecId), true, false, false);
    addChanged(link->id);
    settingValues = false;

    const omObject *parent = host->FindObj(link->objectId);
    omField *first = parent ? omObject::GetFirstField(parent) : nullptr;
    if (!first)
        return;
    if (first->type != Enums::FT_Object) {
        parentDisplayRequests.insert(
            link->id, cardRequest::ParentDisplay(parent->id, link->id, first->id, parentRecId));
        return;
    }
    // The parent's first field is itself a link: the engine follows the first fields from
    // the parent record to a text.
    QStringList path;
    QList<int> visited{parent->id};
    const omObject *at = parent;
    omField *field = first;
    while (at && field) {
        path << QString::number(at->id) + Str::Sep6() + QString::number(field->id);
        if (field->type != Enums::FT_Object)
            break;
        at = host->FindObj(static_cast<omObjLinkField *>(field)->objectId);
        if (!at || visited.contains(at->id))
            break;
        visited << at->id;
        field = omObject::GetFirstField(at);
    }
    if (path.size() < 2)
        return;
    parentDisplayPathRequests.insert(
        link->id, cardRequest::ParentDisplayByPath(parent->id, path, parentRecId, link->id));
}

void formModal::InitWithValues(QHash<int, QString> values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        findControlSetValue(it.key(), it.value(), false, false, false);
        addChanged(it.key());
    }
}

void formModal::sendBatch(const QStringList &requests)
{
    waitingForAnswer = true;
    emit RequestData(Enums::RC_ReadModal, requests.join(Str::Sep1()).toUtf8(), true);
}

void formModal::LoadData()
{
    if (host && host->LogOn() && logger::instance())
        logger::instance()->Write(QStringLiteral("formModal::LoadData"));
    if (!object || !usable)
        return;
    loadStep = 1;
    loading = true;
    // A link object without exactly two inner links has no table: nothing can be loaded.
    if (tableName.isEmpty())
        return;
    const bool local = host->WorkLocal(false);
    // A calculation or composite without names was computed in Init; a stored value may be
    // stale.
    const auto computedOnce = [this](int id) {
        if (!dependencyNames.contains(id) || !dependencyNames.value(id).isEmpty())
            return false;
        const Enums::FieldType type = omObject::FindField(object, id)->type;
        return type == Enums::FT_Calculation || type == Enums::FT_Composite;
    };
    QList<int> fields;
    for (int id : qAsConst(plainFields)) {
        omField *field = omObject::FindField(object, id);
        if (field && omField::IsDBField(field->type) && !computedOnce(id))
            fields << id;
    }
    fields << linkFields;
    QList<int> hidden;
    for (auto it = hiddenFields.cbegin(); it != hiddenFields.cend(); ++it) {
        if (!computedOnce(it.key()))
            hidden << it.key();
    }
    std::sort(hidden.begin(), hidden.end());

    QStringList batch;
    if (mode == 1) {
        batch << byKey(autogenRequests);
    } else if (mode == 2) {
        if (!local) {
            // The card shows only once the server has locked the record for this user.
            setWindowOpacity(0.0);
            if (host->LogOn() && logger::instance())
                logger::instance()->Write(QStringLiteral("fm:recEdit, lock"));
            host->ShowProgress(false, false, false);
            lockPending = true;
            batch << cardRequest::Lock(object->id, tableName, recordId);
        }
        batch << cardRequest::Values(object->id, tableName, Enums::RSC_Values, recordId, fields);
        if (!hidden.isEmpty())
            batch << cardRequest::Values(object->id, tableName, Enums::RSC_Hidden, recordId,
                                         hidden);
    } else {
        // New numbers and totals over child records are not taken from the source.
        QList<int> copied;
        for (int id : qAsConst(fields)) {
            if (!autogenRequests.contains(id) && !autogenDepRequests.contains(id) &&
                !childTotalNumbers.contains(id) && !calcsOverChildTotals.contains(id))
                copied << id;
        }
        batch << cardRequest::Values(object->id, tableName, Enums::RSC_Values, copySourceId,
                                     copied);
        if (!hidden.isEmpty())
            batch << cardRequest::Values(object->id, tableName, Enums::RSC_Hidden, copySourceId,
                                         hidden);
        batch << byKey(autogenRequests);
    }
    if (batch.isEmpty()) {
        LoadNext();
        return;
    }
    if (!local && mode != 2)
        progress->Show(QString());
    sendBatch(batch);
}

void formModal::LoadNext()
{
    if (!object || loadStep < 1)
        return;
    ++loadStep;
    QStringList batch;
    if (loadStep == 2) {
        // The texts of the linked records; add mode has none yet.
        if (mode != 1) {
            for (int fid : qAsConst(linkFields)) {
                const int linked = selectedRecordIds.value(fid, -1);
                if (linked == -1)
                    continue;
                const QString request = getObjLinkAreaRequest(fid, linked);
                if (!request.isEmpty()) {
                    batch << request;
                    continue;
                }
                if (omField *field = omObject::FindField(object, fid))
                    host->Error(Translator::Tr(QStringLiteral("Circular reference detected. Data "
                                                              "for field \"%1\" cannot be "
                                                              "retrieved."))
                                    .arg(field->PrefixedName()),
                                this);
            }
        }
        loadStep = 3;
    }
    if (loadStep == 3 && !step3Done) {
        step3Done = true;
        // The parent's display travels with the defaults' displays.
        batch << byKey(parentDisplayRequests) << byKey(parentDisplayPathRequests);
        loadStep = 4;
    }
    if (loadStep == 4 && !step4Done) {
        step4Done = true;
        batch << byKey(autocompleteRequests);
        loadStep = 5;
    }
    // An edit card's later requests need only the stored values of the first batch: they
    // travel with this one, unless opening macros must first see its answers.
    const bool askAhead = mode == 2 && openingMacros.isEmpty();
    if (!batch.isEmpty() && !askAhead) {
        --loadStep;
        sendBatch(batch);
        return;
    }

    if (loadStep == 5 && !step5Done) {
        step5Done = true;
        if (mode != 2) {
            QList<int> dependencies = autogenDeps.uniqueKeys();
            std::sort(dependencies.begin(), dependencies.end());
            for (int dependency : qAsConst(dependencies)) {
                QString value;
                if (!hiddenFields.contains(dependency))
                    value = getControlValue(dependency, true, true, false, false, false);
                else if (dependency == parentLinkField)
                    value = QString::number(parentRecId);
                else
                    value = storedValues.value(dependency);
                if (!cardValues::IsRecordId(value))
                    continue;
                for (int number : autogenDeps.values(dependency)) {
                    batch << QString(autogenDepRequests.value(number))
                                 .replace(QStringLiteral("#depFieldRecId#"), value);
                }
            }
        }
        loadStep = 6;
    }
    if (loadStep == 6 && !step6Done) {
        step6Done = true;
        QList<int> ids = passParamRequests.keys();
        std::sort(ids.begin(), ids.end());
        for (int id : qAsConst(ids)) {
            const QString value = storedValues.value(id);
            if (cardValues::IsRecordId(value))
                batch << QString(passParamRequests.value(id))
                             .replace(QStringLiteral("#objLinkRecId#"), value);
        }
        loadStep = 7;
    }
    if (loadStep == 7 && !step7Done) {
        step7Done = true;
        // The opening macros' queries go out in the macro step, their linked values with
        // this batch.
        macrosWaitingLinked.clear();
        for (int id : qAsConst(openingMacros))
            processMacro(id, true);
        QList<int> links = linkedFieldRequests.uniqueKeys();
        std::sort(links.begin(), links.end());
        for (int link : qAsConst(links)) {
            const QString value = storedValues.value(link);
            if (!cardValues::IsRecordId(value))
                continue;
            for (const QString &request : linkedFieldRequests.values(link))
                batch << QString(request).replace(QStringLiteral("#objLinkRecId#"), value);
        }
        // The last step's linked values too; it leaves out what was sent.
        if (askAhead) {
            batch << linkedValueRequests();
            batch.removeDuplicates();
        }
        sentRequests = batch;
        loadStep = 8;
        // The linked texts answer first and give what the linked-field requests repeat.
        if (askAhead)
            batch = leaveOutShownTexts(batch);
    }
    if (!batch.isEmpty()) {
        sendBatch(batch);
        return;
    }
    if (!macroStepDone) {
        macroStepDone = true;
        if (!macroQueries.isEmpty()) {
            waitingForAnswer = true;
            loadingMacroQueries = true;
            const QString queries = macroQueries.join(Str::Sep1());
            macroQueries.clear();
            emit RequestData(Enums::RC_MacroQuery, queries.toUtf8(), true);
            return;
        }
    }
    if (!finalStepDone) {
        // The requests of the steps before are not asked again.
        QStringList list = recomputeAfterLoading();
        finalStepDone = true;
        updateAllRules();
        for (const QString &sent : qAsConst(sentRequests))
            list.removeAll(sent);
        sentRequests.clear();
        if (!list.isEmpty()) {
            sendBatch(list);
            return;
        }
        endLoading(false);
        return;
    }
    endLoading(true);
}

void formModal::endLoading(bool stepsDone)
{
    loading = false;
    waitingForAnswer = false;
    // While a save is under way its own answer ends the wait, and Save stays disabled.
    if (saveUnderWay) {
        if (host->LogOn() && logger::instance())
            logger::instance()->Write(
                QStringLiteral("   !! savingRecord, dont ResetWaitUrgentCode"));
    } else {
        host->ResetWaitUrgentCode();
        progress->Hide();
        ui->ctrl_Save->setEnabled(true);
    }
    if (stepsDone) {
        moveLineEditCursorsToStart();
        if (host->LogOn() && logger::instance())
            logger::instance()->Write(QStringLiteral("   fm LoadNext END"));
    }
    // The first field may have got the focus before loading started and filled it; the card
    // need not be the active window yet.
    if (focusAfterLoading || (focusControl && focusWidget() == focusControl)) {
        focusAfterLoading = false;
        setFocusDelayed();
    }
    settleFirstFocus();
    // A hidden card saves itself once, the first time it is ready.
    if (hiddenAutoSave && !autoSaveStarted) {
        autoSaveStarted = true;
        saveUnderWay = true;
        ui->ctrl_Save->setEnabled(false);
        saveReally();
    }
}
