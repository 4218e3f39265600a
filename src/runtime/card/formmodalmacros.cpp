// The record card's macros: which it takes, their buttons, and the runs of each kind, one
// after another.
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/exporthelper.h"
#include "formulas/usefulfunctions.h"
#include "model/omdatefield.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omoperationcase.h"
#include "model/omoperationdadatainn.h"
#include "model/omoperationprevrecdata.h"
#include "model/omoperationrunmacro.h"
#include "model/omoperationsetvalue.h"
#include "model/omoperationurlencode.h"
#include "runtime/card/cardmacros.h"
#include "runtime/card/cardvalues.h"
#include "widgets/ctrlmacros.h"
#include "widgets/progressoverlay.h"
#include "widgets/windowhost.h"

#include <QBoxLayout>
#include <QDate>
#include <QMap>

#include <utility>

void formModal::initMacros()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const int owner = form ? form->id : object->id;
    QMap<int, QList<int>> byTab;
    for (omOperation *macro : host->GetMacros()) {
        if (!macro->active || macro->ownerId != owner)
            continue;
        if (macro->type == Enums::MacroT_SetValue && useful) {
            const auto *set = static_cast<omOperationSetValue *>(macro);
            const bool fromValue = set->condition.isEmpty();
            QStringList names;
            if (fromValue) {
                names = useful->GetFieldsList(set->value, true);
            } else {
                for (const QString &name : useful->GetFieldsList(set->condition, true)) {
                    if (catalogue->IndexOf(name) >= 0)
                        names << name;
                }
            }
            macroDependencyNames.insert(macro->id, names);
            for (const QString &name : qAsConst(names)) {
                omField *field = catalogue->FieldOf(name);
                if (!field)
                    continue;
                const auto *date = dynamic_cast<omDateField *>(field);
                namedValues.insert(name, date && date->view == 0
                                             ? QDate::currentDate().toString(useful->DateFormat())
                                             : omObject::GetDefaultValueStr(
                                                   field, false, name.contains(QLatin1Char('.'))));
                if (omField *own = omObject::FindFieldByPrefixedName(object, name)) {
                    if (fromValue && !macroOwnFields.contains(macro->id, own->id))
                        macroOwnFields.insert(macro->id, own->id);
                    continue;
                }
                // Reached through a link: a shown one first, else a hidden one.
                int link = linkReaching(name, controlNames);
                if (link == -1)
                    link = linkReaching(name, hiddenFieldsAndLinks);
                if (!macroLinkFields.contains(macro->id, link))
                    macroLinkFields.insert(macro->id, link);
            }
        }
        switch (macro->execType) {
        case Enums::MET_ManualEdit:
            for (int tab : macro->tabs)
                byTab[tab] << macro->id;
            break;
        case Enums::MET_AutoCreate:
            if (mode == 1)
                openingMacros << macro->id;
            break;
        case Enums::MET_AutoOpenEdit:
            if (mode == 2)
                openingMacros << macro->id;
            break;
        case Enums::MET_AutoFieldEdit: {
            if (mode == 2)
                openingMacros << macro->id;
            int watched = -1;
            if (macro->type == Enums::MacroT_RunMacro)
                watched = static_cast<omOperationRunMacro *>(macro)->watchedFid;
            else if (macro->type == Enums::MacroT_UrlEncode)
                watched = static_cast<omOperationUrlEncode *>(macro)->sourceFid;
            if (watched != -1)
                fieldMacros.insert(watched, macro->id);
            break;
        }
        default:
            break;
        }
    }

    // Macros the project's order leaves out follow in list order.
    QList<int> order = host->GetOrderMacro();
    for (omOperation *macro : host->GetMacros()) {
        if (!order.contains(macro->id))
            order << macro->id;
    }
    const auto style =
        Qt::ToolButtonStyle(useful ? useful->ToolButtonStyle() : int(Qt::ToolButtonTextBesideIcon));
    for (auto it = byTab.cbegin(); it != byTab.cend(); ++it) {
        const int tab = it.key() >= 1 && it.key() <= 8 ? it.key() : 1;
        QBoxLayout *layout = getTabLayout(tab - 1);
        if (!layout)
            continue;
        auto *row = new ctrlMacros(style, it.key(), this);
        row->setObjectName(QStringLiteral("ctrlMacros_%1").arg(it.key()));
        connect(row, &ctrlMacros::MacroClicked, this, &formModal::macroClicked);
        for (int id : qAsConst(order)) {
            omOperation *macro = it.value().contains(id) ? host->FindOperation(id) : nullptr;
            if (macro)
                row->AddMacroButton(macro->name, id, resourceImages.value(macro->name.toLower()));
        }
        row->AddSpacer();
        layout->insertWidget(0, row);
        row->AdjustButtons();
    }
}

void formModal::showMacroProgress(int macroId)
{
    const omOperation *macro = host->FindOperation(macroId);
    progress->Show(Translator::Tr(QStringLiteral("Performing an operation %1..."))
                       .arg(macro ? macro->name : QString()));
}

void formModal::macroClicked(int macroId)
{
    // A macro already under way finishes first.
    if (macroCallOut != -1 || !object)
        return;
    pendingRequests.clear();
    macroQueries.clear();
    macrosWaitingLinked.clear();
    processMacro(macroId, true);
    if (pendingRequests.isEmpty() && macroQueries.isEmpty())
        return;
    if (!macroQueries.isEmpty())
        macroCallOut = macroId;
    showMacroProgress(macroId);
    if (!macroQueries.isEmpty()) {
        queriesFirst = true;
        const QString queries = macroQueries.join(Str::Sep1());
        macroQueries.clear();
        emit RequestData(Enums::RC_MacroQuery, queries.toUtf8(), true);
        return;
    }
    const QStringList requests = pendingRequests;
    pendingRequests.clear();
    sendBatch(requests);
}

void formModal::processMacro(int macroId, bool fetchLinked)
{
    omOperation *macro = host->FindOperation(macroId);
    if (!macro) {
        processWaitingMacros();
        return;
    }
    currentMacro = macroId;
    runningMacros << macroId;
    bool handedOver = false;
    switch (macro->type) {
    case Enums::MacroT_SetValue:
        handedOver = runSetValue(macroId, fetchLinked);
        break;
    case Enums::MacroT_RunMacro: {
        const int target = static_cast<omOperationRunMacro *>(macro)->macroId;
        const omOperation *next = host->FindOperation(target);
        // A chain that comes back to a macro it is running ends there.
        if (next && next->active && !runningMacros.contains(target)) {
            processMacro(target, fetchLinked);
            handedOver = true;
        } else if (next && runningMacros.contains(target)) {
            log(QStringLiteral("  fm macro chain stopped at %1").arg(target));
        }
        break;
    }
    case Enums::MacroT_Declension:
        handedOver = runDeclension(macroId);
        break;
    case Enums::MacroT_Organization:
        handedOver = runCompanyLookup(macroId);
        break;
    case Enums::MacroT_PrevValue:
        handedOver = runPrevValue(macroId, fetchLinked);
        break;
    case Enums::MacroT_UrlEncode:
        runUrlEncode(macroId);
        break;
    default:
        break;
    }
    runningMacros.removeAll(macroId);
    // A run that leaves no answer behind goes on with the queue, so that the overlay never
    // stays without work behind it.
    if (!handedOver)
        processWaitingMacros();
}

bool formModal::runSetValue(int macroId, bool fetchLinked)
{
    const auto *macro = static_cast<omOperationSetValue *>(host->FindOperation(macroId));
    if (macro->targetFid == -1)
        return false;
    // The own fields the value names as they are now, edited or loaded.
    for (int fid : macroOwnFields.values(macroId))
        namedValues.insert(fieldNames.value(fid),
                           getFieldValue(fid, nullptr, false, false, false, false, false, false));
    const QString value = cardMacros::SetValueText(macro->value, namedValues);
    if (macro->condition.isEmpty()) {
        findControlSetValue(macro->targetFid, value, false, true, false);
        addChanged(macro->targetFid);
        return false;
    }
    if (doesConditionMatch(macro->condition, true, fetchLinked)) {
        const QString before = getControlValue(macro->targetFid, false, false, false, true, true);
        findControlSetValue(macro->targetFid, value, false, true, false);
        addChanged(macro->targetFid);
        const QString after = getControlValue(macro->targetFid, false, false, false, true, true);
        if (before != after && !macro->messageOk.isEmpty() &&
            !shownSuccessMessages.contains(macroId)) {
            shownSuccessMessages << macroId;
            host->msgBox(macro->name + QStringLiteral(": ") + macro->messageOk, Enums::MT_Info,
                         this);
        }
        return false;
    }
    if (fetchLinked && macroLinkFields.contains(macroId)) {
        bool fetching = false;
        QList<int> links = macroLinkFields.values(macroId);
        std::reverse(links.begin(), links.end());
        for (int link : qAsConst(links)) {
            if (!linkedFieldRequests.contains(link))
                break;
            const QString record =
                getFieldValue(link, nullptr, true, true, false, false, false, false);
            if (!cardValues::IsRecordId(record))
                break;
            QStringList requests = linkedFieldRequests.values(link);
            std::sort(requests.begin(), requests.end());
            for (const QString &request : qAsConst(requests))
                pendingRequests << QString(request).replace(QStringLiteral("#objLinkRecId#"),
                                                            record);
            fetching = true;
        }
        if (fetching) {
            if (!macrosWaitingLinked.contains(macroId))
                macrosWaitingLinked << macroId;
            return true;
        }
    }
    if (!macro->messageRefused.isEmpty() && !shownFailureMessages.contains(macroId)) {
        shownFailureMessages << macroId;
        host->msgBox(macro->name + QStringLiteral(": ") + macro->messageRefused, Enums::MT_Info,
                     this);
    }
    return false;
}

bool formModal::runPrevValue(int macroId, bool fetchLinked)
{
    const auto *macro = static_cast<omOperationPrevRecData *>(host->FindOperation(macroId));
    if (macro->sourceFid == -1)
        return false;
    QString dependency;
    if (macro->dependencyFid != -1) {
        const omObjLinkField *parentLink =
            parentObjId == -1
                ? nullptr
                : omObject::FindInnerLink(const_cast<omObject *>(object), parentObjId);
        if (!hiddenFields.contains(macro->dependencyFid))
            dependency = getControlValue(macro->dependencyFid, true, true, false, false, false);
        else if (parentRecId != -1 && parentLink && parentLink->id == macro->dependencyFid)
            dependency = QString::number(parentRecId);
        else
            dependency = storedValues.value(macro->dependencyFid);
    }
    const QString query = cardMacros::PrevValueQuery(
        object->id, tableName, mode == 2 ? recordId : -1, macro->sourceFid, macro->resultFid,
        macro->dependencyFid, dependency);
    if (fetchLinked) {
        showMacroProgress(macroId);
        macroQueries << query;
        return true;
    }
    // Set first: showing the overlay delivers posted events, which may go on with the queue.
    macroCallOut = macroId;
    showMacroProgress(macroId);
    emit RequestData(Enums::RC_MacroQuery, query.toUtf8(), true);
    return true;
}

void formModal::runUrlEncode(int macroId)
{
    const auto *macro = static_cast<omOperationUrlEncode *>(host->FindOperation(macroId));
    if (macro->sourceFid == -1 || macro->resultFid == -1)
        return;
    bool ok = false;
    const QString encoded = macro->Encode(
        getFieldValue(macro->sourceFid, nullptr, true, true, false, false, false, false), &ok);
    if (!ok)
        return;
    findControlSetValue(macro->resultFid, encoded, false, true, false);
    addChanged(macro->resultFid);
}

void formModal::processWaitingMacros()
{
    // The macro whose answer is out goes on with the queue once it has come.
    if (macroCallOut != -1)
        return;
    while (!waitingMacros.isEmpty()) {
        const int id = waitingMacros.takeFirst();
        if (!host->FindOperation(id))
            continue;
        showMacroProgress(id);
        // A queued macro starts a chain of its own.
        const QList<int> chain = std::exchange(runningMacros, QList<int>());
        processMacro(id, false);
        runningMacros = chain;
        return;
    }
    if (!loading)
        progress->Hide();
}

void formModal::checkMacroDependency(int fieldId, bool)
{
    const QList<int> owners = macroOwnFields.values();
    if (owners.contains(fieldId))
        namedValues.insert(fieldNames.value(fieldId), getFieldValue(fieldId, nullptr, false, false,
                                                                    false, false, false, false));
}
