// The list-form view's sub-list records: cards of child records, the rows that link records
// of another object to the current record (equal links), and the deletion of sub-list rows.
#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "runtime/formselect.h"
#include "runtime/link/avsublist.h"
#include "runtime/link/avsublistequal.h"
#include "runtime/link/chainrequest.h"
#include "runtime/link/viewformlink.h"
#include "runtime/recorddeletion.h"
#include "runtime/selectobjform.h"
#include "ui_viewformlink.h"
#include "widgets/windowhost.h"

#include <algorithm>

namespace {
// A card of a sub-list record shows the first seven tabs.
const QList<int> SubCardTabs{1, 2, 3, 4, 5, 6, 7};
} // namespace

void viewFormLink::openModalSub(int objId, int recId, bool copy, bool isSingleFile)
{
    emit OpenModalSub(-1, objId, recId, SubCardTabs, 1, copy, this->objId, rIdToSel, isSingleFile);
}

void viewFormLink::subListRecordDblClicked(int objId, int recId)
{
    openModalSub(objId, recId, false, false);
}

void viewFormLink::openModalEqual(int objId, int recId)
{
    const omObject *other = mainWindow->FindObj(objId);
    if (!other)
        return;
    if (objId != 0 && recId != -1) {
        equalLinkEditExtraFields(objId, recId, false);
        return;
    }
    if (objId != 0) {
        formSelect *picker = formSelect::Create(mainWindow, objId, other, false, -1, false);
        connect(picker, &formSelect::SelectOne, this, &viewFormLink::equalLinkSelect);
        picker->Open();
        return;
    }
    auto *picker = new selectObjForm(mainWindow, 0);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &selectObjForm::SelectMulti, this, &viewFormLink::equalLinkSelectMulti);
    mainWindow->RegisterDialog(picker);
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        picker->setStyleSheet(useful->StyleSheet());
    picker->open();
}

void viewFormLink::equalLinkSelect(int sn, int recId, QString displayName)
{
    sendEqualLinks(sn, {qMakePair(recId, displayName)});
}

void viewFormLink::equalLinkSelectMulti(int sn, QList<int> orderedIds,
                                        QHash<int, QString> recIdsNames)
{
    QList<QPair<int, QString>> chosen;
    for (int id : qAsConst(orderedIds))
        chosen << qMakePair(id, recIdsNames.value(id));
    sendEqualLinks(sn, chosen);
}

void viewFormLink::sendEqualLinks(int sn, const QList<QPair<int, QString>> &chosen)
{
    const omObject *link = avSublistEqual::LinkObject(mainWindow, qMin(objId, sn), qMax(objId, sn));
    if (!link || chosen.isEmpty() || rIdToSel == -1)
        return;
    QStringList requests;
    for (const auto &record : chosen)
        requests << chainRequest::EqualLink(link, objId, sn, rIdToSel, record.first, record.second);
    emit RequestData(Enums::RC_Add, requests.join(Str::Sep1()).toUtf8());
}

void viewFormLink::handleEqualLinked(const QByteArray &data)
{
    const QStringList parts = QString::fromUtf8(data).split(Str::Sep1(), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int id = part.toInt(&ok);
        if (ok) {
            // Only the first new row gets the card of its extra fields.
            equalLinkSelectResponse(id);
            return;
        }
    }
    mainWindow->ResetWaitUrgentCode();
}

void viewFormLink::equalLinkSelectResponse(int recId)
{
    const avSublist *sublist = sublists.value(ui->tabs_Sublist->currentIndex());
    const omObject *link = sublist ? mainWindow->FindObj(sublist->listObjId) : nullptr;
    if (!link) {
        mainWindow->ResetWaitUrgentCode();
        return;
    }
    const int fields =
        int(std::count_if(link->fields.cbegin(), link->fields.cend(),
                          [](const omField *field) { return field->type != Enums::FT_Label; }));
    // More fields than the two inner links, Labels aside, need a card.
    if (link->fields.size() > omObject::InnerLinkCount && fields > omObject::InnerLinkCount)
        equalLinkEditExtraFields(link->id, recId, true);
    else
        calcSumByObj(link->id, false);
}

void viewFormLink::equalLinkEditExtraFields(int objId, int recId, bool trackCancel)
{
    this->trackCancel = trackCancel;
    emit OpenModal(-1, objId, recId, QList<int>{1}, 1, false, this->objId, rIdToSel, false,
                   QHash<int, QString>());
}

void viewFormLink::cancelModal(int objId, int recId)
{
    const bool justLinked = trackCancel;
    trackCancel = false;
    // The row was linked for the card's sake; without its fields it goes again.
    if (justLinked)
        deleteSublistRecordReally(objId, recId);
}

void viewFormLink::deleteSublistRecord(int childObjId, int recId)
{
    if (recordDeletion::Confirm(mainWindow, childObjId, false, this))
        deleteSublistRecordReally(childObjId, recId);
}

void viewFormLink::deleteSublistRecordReally(int childObjId, int recId)
{
    const avSublist *sublist = sublists.value(ui->tabs_Sublist->currentIndex());
    const omObject *row = mainWindow->FindObj(childObjId);
    if (!sublist || !row)
        return;
    if (row->type == Enums::OT_Link && omObject::FindInnerLinks(row).size() != omObject::InnerLinkCount)
        return;
    road.DeletionSent(childObjId, {QString::number(recId)});
    emit RequestData(Enums::RC_DeleteSub,
                     chainRequest::DeleteSub(row, recId, sublist->GetFirstFidValue()).toUtf8());
}

void viewFormLink::handleSubDeleted(const QByteArray &data)
{
    int objectId = -1;
    if (road.SubDeletionAnswered(data, &objectId))
        calcSumByObj(objectId, true);
}
