#pragma once

#include "runtime/workwindow.h"

#include <QByteArray>
#include <QList>
#include <QString>

class Ui_formSdi;
class areaDetail;
class areaList;
class ctrlFilter;
class omObject;
class tabFilter;
class windowHost;

// The window of one object: the paged record list with its filter panels on the left and the
// detail of the current record on the right. It builds every request of its areas and panels
// and reads their answers; the main window routes both.
class formSdi : public workWindow
{
    Q_OBJECT
public:
    formSdi(windowHost *mainWindow, const omObject *object, QWidget *parent = nullptr);
    ~formSdi() override;

    void LoadData(int rIdToSel, bool warnOnNavFail) override;
    void Clear() override;
    int CurrentRecordId() const override { return curRecId; }
    void HandleAnswer(int code, const QByteArray &data) override;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void AfterAddEdit(bool afterAdd, int objId, int rIdToSel) override;
    void saveSplitters();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void openModal(int objId, int recId, int tabCode, bool copy);
    void listRecordChanged(int recId, int prevRecId, bool requestData);
    void editClicked(int recId);
    void listRecordDblClicked(int recId);
    void applyFilter(bool changed);

private:
    void enableFilterSplitter(bool enable);
    void readSplitters();
    QString splitterKey(const QString &name) const;
    QString getFiltersStr(int rIdToSel) const;
    QString getRequest4AreaDetail(bool withRecId) const;
    void sendDetailRequest();

    areaList *listArea = nullptr;
    areaDetail *detailArea = nullptr;
    ctrlFilter *filterBelow = nullptr;
    ctrlFilter *filterTab = nullptr;
    tabFilter *filterHolder = nullptr;
    int objId = -1;
    int curRecId = -1;
    int prevRecId = -1;
    Ui_formSdi *form;
    windowHost *mainWindow;
    const omObject *object;
    QString tableName;
    bool filterValuesAsked = false;
    bool keepRecordOnFilter = true;
    bool warnOnNavFail = false;
    QList<int> cardTabs;
    QByteArray savedSplitterState;
};
