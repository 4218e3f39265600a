// The record card's dependencies: one changed value and everything that follows from it, the
// changes that wait until it is done, and the one batch of requests a change may send.
#include "runtime/card/formmodal.h"

#include "core/str.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "runtime/card/cardvalues.h"
#include "widgets/windowhost.h"

QList<int> formModal::inFieldOrder(QList<int> ids) const
{
    if (ids.size() < 2)
        return ids;
    QList<int> ordered;
    for (int id : object->fieldIds) {
        if (ids.contains(id))
            ordered << id;
    }
    return ordered;
}

QList<int> formModal::dependentsOf(int fid) const
{
    QList<int> dependents = ownDependencies.keys(fid);
    dependents << linkDependencies.keys(fid);
    return dependents;
}

bool formModal::handleFieldChanging(int fid, Enums::FieldType)
{
    // A change never runs inside another: what it causes waits until it is done.
    if (busy) {
        waitingFields.insert(fid, false);
        return false;
    }
    busy = true;
    waitingFields.clear();
    if (!object || !omObject::FindField(object, fid)) {
        busy = false;
        return false;
    }
    checkFieldDependency(fid, true);
    checkMacroDependency(fid, true);
    busy = false;
    const QList<int> started = fieldMacros.values(fid);
    if (!started.isEmpty()) {
        for (int id : host->GetOrderMacro()) {
            if (started.contains(id))
                waitingMacros << id;
        }
    }
    if (pendingRequests.isEmpty()) {
        // The field's macros run right after its edit, not at some later change.
        if (!waitingFields.isEmpty())
            processWaitingFieldsAndMacros();
        else if (!waitingMacros.isEmpty())
            processWaitingMacros();
        return false;
    }
    // The batch's answer goes on with the waiting macros.
    return sendPending();
}

void formModal::checkFieldDependency(int fid, bool collect)
{
    const QList<int> dependents = inFieldOrder(dependentsOf(fid));
    if (!dependents.isEmpty()) {
        namedValues.insert(fieldNames.value(fid),
                           getFieldValue(fid, nullptr, false, false, true, true, true, false));
        for (int dependent : dependents) {
            updateCopyField(dependent, false, collect);
            updateCalc(dependent, true);
            updateComposite(dependent, false);
            updatePeriod(dependent);
        }
        for (int dependent : dependents)
            updateCondition(dependent);
        // A calculation also sees the copies, composites and periods just computed.
        for (int dependent : dependents)
            updateCalc(dependent, true);
        for (int dependent : dependents)
            updateGroup(dependent, false);
        if (!waitingForAnswer)
            adjustUI();
    }
    // Condition and Group fields naming the field see the values just computed.
    updateRulesAfterChange(fid);
    // While loading, the numbers are asked once their dependencies hold their values.
    if (mode != 2 && !loading)
        checkNumAutogenDependency(fid, collect);
    const QList<int> throughLink = linkDependencies.keys(fid);
    if (!throughLink.isEmpty())
        processFieldObjDependency(throughLink, fid, collect);
}

bool formModal::checkNumAutogenDependency(int fid, bool collect)
{
    QStringList requests;
    // The dependency may be a field without a control, such as a hidden calculation.
    const QString value = getFieldValue(fid, nullptr, true, true, false, false, false, false);
    for (int number : autogenDeps.values(fid)) {
        if (autogenDepRequests.contains(number))
            requests << QString(autogenDepRequests.value(number))
                            .replace(QStringLiteral("#depFieldRecId#"), value);
    }
    if (requests.isEmpty())
        return false;
    std::sort(requests.begin(), requests.end());
    pendingRequests << requests;
    if (!collect)
        sendPending();
    return true;
}

bool formModal::sendPending()
{
    pendingRequests.removeDuplicates();
    if (pendingRequests.isEmpty())
        return false;
    // Before and while loading, its last step sends them with the linked values it asks for.
    if ((loadStep < 1 || loading) && !finalStepDone)
        return false;
    const QStringList requests = pendingRequests;
    pendingRequests.clear();
    sendBatch(requests);
    return true;
}

void formModal::processWaitingFieldsAndMacros()
{
    // Each pass of waiting fields runs inside the one before; fields whose values keep
    // changing each other (a ring of hidden calculations or assignments) stop after a bounded
    // number of passes of one change.
    if (waitingPasses >= MaxWaitingPasses) {
        waitingFields.clear();
        return;
    }
    ++waitingPasses;
    const QList<int> waiting = inFieldOrder(waitingFields.keys());
    for (int id : waiting) {
        omField *field = omObject::FindField(object, id);
        handleFieldChanging(id, field ? field->type : Enums::FieldType(-1));
    }
    --waitingPasses;
    if (waitingPasses == 0 && !waitingMacros.isEmpty())
        processWaitingMacros();
}

QStringList formModal::recomputeAfterLoading()
{
    QList<int> dependents = ownDependencies.uniqueKeys();
    dependents = inFieldOrder(dependents);
    for (int dependent : qAsConst(dependents)) {
        for (int source : ownDependencies.values(dependent)) {
            if (controlNames.contains(source))
                namedValues.insert(
                    fieldNames.value(source),
                    getFieldValue(source, nullptr, false, false, true, true, true, false));
        }
        if (mode == 1)
            updateCopyField(dependent, false, true);
        updateCalc(dependent, mode == 1);
        updateComposite(dependent, false);
        updatePeriod(dependent);
        updateCondition(dependent);
        updateGroup(dependent, false);
    }

    QList<int> linked = linkDependencies.uniqueKeys();
    std::sort(linked.begin(), linked.end());
    for (int dependent : qAsConst(linked)) {
        for (int link : linkDependencies.values(dependent)) {
            if (cardValues::IsRecordId(
                    getFieldValue(link, nullptr, true, true, false, false, false, false)))
                continue;
            updateCalc(dependent, true);
            updateCondition(dependent);
            updateGroup(dependent, false);
        }
    }
    QStringList list = pendingRequests + linkedValueRequests();
    pendingRequests.clear();
    list.removeDuplicates();
    return list;
}

QStringList formModal::linkedValueRequests()
{
    QStringList list;
    QList<int> linked = linkDependencies.uniqueKeys();
    std::sort(linked.begin(), linked.end());
    for (int dependent : qAsConst(linked)) {
        for (int link : linkDependencies.values(dependent)) {
            const QString value =
                getFieldValue(link, nullptr, true, true, false, false, false, false);
            if (!cardValues::IsRecordId(value))
                continue;
            for (const QString &request : fieldLinkRequests.values(link))
                list << QString(request).replace(QStringLiteral("#objLinkRecId#"), value);
            for (const QString &request : linkedFieldRequests.values(link))
                list << QString(request).replace(QStringLiteral("#objLinkRecId#"), value);
        }
    }
    list.removeDuplicates();
    return list;
}
