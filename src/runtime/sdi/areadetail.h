#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QFormLayout;
class QLabel;
class omField;
class omObject;
class windowHost;

// The detail panel of an object window: the read-only values of the object's fields of the
// current record, one row per field in field order. The window asks for the values with the
// column requests below and hands the answer's cells to FillData.
class areaDetail : public QWidget
{
    Q_OBJECT
public:
    areaDetail(windowHost *host, const omObject *object, QWidget *parent = nullptr);

    int objId = -1;
    int recId = -1;
    // Column requests in the order FillData expects the cells back.
    QStringList fieldRequests;
    QStringList linkRequests;
    QStringList extraRequests;

    void SetRecId(int id) { recId = id; }
    // The cells joined by "||,"; a wrong cell count or an empty answer clears the panel.
    void FillData(const QByteArray &cells);
    void Clear();
    int GetCurrentTab() const { return 1; }

    // The single-SMS dialog while one is open: answer 25 fills it, answer 40 closes it.
    QPointer<QWidget> dialogSMS;
    void HandleSMSData(const QString &answer);
    void CloseDialogSMS();
    // The attached files the window fetched: thumbnails to show, or the one file to open.
    // This panel lists no files yet.
    void DisplayFiles() {}
    void OpenFileReady() {}

signals:
    void OpenModal(int objId, int recId, int tabCode, bool copy);
    void Goto(int objId, int recId);
    void RequestData(Enums::RCode code, QByteArray data);
    // Items "object id|||record id|||name"; thumbs asks for thumbnails, else for the files.
    void DownloadFiles(QStringList files, bool thumbs);
    // A watched local copy of a record's file changed.
    void FileChanged(const QString &path, int recId);
    // A file of a File field was renamed or deleted on the local drive.
    void RenameFile(int fileFid, QString newName);
    void DelFile(int fileFid, QString fileName);

private:
    windowHost *m_host;
    const omObject *m_object;
    QList<omField *> m_fields;
    QList<QLabel *> m_values;
};
