#pragma once

#include "core/answerhandler.h"
#include "core/enums.h"
#include "runtime/passparam.h"
#include "widgets/sizesavingdialog.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class QShowEvent;
class Ui_formSelect;
class areaListSelect;
class areaListSelectMulti;
class ctrlFilter;
class omObject;
class progressOverlay;
class tabFilter;
class windowHost;

// The record picker: one object's records in a paged, sortable list with the object's filter
// panel under it. The choice goes back to the opener by SelectOne or SelectMulti; data comes
// through the main window like every window's (filter values, then list pages). Named
// "formSelect_<object id>", so each object's picker keeps its own size and splitter.
class formSelect : public sizeSavingDialog, public answerHandler
{
    Q_OBJECT
public:
    formSelect(windowHost *mainWindow, int fid, const omObject *object, bool multi, int rIdToSel,
               bool addEdit, QList<passParam> params);
    ~formSelect() override;

    // Makes a picker and connects it to the main window (requests, record cards, the dialog
    // list); the caller connects the choice and opens it.
    static formSelect *Create(windowHost *mainWindow, int fid, const omObject *object, bool multi,
                              int rIdToSel, bool addEdit, QList<passParam> params = {});
    // Shows the picker window-modally with the application style sheet and asks for its first
    // data under its overlay; it deletes itself when it finishes.
    void Open();

    void HandleAnswer(int code, const QByteArray &data) override;
    void RequestFailed(int code) override;

signals:
    void SelectOne(int fid, int recId, QString displayName);
    void SelectMulti(int fid, QHash<int, QString> recIdsNames);
    void RequestData(Enums::RCode code, QByteArray data);
    void OpenModal(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy,
                   int mainObjId);

public slots:
    void LoadData(int rIdToSel = -1);
    void AfterAddEdit(bool afterAdd, int objId, int rIdToSel);
    void listRecordDoubleClicked(int recId);
    void selectClicked();
    void applyFilter(bool changed);
    void openModal(int objId, int recId, int tabCode, bool copy);
    void editClicked(int recId);
    void saveSplitters();

protected:
    void showEvent(QShowEvent *event) override;

private:
    areaListSelect *currentList() const;
    void enableFilterSplitter(bool on);
    void readSplitters();
    QString splitterKey() const;
    QString filtersString() const;
    void log(const QString &line) const;

    Ui_formSelect *form;
    areaListSelect *listSelect = nullptr;
    areaListSelectMulti *listSelectMulti = nullptr;
    int objId = -1;
    int rIdToSel = -1;
    progressOverlay *progress = nullptr;
    ctrlFilter *filterBelow = nullptr;
    ctrlFilter *filterTab = nullptr;
    tabFilter *filterHolder = nullptr;
    const omObject *object = nullptr;
    QString tableName;
    int fid = -1;
    bool filterValuesAsked = false;
    bool filterSplitterOn = true;
    QList<int> cardTabs;
    bool multi = false;
    // List pages asked for so far.
    int listRequests = 0;
};
