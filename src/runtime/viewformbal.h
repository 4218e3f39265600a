#pragma once

#include "runtime/formrequestroad.h"
#include "runtime/viewform.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class Ui_viewFormBal;
class avCardBal;
class avListBal;
class ctrlFilterBal;
class omFormBal;
class omObject;
class tabFilter;
class windowHost;

// The view of a balance form: a page of the main object's records on the left and, on the
// right, the card of the selected record with the operations of the form's balance objects and
// their running balance. Two filter panels narrow the list. A load runs as a chain: initial
// filter values once, then the list page, then the card; the chain's end takes the overlay
// away and lets the main window hand on its held answers.
class viewFormBal : public viewForm
{
    Q_OBJECT
public:
    viewFormBal(windowHost *mainWindow, const omFormBal *form, const QString &iconPath,
                QWidget *parent = nullptr);
    ~viewFormBal() override;

    int CurrentRecordId() const override { return rIdToSel; }

    avListBal *List() const { return listArea; }
    avCardBal *Card() const { return cardArea; }

    // The list request and the card request as they are sent.
    QString ListRequest() const;
    QString CardRequest() const;

public slots:
    void LoadData(int rIdToSel = -1, bool warnOnNavFail = false) override;
    void LoadNext();
    void HandleAnswer(int code, const QByteArray &data = QByteArray()) override;
    void RequestFailed(int code) override;
    void Clear() override;
    void listRecordChanged(int recId, bool requestData);
    void applyFilter();
    void readSplitters();
    void saveSplitters();

private:
    QString splitterKey() const;

    Ui_viewFormBal *ui;
    windowHost *mainWindow;
    const omFormBal *form;
    const omObject *object = nullptr;
    avListBal *listArea = nullptr;
    avCardBal *cardArea = nullptr;
    ctrlFilterBal *filterBelow = nullptr;
    ctrlFilterBal *filterTab = nullptr;
    tabFilter *filterHolder = nullptr;
    int rIdToSel = -1;
    int loadStep = 0;
    formRequestRoad road;
    bool warnOnNavFail = false;
};
