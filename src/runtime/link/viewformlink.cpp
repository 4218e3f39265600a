// The list-form view's construction: its areas, filter panels, sub-list tabs, splitters and
// keys.
#include "runtime/link/viewformlink.h"
#include "ui_viewformlink.h"

#include "core/str.h"
#include "core/str2.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "runtime/avlistlink.h"
#include "runtime/ctrlfilterlink.h"
#include "runtime/link/avdetail.h"
#include "runtime/link/avsublistequal.h"
#include "runtime/link/avsublistsub.h"
#include "runtime/viewsplitters.h"
#include "widgets/tabfilter.h"
#include "widgets/windowhost.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSplitter>
#include <QTabBar>

viewFormLink::viewFormLink(windowHost *mainWindow, omForm *form, QWidget *parent)
    : viewFormFiltered(mainWindow, Enums::FormT_List, false, parent), ui(new Ui_viewFormLink),
      form(static_cast<omFormLink *>(form)),
      object(mainWindow && form ? mainWindow->FindObj(form->objectId) : nullptr)
{
    setUpdatesEnabled(false);
    ui->setupUi(this);
    setSplitters(ui->splitter, ui->splitterListFilter);
    formId = form->id;
    objId = form->objectId;
    setObjectName(QStringLiteral("viewForm_%1").arg(formId));

    listArea = new avListLink(mainWindow, this->form, object, this);
    setList(listArea);
    viewSplitters::PlaceList(listArea, ui->lv_List, ui->splitter, ui->splitterListFilter, this);

    if (this->form->tabs.isEmpty()) {
        shutDetail = true;
    } else {
        detailArea = new avDetail(mainWindow, this->form, object, this);
        if (detailArea->GetTabsCount() == 0) {
            delete detailArea;
            detailArea = nullptr;
            shutDetail = true;
            ui->splitterDetailSub->setHandleWidth(0);
        } else {
            ui->lv_Detail->addWidget(detailArea, 1);
            if (objId != 0) {
                connect(detailArea, &avDetail::Goto, this, &viewFormLink::OpenSdi);
                connect(detailArea, &avDetail::RequestData, this,
                        [this](Enums::RCode code, const QByteArray &data, bool) {
                            emit RequestData(code, data);
                        });
                connect(detailArea, &avDetail::OpenModal, this, &viewFormLink::openModal);
                connect(detailArea, &avDetail::DownloadFiles, this,
                        [this](const QStringList &files, bool thumbs) {
                            downloadRequester = detailArea;
                            downloadFiles(files, thumbs);
                        });
                connect(detailArea, &avDetail::FileChanged, this, &viewFormLink::fileChanged);
                connect(detailArea, &avDetail::RenameFile, this, &viewFormLink::renameFile);
                connect(detailArea, &avDetail::DelFile, this, &viewFormLink::deleteFile);
                connect(detailArea, &avDetail::YandexRename, this,
                        &viewFormLink::renameFileYandex);
                connect(detailArea, &avDetail::YandexDelete, this,
                        &viewFormLink::deleteFileYandex);
            }
        }
    }
    listArea->ShowDocumentsButton(mainWindow->GetOFTemplates().contains(this->form->id));

    if (objId != 0)
        buildFilters();
    else
        listArea->SelectFirst();
    road.Attach(objId, listArea, {filterBelow, filterTab});
    road.AttachDetail(detailArea, [this] {
        emit RequestData(Enums::RC_List, getRequest4AreaDetail(true).toUtf8());
    });
    enableSplitterDetailSub(detailArea && !this->form->children.isEmpty());
    readSplitters();
    if (this->form->children.isEmpty()) {
        shutSublists = true;
        ui->splitterDetailSub->setHandleWidth(0);
        if (!detailArea) {
            ui->tabs_Sublist->hide();
            ui->splitterDetailSub->hide();
        }
    } else {
        buildSublists();
    }

    connect(listArea, &avListLink::RequestData, this,
            qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));
    connect(listArea, qOverload<int, int, bool>(&areaListBase::SelRecordChanged), this,
            &viewFormLink::listRecordChanged);
    connect(listArea, qOverload<QStringList, bool>(&avListLink::SelRecordChanged), this,
            &viewFormLink::tableRecordChanged);
    connect(listArea, &areaListBase::PageChanged, this, [this] { LoadData(); });
    connect(listArea, &areaListBase::RefreshData, this, [this](int id) { LoadData(id); });
    connect(listArea, &areaListBase::Goto, this, &viewFormLink::OpenSdi);
    connect(listArea, &avListLink::TableGotoList, this, &viewFormLink::tableGotoList);
    connect(listArea, &avListLink::OpenModal, this, &viewFormLink::openModal);
    connect(listArea, &avListLink::Edit, this, &viewFormLink::editClicked);
    connect(listArea, qOverload<int>(&areaListBase::DoubleClick), this,
            &viewFormLink::listRecordDblClicked);
    connect(listArea, qOverload<int, QString, QString>(&avListLink::DoubleClick), this,
            &viewFormLink::tableRecordDblClicked);
    connect(listArea, &avListLink::DeleteRecord, this, &viewFormLink::deleteRecord);

    ui->tabs_Sublist->tabBar()->installEventFilter(this);
    applyShutAreas();
    setUpdatesEnabled(true);
}

viewFormLink::~viewFormLink()
{
    log(QStringLiteral("~ %1").arg(objectName()));
    saveSplitters();
    delete ui;
}

void viewFormLink::buildFilters()
{
    ui->lv_List->addWidget(listArea, 100);
    filterBelow = new ctrlFilterLink(mainWindow, form, Enums::Filter_Below, true, true);
    filterTab = new ctrlFilterLink(mainWindow, form, Enums::Filter_Tab, false, false);
    for (ctrlFilterLink *panel : {filterBelow, filterTab}) {
        panel->setParent(this);
        connect(panel, &ctrlFilterLink::FilterChanged, this, &viewFormLink::applyFilter);
        connect(panel, &ctrlFilterLink::RequestData, this,
                qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));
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
    if (!filterTab->IsEmpty(true)) {
        listArea->AddFilterTab(filterTab);
        connect(filterTab, &ctrlFilterLink::ApplyClicked, listArea,
                &areaListBase::activateFirstTab);
    } else {
        filterTab->hide();
    }
}

void viewFormLink::buildSublists()
{
    // The project's images name the tab icons: a tab titled like an image shows it.
    QHash<QString, QString> images;
    if (mainWindow) {
        QDir folder = mainWindow->Dir(mainWindow->CurrentProject(), false);
        if (!folder.exists(Str::dirResource()))
            folder.mkpath(Str::dirResource());
        if (folder.cd(Str::dirResource())) {
            const QFileInfoList files =
                folder.entryInfoList(Str2::FileType_ResourceImages(), QDir::Files, QDir::Name);
            for (const QFileInfo &file : files) {
                QString key = file.completeBaseName();
                if (key.startsWith(QLatin1Char('~')))
                    key.remove(0, 1);
                images.insert(key.toLower(), file.filePath());
            }
        }
    }
    const QSize iconSize = mainWindow ? mainWindow->TabIconSize() : QSize(16, 16);
    ui->tabs_Sublist->setIconSize(iconSize);
    for (const omFormChild *child : qAsConst(form->children)) {
        avSublist *sublist = nullptr;
        if (child->relation == Enums::Rel_Subordinated && mainWindow->FindObj(child->childObjectId))
            sublist = new avSublistSub(mainWindow, form, child, this);
        else if (child->relation == Enums::Rel_Equal &&
                 avSublistEqual::LinkObject(mainWindow, objId, child->childObjectId))
            sublist = new avSublistEqual(mainWindow, form, child->childObjectId, child->gotoId,
                                         child->manageRecords, this);
        if (!sublist)
            continue;
        sublist->setUpdatesEnabled(false);
        if (child->manageRecords) {
            sublist->installEventFilter(this);
            connect(sublist, &avSublist::Goto, this, &viewFormLink::OpenSdi);
            if (child->relation == Enums::Rel_Subordinated)
                connect(sublist, &avSublist::OpenModalSub, this, &viewFormLink::openModalSub);
            else
                connect(sublist, &avSublist::OpenModalEqual, this, &viewFormLink::openModalEqual);
            connect(sublist, &avSublist::DoubleClick, this, &viewFormLink::subListRecordDblClicked);
            connect(sublist, &avSublist::DeleteRecord, this, &viewFormLink::deleteSublistRecord);
            connect(sublist, &avSublist::FileChanged, this, &viewFormLink::fileChangedSub);
            connect(sublist, &avSublist::RenameFile, this, &viewFormLink::renameFileSub);
            connect(sublist, &avSublist::DelFile, this, &viewFormLink::deleteFileSub);
            connect(sublist, &avSublist::YandexRename, this, &viewFormLink::renameFileYandex);
            connect(sublist, &avSublist::YandexDelete, this, &viewFormLink::deleteFileYandex);
        }
        connect(sublist, &avSublist::RequestData, this,
                qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));
        connect(sublist, &avSublist::DownloadFiles, this,
                [this, sublist](const QStringList &files, bool thumbs) {
                    downloadRequester = sublist;
                    downloadFiles(files, thumbs);
                });
        const QString image = images.value(child->name.toLower());
        QIcon icon(QStringLiteral(":/tool/img/tool/list.png"));
        if (!image.isEmpty()) {
            const QPixmap pixmap(image);
            if (!pixmap.isNull())
                icon = QIcon(pixmap.scaledToHeight(iconSize.height(), Qt::SmoothTransformation));
        }
        const int index = ui->tabs_Sublist->addTab(sublist, icon, child->name);
        sublist->setProperty("iconSource", image);
        sublists.insert(index, sublist);
        road.AddHintTarget(sublist->listObjId, [sublist](const QString &hint) {
            sublist->HandleAnswer(Enums::RC_FieldHint, hint);
        });
        sublist->EnableControlButtons(false);
        sublist->setUpdatesEnabled(true);
    }
    connect(ui->tabs_Sublist, &QTabWidget::currentChanged, this, &viewFormLink::tabSublistChanged);
}

void viewFormLink::Clear()
{
    log(QStringLiteral(" vfl::Clear"));
    listArea->Clear();
    if (detailArea)
        detailArea->Clear();
    clearSublists();
}

void viewFormLink::clearSublists()
{
    for (avSublist *sublist : qAsConst(sublists))
        sublist->Clear();
}

avSublist *viewFormLink::findSublist(int listedObjId) const
{
    for (avSublist *sublist : sublists) {
        if (sublist->listObjId == listedObjId)
            return sublist;
    }
    return nullptr;
}

void viewFormLink::enableSplitterDetailSub(bool on)
{
    detailSplitterEnabled = on;
    viewSplitters::EnableHandles(ui->splitterDetailSub, on);
}

void viewFormLink::readSplitters()
{
    viewFormFiltered::readSplitters();
    if (detailSplitterEnabled && mainWindow) {
        const QByteArray state =
            mainWindow->GetSplitterState(splitterKey(ui->splitterDetailSub->objectName()));
        if (!state.isEmpty())
            ui->splitterDetailSub->restoreState(state);
    }
    ui->splitterDetailSub->setOrientation(Qt::Vertical);
}

void viewFormLink::saveSplitters()
{
    if (!mainWindow || mainWindow->IsClosing())
        return;
    if (detailSplitterEnabled)
        mainWindow->SaveSplitterState(splitterKey(ui->splitterDetailSub->objectName()),
                                      ui->splitterDetailSub->saveState());
    viewFormFiltered::saveSplitters();
}

bool viewFormLink::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched == ui->tabs_Sublist->tabBar())
        return true;
    return viewFormFiltered::eventFilter(watched, event);
}

// The pane of the detail or of the sub-lists that has nothing to show takes no room, so the
// other one has the whole side. A splitter takes its own maximum size from its children
// whenever it lays them out, so the empty child is the one shut.
void viewFormLink::applyShutAreas()
{
    if (shutDetail)
        ui->layoutWidget_1->setMaximumHeight(0);
    if (shutSublists) {
        ui->layoutWidget_2->setMaximumHeight(0);
        ui->tabs_Sublist->setMaximumSize(0, 0);
    }
}
