#pragma once

#include "runtime/arealistbase.h"

class QToolButton;

// The record list of an object's window: the page of records with Create, Edit and Copy, and
// Delete through the context menu and the Delete key (Shift+Delete deletes without asking).
// In the object's own window in local work it also offers Export, Import and the deletion of
// all records of the page.
class areaList : public areaListBase
{
    Q_OBJECT
public:
    areaList(windowHost *host, const omObject *object, bool objectWindow,
             QWidget *parent = nullptr);

    // Edit, Copy (and Documents) on or off; Create on or off.
    void EnableControlButtons(bool editCopy, bool create);

signals:
    // Create (recId -1), copy and edit of a record card; tabCode is the card's first tab.
    void OpenModal(int objId, int recId, int tabCode, bool copy);
    void Edit(int recId);
    void DeleteRecord(int recId, bool confirmDel);
    // The record ids of the page joined by ", ", after the user agreed.
    void DeleteRecords(QString recList);
    void Export();
    void Import();
    // The template picked in the documents dialog.
    void ExportToOffice(QString templateNameExt, bool printOrSend);

protected:
    void deleteOne(bool confirm) override;
    void rowsChanged(bool hasRows) override;
    void documentsDialogMade(modalDocuments *dialog) override;

private:
    void deleteVisible();

    QToolButton *m_create = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_copy = nullptr;
};
