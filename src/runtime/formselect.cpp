#include "runtime/formselect.h"
#include "ui_formselect.h"

#include "core/filterstring.h"
#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omobject.h"
#include "runtime/arealistselect.h"
#include "runtime/arealistselectmulti.h"
#include "runtime/ctrlfilter.h"
#include "runtime/listrequest.h"
#include "runtime/listshared.h"
#include "widgets/progressoverlay.h"
#include "widgets/tabfilter.h"
#include "widgets/windowhost.h"

#include <QKeySequence>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTimer>
#include <QToolButton>

formSelect::formSelect(windowHost *mainWindow, int fid, const omObject *object, bool multi,
                       int rIdToSel, bool addEdit, QList<passParam> params)
    : sizeSavingDialog(mainWindow ? mainWindow->HostWidget() : nullptr), form(new Ui_formSelect),
      objId(object->id), rIdToSel(rIdToSel), object(object), fid(fid), multi(multi)
{
    form->setupUi(this);
    // Requests, answers, the remembered size and the splitter are keyed by this name.
    setObjectName(QStringLiteral("formSelect_%1").arg(objId));
    setMW(mainWindow);
    readSize(mainWindow ? mainWindow->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);

    setWindowTitle(Translator::Tr(QStringLiteral("Select")));
    form->ctrl_Ok->setText(Translator::Tr(QStringLiteral("Select")));
    form->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    // The object's own name, as the user gave it.
    setWindowTitle(object->name);

    tableName = QStringLiteral("t%1").arg(objId);
    progress = new progressOverlay(this, {0, progressOverlay::Events::ExceptUserInput});
    cardTabs = {1, 2, 3, 4, 5, 6, 7};

    if (addEdit)
        addEdit = mainWindow && mainWindow->GetOrder().contains(objId);

    areaListSelect *list = nullptr;
    if (multi) {
        listSelectMulti = new areaListSelectMulti(mainWindow, object, false, this);
        list = listSelectMulti;
    } else {
        listSelect = new areaListSelect(mainWindow, object, addEdit, this);
        list = listSelect;
        if (addEdit) {
            connect(listSelect, &areaListSelect::OpenModal, this, &formSelect::openModal);
            connect(listSelect, &areaListSelect::Edit, this, &formSelect::editClicked);
        }
    }
    connect(list, &areaListBase::PageChanged, this, [this] { LoadData(); });
    // A header click sorts: the rows come again in the new order.
    connect(list, &areaListBase::RefreshData, this, [this](int recId) { LoadData(recId); });
    connect(list, &areaListBase::DoubleClick, this, &formSelect::listRecordDoubleClicked);
    // The list's Hint buttons ask through the picker, like every request of the dialog.
    connect(list, &areaListBase::RequestData, this, &formSelect::RequestData);
    form->vl_List->addWidget(list, 1);

    filterBelow = new ctrlFilter(mainWindow, object, Enums::Filter_Below, true, params);
    filterBelow->setObjectName(QStringLiteral("ctrlFilterBelow"));
    filterTab = new ctrlFilter(mainWindow, object, Enums::Filter_Tab, false, params);
    filterTab->setObjectName(QStringLiteral("ctrlFilterTab"));
    for (ctrlFilter *panel : {filterBelow, filterTab}) {
        connect(panel, &ctrlFilter::ApplyClicked, this, &formSelect::applyFilter);
        connect(panel, &ctrlFilter::RequestData, this, &formSelect::RequestData);
        connect(panel, &ctrlFilter::DblEnter, this, &formSelect::selectClicked);
    }
    // Its values count in every request, but it is never shown.
    filterTab->setParent(this);
    filterTab->hide();

    filterSplitterOn = true;
    if (filterBelow->IsEmpty(true)) {
        enableFilterSplitter(false);
        filterBelow->setParent(this);
        filterBelow->hide();
    } else {
        filterHolder = new tabFilter(mainWindow ? mainWindow->TabIconSize() : QSize(16, 16), this);
        filterHolder->AddCtrlFilter(filterBelow);
        form->vl_Filter->addWidget(filterHolder);
    }
    readSplitters();

    const QString okIcon = QStringLiteral(":/ctrl/img/ctrl/ok.png");
    const QString cancelIcon = QStringLiteral(":/tool/img/tool/cancel.png");
    form->ctrl_Ok->setIcon(QIcon(okIcon));
    form->ctrl_Ok->setProperty("iconSource", okIcon);
    form->ctrl_Cancel->setIcon(QIcon(cancelIcon));
    form->ctrl_Cancel->setProperty("iconSource", cancelIcon);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({form->ctrl_Ok, form->ctrl_Cancel}, true, false);
    form->ctrl_Ok->setEnabled(false);

    // A stray Escape must not throw away the search; Shift+Escape cancels.
    if (mainWindow && mainWindow->EscapeFilter())
        installEventFilter(mainWindow->EscapeFilter());
    form->ctrl_Cancel->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Escape));

    connect(form->ctrl_Ok, &QToolButton::clicked, this, &formSelect::selectClicked);
    connect(form->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

formSelect::~formSelect()
{
    log(QStringLiteral("~ %1").arg(objectName()));
    saveSplitters();
    delete form;
}

formSelect *formSelect::Create(windowHost *mainWindow, int fid, const omObject *object, bool multi,
                               int rIdToSel, bool addEdit, QList<passParam> params)
{
    auto *picker =
        new formSelect(mainWindow, fid, object, multi, rIdToSel, addEdit, std::move(params));
    picker->setAttribute(Qt::WA_DeleteOnClose);
    if (mainWindow)
        mainWindow->ConnectPicker(picker);
    return picker;
}

void formSelect::Open()
{
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        setStyleSheet(useful->StyleSheet());
    open();
    LoadData(rIdToSel);
}

areaListSelect *formSelect::currentList() const
{
    return multi ? listSelectMulti : listSelect;
}

void formSelect::log(const QString &line) const
{
    if (mainWindow && mainWindow->LogOn() && logger::instance())
        logger::instance()->Write(line);
}

void formSelect::enableFilterSplitter(bool on)
{
    filterSplitterOn = on;
    QSplitter *splitter = form->splitter;
    splitter->setHandleWidth(on ? PanelHandleWidth : 0);
    if (!on)
        splitter->widget(1)->setMaximumHeight(0);
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(on);
}

QString formSelect::splitterKey() const
{
    return QStringLiteral("formSelect_%1_").arg(objId) + form->splitter->objectName();
}

void formSelect::readSplitters()
{
    if (!filterSplitterOn)
        return;
    QSplitter *splitter = form->splitter;
    const QByteArray state =
        mainWindow ? mainWindow->GetSplitterState(splitterKey()) : QByteArray();
    if (!state.isEmpty()) {
        splitter->restoreState(state);
    } else {
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 1);
        const int half = height() / 2;
        splitter->setSizes({half, half});
    }
    splitter->setOrientation(Qt::Vertical);
}

void formSelect::saveSplitters()
{
    if (!mainWindow || mainWindow->IsClosing())
        return;
    mainWindow->SaveSplitterState(splitterKey(), form->splitter->saveState());
}

void formSelect::showEvent(QShowEvent *event)
{
    sizeSavingDialog::showEvent(event);
    if (!filterHolder || !filterBelow)
        return;
    const int wanted = filterBelow->maximumHeight() + filterHolder->GetTabBarHeight() + FilterFrame;
    form->splitter->widget(1)->setMaximumHeight(qMin(height() / 2, wanted));
}

QString formSelect::filtersString() const
{
    return filterString::Build({filterBelow->filter, filterTab->filter}, rIdToSel);
}

void formSelect::LoadData(int rIdToSel)
{
    this->rIdToSel = rIdToSel;
    areaListSelect *list = currentList();
    if (!list || list->colRequests.isEmpty())
        return;
    if (!filterValuesAsked) {
        filterValuesAsked = true;
        const QString presets = ctrlFilter::PresetsRequest({filterBelow, filterTab});
        if (!presets.isEmpty()) {
            emit RequestData(Enums::RC_FilterData, presets.toUtf8());
            return;
        }
    }
    const QString columns = listRequest::Columns(objId, list->colRequests, list->extraRequests);
    const QString request = listRequest::ListPart(objId, tableName, columns, filtersString(),
                                                  list->GetPagingStr(), list->GetSortStr());
    progress->Show();
    ++listRequests;
    emit RequestData(Enums::RC_Select, request.toUtf8());
}

void formSelect::HandleAnswer(int code, const QByteArray &data)
{
    log(QStringLiteral("fSel::HA %1").arg(code));
    const int end = data.indexOf('\0');
    const QString text = QString::fromUtf8(end < 0 ? data : data.left(end));
    if (mainWindow)
        mainWindow->ResetWaitUrgentCode();
    switch (code) {
    case Enums::RC_FilterData: {
        const int asked = listRequests;
        const QStringList parts = text.split(Str::Sep1());
        for (const QString &part : parts) {
            filterBelow->FillData(part.toUtf8());
            filterTab->FillData(part.toUtf8());
            filterBelow->CollectFilters(true);
        }
        // Presets that name no record leave the filter as it was, and an unchanged filter
        // asks for nothing: the first page must come all the same.
        if (listRequests == asked)
            LoadData(rIdToSel);
        break;
    }
    case Enums::RC_Tags:
        filterBelow->TagResponse(text.toUtf8());
        filterTab->TagResponse(text.toUtf8());
        break;
    case Enums::RC_Select: {
        progress->Hide();
        areaListSelect *list = currentList();
        const QStringList parts = text.split(Str::Sep1(), Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            const QStringList fields = part.split(Str::Sep2());
            if (fields.at(0) != QLatin1String("L"))
                continue;
            list->FillData(part, rIdToSel, -1, false);
            form->ctrl_Ok->setEnabled(!list->IsEmpty());
        }
        break;
    }
    case Enums::RC_FieldHint: {
        const QStringList fields = text.split(Str::Sep2());
        if (mainWindow)
            mainWindow->HideProgress();
        if (fields.size() == 2 && fields.at(0).toInt() == objId)
            currentList()->HandleAnswer(code, fields.at(1));
        break;
    }
    default:
        break;
    }
    log(QStringLiteral("fSel::HA END"));
}

void formSelect::RequestFailed(int code)
{
    // The main window shows the failure; the picker must not stay frozen under its overlay.
    progress->Hide();
    // The presets found no records: the first page comes without them.
    if (-code == Enums::RC_FilterData)
        QTimer::singleShot(0, this, [this] { LoadData(rIdToSel); });
}

void formSelect::applyFilter(bool changed)
{
    ctrlFilter *other = sender() == filterTab ? filterBelow : filterTab;
    const QMultiHash<QString, QString> before = other->filter;
    other->CollectFilters(false);
    if (!changed && other->filter == before)
        return;
    if (sender() == filterBelow)
        currentList()->activateFirstTab();
    currentList()->ClearPaging();
    LoadData(rIdToSel);
}

void formSelect::selectClicked()
{
    if (multi) {
        const QHash<int, QString> chosen = listSelectMulti->GetCheckedRecIdsNames();
        accept();
        emit SelectMulti(fid, chosen);
        return;
    }
    const int recId = listSelect->GetCurrentRecId();
    if (recId == -1)
        return;
    const QString name = listSelect->GetCurrentDisplayName();
    accept();
    emit SelectOne(fid, recId, name);
}

void formSelect::listRecordDoubleClicked(int)
{
    selectClicked();
}

void formSelect::openModal(int objId, int recId, int tabCode, bool copy)
{
    emit OpenModal(-1, objId, recId, cardTabs, tabCode, copy, -1);
}

void formSelect::editClicked(int recId)
{
    emit OpenModal(-1, objId, recId, cardTabs, CardFirstTab, false, -1);
}

void formSelect::AfterAddEdit(bool, int, int rIdToSel)
{
    LoadData(rIdToSel);
}
