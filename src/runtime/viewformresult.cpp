// The result-form view: construction, loading pages and taking the answers.
#include "runtime/viewformresult.h"
#include "ui_viewformresult.h"

#include "core/str.h"
#include "core/translator.h"
#include "model/omformres.h"
#include "model/omobject.h"
#include "runtime/avlistresult.h"
#include "runtime/ctrlfilterresult.h"
#include "runtime/resultconditions.h"
#include "runtime/resultpagerequest.h"
#include "widgets/tabfilter.h"
#include "widgets/windowhost.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

namespace {
// Room the lower pane keeps beside the panel and its tab bar.
constexpr int LowerPaneExtra = 27;
} // namespace

viewFormResult::viewFormResult(windowHost *mainWindow, const omFormRes *form, QWidget *parent)
    : viewForm(parent, Enums::FormT_Result), ui(new Ui_viewFormResult), mainWindow(mainWindow),
      form(form), road(mainWindow)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("viewForm_%1").arg(form->id));
    formId = form->id;
    objId = form->objectId;
    object = mainWindow->FindObj(objId);

    // The list area reads the form and never changes it.
    auto *editable = const_cast<omFormRes *>(form);
    listArea = new avListResult(mainWindow, editable, object, this);
    ui->lv_List->addWidget(listArea, 1);
    listArea->installEventFilter(this);
    connect(listArea, &avListResult::OpenModal, this, &viewFormResult::openModal);
    connect(listArea, &avListResult::DeleteRecord, this, &viewFormResult::deleteRecord);
    connect(listArea, &avListResult::PageChanged, this, [this] { LoadData(); });
    connect(listArea, &avListResult::RefreshData, this,
            [this](int rIdToSel) { LoadData(rIdToSel); });
    connect(listArea, &avListResult::RequestData, this,
            qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));
    connect(listArea, &avListResult::ExportToOffice, this, &viewFormResult::exportToOfficeClicked);
    connect(listArea, &avListResult::Goto, this, &workWindow::OpenSdi);
    listArea->ShowDocumentsButton(mainWindow->GetOFTemplates().contains(form->id));

    filterBelow = new ctrlFilterResult(mainWindow, form, Enums::Filter_Below, true);
    filterTab = new ctrlFilterResult(mainWindow, form, Enums::Filter_Tab, false);
    for (ctrlFilterResult *panel : {filterBelow, filterTab}) {
        connect(panel, &ctrlFilterResult::FilterChanged, this, &viewFormResult::applyFilter);
        connect(panel, &ctrlFilterResult::RequestData, this,
                qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));
    }
    if (!filterBelow->IsEmpty(true)) {
        filterHolder = new tabFilter(mainWindow->TabIconSize(), ui->verticalLayoutWidget);
        filterHolder->AddCtrlFilter(filterBelow);
        ui->lv_Filter->addWidget(filterHolder);
    } else {
        filterBelow->hide();
        ui->verticalLayoutWidget->hide();
    }
    if (!filterTab->IsEmpty(true))
        listArea->AddFilterTab(filterTab);
    else
        filterTab->hide();

    road.Attach(objId, listArea, {filterBelow, filterTab});
    conditionsValid = validateConditions();
}

viewFormResult::~viewFormResult()
{
    delete ui;
}

bool viewFormResult::validateConditions()
{
    const QString failure = resultConditions::FirstFailure(
        form, object, listArea->columnKeys, [this](int id) { return mainWindow->FindObj(id); });
    if (failure.isEmpty())
        return true;
    mainWindow->Error(Translator::Tr(QStringLiteral("Wrong conditions")), failure, this);
    return false;
}

void viewFormResult::LoadData(int rIdToSel, bool warnOnNavFail)
{
    if (objId == 0 || !conditionsValid || !object)
        return;
    listArea->ActivateUpdateButton(false);
    this->warnOnNavFail = warnOnNavFail;
    rIdToReselect = rIdToSel;
    const QString presets = road.BeginLoad({filterBelow, filterTab}, true);
    if (!presets.isEmpty()) {
        emit RequestData(Enums::RC_FilterData, presets.toUtf8());
        return;
    }
    sendPage();
}

void viewFormResult::sendPage()
{
    resultPageRequest::Parts parts;
    parts.objId = listArea->objId;
    parts.formId = formId;
    parts.columns = listArea->colRequests + listArea->extraRequests + listArea->gotoRequests +
                    listArea->postCalcRequests;
    parts.columnKeys = listArea->columnKeys;
    parts.filter = ctrlFilterResult::FilterString({filterBelow, filterTab}, rIdToReselect);
    parts.paging = listArea->GetPagingStr();
    parts.sort = listArea->GetSortStr();
    parts.totals = listArea->GetRequest4UsualTotals();
    parts.condDate = filterBelow->GetCondDate(true);
    parts.condPeriod = filterBelow->GetCondPeriod();
    const bool postConditions = !form->postCondition.isEmpty();
    emit RequestData(postConditions ? Enums::RC_ResultPost : Enums::RC_Result,
                     resultPageRequest::Page(parts, postConditions, listArea->operandRequests,
                                             listArea->operandNames)
                         .toUtf8());
}

void viewFormResult::LoadNext()
{
    road.End();
    if (pendingTemplate.isEmpty())
        return;
    exportToOffice();
    pendingTemplate.clear();
}

void viewFormResult::AfterAddEdit(bool, int, int rIdToSel)
{
    LoadData(rIdToSel, false);
}

void viewFormResult::Clear()
{
    listArea->Clear();
}

void viewFormResult::RequestFailed(int code)
{
    // Presets that found no records leave the form with its first page all the same, once the
    // error has been told.
    if (road.Failed(code))
        QTimer::singleShot(0, this, [this] { LoadData(rIdToReselect, warnOnNavFail); });
}

void viewFormResult::applyFilter()
{
    road.FilterApplied();
    listArea->activateFirstTab();
    LoadData(rIdToReselect, false);
}

void viewFormResult::openModal(int recId, int tabCode)
{
    emit OpenModal(formId, objId, recId, form->editTabs, tabCode, false, -1);
}

void viewFormResult::HandleAnswer(int code, const QByteArray &data)
{
    const QString text = QString::fromUtf8(data);
    switch (code) {
    case Enums::RC_FilterData:
        road.Taken();
        // An answer without parts still owes the first page.
        if (!ctrlFilterResult::TakePresetsEach(text, filterBelow, filterTab))
            sendPage();
        break;
    case Enums::RC_Delete:
        handleDeleted(data);
        break;
    case Enums::RC_OfficeFilter:
    case Enums::RC_OfficeResult:
    case Enums::RC_OfficeResultPost:
        road.Taken();
        break;
    case Enums::RC_Templates:
        road.Taken();
        listArea->ProcessTemplatesList(data);
        LoadNext();
        break;
    case Enums::RC_OfficeFromForm:
        road.Taken();
        storeTemplate(data);
        break;
    case Enums::RC_Result:
    case Enums::RC_ResultPost:
        listArea->FillData(text, rIdToReselect, warnOnNavFail);
        road.AdjustButtons();
        LoadNext();
        break;
    default:
        road.TakeOther(code, data);
        break;
    }
}

bool viewFormResult::eventFilter(QObject *watched, QEvent *event)
{
    // The area itself deletes by the rule of its table.
    if (watched == listArea && event->type() == QEvent::KeyRelease && listArea->hasFocus())
        listArea->DeleteKey(static_cast<QKeyEvent *>(event));
    return viewForm::eventFilter(watched, event);
}

void viewFormResult::showEvent(QShowEvent *event)
{
    viewForm::showEvent(event);
    if (!filterHolder)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int half = screen ? screen->availableGeometry().height() / 2 : QWIDGETSIZE_MAX;
    ui->verticalLayoutWidget->setMaximumHeight(qMin(
        half, filterBelow->maximumHeight() + filterHolder->GetTabBarHeight() + LowerPaneExtra));
}
