#pragma once

#include "core/enums.h"
#include "runtime/attachedfiles.h"
#include "runtime/viewformfiltered.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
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
class viewFormLink : public viewFormFiltered
{
    Q_OBJECT
public:
    viewFormLink(windowHost *mainWindow, omForm *form, QWidget *parent = nullptr);
    ~viewFormLink() override;

    void Clear() override;

    // The request builders of the load sequence.
    QString getFiltersStr(int rIdToSel, const QStringList &ids) const;
    QString getFiltersForSublist(Enums::FormRelation relation, int objId) const;
    QString getRequest4ActiveSublist() const;
    using viewFormFiltered::LoadData;

public slots:
    void AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int sub_rIdToSel) override;
    void AfterAddEdit(bool afterAdd, int objId, int rIdToSel) override;
    // A card the view opened was cancelled: the list shows again as it was.
    void cancelModal(int objId, int recId) override;
    void LoadData(int rIdToSel, bool warnOnNavFail) override;
    void LoadNext() override;
    void HandleAnswer(int code, const QByteArray &data) override;
    void DownloadFilesReady(bool thumbs, bool forTemplate) override;
    void saveSplitters() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void readSplitters() override;

private slots:
    void listRecordChanged(int recId, int prevRecId, bool requestData) override;
    void tableRecordChanged(QStringList recIds, bool requestData);
    void tableGotoList(QStringList recIds);
    void tabSublistChanged(int idx);
    void applyFilter();

    // Records of the form's object.
    void openModal(int formId, int objId, int recId, int tabCode, bool copy, int mainObjId);
    void editClicked(int recId);
    void listRecordDblClicked(int recId);
    void tableRecordDblClicked(int recId, QString colText, QString rowText);
    void deleteRecord(int objId, int recId, bool confirmDel);

    // Records of the sub-lists and equal links.
    void openModalSub(int objId, int recId, bool copy, bool isSingleFile);
    void subListRecordDblClicked(int objId, int recId);
    void openModalEqual(int objId, int recId);
    void equalLinkSelect(int sn, int recId, QString displayName);
    void equalLinkSelectMulti(int sn, QList<int> orderedIds, QHash<int, QString> recIdsNames);
    void equalLinkEditExtraFields(int objId, int recId, bool trackCancel);
    void deleteSublistRecord(int childObjId, int recId);
    void deleteSublistRecordReally(int childObjId, int recId);

    // Attached files of the detail panel and the sub-lists.
    void downloadFiles(QStringList files, bool thumbs, bool forTemplate = false);
    void fileChanged(QString filePath, int recId);
    void fileChangedSub(QString filePath);
    void renameFileSub(int subObjId, int subRecId, int fileFid, QString fileName);
    void deleteFileSub(int subObjId, int subRecId, int fileFid, QString fileName);

private:
    void buildFilters();
    void buildSublists();
    void clearSublists();
    avSublist *findSublist(int listedObjId) const;
    void enableSplitterDetailSub(bool on);
    void applyShutAreas();
    void fillList(const QString &piece) override;
    void takePiece(const formRequestRoad::piece &piece) override;

    // The recalculation chain after a record was saved or a sub-list row deleted: sums of
    // child records into the current record, its composite texts, its own calculated fields,
    // then a reload.
    void calcSumByObj(int objId, bool afterSubDelete);
    void checkCompositeByChildObj(int objId, bool afterSubDelete);
    void checkCalcFieldsAfterCalcSum();
    void finishProcessSubRecord(bool afterSubDelete);
    void loadData_AfterAddEdit(int objId);
    QList<int> getChildrenWithInitialRecords() const;
    void validateCompositeFields();
    // The card tabs of the form and the one a card opens at.
    int activeCardTab() const;
    void handleSubDeleted(const QByteArray &data);
    void handleEqualLinked(const QByteArray &data);
    void equalLinkSelectResponse(int recId);
    void sendEqualLinks(int sn, const QList<QPair<int, QString>> &chosen);
    void recordFileOperation(int objId, int recId, int fileFid, const QString &name);

    Ui_viewFormLink *ui;
    omFormLink *form;
    omObject *object;

    avListLink *listArea = nullptr;
    QHash<int, avSublist *> sublists;
    int sub_rIdToSel = -1;
    bool detailSplitterEnabled = false;
    // No detail, or no sub-lists, to show.
    bool shutDetail = false;
    bool shutSublists = false;
    QStringList explicitRecIds;

    // A just-linked row is deleted when its card is cancelled.
    bool trackCancel = false;
    int chainObjId = -1;
    bool sumRequestSent = false;
    bool chainAfterSubDelete = false;
    bool compositesValidated = false;
};
