// The e-mail notification view: its list, filter panels and detail panel, the load sequence
// and the answers that come back.
#include "runtime/email/viewformemailnotify.h"
#include "ui_viewformemailnotify.h"

#include "core/str.h"
#include "model/omformemailnotify.h"
#include "model/omobject.h"
#include "runtime/avlistemail.h"
#include "runtime/ctrlfilterlink.h"
#include "runtime/formpagerequest.h"
#include "runtime/link/avdetail.h"
#include "runtime/listrequest.h"
#include "runtime/sdi/compositecheck.h"
#include "runtime/viewsplitters.h"
#include "widgets/tabfilter.h"
#include "widgets/windowhost.h"

#include <QSplitter>
#include <QTimer>

namespace {
constexpr int EmailPageStage = 2;
} // namespace

viewFormEmailNotify::viewFormEmailNotify(windowHost *mainWindow, omFormEmailNotify *form,
                                         const QString &iconSource, QWidget *parent)
    : viewFormFiltered(mainWindow, Enums::FormT_EmailNotify, true, parent),
      ui(new Ui_viewFormEmailNotify), form(form),
      object(mainWindow && form ? mainWindow->FindObj(form->objectId) : nullptr)
{
    setUpdatesEnabled(false);
    ui->setupUi(this);
    setSplitters(ui->splitter, ui->splitterListFilter);
    formId = form->id;
    objId = form->objectId;
    setObjectName(QStringLiteral("viewForm_%1").arg(formId));

    listArea = new avListEmail(mainWindow, form, object, iconSource, this);
    setList(listArea);
    viewSplitters::PlaceList(listArea, ui->lv_List, ui->splitter, ui->splitterListFilter, this);

    buildDetail();
    if (objId != 0) {
        buildFilters();
    } else {
        enableFilterSplitter(false);
        listArea->SelectFirst();
    }
    road.Attach(objId, listArea, {filterBelow, filterTab});
    road.AttachDetail(detailArea, [this] {
        emit RequestData(Enums::RC_List, getRequest4AreaDetail(true).toUtf8(), true);
    });
    readSplitters();

    connect(listArea, &areaListBase::RequestData, this,
            [this](Enums::RCode code, const QByteArray &data) { emit RequestData(code, data, true); });
    connect(listArea, &areaListBase::SelRecordChanged, this,
            &viewFormEmailNotify::listRecordChanged);
    connect(listArea, &areaListBase::PageChanged, this, [this] { LoadData(); });
    connect(listArea, &areaListBase::RefreshData, this, [this](int id) { LoadData(id); });
    connect(listArea, &areaListBase::Goto, this, &viewFormEmailNotify::OpenSdi);
    connect(listArea, &avListEmail::OpenModal, this, &viewFormEmailNotify::openModal);
    connect(listArea, &avListEmail::Edit, this, &viewFormEmailNotify::editClicked);
    connect(listArea, &areaListBase::DoubleClick, this,
            &viewFormEmailNotify::listRecordDblClicked);
    connect(listArea, &avListEmail::DeleteRecord, this, &viewFormEmailNotify::deleteRecord);
    setUpdatesEnabled(true);
}

viewFormEmailNotify::~viewFormEmailNotify()
{
    saveSplitters();
    delete ui;
}

void viewFormEmailNotify::buildDetail()
{
    if (form->tabs.isEmpty()) {
        ui->layoutWidget_1->setMaximumWidth(0);
        return;
    }
    detailArea = new avDetail(mainWindow, form, object, this);
    if (detailArea->GetTabsCount() == 0) {
        delete detailArea;
        detailArea = nullptr;
        ui->layoutWidget_1->setMaximumWidth(0);
        return;
    }
    ui->lv_Detail->addWidget(detailArea, 1);
    if (objId == 0)
        return;
    connect(detailArea, &avDetail::Goto, this, &viewFormEmailNotify::OpenSdi);
    connect(detailArea, &avDetail::RequestData, this,
            [this](Enums::RCode code, const QByteArray &data, bool wait) {
                emit RequestData(code, data, wait);
            });
    connect(detailArea, &avDetail::OpenModal, this, &viewFormEmailNotify::openModal);
    connect(detailArea, &avDetail::DownloadFiles, this,
            [this](const QStringList &files, bool thumbs) {
                downloadRequester = detailArea;
                downloadFiles(files, thumbs);
            });
    connect(detailArea, &avDetail::FileChanged, this, &viewFormEmailNotify::fileChanged);
    connect(detailArea, &avDetail::RenameFile, this, &viewFormEmailNotify::renameFile);
    connect(detailArea, &avDetail::DelFile, this, &viewFormEmailNotify::deleteFile);
    connect(detailArea, &avDetail::YandexRename, this, &viewFormEmailNotify::renameFileYandex);
    connect(detailArea, &avDetail::YandexDelete, this, &viewFormEmailNotify::deleteFileYandex);
}

void viewFormEmailNotify::buildFilters()
{
    ui->lv_List->addWidget(listArea, 100);
    filterBelow = new ctrlFilterLink(mainWindow, form, Enums::Filter_Below, true, true);
    filterTab = new ctrlFilterLink(mainWindow, form, Enums::Filter_Tab, false, false);
    for (ctrlFilterLink *panel : {filterBelow, filterTab}) {
        panel->setParent(this);
        connect(panel, &ctrlFilterLink::FilterChanged, this, &viewFormEmailNotify::applyFilter);
        connect(panel, &ctrlFilterLink::RequestData, this,
                [this](Enums::RCode code, const QByteArray &data) {
                    emit RequestData(code, data, true);
                });
    }
    if (filterBelow->IsEmpty(true)) {
        filterBelow->hide();
        enableFilterSplitter(false);
    } else {
        filterHolder = new tabFilter(mainWindow ? mainWindow->TabIconSize() : QSize(16, 16),
                                     ui->verticalLayoutWidget);
        filterHolder->AddCtrlFilter(filterBelow);
        ui->lv_Filter->addWidget(filterHolder, 1);
        filterSplitterEnabled = true;
    }
    if (!filterTab->IsEmpty(true))
        listArea->AddFilterTab(filterTab);
    else
        filterTab->hide();
}

void viewFormEmailNotify::Clear()
{
    listArea->Clear();
    if (detailArea)
        detailArea->Clear();
}

void viewFormEmailNotify::LoadData(int rIdToSel, bool warnOnNavFail)
{
    log(QStringLiteral("   vfe::LoadData, rIdToSel %1").arg(rIdToSel));
    if (!beginLoad(rIdToSel, warnOnNavFail))
        return;
    stage = EmailPageStage;
    if (listArea->colFieldIds.isEmpty()) {
        road.End();
        return;
    }
    const QString columns =
        listRequest::Columns(objId, listArea->colRequests, listArea->extraRequests);
    QStringList batch{formPageRequest::ListPage(objId, columns, getFiltersStr(rIdToSel),
                                                listArea->GetPagingStr(), listArea->GetSortStr(),
                                                listArea->GetRequest4UsualTotals())};
    if (detailArea)
        batch << getRequest4AreaDetail(false);
    emit RequestData(Enums::RC_List, batch.join(Str::Sep1()).toUtf8(), true);
}

QString viewFormEmailNotify::getFiltersStr(int rIdToSel) const
{
    return ctrlFilterLink::FilterString({filterBelow, filterTab}, rIdToSel);
}

void viewFormEmailNotify::LoadNext()
{
    validateCompositeFields();
    ++stage;
    road.End();
}

void viewFormEmailNotify::validateCompositeFields()
{
    // The system object has no formulas of the user's.
    if (compositesValidated || !object || objId == 0)
        return;
    compositesValidated = true;
    compositeCheck::Warn(mainWindow, object, this);
}

void viewFormEmailNotify::listRecordChanged(int recId, int prevRecId, bool requestData)
{
    rIdToSel = recId;
    this->prevRecId = prevRecId;
    bool detailChanged = false;
    if (detailArea) {
        detailChanged = recId != detailArea->recId;
        detailArea->SetRecId(recId);
    }
    if (objId == 0) {
        stage = EmailPageStage;
        LoadNext();
        return;
    }
    if (detailChanged && recId == -1) {
        // No record is left to show.
        detailArea->Clear();
        detailChanged = false;
    }
    if (!detailChanged && !requestData)
        return;
    stage = EmailPageStage;
    if (!detailArea) {
        LoadNext();
        return;
    }
    road.ShowOverlayUnlessLocal();
    emit RequestData(Enums::RC_List, getRequest4AreaDetail(true).toUtf8(), true);
}

void viewFormEmailNotify::applyFilter()
{
    QObject *panel = sender();
    if (!panel || (panel != filterBelow && panel != filterTab))
        return;
    road.FilterApplied(panel, filterBelow, filterTab);
    if (detailArea)
        detailArea->Clear();
    LoadData(rIdToSel, false);
}

void viewFormEmailNotify::HandleAnswer(int code, const QByteArray &data)
{
    if (takeAnswer(code, data))
        return;
    switch (code) {
    case Enums::RC_Add:
        road.Taken();
        break;
    case Enums::RC_Edit:
        fileOperation.Stored();
        road.Taken();
        break;
    default:
        road.TakeOther(code, data);
        break;
    }
}

void viewFormEmailNotify::fillList(const QString &piece)
{
    listArea->FillDataList(piece, rIdToSel, prevRecId, warnOnNavFail);
}
