#pragma once

#include "widgets/sizesavingdialog.h"

#include <QHash>
#include <QList>
#include <QString>

class QTableWidgetItem;
class Ui_selectObjForm;
class windowHost;

// Picks objects and forms of the open project: the forms, then the objects (link objects
// left out), each in name order, with a check box per row and a select-all header.
class selectObjForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    // objIdOrFID is the caller's key of the choice, handed back with it.
    selectObjForm(windowHost *window, int objIdOrFID);
    ~selectObjForm() override;

signals:
    // The chosen ids in row order and each id's prefixed name.
    void SelectMulti(int objIdOrFID, QList<int> orderedIds, QHash<int, QString> ofIds);

public slots:
    void toggleHeaderCheckbox(bool checked);

private slots:
    void listSelectionChanged();
    void listRecordDblClicked(QTableWidgetItem *item);
    void save();

private:
    void fillRows();
    void pickRow(int row);

    Ui_selectObjForm *ui;
    int objIdOrFID;
};
