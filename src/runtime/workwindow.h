#pragma once

#include "core/answerhandler.h"
#include "core/enums.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

// A work window of the main window's work area: the window of one object or the view of one
// form. The main window creates it once per id, keeps it while hidden and reloads it when it
// shows it again; requests leave through RequestData and answers come back through
// HandleAnswer. A window emits only the signals its kind uses.
class workWindow : public QWidget, public answerHandler
{
    Q_OBJECT
public:
    explicit workWindow(QWidget *parent = nullptr);

    // Reloads the window and selects the record; with warnOnNavFail the window tells the user
    // when that record cannot be shown. Windows without records ignore the arguments.
    virtual void LoadData(int rIdToSel, bool warnOnNavFail) = 0;
    // Empties the window, which stays open.
    virtual void Clear() = 0;
    // The window is about to be emptied after a lost connection: work under way that has no
    // request at the server (a message with its gateway) stops here. Returns what of it may
    // not have been recorded, empty for nothing.
    virtual QString EndWorkBeforeClearing() { return QString(); }
    // The selected record; -1 for none.
    virtual int CurrentRecordId() const = 0;
    // The main window fetched the attached files the window asked for (thumbnails, or one file
    // to open), or finished deleting one; windows without files ignore it.
    virtual void DownloadFilesReady(bool thumbs, bool forTemplate);
    virtual void RenameDeleteFileReady();

public slots:
    // A record card the window opened has saved; the window reloads at the record.
    virtual void AfterAddEdit(bool afterAdd, int objId, int rIdToSel) = 0;
    virtual void AfterAddEdit(bool afterAddMain, int objId, int rIdToSel, int subRIdToSel);
    // A card opened for an equal link was cancelled.
    virtual void cancelModal(int objId, int recId);

signals:
    void OpenModal(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy,
                   int mainObjId);
    void OpenModal(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy,
                   int mainObjId, int mainRecId, bool autoSave, QHash<int, QString> fieldValues);
    void OpenModalSub(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy,
                      int mainObjId, int mainRecId, bool isSingleFile);
    void OpenModalSubBatch(QList<int> childObjIds, int mainObjId, int mainRecId);
    void OpenSdi(int objFormId, int rIdToSel);
    // The window of an object or form named by its prefixed name.
    void OpenSdiByName(QString ofName);
    void RequestData(Enums::RCode code, QByteArray data);
    void RequestData(Enums::RCode code, QByteArray data, bool wait);
    // A form view shown as a window of its own was closed.
    void Close(int formId);
};
