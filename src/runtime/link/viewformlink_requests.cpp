// The list-form view's load sequence: filter values, the page with the detail of its current
// record, the active sub-list, and the answers that come back.
#include "core/filterstring.h"
#include "core/str.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/avlistlink.h"
#include "runtime/ctrlfilterlink.h"
#include "runtime/datetable.h"
#include "runtime/formpagerequest.h"
#include "runtime/link/avdetail.h"
#include "runtime/link/avsublist.h"
#include "runtime/link/avsublistequal.h"
#include "runtime/link/viewformlink.h"
#include "runtime/listrequest.h"
#include "ui_viewformlink.h"
#include "widgets/windowhost.h"

#include <QTimer>

namespace {
constexpr int PageStage = 2;
constexpr int SublistStage = 3;
constexpr int IdListKey = 102;
constexpr int LinkConditionKey = 10;
constexpr int SublistCodeParts = 2;

QString filterItem(const QString &key, const QString &value)
{
    return key + Str::Sep4() + value;
}
} // namespace

void viewFormLink::LoadData(int rIdToSel, bool warnOnNavFail)
{
    log(QStringLiteral("   vfl::LoadData, rIdToSel %1").arg(rIdToSel));
    if (!beginLoad(rIdToSel, warnOnNavFail))
        return;
    stage = PageStage;
    listArea->SetupListTable();
    const bool table = listArea->GetCurrentCtrlCode() == QLatin1String("T");
    if (table ? listArea->tableRequests.isEmpty() : listArea->colRequests.isEmpty()) {
        road.End();
        return;
    }
    listArea->InitPaintFields();
    if (table) {
        // The table spans the days of the Date filter on its date field.
        int firstDay = 0;
        int lastDay = 0;
        for (const ctrlFilterLink *panel : {filterBelow, filterTab}) {
            if (panel)
                dateTable::FilterRange(panel->filter, form->columnFid, &firstDay, &lastDay);
        }
        listArea->SetDateRange(firstDay, lastDay);
    }
    QStringList further = listArea->extraRequests + listArea->gotoRequests;
    const QString columns = listRequest::Columns(
        objId, table ? listArea->tableRequests : listArea->colRequests, further);
    const QString page =
        table ? formPageRequest::TablePage(objId, columns, getFiltersStr(rIdToSel, QStringList()),
                                           listArea->GetSortStr(), listArea->GetColObjRequest(),
                                           listArea->GetRequest4UsualTotals())
              : formPageRequest::ListPage(objId, columns, getFiltersStr(rIdToSel, explicitRecIds),
                                          listArea->GetPagingStr(), listArea->GetSortStr(),
                                          listArea->GetRequest4UsualTotals());
    QStringList batch{page};
    if (detailArea)
        batch << getRequest4AreaDetail(false);
    emit RequestData(Enums::RC_List, batch.join(Str::Sep1()).toUtf8());
}

QString viewFormLink::getFiltersStr(int rIdToSel, const QStringList &ids) const
{
    QString result = ctrlFilterLink::FilterString({filterBelow, filterTab}, rIdToSel);
    if (!ids.isEmpty()) {
        const QString item =
            filterItem(QString::number(IdListKey),
                       ids.join(Str::Comma()) + Str::Sep5() + QStringLiteral("-1"));
        result = result.isEmpty() ? item : result + Str::Sep3() + item;
    }
    return result;
}

QString viewFormLink::getFiltersForSublist(Enums::FormRelation relation, int objId) const
{
    if (!mainWindow)
        return QString();
    if (relation == Enums::Rel_Subordinated) {
        omObjLinkField *link = omObject::FindInnerLink(mainWindow->FindObj(objId), this->objId);
        if (!link)
            return QString();
        return filterItem(QString::number(LinkConditionKey),
                          filterString::Value(link->id, QString::number(rIdToSel)));
    }
    if (relation == Enums::Rel_Equal) {
        const omObject *linkObject = avSublistEqual::LinkObject(mainWindow, this->objId, objId);
        if (omObject::FindInnerLinks(linkObject).size() != 2)
            return QString();
        const int column = this->objId < objId ? 1 : 2;
        return filterItem(QString::number(LinkConditionKey),
                          filterString::Value(column, QString::number(rIdToSel)));
    }
    return QString();
}

QString viewFormLink::getRequest4ActiveSublist() const
{
    const avSublist *sublist = sublists.value(ui->tabs_Sublist->currentIndex());
    if (!sublist || !mainWindow)
        return QString();
    QString table;
    if (sublist->relation == Enums::Rel_Subordinated) {
        table = QStringLiteral("t%1").arg(sublist->childObjId);
    } else {
        table =
            omObject::TableName(avSublistEqual::LinkObject(mainWindow, objId, sublist->childObjId));
        if (table.isEmpty())
            return QString();
    }
    return QStringList{QString::number(sublist->listObjId),
                       QStringLiteral("SL.%1").arg(sublist->listObjId),
                       table,
                       sublist->RequestColumns().join(Str::Sep3()),
                       getFiltersForSublist(sublist->relation, sublist->childObjId),
                       sublist->GetPagingStr(),
                       sublist->GetSortStr()}
        .join(Str::Sep2());
}

void viewFormLink::LoadNext()
{
    validateCompositeFields();
    ++stage;
    if (stage == SublistStage) {
        if (listArea->IsEmpty()) {
            clearSublists();
        } else if (!sublists.isEmpty()) {
            const QString request = getRequest4ActiveSublist();
            // A sub-list that cannot be asked for leaves the sequence to end here.
            if (!request.isEmpty()) {
                emit RequestData(Enums::RC_List, request.toUtf8());
                return;
            }
        }
    }
    road.End();
    log(QStringLiteral("   END vfl::LoadNext"));
}

void viewFormLink::listRecordChanged(int recId, int prevRecId, bool requestData)
{
    rIdToSel = recId;
    this->prevRecId = prevRecId;
    bool detailChanged = false;
    if (detailArea) {
        detailChanged = recId != detailArea->recId;
        detailArea->SetRecId(recId);
    }
    for (avSublist *sublist : qAsConst(sublists))
        sublist->EnableControlButtons(recId != -1);
    if (objId == 0) {
        stage = PageStage;
        LoadNext();
        return;
    }
    if (detailChanged && recId == -1) {
        // No record is left to show.
        detailArea->Clear();
        detailChanged = false;
    }
    if (detailChanged) {
        stage = PageStage;
        road.ShowOverlayUnlessLocal();
        emit RequestData(Enums::RC_List, getRequest4AreaDetail(true).toUtf8());
        return;
    }
    if (!requestData || (!detailArea && sublists.isEmpty()))
        return;
    stage = PageStage;
    road.ShowOverlayUnlessLocal();
    if (detailArea)
        emit RequestData(Enums::RC_List, getRequest4AreaDetail(true).toUtf8());
    else
        LoadNext();
}

void viewFormLink::tableRecordChanged(QStringList recIds, bool requestData)
{
    const int recId = recIds.isEmpty() ? -1 : recIds.first().toInt();
    rIdToSel = recId;
    if (detailArea)
        detailArea->SetRecId(recId);
    if (recIds.isEmpty()) {
        if (detailArea)
            detailArea->Clear();
        clearSublists();
        for (avSublist *sublist : qAsConst(sublists))
            sublist->EnableControlButtons(false);
        return;
    }
    for (avSublist *sublist : qAsConst(sublists))
        sublist->EnableControlButtons(recId != -1);
    if (objId == 0) {
        stage = PageStage;
        LoadNext();
        return;
    }
    if (!requestData || (!detailArea && sublists.isEmpty()))
        return;
    stage = PageStage;
    road.ShowOverlayUnlessLocal();
    if (detailArea)
        emit RequestData(Enums::RC_List, getRequest4AreaDetail(true).toUtf8());
    else
        LoadNext();
}

void viewFormLink::applyFilter()
{
    QObject *panel = sender();
    if (!panel || (panel != filterBelow && panel != filterTab))
        return;
    road.FilterApplied(panel, filterBelow, filterTab);
    if (detailArea)
        detailArea->Clear();
    LoadData(rIdToSel, false);
}

void viewFormLink::tableGotoList(QStringList recIds)
{
    explicitRecIds = recIds;
    if (recIds.isEmpty()) {
        listArea->ClearList();
        return;
    }
    LoadData(-1, false);
}

void viewFormLink::tabSublistChanged(int)
{
    if (listArea->IsEmpty())
        return;
    const QString request = getRequest4ActiveSublist();
    if (!request.isEmpty())
        emit RequestData(Enums::RC_List, request.toUtf8());
}

void viewFormLink::HandleAnswer(int code, const QByteArray &data)
{
    if (takeAnswer(code, data))
        return;
    switch (code) {
    case Enums::RC_Add:
        handleEqualLinked(data);
        break;
    case Enums::RC_Edit:
        // The file operation is stored; its field and name stay until the next one.
        fileOperation.Stored();
        mainWindow->ResetWaitUrgentCode();
        break;
    case Enums::RC_DeleteSub:
        handleSubDeleted(data);
        break;
    case Enums::RC_CalcSum:
        checkCompositeByChildObj(chainObjId, chainAfterSubDelete);
        break;
    case Enums::RC_CompositeFromChildren:
        if (sumRequestSent)
            checkCalcFieldsAfterCalcSum();
        else
            finishProcessSubRecord(false);
        break;
    case Enums::RC_Office:
    case Enums::RC_OfficeList:
    case Enums::RC_OfficeChildList:
    case Enums::RC_OfficeFilter:
    case Enums::RC_OfficeFromForm:
        mainWindow->ResetWaitUrgentCode();
        break;
    case Enums::RC_Templates:
        // Asked by the documents dialog, which waits behind its own overlay, not by a load: a
        // load under way keeps its step and its overlay.
        road.Taken();
        listArea->ProcessTemplatesList(data);
        break;
    default:
        road.TakeOther(code, data);
        break;
    }
}

void viewFormLink::fillList(const QString &piece)
{
    listArea->FillDataList(piece, rIdToSel, prevRecId, warnOnNavFail);
}

// The date table, and the pages of the sub-lists.
void viewFormLink::takePiece(const formRequestRoad::piece &piece)
{
    const QString &code = piece.code;
    if (code == QLatin1String("T")) {
        listArea->FillDataTable(piece.text, rIdToSel, warnOnNavFail);
        road.AdjustButtons();
    } else if (code.startsWith(QLatin1String("SL"))) {
        const QStringList halves = code.split(QLatin1Char('.'));
        if (halves.size() != SublistCodeParts)
            return;
        if (avSublist *sublist = findSublist(halves.at(1).toInt()))
            sublist->FillData(piece.text, sub_rIdToSel);
    }
}
