#include "runtime/formrequestroad.h"

#include "core/enums.h"
#include "core/str.h"
#include "runtime/arealistbase.h"
#include "runtime/ctrlfilter.h"
#include "runtime/ctrlfilterlink.h"
#include "runtime/detail/detailpanel.h"
#include "runtime/filterpanel.h"
#include "runtime/listrequest.h"
#include "runtime/recorddeletion.h"
#include "widgets/windowhost.h"

formRequestRoad::formRequestRoad(windowHost *host) : host(host) {}

void formRequestRoad::Attach(int objId, areaListBase *list,
                             std::initializer_list<filterPanel *> panels)
{
    this->list = list;
    for (filterPanel *panel : panels) {
        if (panel)
            this->panels << panel;
    }
    if (list) {
        AddHintTarget(
            objId, [list](const QString &hint) { list->HandleAnswer(Enums::RC_FieldHint, hint); });
    }
}

void formRequestRoad::AddHintTarget(int objId, std::function<void(const QString &)> show)
{
    // The first list of an object keeps its answers.
    if (!hintTargets.contains(objId))
        hintTargets.insert(objId, std::move(show));
}

void formRequestRoad::AttachDetail(detailPanel *detail, std::function<void()> askAgain)
{
    this->detail = detail;
    askDetail = std::move(askAgain);
}

QString formRequestRoad::ListPage(const QString &table, const QString &filter) const
{
    if (!list)
        return QString();
    const int objId = list->objId;
    return listRequest::ListPart(
        objId, table, listRequest::Columns(objId, list->colRequests, list->extraRequests), filter,
        list->GetPagingStr(), list->GetSortStr());
}

void formRequestRoad::TakeOther(int code, const QByteArray &answer)
{
    switch (code) {
    case Enums::RC_ReadSMS:
        if (detail)
            detail->HandleSMSData(QString::fromUtf8(answer));
        break;
    case Enums::RC_SMSResult:
        if (detail) {
            detail->CloseDialogSMS();
            if (askDetail)
                askDetail();
        }
        break;
    case Enums::RC_ChangeNotice:
        if (list)
            list->ActivateUpdateButton(true);
        break;
    case Enums::RC_Tags:
        Taken();
        for (filterPanel *panel : qAsConst(panels)) {
            if (panel)
                panel->TagResponse(QString::fromUtf8(answer));
        }
        break;
    case Enums::RC_FieldHint: {
        // The Hint button's press showed the overlay and waits for this answer.
        End();
        int target = 0;
        QString hint;
        if (listRequest::HintAnswer(QString::fromUtf8(answer), &target, &hint) &&
            hintTargets.contains(target))
            hintTargets.value(target)(hint);
        break;
    }
    default:
        // Not an answer the view expects: its request ends all the same.
        End();
        break;
    }
}

QList<formRequestRoad::piece> formRequestRoad::Pieces(const QString &answer)
{
    QList<piece> pieces;
    for (const QString &text : answer.split(Str::Sep1())) {
        const QStringList fields = text.split(Str::Sep2());
        if (fields.size() < 2)
            continue;
        pieces << piece{fields.at(0), fields.at(1), text};
    }
    return pieces;
}

QString formRequestRoad::BeginLoad(std::initializer_list<const filterPanel *> panels,
                                   bool clearJournal)
{
    if (host) {
        if (clearJournal)
            host->ClearJournal();
        host->ShowProgress(false, false, false);
    }
    if (presetsAsked)
        return QString();
    presetsAsked = true;
    return filterPanel::PresetsRequest(panels);
}

bool formRequestRoad::TakePresets(const QByteArray &answer, ctrlFilter *below, ctrlFilter *tab)
{
    Taken();
    const int asked = pagesAsked;
    for (const QString &part : QString::fromUtf8(answer).split(Str::Sep1())) {
        below->FillData(part.toUtf8());
        tab->FillData(part.toUtf8());
        below->CollectFilters(true);
    }
    return pagesAsked == asked;
}

void formRequestRoad::TakePresets(const QByteArray &answer, ctrlFilterLink *below,
                                  ctrlFilterLink *tab)
{
    Taken();
    ctrlFilterLink::TakeValues(answer, below, tab);
}

void formRequestRoad::ShowOverlayUnlessLocal()
{
    if (host && !host->WorkLocal(false))
        host->ShowProgress(false, false, false);
}

void formRequestRoad::End()
{
    if (!host)
        return;
    host->HideProgress();
    host->ResetWaitUrgentCode();
}

void formRequestRoad::Taken()
{
    if (host)
        host->ResetWaitUrgentCode();
}

void formRequestRoad::AdjustButtons() const
{
    for (filterPanel *panel : panels) {
        if (panel)
            panel->AdjustButtons();
    }
}

bool formRequestRoad::filterApplied(bool changed)
{
    if (!changed) {
        End();
        return false;
    }
    if (list)
        list->ClearPaging();
    return true;
}

void formRequestRoad::DeletionSent(int objId, const QStringList &recIds)
{
    deletedObjId = objId;
    deletedRecIds = recIds;
}

bool formRequestRoad::DeletionAnswered(const QByteArray &answer)
{
    if (!finishDeletion(answer.isEmpty()))
        return false;
    if (detail) {
        detail->recId = -1;
        detail->Clear();
    }
    return true;
}

bool formRequestRoad::SubDeletionAnswered(const QByteArray &answer, int *objId)
{
    bool ok = false;
    const int id = answer.toInt(&ok);
    const bool deleted = ok && id >= 0;
    if (deleted && objId)
        *objId = id;
    return finishDeletion(deleted);
}

bool formRequestRoad::finishDeletion(bool deleted)
{
    const QStringList recIds = deletedRecIds;
    deletedRecIds.clear();
    if (!deleted) {
        End();
        return false;
    }
    if (!recIds.isEmpty())
        recordDeletion::MoveFilesToTrash(host, deletedObjId, recIds);
    return true;
}

bool formRequestRoad::Failed(int code)
{
    if (host)
        host->HideProgress();
    // A failure does not say which request it ends; only one waits at a time, and a dialog
    // that waits for an answer asked it.
    if (list)
        list->RequestFailed();
    if (detail)
        detail->SMSRequestFailed();
    switch (-code) {
    case Enums::RC_FilterData:
        return true;
    case Enums::RC_Delete:
    case Enums::RC_DeleteSub:
    case -Enums::RC_DeleteFailed:
        deletedRecIds.clear();
        break;
    default:
        break;
    }
    return false;
}
