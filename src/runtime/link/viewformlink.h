#pragma once

#include "core/enums.h"
#include "runtime/viewform.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

class Ui_viewFormLink;
class avDetail;
class avListLink;
class avSublist;
class ctrlFilterLink;
class omForm;
class omFormLink;
class omObject;
class tabFilter;
class windowHost;

// The window of a list form: the records of the form's object in the list area, the current
// record in the detail panel when the form has detail tabs, two filter panels, and under the
// detail one sub-list tab per child entry of the form with the records linked to the current
// record. A load asks, once, for the filter panels' preset values, then for the page with the
// detail of its current record, then for the active sub-list; the progress overlay stays
// until that sequence ends.
class viewFormLink : public viewForm
{
    Q_OBJECT
public:
    viewFormLink(windowHost *mainWindow, omForm *form, QWidget *parent = nullptr);
    ~viewFormLink() override;

    void Clear() override;
    int CurrentRecordId() const override { return rIdToSel; }

    // The request builders of the load sequence.
    QString getFiltersStr(int rIdToSel, const QStringList &ids) const;
    QString getFiltersForSublist(Enums::FormRelation relation, int objId) const;
    QString getRequest4AreaDetail(bool withRecId) const;
    QString getRequest4ActiveSublist() const;

public slots:
    void AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int sub_rIdToSel) override;
    void AfterAddEdit(bool afterAdd, int objId, int rIdToSel) override;
    // A card the view opened was cancelled: the list shows again as it was.
    void cancelModal(int objId, int recId) override;
    void LoadData(int rIdToSel, bool warnOnNavFail) override;
    void LoadData(int rIdToSel) { LoadData(rIdToSel, false); }
    void LoadData() { LoadData(rIdToSel, false); }
    void LoadNext();
    void HandleAnswer(int code, const QByteArray &data) override;
    void saveSplitters();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void listRecordChanged(int recId, int prevRecId, bool requestData);
    void tableRecordChanged(QStringList recIds, bool requestData);
    void tableGotoList(QStringList recIds);
    void tabSublistChanged(int idx);
    void applyFilter();

private:
    void buildFilters();
    void buildSublists();
    void clearSublists();
    avSublist *findSublist(int listedObjId) const;
    void enableFilterSplitter(bool on);
    void enableSplitterDetailSub(bool on);
    void readSplitters();
    void applyShutAreas();
    void handlePages(const QByteArray &data);
    void handleFilterValues(const QByteArray &data);
    void showProgressUnlessLocal();
    void log(const QString &line) const;
    QString splitterKey(const QString &name) const;

    Ui_viewFormLink *ui;
    windowHost *mainWindow;
    omFormLink *form;
    omObject *object;

    int rIdToSel = -1;
    int prevRecId = -1;
    avListLink *listArea = nullptr;
    avDetail *detailArea = nullptr;
    ctrlFilterLink *filterBelow = nullptr;
    ctrlFilterLink *filterTab = nullptr;
    tabFilter *filterHolder = nullptr;
    QHash<int, avSublist *> sublists;
    bool filterValuesAsked = false;
    int stage = 0;
    bool warnOnNavFail = false;
    int sub_rIdToSel = -1;
    bool filterSplitterEnabled = false;
    bool detailSplitterEnabled = false;
    // No detail, or no sub-lists, to show.
    bool shutDetail = false;
    bool shutSublists = false;
    QStringList explicitRecIds;
    QByteArray savedMainSplitter;
};
