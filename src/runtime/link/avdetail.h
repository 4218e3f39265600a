#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QTabWidget;
class omField;
class omFormLink;
class omObject;
class windowHost;

// The detail panel of a list form, as far as the form's view needs it yet: the read-only
// values of the current record's fields, one tab per detail tab of the form that holds a
// field. The view asks for the values with the column requests below and hands the cells of
// the answer to FillData.
class avDetail : public QWidget
{
    Q_OBJECT
public:
    avDetail(windowHost *host, const omFormLink *form, const omObject *object,
             QWidget *parent = nullptr);

    int recId = -1;
    // Column requests in the order FillData expects the cells back.
    QStringList fieldRequests;
    QStringList extraRequests;

    // The tabs that hold a field.
    int GetTabsCount() const;
    void SetRecId(int id) { recId = id; }
    // The cells joined by "||,"; a wrong cell count or an empty answer clears the panel.
    void FillData(const QByteArray &cells);
    void Clear();
    // The current tab's number in the form's numbering; 0 without tabs.
    int GetCurrentTab() const;
    // The attached files the view fetched: thumbnails to show, or the one file to open. This
    // panel lists no files yet.
    void DisplayFiles() {}
    void OpenFileReady() {}

signals:
    void OpenModal(int formId, int objId, int recId, int tabCode, bool copy, int mainObjId);
    void Goto(int objId, int recId);
    void RequestData(Enums::RCode code, QByteArray data);
    void DownloadFiles(QStringList files, bool thumbs);
    // A watched local copy of a record's file changed.
    void FileChanged(QString path, int recId);
    // A file of a File field was renamed or deleted on the local drive.
    void RenameFile(int fileFid, QString newName);
    void DelFile(int fileFid, QString fileName);

private:
    windowHost *m_host;
    const omObject *m_object;
    QTabWidget *m_tabs;
    QList<int> m_tabNumbers;
    QList<omField *> m_fields;
    QList<QLabel *> m_values;
};
