#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QStandardItemModel;
class QTableView;
class QToolButton;
class omField;
class omObject;
class windowHost;

// A sub-list under a list form: the records linked to the form's current record, as far as
// the form's view needs them yet: a table of the listed object's list fields filled from the
// "SL" answers, and, when the records may be managed here, Create, Edit and Delete buttons
// (Delete also by key) that report what the user asked for.
class avSublist : public QWidget
{
    Q_OBJECT
public:
    // Relation 1 child records, 2 equal-linked records; the listed object is the child object
    // or the link object; objId is the child or the equal object.
    avSublist(windowHost *host, int relation, const omObject *listed, int objId, bool manage,
              QWidget *parent = nullptr);

    int relation;
    int listedObjId = -1;
    int objId = -1;
    int recId = -1;
    // Column requests: the list columns, further columns the view sends after them.
    QStringList colRequests;
    QStringList extraRequests;
    bool singleFile = false;

    virtual void HandleAnswer(int code, const QString &text);
    // One "SL" piece of a page answer; selects rIdToSel, else the first row.
    virtual void FillData(const QString &part, int rIdToSel);
    virtual bool IsEmpty() const;
    virtual void Clear();
    virtual void EnableControlButtons(bool enable);
    virtual QString GetFirstFidValue() const;
    // Sub-lists are not paged.
    virtual QString GetPagingStr() const;
    virtual QString GetSortStr() const;
    // The attached files the view fetched: thumbnails to show, or the one file to open. This
    // list shows no files yet; it counts what it was asked.
    virtual void DisplayFiles() { ++filesDisplayed; }
    virtual void OpenFileReady() { ++filesOpened; }
    int filesDisplayed = 0;
    int filesOpened = 0;

    QTableView *Table() const { return m_table; }

signals:
    void OpenModalSub(int objId, int recId, bool copy, bool isSingleFile);
    void OpenModalEqual(int objId, int recId);
    void DoubleClick(int objId, int recId);
    void DeleteRecord(int objId, int recId);
    void Goto(int objId, int recId);
    void RequestData(Enums::RCode code, QByteArray data);
    void DownloadFiles(QStringList files, bool thumbs);
    // A watched local copy of a row's file changed; a file of a row's File field was renamed
    // or deleted on the local drive.
    void FileChanged(QString path);
    void RenameFile(int subObjId, int subRecId, int fileFid, QString fileName);
    void DelFile(int subObjId, int subRecId, int fileFid, QString fileName);

protected:
    // A list column of the listed object.
    void addColumn(omField *field);
    // Create and edit as the kind of sub-list does them.
    virtual void create() = 0;
    virtual void edit() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;

    windowHost *host;
    const omObject *listed;

private:
    void currentRowChanged();

    bool m_manage;
    QTableView *m_table;
    QStandardItemModel *m_model;
    QList<omField *> m_fields;
    QList<QToolButton *> m_buttons;
};
