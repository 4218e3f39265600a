// The record card's values from linked records: Link-to-field fields (sub-code 9), the linked
// fields that formulas read (sub-code 8), and what follows when a link changes.
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "core/str.h"
#include "formulas/exporthelper.h"
#include "model/omfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/card/cardrequest.h"
#include "runtime/card/cardvalues.h"
#include "widgets/progressoverlay.h"
#include "widgets/windowhost.h"

#include <QSet>

namespace {

// The steps from the linked record to the entry: its path without the link's own step.
QString stepsFromLink(const ExportHelper &catalogue, int entry)
{
    QStringList parts = catalogue.paths.value(entry).split(Str::Sep5(), Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return QString();
    parts.removeFirst();
    return parts.join(Str::Sep5());
}

QStringList withRecord(QStringList requests, const QString &recordId)
{
    std::sort(requests.begin(), requests.end());
    for (QString &request : requests)
        request.replace(QStringLiteral("#objLinkRecId#"), recordId);
    return requests;
}
} // namespace

void formModal::initFieldLinkFields()
{
    fieldLinkRequests.clear();
    for (omField *field : object->fields) {
        const auto *shownLink = dynamic_cast<omFieldLinkField *>(field);
        if (!shownLink || shownLink->linkFid == -1 || shownLink->linkedFid == -1)
            continue;
        const auto *link =
            dynamic_cast<omObjLinkField *>(omObject::FindField(object, shownLink->linkFid));
        const omObject *target = link ? host->FindObj(link->objectId) : nullptr;
        omField *shown = target ? omObject::FindField(target, shownLink->linkedFid) : nullptr;
        if (!shown)
            continue;

        // The object and field whose value the engine finally reads.
        QPair<int, int> end(target->id, shown->id);
        const omObject *at = target;
        omField *last = shown;
        int steps = 0;
        while (last && last->type == Enums::FT_FieldLink && steps++ <= object->fields.size()) {
            const auto *next = static_cast<omFieldLinkField *>(last);
            const auto *nextLink =
                dynamic_cast<omObjLinkField *>(omObject::FindField(at, next->linkFid));
            at = nextLink ? host->FindObj(nextLink->objectId) : nullptr;
            last = at ? omObject::FindField(at, next->linkedFid) : nullptr;
        }
        if (!last || last->type == Enums::FT_FieldLink)
            continue;
        if (last->type == Enums::FT_Object) {
            const omObject *second = host->FindObj(static_cast<omObjLinkField *>(last)->objectId);
            const int first = second ? omObject::GetFirstFid(second) : -1;
            if (first == -1)
                continue;
            end = qMakePair(second->id, first);
        } else {
            end = qMakePair(at->id, last->id);
        }

        QList<int> entries;
        for (auto it = catalogue->ids.cbegin(); it != catalogue->ids.cend(); ++it) {
            if (it.value() == end)
                entries << it.key();
        }
        std::sort(entries.begin(), entries.end());
        int entry = entries.size() == 1 ? entries.first() : -1;
        if (entries.size() > 1) {
            const bool followed =
                shown->type == Enums::FT_Object || shown->type == Enums::FT_FieldLink;
            const QString expected =
                followed ? host->GetFLinkFullName(object, field, QString())
                         : link->PrefixedName() + Str::Dot() + shown->PrefixedName();
            for (int candidate : qAsConst(entries)) {
                if (catalogue->names.value(candidate) == expected) {
                    entry = candidate;
                    break;
                }
            }
        }
        if (entry == -1)
            continue;
        if (!linkDependencies.contains(field->id, link->id))
            linkDependencies.insert(field->id, link->id);
        const QString path = stepsFromLink(*catalogue, entry);
        if (path.isEmpty())
            continue;
        const QString payload =
            QStringList{QString::number(link->id), QStringLiteral("#objLinkRecId#"),
                        QString::number(field->id) + Str::Sep4() + path}
                .join(Str::Sep3());
        fieldLinkRequests.insert(link->id, cardRequest::Frame(target->id,
                                                              QStringLiteral("t%1").arg(target->id),
                                                              Enums::RSC_FieldLinks, payload));
    }
}

void formModal::initExtraFieldRequests()
{
    linkedFieldRequests.clear();
    linkedFieldEntries.clear();
    QSet<QString> needed;
    for (const QStringList &names : qAsConst(dependencyNames)) {
        for (const QString &name : names)
            needed.insert(name);
    }
    for (const QString &name : qAsConst(copySources))
        needed.insert(name);
    for (const QStringList &names : qAsConst(macroDependencyNames)) {
        for (const QString &name : names)
            needed.insert(name);
    }
    const QList<int> readThrough = linkDependencies.values() + macroLinkFields.values();

    for (int id : object->fieldIds) {
        if (!linkFields.contains(id) && !hiddenFieldsAndLinks.contains(id))
            continue;
        if (!readThrough.contains(id))
            continue;
        const QString name = controlNames.value(id, hiddenFieldsAndLinks.value(id));
        QList<int> entries;
        for (auto it = catalogue->names.cbegin(); it != catalogue->names.cend(); ++it) {
            if (it.value().startsWith(name + Str::Dot()) && needed.contains(it.value()))
                entries << it.key();
        }
        if (entries.isEmpty())
            continue;
        const auto *link = dynamic_cast<omObjLinkField *>(omObject::FindField(object, id));
        if (!link)
            break;
        std::sort(entries.begin(), entries.end());
        QStringList payload{QString::number(id), QStringLiteral("#objLinkRecId#")};
        for (int entry : qAsConst(entries)) {
            const QString path = stepsFromLink(*catalogue, entry);
            if (path.isEmpty())
                continue;
            payload << QString::number(entry) + Str::Sep4() + path;
            linkedFieldEntries.insert(id, entry);
        }
        linkedFieldRequests.insert(
            id, cardRequest::Frame(link->objectId, QStringLiteral("t%1").arg(link->objectId),
                                   Enums::RSC_FormulaLinks, payload.join(Str::Sep3())));
    }
}

void formModal::processFieldObjDependency(const QList<int> &dependents, int linkFieldId,
                                          bool collect)
{
    const QString value =
        getFieldValue(linkFieldId, nullptr, true, true, false, false, false, false);
    if (cardValues::IsRecordId(value)) {
        pendingRequests << withRecord(fieldLinkRequests.values(linkFieldId), value)
                        << withRecord(linkedFieldRequests.values(linkFieldId), value);
        if (!collect)
            sendPending();
        return;
    }
    // No record: what it showed and what the formulas read from it is gone.
    for (int dependent : dependents) {
        omField *field = omObject::FindField(object, dependent);
        if (field && field->type == Enums::FT_FieldLink && controlNames.contains(dependent))
            findControlSetValue(dependent, QString(), false, true, false);
    }
    for (int entry : linkedFieldEntries.values(linkFieldId))
        namedValues.insert(catalogue->names.value(entry), QString());
    for (int dependent : dependents) {
        updateCalc(dependent, true);
        updateComposite(dependent, false);
        updatePeriod(dependent);
        updateCopyField(dependent, false, false);
        updateGroup(dependent, false);
    }
}

QStringList formModal::linkAnswerItems(const QStringList &fields, const QString &malformed)
{
    if (!waitingForAnswer)
        host->ResetWaitUrgentCode();
    const QStringList items = fields.value(0).split(Str::Sep3(), Qt::SkipEmptyParts);
    if (items.size() >= 2)
        return items;
    if (host->LogOn() && logger::instance())
        logger::instance()->Write(malformed);
    progress->Hide();
    return QStringList();
}

bool formModal::handleLinkedFields(const QStringList &fields)
{
    const QStringList items =
        linkAnswerItems(fields, QStringLiteral("   RC_ReadModal_Formulas (list.count() < 2)"));
    if (items.isEmpty())
        return false;
    const int link = items.first().toInt();
    for (const QString &item : items.mid(1)) {
        const QStringList parts = item.split(Str::Sep4());
        if (parts.size() != 2)
            continue;
        const int entry = parts.at(0).toInt();
        if (!catalogue->names.contains(entry))
            continue;
        const omObject *owner = host->FindObj(catalogue->ids.value(entry).first);
        namedValues.insert(catalogue->names.value(entry),
                           host->GetFormattedValueForField(
                               parts.at(1), owner, catalogue->fields.value(entry), false, true));
    }
    updateLinkDependents(link);
    return true;
}

void formModal::updateLinkDependents(int link)
{
    for (int dependent : inFieldOrder(linkDependencies.keys(link))) {
        if (mode == 1 || linkChanged)
            updateCopyField(dependent, true, true);
        updateCalc(dependent, true);
        updateComposite(dependent, false);
        updateCondition(dependent);
        updateGroup(dependent, false);
    }
    sendPending();
}

QStringList formModal::leaveOutShownTexts(const QStringList &batch)
{
    entriesFromLinkText.clear();
    linksServedByText.clear();
    QStringList out;
    for (const QString &request : batch) {
        const QStringList parts = request.split(Str::Sep2());
        if (parts.size() != 4 || parts.at(2).toInt() != Enums::RSC_FormulaLinks) {
            out << request;
            continue;
        }
        const QStringList items = parts.at(3).split(Str::Sep3());
        const int link = items.value(0).toInt();
        const QString shown = linkDisplayPaths.value(link).section(Str::Sep3(), 1);
        // Only a link whose text was asked for the same record.
        const int record = selectedRecordIds.value(link, -1);
        if (items.size() < 3 || shown.isEmpty() || !linkFields.contains(link) || record == -1 ||
            items.at(1) != QString::number(record) || entriesFromLinkText.contains(link)) {
            out << request;
            continue;
        }
        QStringList kept = items.mid(0, 2);
        QList<int> given;
        for (const QString &item : items.mid(2)) {
            if (item.section(Str::Sep4(), 1) == shown)
                given << item.section(Str::Sep4(), 0, 0).toInt();
            else
                kept << item;
        }
        if (given.isEmpty()) {
            out << request;
            continue;
        }
        for (int entry : qAsConst(given))
            entriesFromLinkText.insert(link, entry);
        if (kept.size() > 2)
            out << QStringList(parts.mid(0, 3)).join(Str::Sep2()) + Str::Sep2() +
                       kept.join(Str::Sep3());
        else
            linksServedByText << link;
    }
    return out;
}

bool formModal::linkedValuesFromText(int link, const QString &text)
{
    const QList<int> entries = entriesFromLinkText.values(link);
    if (entries.isEmpty())
        return false;
    entriesFromLinkText.remove(link);
    for (int entry : entries) {
        const omObject *owner = host->FindObj(catalogue->ids.value(entry).first);
        namedValues.insert(catalogue->names.value(entry),
                           host->GetFormattedValueForField(
                               text, owner, catalogue->fields.value(entry), false, true));
    }
    if (linksServedByText.removeAll(link) == 0)
        return false;
    updateLinkDependents(link);
    return true;
}

bool formModal::handleFieldLinks(const QStringList &fields)
{
    const QStringList items =
        linkAnswerItems(fields, QStringLiteral("   RC_ReadModal_FieldLink (list.count() < 2)"));
    if (items.isEmpty())
        return false;
    for (const QString &item : items.mid(1)) {
        const QStringList parts = item.split(Str::Sep4());
        omField *field =
            parts.size() == 2 ? omObject::FindField(object, parts.at(0).toInt()) : nullptr;
        if (!field)
            continue;
        const QString text =
            host->GetFormattedValueForField(parts.at(1), object, field, true, false);
        if (field->type != Enums::FT_FieldLink || !controlNames.contains(field->id)) {
            loadedValues.insert(field->id, text);
            continue;
        }
        findControlSetValue(field->id, text, false, true, false);
        // Its read-only control tells nobody: what reads it follows here.
        if (!dependentsOf(field->id).isEmpty())
            handleFieldChanging(field->id, Enums::FT_FieldLink);
    }
    return true;
}
