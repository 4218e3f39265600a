#include "runtime/viewformfiltered.h"

#include "core/logger.h"
#include "runtime/arealistbase.h"
#include "runtime/ctrlfilterlink.h"
#include "runtime/formpagerequest.h"
#include "runtime/link/avdetail.h"
#include "runtime/viewsplitters.h"
#include "widgets/tabfilter.h"
#include "widgets/windowhost.h"

#include <QSplitter>

viewFormFiltered::viewFormFiltered(windowHost *mainWindow, Enums::FormType type, QWidget *parent)
    : viewForm(parent, type), mainWindow(mainWindow), road(mainWindow)
{
}

viewFormFiltered::~viewFormFiltered() = default;

QString viewFormFiltered::getRequest4AreaDetail(bool withRecId) const
{
    if (!detailArea)
        return QString();
    return formPageRequest::Detail(objId, withRecId ? QString::number(rIdToSel) : QString(),
                                   detailArea->RequestItems());
}

void viewFormFiltered::log(const QString &line) const
{
    if (mainWindow && mainWindow->LogOn() && logger::instance())
        logger::instance()->Write(line);
}

bool viewFormFiltered::beginLoad(areaListBase *list, int rIdToSel, bool warnOnNavFail, bool wait)
{
    list->setFocus();
    if (objId == 0 || !mainWindow)
        return false;
    list->ActivateUpdateButton(false);
    this->warnOnNavFail = warnOnNavFail;
    stage = 1;
    this->rIdToSel = rIdToSel;
    const QString presets = road.BeginLoad({filterBelow, filterTab}, true);
    if (presets.isEmpty())
        return true;
    if (wait)
        emit RequestData(Enums::RC_FilterData, presets.toUtf8(), true);
    else
        emit RequestData(Enums::RC_FilterData, presets.toUtf8());
    return false;
}

void viewFormFiltered::setSplitters(QSplitter *main, QSplitter *listFilter)
{
    mainSplitter = main;
    listFilterSplitter = listFilter;
}

void viewFormFiltered::enableFilterSplitter(bool on)
{
    filterSplitterEnabled = on;
    viewSplitters::EnableFilterPane(listFilterSplitter, on);
}

QString viewFormFiltered::splitterKey(const QString &name) const
{
    // Both kinds keep their sizes under the list form's keys.
    return QStringLiteral("vfl_%1_").arg(formId) + name;
}

void viewFormFiltered::readSplitters()
{
    viewSplitters::Restore(mainWindow, splitterKey(QString()), mainSplitter, listFilterSplitter,
                           filterSplitterEnabled, width());
}

void viewFormFiltered::saveSplitters()
{
    viewSplitters::Store(mainWindow, splitterKey(QString()), mainSplitter, listFilterSplitter,
                         filterSplitterEnabled);
}

bool viewFormFiltered::eventFilter(QObject *watched, QEvent *event)
{
    if (viewSplitters::DetailKey(event, mainSplitter, &savedMainSplitter, width()))
        return true;
    return viewForm::eventFilter(watched, event);
}

void viewFormFiltered::showEvent(QShowEvent *event)
{
    viewForm::showEvent(event);
    if (!filterHolder || !filterBelow)
        return;
    viewSplitters::FitFilterPane(listFilterSplitter, filterBelow->maximumHeight(),
                                 filterHolder->GetTabBarHeight(), height());
}
