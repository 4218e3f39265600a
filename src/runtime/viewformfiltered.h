#pragma once

#include "core/enums.h"
#include "runtime/attachedfiles.h"
#include "runtime/formrequestroad.h"
#include "runtime/viewform.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

class QSplitter;
class areaListBase;
class avDetail;
class ctrlFilterLink;
class tabFilter;
class windowHost;

// The base of the views that show a list of a form's records beside the current record's
// detail, with two list-form filter panels: the list-form view and the e-mail notification
// view. It holds what both do alike: the start of a load, the detail request, the splitters of
// list, detail and filter and their keys, and the view's request road. Each view keeps its
// own pages, answers and panes.
class viewFormFiltered : public viewForm
{
    Q_OBJECT
public:
    // With waitForAnswers the view's requests hold the main window until they are answered.
    viewFormFiltered(windowHost *mainWindow, Enums::FormType type, bool waitForAnswers,
                     QWidget *parent);
    ~viewFormFiltered() override;

    int CurrentRecordId() const override { return rIdToSel; }

    // The request for the detail of the current record (the first page's detail without it).
    QString getRequest4AreaDetail(bool withRecId) const;

public slots:
    void LoadData(int rIdToSel, bool warnOnNavFail) override = 0;
    void LoadData(int rIdToSel) { LoadData(rIdToSel, false); }
    void LoadData() { LoadData(rIdToSel, false); }
    // The next request of a load, once an answer was taken.
    virtual void LoadNext() = 0;
    // The list, detail and filter splitters to the main window's settings.
    virtual void saveSplitters();
    void RequestFailed(int code) override;
    void RenameDeleteFileReady() override;

protected slots:
    // The list selected another record: the detail follows.
    virtual void listRecordChanged(int recId, int prevRecId, bool requestData) = 0;
    // The detail panel's attached files: the panel renamed or removed its copy already, the
    // record's File field follows once the file is renamed or gone where it is kept.
    void renameFile(int fileFid, QString newName);
    void deleteFile(int fileFid, QString fileName);
    void renameFileYandex(int fileObjId, int recId, int fileFid, QString fileName,
                          QString newName);
    void deleteFileYandex(int fileObjId, int recId, int fileFid, QString fileName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // The list beside the detail, and the list over the lower filter panel; set once the
    // view's form is set up.
    void setSplitters(QSplitter *main, QSplitter *listFilter);
    // The view's list of records, set once it is made.
    void setList(areaListBase *list) { recordList = list; }
    // A request of the view, with the wait its kind asks for.
    void request(Enums::RCode code, const QByteArray &data);
    void enableFilterSplitter(bool on);
    QString splitterKey(const QString &name) const;
    virtual void readSplitters();
    void log(const QString &line) const;

    // A load of the list begins: it remembers the record to select and, on the first load,
    // asks for the filter panels' presets.
    // False when nothing more is to be asked now.
    bool beginLoad(int rIdToSel, bool warnOnNavFail);
    // The answers both views take alike: a page, the presets and a deletion. False for any
    // other code.
    bool takeAnswer(int code, const QByteArray &data);
    // A page answer: the list, then the detail of its current record; a piece of another
    // code goes to takePiece.
    void handlePages(const QByteArray &data);
    virtual void fillList(const QString &piece) = 0;
    virtual void takePiece(const formRequestRoad::piece &) {}

    windowHost *mainWindow;
    avDetail *detailArea = nullptr;
    ctrlFilterLink *filterBelow = nullptr;
    ctrlFilterLink *filterTab = nullptr;
    tabFilter *filterHolder = nullptr;
    bool filterSplitterEnabled = false;
    int rIdToSel = -1;
    int prevRecId = -1;
    int stage = 0;
    bool warnOnNavFail = false;
    formRequestRoad road;
    // The panel whose download runs.
    QPointer<QObject> downloadRequester;
    // The File field to store after a renaming or deletion of its file.
    attachedFiles fileOperation;

private:
    const bool waitForAnswers;
    areaListBase *recordList = nullptr;
    QSplitter *mainSplitter = nullptr;
    QSplitter *listFilterSplitter = nullptr;
    QByteArray savedMainSplitter;
};
