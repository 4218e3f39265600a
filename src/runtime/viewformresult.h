#pragma once

#include "runtime/formrequestroad.h"
#include "runtime/viewform.h"

#include <QByteArray>
#include <QMultiHash>
#include <QString>

class Ui_viewFormResult;
class avListResult;
class ctrlFilterResult;
class omFormRes;
class omObject;
class tabFilter;
class windowHost;

// The view of a result form: a page of the form's object with the result columns the engine
// computes, totals, a filter panel below the list and one on a list tab, deletion, the record
// card, go-to and document templates. Before it asks for anything it checks the form's
// definitions against the project; a form that fails stays empty.
class viewFormResult : public viewForm
{
    Q_OBJECT
public:
    viewFormResult(windowHost *mainWindow, const omFormRes *form, QWidget *parent = nullptr);
    ~viewFormResult() override;

    int CurrentRecordId() const override { return rIdToReselect; }
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The full path of the template found or downloaded last; the document step reads it.
    QString TemplatePath() const { return templatePath; }

public slots:
    void AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel) override;
    void LoadData(int rIdToSel = -1, bool warnOnNavFail = false) override;
    void LoadNext();
    void HandleAnswer(int code, const QByteArray &data = QByteArray()) override;
    void RequestFailed(int code) override;
    void Clear() override;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void openModal(int recId, int tabCode);
    void exportToOfficeClicked(QString templateNameExt, bool printOrSend);
    void exportToOffice();
    void deleteRecord(int objId, int recId, bool confirm);
    void applyFilter();

private:
    bool validateConditions();
    void sendPage();
    QString backLinkItems() const;
    // The engine's answer to a deletion: empty when the record went.
    void handleDeleted(const QByteArray &data);
    QString templateFolder(bool create) const;
    void storeTemplate(const QByteArray &data);
    void processExportTemplate();

    Ui_viewFormResult *ui;
    windowHost *mainWindow;
    const omFormRes *form;
    const omObject *object = nullptr;
    int rIdToReselect = -1;
    bool conditionsValid = false;
    bool warnOnNavFail = false;
    QString pendingTemplate;
    formRequestRoad road;
    QString templatePath;
    avListResult *listArea = nullptr;
    ctrlFilterResult *filterBelow = nullptr;
    ctrlFilterResult *filterTab = nullptr;
    tabFilter *filterHolder = nullptr;
};
