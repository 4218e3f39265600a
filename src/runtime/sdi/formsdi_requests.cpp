#include "core/filterstring.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "runtime/arealist.h"
#include "runtime/ctrlfilter.h"
#include "runtime/listrequest.h"
#include "runtime/sdi/areadetail.h"
#include "runtime/sdi/compositecheck.h"
#include "runtime/sdi/formsdi.h"
#include "widgets/windowhost.h"

#include <QTimer>

void formSdi::LoadData(int rIdToSel, bool warnOnNavFail)
{
    if (!listArea)
        return;
    listArea->setFocus();
    curRecId = rIdToSel;
    this->warnOnNavFail = warnOnNavFail;
    listArea->ActivateUpdateButton(false);
    const QString presets = road.BeginLoad({filterBelow, filterTab}, true);
    if (!presets.isEmpty()) {
        emit RequestData(Enums::RC_FilterData, presets.toUtf8());
        return;
    }
    if (listArea->colRequests.isEmpty()) {
        road.End();
        return;
    }
    keepRecordOnFilter = false;
    listArea->InitPaintFields();
    const QString list = road.ListPage(tableName, getFiltersStr(rIdToSel));
    road.PageAsked();
    emit RequestData(Enums::RC_List, (list + Str::Sep1() + getRequest4AreaDetail(false)).toUtf8());
}

void formSdi::AfterAddEdit(bool, int, int rIdToSel)
{
    LoadData(rIdToSel, false);
}

QString formSdi::getFiltersStr(int rIdToSel) const
{
    return filterString::Build({filterBelow->filter, filterTab->filter}, rIdToSel);
}

QString formSdi::getRequest4AreaDetail(bool withRecId) const
{
    const QStringList columns =
        detailArea->fieldRequests + detailArea->linkRequests + detailArea->extraRequests;
    return QStringList{QString::number(objId), QStringLiteral("D"),
                       withRecId ? QString::number(curRecId) : QString(), columns.join(Str::Sep3())}
        .join(Str::Sep2());
}

void formSdi::sendDetailRequest()
{
    emit RequestData(Enums::RC_List, getRequest4AreaDetail(true).toUtf8());
}

void formSdi::listRecordChanged(int recId, int prevRecId, bool requestData)
{
    curRecId = recId;
    this->prevRecId = prevRecId;
    detailArea->SetRecId(recId);
    if (!requestData)
        return;
    road.ShowOverlayUnlessLocal();
    sendDetailRequest();
}

void formSdi::applyFilter(bool changed)
{
    if (!road.FilterApplied(sender(), filterBelow, filterTab, changed))
        return;
    if (sender() == filterBelow)
        listArea->activateFirstTab();
    detailArea->Clear();
    LoadData(keepRecordOnFilter ? curRecId : -1, false);
}

void formSdi::HandleAnswer(int code, const QByteArray &data)
{
    // Answers are taken while the window is hidden too: each one ends its request, so that no
    // overlay or wait outlives it.
    if (!listArea)
        return;
    switch (code) {
    case Enums::RC_List:
        road.Taken();
        for (const formRequestRoad::piece &piece :
             formRequestRoad::Pieces(QString::fromUtf8(data))) {
            if (piece.code == QLatin1String("L")) {
                listArea->FillData(piece.text, curRecId, prevRecId, warnOnNavFail);
                road.AdjustButtons();
            } else if (piece.code == QLatin1String("D")) {
                detailArea->FillData(piece.body.toUtf8());
            }
        }
        road.End();
        validateCompositeFields();
        break;
    case Enums::RC_FilterData:
        if (road.TakePresets(data, filterBelow, filterTab))
            LoadData(curRecId, warnOnNavFail);
        break;
    case Enums::RC_Delete:
        // Refused, the records and their files stay.
        if (road.DeletionAnswered(data))
            LoadData(prevRecId, false);
        break;
    case Enums::RC_ImportCsv:
        LoadData(-1, false);
        break;
    case Enums::RC_ExportCsv:
        road.Taken();
        processExportCSVResponse(data);
        break;
    case Enums::RC_Templates:
        road.Taken();
        listArea->ProcessTemplatesList(data);
        road.End();
        break;
    case Enums::RC_Office:
    case Enums::RC_OfficeFromForm:
        road.Taken();
        break;
    default:
        road.TakeOther(code, data);
        break;
    }
}

void formSdi::RequestFailed(int code)
{
    // Nothing may go on waiting for the answer that will not come. Presets that found no
    // records leave the first page to come without them, once the error has been told.
    if (road.Failed(code)) {
        QTimer::singleShot(0, this, [this] { LoadData(curRecId, warnOnNavFail); });
        return;
    }
    switch (-code) {
    case Enums::RC_ExportCsv:
    case -Enums::RC_CsvExportFailed:
        if (!progressTemplate.isEmpty() || (exportTimer && exportTimer->isActive()))
            finishExport();
        break;
    default:
        break;
    }
}

// Formulas naming fields that are gone are told once per window.
void formSdi::validateCompositeFields()
{
    if (compositeChecked)
        return;
    compositeChecked = true;
    compositeCheck::Warn(mainWindow, object, this);
}
