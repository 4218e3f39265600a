// The list-form view's records of its own object: their cards, their deletion, and the chain
// that keeps the sums and composite texts of the form's records in step with their child
// records after a card saved or a sub-list row went.
#include "core/str.h"
#include "core/translator.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/avlistlink.h"
#include "runtime/link/avdetail.h"
#include "runtime/link/chainrequest.h"
#include "runtime/link/viewformlink.h"
#include "runtime/recorddeletion.h"
#include "runtime/sdi/compositecheck.h"
#include "widgets/windowhost.h"

namespace {
// The stage after which LoadNext asks for the active sub-list.
constexpr int DetailStage = 2;
constexpr int TableView = 2;
// The card that recalculates a record by itself shows every tab.
const QList<int> AllCardTabs{1, 2, 3, 4, 5, 6, 7, 8};
} // namespace

int viewFormLink::activeCardTab() const
{
    const QList<int> &tabs = form->editTabs;
    if (tabs.isEmpty())
        return -1;
    if (detailArea && tabs.contains(detailArea->GetCurrentTab()))
        return detailArea->GetCurrentTab();
    return tabs.first();
}

void viewFormLink::openModal(int formId, int objId, int recId, int tabCode, bool copy,
                             int mainObjId)
{
    emit OpenModal(formId, objId, recId, form->editTabs, tabCode, copy, mainObjId, -1, false,
                   QHash<int, QString>());
}

void viewFormLink::editClicked(int recId)
{
    listRecordDblClicked(recId);
}

void viewFormLink::listRecordDblClicked(int recId)
{
    if (form->editTabs.isEmpty())
        return;
    emit OpenModal(form->id, objId, recId, form->editTabs, activeCardTab(), false, -1, -1, false,
                   QHash<int, QString>());
}

void viewFormLink::tableRecordDblClicked(int recId, QString colText, QString rowText)
{
    if (form->editTabs.isEmpty())
        return;
    if (recId != -1) {
        listRecordDblClicked(recId);
        return;
    }
    // A new record that falls into the cell; with one field for both, the row wins.
    QHash<int, QString> values;
    values.insert(form->columnFid, colText);
    values.insert(form->rowFid, rowText);
    emit OpenModal(form->id, objId, -1, form->editTabs, activeCardTab(), false, -1, -1, false,
                   values);
}

void viewFormLink::deleteRecord(int objId, int recId, bool confirmDel)
{
    if (recId == -1)
        return;
    if (confirmDel && !recordDeletion::Confirm(mainWindow, objId, true, this))
        return;
    road.DeletionSent(objId, {QString::number(recId)});
    emit RequestData(
        Enums::RC_Delete,
        chainRequest::Delete(mainWindow, form, recId, listArea->GetFirstFidValue()).toUtf8());
}

void viewFormLink::AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int sub_rIdToSel)
{
    log(QStringLiteral("   vf AfterAddEdit %1").arg(rIdToSel));
    if (sub_rIdToSel != -1)
        this->sub_rIdToSel = sub_rIdToSel;
    if (rIdToSel != -1)
        this->rIdToSel = rIdToSel;
    trackCancel = false;
    log(QStringLiteral("vfl:aae"));
    mainWindow->ShowProgress(false, false, false);
    if (afterAddMain) {
        const QList<int> children = getChildrenWithInitialRecords();
        if (!children.isEmpty()) {
            emit OpenModalSubBatch(children, objId, this->rIdToSel);
            return;
        }
    }
    calcSumByObj(modalObjId, false);
    log(QStringLiteral("   vf END AAE"));
}

void viewFormLink::AfterAddEdit(bool afterAdd, int objId, int rIdToSel)
{
    AfterAddEdit(afterAdd, objId, rIdToSel, -1);
}

QList<int> viewFormLink::getChildrenWithInitialRecords() const
{
    QList<int> children;
    for (const omForm *other : mainWindow->GetForms()) {
        if (!other || other->type != Enums::FormT_List || other->objectId != objId)
            continue;
        for (const omFormChild *child : static_cast<const omFormLink *>(other)->children) {
            if (child->relation != Enums::Rel_Subordinated)
                continue;
            const omObject *childObject = mainWindow->FindObj(child->childObjectId);
            if (childObject && !childObject->initialRecords.isEmpty() &&
                !children.contains(childObject->id))
                children << childObject->id;
        }
    }
    return children;
}

void viewFormLink::calcSumByObj(int objId, bool afterSubDelete)
{
    chainObjId = objId;
    sumRequestSent = false;
    chainAfterSubDelete = afterSubDelete;
    omObject *saved = mainWindow->FindObj(objId);
    // Records not linked to the form's records change no sum; nor does a link object that
    // does not join exactly two objects, which the chain ends with a reload all the same.
    if (!omObject::FindInnerLink(saved, this->objId) ||
        (saved->type == Enums::OT_Link && omObject::FindInnerLinks(saved).size() != 2)) {
        finishProcessSubRecord(afterSubDelete);
        return;
    }
    const QStringList items = chainRequest::SumItems(mainWindow, this->objId, saved, rIdToSel);
    log(QStringLiteral(" sumRequests: %1").arg(items.size()));
    if (items.isEmpty()) {
        checkCompositeByChildObj(objId, afterSubDelete);
        return;
    }
    log(QStringLiteral(" request for RC_CalcSum"));
    sumRequestSent = true;
    emit RequestData(Enums::RC_CalcSum, chainRequest::Unique(items).join(Str::Sep1()).toUtf8());
}

void viewFormLink::checkCompositeByChildObj(int objId, bool afterSubDelete)
{
    const QStringList items =
        chainRequest::CompositeItems(mainWindow, form, mainWindow->FindObj(objId), rIdToSel);
    log(QStringLiteral(" compositeRequests:: %1").arg(items.size()));
    if (!items.isEmpty()) {
        emit RequestData(Enums::RC_CompositeFromChildren,
                         chainRequest::Unique(items).join(Str::Sep1()).toUtf8());
        return;
    }
    if (sumRequestSent)
        checkCalcFieldsAfterCalcSum();
    else
        finishProcessSubRecord(afterSubDelete);
}

void viewFormLink::checkCalcFieldsAfterCalcSum()
{
    const bool calculated = omObject::ContainsFieldType(object, Enums::FT_Calculation) ||
                            omObject::ContainsFieldType(object, Enums::FT_Composite) ||
                            omObject::ContainsFieldType(object, Enums::FT_Condition);
    log(QStringLiteral(" checkCalcFieldsAfterCalcSum %1").arg(calculated ? 1 : 0));
    if (calculated) {
        // The record's card works its fields out from the new sums, saves itself unseen and
        // reports back, which ends in a reload.
        emit OpenModal(form->id, objId, rIdToSel, AllCardTabs, 1, false, -1, -1, true,
                       QHash<int, QString>());
        return;
    }
    log(QStringLiteral("   vfl::checkCalcFieldsAfterCalcSum mw-HP"));
    mainWindow->HideProgress();
    LoadData(rIdToSel, false);
}

void viewFormLink::finishProcessSubRecord(bool afterSubDelete)
{
    log(QStringLiteral("   vfl::finishProcessSubRecord"));
    if (afterSubDelete) {
        stage = DetailStage;
        LoadNext();
        return;
    }
    loadData_AfterAddEdit(objId);
}

void viewFormLink::loadData_AfterAddEdit(int)
{
    if (form->view == TableView) {
        explicitRecIds << QString::number(rIdToSel);
        listArea->tableRefresh = true;
    }
    LoadData(rIdToSel, false);
}

void viewFormLink::validateCompositeFields()
{
    if (compositesValidated)
        return;
    compositesValidated = true;
    compositeCheck::Warn(mainWindow, object, this);
}
