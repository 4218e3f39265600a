#include "runtime/sdi/formsdi.h"

#include "model/omobject.h"
#include "runtime/arealist.h"
#include "runtime/ctrlfilter.h"
#include "runtime/listshared.h"
#include "runtime/sdi/areadetail.h"
#include "runtime/sdi/ui_formsdi.h"
#include "widgets/tabfilter.h"
#include "widgets/windowhost.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSplitterHandle>
#include <QTimer>

formSdi::formSdi(windowHost *mainWindow, const omObject *object, QWidget *parent)
    : workWindow(parent), form(new Ui_formSdi), mainWindow(mainWindow), object(object),
      road(mainWindow)
{
    form->setupUi(this);
    objId = object->id;
    // Requests and answers are routed by this name.
    setObjectName(QStringLiteral("formSdi_%1").arg(objId));
    tableName = omObject::TableName(object);
    // A link object without exactly two inner links has no table: the window stays empty.
    if (tableName.isEmpty())
        return;
    cardTabs = {1, 2, 3, 4, 5, 6, 7, 8};

    listArea = new areaList(mainWindow, object, true, this);
    listArea->ShowDocumentsButton(mainWindow->GetOFTemplates().contains(objId));
    connect(listArea, &areaList::OpenModal, this, &formSdi::openModal);
    connect(listArea, &areaList::SelRecordChanged, this, &formSdi::listRecordChanged);
    connect(listArea, &areaList::Edit, this, &formSdi::editClicked);
    connect(listArea, &areaList::DoubleClick, this, &formSdi::listRecordDblClicked);
    connect(listArea, &areaList::PageChanged, this, [this] { LoadData(-1, false); });
    connect(listArea, &areaList::RefreshData, this, [this](int id) { LoadData(id, false); });
    connect(listArea, &areaList::RequestData, this,
            qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));
    connect(listArea, &areaList::DeleteRecord, this, &formSdi::deleteRecord);
    connect(listArea, &areaList::DeleteRecords, this, &formSdi::deleteVisibleRecords);
    connect(listArea, &areaList::Export, this, &formSdi::exportToCSV);
    connect(listArea, &areaList::Import, this, &formSdi::importClicked);
    form->lv_List->addWidget(listArea, 1);

    detailArea = new areaDetail(mainWindow, object, this);
    connect(detailArea, &areaDetail::OpenModal, this, &formSdi::openModal);
    connect(detailArea, &areaDetail::Goto, this, &workWindow::OpenSdi);
    connect(detailArea, &areaDetail::RequestData, this,
            qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));
    connect(detailArea, &areaDetail::DownloadFiles, this,
            [this](const QStringList &files, bool thumbs) { downloadFiles(files, thumbs); });
    connect(detailArea, &areaDetail::FileChanged, this, &formSdi::fileChanged);
    connect(detailArea, &areaDetail::RenameFile, this, &formSdi::renameFile);
    connect(detailArea, &areaDetail::DelFile, this, &formSdi::deleteFile);
    connect(detailArea, &areaDetail::YandexRename, this, &formSdi::renameFileYandex);
    connect(detailArea, &areaDetail::YandexDelete, this, &formSdi::deleteFileYandex);

    filterBelow = new ctrlFilter(mainWindow, object, Enums::Filter_Below, true, {});
    filterBelow->setObjectName(QStringLiteral("ctrlFilterBelow"));
    filterTab = new ctrlFilter(mainWindow, object, Enums::Filter_Tab, false, {});
    filterTab->setObjectName(QStringLiteral("ctrlFilterTab"));
    for (ctrlFilter *panel : {filterBelow, filterTab}) {
        connect(panel, &ctrlFilter::ApplyClicked, this, &formSdi::applyFilter);
        connect(panel, &ctrlFilter::RequestData, this,
                qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));
    }
    road.Attach(objId, listArea, {filterBelow, filterTab});
    road.AttachDetail(detailArea, [this] { sendDetailRequest(); });

    form->splitterList_Detail->setCollapsible(0, false);
    form->splitterList_Detail->setCollapsible(1, true);
    listArea->installEventFilter(this);
    QTimer::singleShot(20, listArea, [list = listArea] { list->setFocus(); });

    if (filterBelow->IsEmpty(true)) {
        enableFilterSplitter(false);
        filterBelow->setParent(this);
        filterBelow->hide();
    } else {
        filterHolder = new tabFilter(mainWindow->TabIconSize(), this);
        filterHolder->AddCtrlFilter(filterBelow);
        form->lv_Filter->addWidget(filterHolder, 1);
    }
    if (!filterTab->IsEmpty(true)) {
        listArea->AddFilterTab(filterTab);
    } else {
        filterTab->setParent(this);
        filterTab->hide();
    }
    readSplitters();
    form->lv_Detail->addWidget(detailArea, 1);
}

formSdi::~formSdi()
{
    if (listArea)
        saveSplitters();
    delete form;
}

void formSdi::Clear()
{
    if (listArea)
        listArea->Clear();
    if (detailArea)
        detailArea->Clear();
}

QString formSdi::splitterKey(const QString &name) const
{
    return QStringLiteral("formSdi_%1_").arg(objId) + name;
}

void formSdi::enableFilterSplitter(bool enable)
{
    QSplitter *splitter = form->splitterListFilter;
    splitter->setHandleWidth(enable ? PanelHandleWidth : 0);
    if (!enable)
        splitter->widget(1)->setMaximumHeight(0);
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(enable);
}

void formSdi::readSplitters()
{
    const auto restore = [this](QSplitter *splitter) {
        const QByteArray state = mainWindow->GetSplitterState(splitterKey(splitter->objectName()));
        if (!state.isEmpty()) {
            splitter->restoreState(state);
            splitter->setHandleWidth(PanelHandleWidth);
            return;
        }
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 1);
        const int half = width() / 2;
        splitter->setSizes({half, half});
    };
    restore(form->splitterList_Detail);
    if (filterHolder)
        restore(form->splitterListFilter);
    form->splitterListFilter->setOrientation(Qt::Vertical);
    form->splitterList_Detail->setOrientation(Qt::Horizontal);
}

void formSdi::saveSplitters()
{
    if (!mainWindow || mainWindow->IsClosing())
        return;
    mainWindow->SaveSplitterState(splitterKey(form->splitterList_Detail->objectName()),
                                  form->splitterList_Detail->saveState());
    mainWindow->SaveSplitterState(splitterKey(form->splitterListFilter->objectName()),
                                  form->splitterListFilter->saveState());
}

void formSdi::showEvent(QShowEvent *event)
{
    workWindow::showEvent(event);
    if (!filterHolder)
        return;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int half = (screen.bottom() - screen.top() + 1) / 2;
    const int wanted = filterBelow->maximumHeight() + filterHolder->GetTabBarHeight() + FilterFrame;
    form->splitterListFilter->widget(1)->setMaximumHeight(qMin(wanted, half));
}

bool formSdi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == listArea && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_Right) {
            if (savedSplitterState.isEmpty()) {
                savedSplitterState = form->splitterList_Detail->saveState();
                form->splitterList_Detail->setSizes({width(), 0});
            }
            return true;
        }
        if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_Left) {
            if (!savedSplitterState.isEmpty()) {
                form->splitterList_Detail->restoreState(savedSplitterState);
                savedSplitterState.clear();
            }
            return true;
        }
    }
    return workWindow::eventFilter(watched, event);
}

void formSdi::openModal(int objId, int recId, int tabCode, bool copy)
{
    emit OpenModal(-1, objId, recId, cardTabs, tabCode, copy, -1);
}

void formSdi::editClicked(int recId)
{
    emit OpenModal(-1, objId, recId, cardTabs, detailArea->GetCurrentTab(), false, -1);
}

void formSdi::listRecordDblClicked(int recId)
{
    editClicked(recId);
}
