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
#include <QTimer>

viewFormFiltered::viewFormFiltered(windowHost *mainWindow, Enums::FormType type,
                                   bool waitForAnswers, QWidget *parent)
    : viewForm(parent, type), mainWindow(mainWindow), road(mainWindow),
      waitForAnswers(waitForAnswers)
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

void viewFormFiltered::request(Enums::RCode code, const QByteArray &data)
{
    if (waitForAnswers)
        emit RequestData(code, data, true);
    else
        emit RequestData(code, data);
}

bool viewFormFiltered::beginLoad(int rIdToSel, bool warnOnNavFail)
{
    recordList->setFocus();
    if (objId == 0 || !mainWindow)
        return false;
    recordList->ActivateUpdateButton(false);
    this->warnOnNavFail = warnOnNavFail;
    stage = 1;
    this->rIdToSel = rIdToSel;
    const QString presets = road.BeginLoad({filterBelow, filterTab}, true);
    if (presets.isEmpty())
        return true;
    request(Enums::RC_FilterData, presets.toUtf8());
    return false;
}

bool viewFormFiltered::takeAnswer(int code, const QByteArray &data)
{
    switch (code) {
    case Enums::RC_List:
        handlePages(data);
        LoadNext();
        return true;
    case Enums::RC_FilterData:
        road.TakePresets(data, filterBelow, filterTab);
        return true;
    case Enums::RC_Delete:
        // The record's files go only once the record is gone: a refused deletion keeps both.
        if (road.DeletionAnswered(data))
            LoadData(prevRecId, false);
        return true;
    default:
        return false;
    }
}

void viewFormFiltered::handlePages(const QByteArray &data)
{
    recordList->listFilled = false;
    for (const formRequestRoad::piece &piece : formRequestRoad::Pieces(QString::fromUtf8(data))) {
        if (piece.code == QLatin1String("L")) {
            recordList->signalOnFill = false;
            fillList(piece.text);
            recordList->signalOnFill = true;
            road.AdjustButtons();
            if (detailArea)
                detailArea->Clear();
        } else if (piece.code == QLatin1String("D")) {
            if (detailArea)
                detailArea->FillData(piece.body.toUtf8());
        } else {
            takePiece(piece);
        }
    }
    if (recordList->listFilled) {
        recordList->listFilled = false;
        listRecordChanged(recordList->recId, recordList->prevRecId, false);
    }
}

void viewFormFiltered::RequestFailed(int code)
{
    // The presets found no records: the first page comes without them, once the error has
    // been told.
    if (road.Failed(code))
        QTimer::singleShot(0, this, [this] { LoadData(rIdToSel, warnOnNavFail); });
}

void viewFormFiltered::renameFile(int fileFid, QString newName)
{
    fileOperation.Record(objId, rIdToSel, fileFid, newName);
    RenameDeleteFileReady();
}

// The main window removes the file where it is kept and reports back, at once when that is
// the project's own folder.
void viewFormFiltered::deleteFile(int fileFid, QString fileName)
{
    fileOperation.Record(objId, rIdToSel, fileFid, QString());
    mainWindow->DelFile(this, objId, rIdToSel, fileName);
}

void viewFormFiltered::renameFileYandex(int fileObjId, int recId, int fileFid, QString fileName,
                                        QString newName)
{
    fileOperation.Record(fileObjId, recId, fileFid, newName);
    mainWindow->YandexRenameFile(this, fileObjId, recId, fileName, newName);
}

void viewFormFiltered::deleteFileYandex(int fileObjId, int recId, int fileFid, QString fileName)
{
    fileOperation.Record(fileObjId, recId, fileFid, QString());
    mainWindow->YandexDeleteFile(this, fileObjId, recId, fileName);
}

void viewFormFiltered::RenameDeleteFileReady()
{
    log(QStringLiteral("vfl::RenameDeleteFileReady %1/%2")
            .arg(fileOperation.objId)
            .arg(fileOperation.recId));
    const QString request = fileOperation.SaveRequest(mainWindow, recordList->GetFirstFidValue());
    if (!request.isEmpty())
        this->request(Enums::RC_Edit, request.toUtf8());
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
