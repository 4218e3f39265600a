#include "runtime/viewformbal.h"
#include "ui_viewformbal.h"

#include "core/str.h"
#include "model/omformbal.h"
#include "model/omobject.h"
#include "runtime/avcardbal.h"
#include "runtime/avlistbal.h"
#include "runtime/balancecard.h"
#include "runtime/ctrlfilterbal.h"
#include "runtime/listrequest.h"
#include "widgets/tabfilter.h"
#include "widgets/windowhost.h"

#include <QSplitter>
#include <QTimer>

namespace {
// Load steps: initial filter values awaited, list asked for, card asked for, done.
constexpr int StepFilterValues = 1;
constexpr int StepList = 2;
constexpr int StepCard = 3;
} // namespace

viewFormBal::viewFormBal(windowHost *mainWindow, const omFormBal *form, const QString &iconPath,
                         QWidget *parent)
    : viewForm(parent, Enums::FormT_Balance), ui(new Ui_viewFormBal), mainWindow(mainWindow),
      form(form), road(mainWindow)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("viewForm_%1").arg(form->id));
    formId = form->id;
    objId = form->objectId;
    object = mainWindow ? mainWindow->FindObj(objId) : nullptr;

    listArea = new avListBal(mainWindow, form, object, this);
    connect(listArea, &areaListBase::RequestData, this,
            qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));
    connect(listArea, &areaListBase::SelRecordChanged, this,
            [this](int recId, int, bool requestData) { listRecordChanged(recId, requestData); });
    connect(listArea, &areaListBase::PageChanged, this, [this] { LoadData(); });
    // Refresh shows in network work only, after a change notice.
    connect(listArea, &areaListBase::RefreshData, this,
            [this](int recId) { LoadData(recId, false); });
    ui->lv_ListBase->addWidget(listArea, 1);

    filterBelow = new ctrlFilterBal(mainWindow, form, Enums::Filter_Below, true);
    filterTab = new ctrlFilterBal(mainWindow, form, Enums::Filter_Tab, false);
    for (ctrlFilterBal *panel : {filterBelow, filterTab}) {
        panel->setParent(this);
        connect(panel, &ctrlFilterBal::FilterChanged, this, &viewFormBal::applyFilter);
        connect(panel, &filterPanel::RequestData, this,
                qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));
    }
    if (!filterBelow->IsEmpty(true)) {
        filterHolder = new tabFilter(mainWindow ? mainWindow->TabIconSize() : QSize(16, 16),
                                     ui->verticalLayoutWidget);
        filterHolder->AddCtrlFilter(filterBelow);
        ui->lv_ListBase->addWidget(filterHolder, 0);
    } else {
        filterBelow->hide();
    }
    if (!filterTab->IsEmpty(true))
        listArea->AddFilterTab(filterTab);
    else
        filterTab->hide();

    road.Attach(objId, listArea, {filterBelow, filterTab});
    cardArea = new avCardBal(mainWindow, form, object, iconPath, this);
    connect(cardArea, &avCardBal::RequestData, this,
            qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));
    ui->lv_ListBalance->addWidget(cardArea, 1);
    cardArea->ShowDocumentsButton(false);

    readSplitters();
}

viewFormBal::~viewFormBal()
{
    saveSplitters();
    delete ui;
}

QString viewFormBal::splitterKey() const
{
    return QStringLiteral("viewFormBal_%1_").arg(formId) + ui->splitterHor->objectName();
}

void viewFormBal::readSplitters()
{
    const QByteArray state =
        mainWindow ? mainWindow->GetSplitterState(splitterKey()) : QByteArray();
    if (!state.isEmpty()) {
        ui->splitterHor->restoreState(state);
    } else {
        ui->splitterHor->setStretchFactor(0, 1);
        ui->splitterHor->setStretchFactor(1, 1);
    }
    ui->splitterHor->setOrientation(Qt::Horizontal);
}

void viewFormBal::saveSplitters()
{
    if (!mainWindow || mainWindow->IsClosing())
        return;
    mainWindow->SaveSplitterState(splitterKey(), ui->splitterHor->saveState());
}

QString viewFormBal::ListRequest() const
{
    return road.ListPage(QStringLiteral("t%1").arg(listArea->objId),
                         ctrlFilterBal::FilterString({filterBelow, filterTab}, rIdToSel));
}

QString viewFormBal::CardRequest() const
{
    // The card follows the row the list shows selected: when the record asked for is not on
    // the page, that is the row the list chose instead.
    const int current = listArea->GetCurrentRecId();
    return balanceCard::Request(objId, current != -1 ? current : rIdToSel, cardArea->Items());
}

void viewFormBal::LoadData(int rIdToSel, bool warnOnNavFail)
{
    if (objId == 0 || !object || !mainWindow)
        return;
    this->warnOnNavFail = warnOnNavFail;
    loadStep = StepFilterValues;
    const QString presets = road.BeginLoad({filterBelow, filterTab}, false);
    if (!presets.isEmpty()) {
        emit RequestData(Enums::RC_FilterData, presets.toUtf8());
        return;
    }
    this->rIdToSel = rIdToSel;
    loadStep = StepList;
    if (listArea->colFieldIds.isEmpty()) {
        road.End();
        return;
    }
    emit RequestData(Enums::RC_List, ListRequest().toUtf8());
}

void viewFormBal::LoadNext()
{
    ++loadStep;
    if (loadStep == StepCard) {
        if (!listArea->IsEmpty()) {
            emit RequestData(Enums::RC_List, CardRequest().toUtf8());
            return;
        }
        cardArea->Clear();
    }
    road.End();
}

void viewFormBal::listRecordChanged(int recId, bool requestData)
{
    rIdToSel = recId;
    if (!requestData)
        return;
    loadStep = StepList;
    road.ShowOverlayUnlessLocal();
    LoadNext();
}

void viewFormBal::applyFilter()
{
    road.FilterApplied();
    LoadData(-1, false);
}

void viewFormBal::Clear()
{
    listArea->Clear();
    cardArea->Clear();
}

void viewFormBal::RequestFailed(int code)
{
    // Presets whose values could not be looked up still leave the list to load, once the error
    // has been told.
    if (road.Failed(code))
        QTimer::singleShot(0, this, [this] { LoadData(-1, warnOnNavFail); });
}

void viewFormBal::HandleAnswer(int code, const QByteArray &data)
{
    // Answers are taken while the view is hidden too: the chain goes on and ends its overlay.
    const QString text = QString::fromUtf8(data);
    switch (code) {
    case Enums::RC_List:
        for (const formRequestRoad::piece &piece : formRequestRoad::Pieces(text)) {
            if (piece.code == QLatin1String("L")) {
                listArea->FillData(piece.text, rIdToSel, warnOnNavFail);
                road.AdjustButtons();
            } else if (piece.code == QLatin1String("C")) {
                cardArea->FillData(piece.text);
            }
        }
        LoadNext();
        break;
    case Enums::RC_FilterData:
        road.Taken();
        // An answer without parts still owes the first page.
        if (!ctrlFilterBal::TakePresetsEach(text, filterBelow, filterTab))
            LoadData(-1, false);
        break;
    default:
        road.TakeOther(code, data);
        break;
    }
}
