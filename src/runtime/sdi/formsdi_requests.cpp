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
    mainWindow->ClearJournal();
    mainWindow->ShowProgress(false, false, false);

    if (!filterValuesAsked) {
        filterValuesAsked = true;
        const QString presets = ctrlFilter::PresetsRequest({filterBelow, filterTab});
        if (!presets.isEmpty()) {
            emit RequestData(Enums::RC_FilterData, presets.toUtf8());
            return;
        }
    }
    if (listArea->colRequests.isEmpty()) {
        mainWindow->HideProgress();
        return;
    }
    keepRecordOnFilter = false;
    listArea->InitPaintFields();
    const QString columns =
        listRequest::Columns(objId, listArea->colRequests, listArea->extraRequests);
    const QString list = listRequest::ListPart(objId, tableName, columns, getFiltersStr(rIdToSel),
                                               listArea->GetPagingStr(), listArea->GetSortStr());
    ++listRequestsSent;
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
    if (!mainWindow->WorkLocal(false))
        mainWindow->ShowProgress(false, false, false);
    sendDetailRequest();
}

void formSdi::applyFilter(bool changed)
{
    ctrlFilter *other = sender() == filterBelow ? filterTab : filterBelow;
    const QMultiHash<QString, QString> before = other->filter;
    other->CollectFilters(false);
    if (!changed && other->filter == before) {
        mainWindow->HideProgress();
        return;
    }
    if (sender() == filterBelow)
        listArea->activateFirstTab();
    listArea->ClearPaging();
    detailArea->Clear();
    LoadData(keepRecordOnFilter ? curRecId : -1, false);
}

void formSdi::HandleAnswer(int code, const QByteArray &data)
{
    if (isHidden() || !listArea)
        return;
    switch (code) {
    case Enums::RC_List: {
        mainWindow->ResetWaitUrgentCode();
        for (const QString &part : QString::fromUtf8(data).split(Str::Sep1())) {
            const QStringList fields = part.split(Str::Sep2());
            if (fields.size() < 2)
                continue;
            if (fields.at(0) == QLatin1String("L")) {
                listArea->FillData(part, curRecId, prevRecId, warnOnNavFail);
                filterBelow->AdjustButtons();
                filterTab->AdjustButtons();
            } else if (fields.at(0) == QLatin1String("D")) {
                detailArea->FillData(fields.at(1).toUtf8());
            }
        }
        mainWindow->HideProgress();
        validateCompositeFields();
        break;
    }
    case Enums::RC_FilterData: {
        mainWindow->ResetWaitUrgentCode();
        const int asked = listRequestsSent;
        for (const QString &part : QString::fromUtf8(data).split(Str::Sep1())) {
            filterBelow->FillData(part.toUtf8());
            filterTab->FillData(part.toUtf8());
            filterBelow->CollectFilters(true);
        }
        // Presets that name no record leave the filter as it was, and an unchanged filter
        // asks for nothing: the first page must come all the same.
        if (listRequestsSent == asked)
            LoadData(curRecId, warnOnNavFail);
        break;
    }
    case Enums::RC_Delete:
        if (!data.isEmpty()) {
            // Refused: the records and their files stay.
            deletedRecIds.clear();
            mainWindow->ResetWaitUrgentCode();
            break;
        }
        deleteRecordFiles(deletedRecIds);
        deletedRecIds.clear();
        detailArea->SetRecId(-1);
        detailArea->Clear();
        LoadData(prevRecId, false);
        break;
    case Enums::RC_ImportCsv:
        LoadData(-1, false);
        break;
    case Enums::RC_ExportCsv:
        mainWindow->ResetWaitUrgentCode();
        processExportCSVResponse(data);
        break;
    case Enums::RC_Templates:
        mainWindow->ResetWaitUrgentCode();
        listArea->ProcessTemplatesList(data);
        mainWindow->HideProgress();
        break;
    case Enums::RC_ReadSMS:
        if (detailArea)
            detailArea->HandleSMSData(QString::fromUtf8(data));
        break;
    case Enums::RC_SMSResult:
        // The message went out: the detail shows what the sending stored.
        detailArea->CloseDialogSMS();
        sendDetailRequest();
        break;
    case Enums::RC_Office:
    case Enums::RC_OfficeFromForm:
        mainWindow->ResetWaitUrgentCode();
        break;
    case Enums::RC_ChangeNotice:
        listArea->ActivateUpdateButton(true);
        break;
    case Enums::RC_Tags:
        mainWindow->ResetWaitUrgentCode();
        filterBelow->TagResponse(data);
        filterTab->TagResponse(data);
        break;
    case Enums::RC_FieldHint: {
        mainWindow->HideProgress();
        int target = 0;
        QString hint;
        if (listRequest::HintAnswer(QString::fromUtf8(data), &target, &hint) && target == objId)
            listArea->HandleAnswer(code, hint);
        break;
    }
    default:
        break;
    }
}

void formSdi::RequestFailed(int code)
{
    // The main window tells the failure and takes its overlay away; nothing may go on waiting
    // for the answer that will not come.
    switch (-code) {
    case Enums::RC_FilterData:
        // The presets found no records: the first page comes without them, once the error
        // has been told.
        QTimer::singleShot(0, this, [this] { LoadData(curRecId, warnOnNavFail); });
        break;
    case Enums::RC_Delete:
    case -Enums::RC_DeleteFailed:
        // The records stay, and so do their files.
        deletedRecIds.clear();
        break;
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
