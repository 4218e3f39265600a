#pragma once

#include "runtime/workwindow.h"

#include "core/enums.h"
#include "runtime/formrequestroad.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QTimer;
class Ui_formSdi;
class areaDetail;
class areaList;
class ctrlFilter;
class modalImportCsv;
class omField;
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
    void RequestFailed(int code) override;
    void DownloadFilesReady(bool thumbs, bool forTemplate) override;
    void RenameDeleteFileReady() override;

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
    void deleteRecord(int recId, bool confirmDel);
    void deleteVisibleRecords(const QString &recList);
    void importClicked();
    void importData(Enums::ImportMode mode, const QString &fileCodec, const QString &csvFilePath);
    void exportToCSV();
    void sendExportCSVRequest();
    void exportProgressTimeout();
    void downloadFiles(const QStringList &files, bool thumbs, bool forTemplate = false);
    void fileChanged(const QString &filePath, int recId);
    void renameFile(int fileFid, const QString &newName);
    void deleteFile(int fileFid, const QString &fileName);
    void renameFileYandex(int fileObjId, int recId, int fileFid, const QString &fileName,
                          const QString &newName);
    void deleteFileYandex(int fileObjId, int recId, int fileFid, const QString &fileName);

private:
    // Deletion, import and export.
    void sendDeletion(const QString &recList, bool listed);
    QString backLinkItems(bool listed) const;
    void startExport(const QString &path);
    bool exportHeader(QStringList *names, QList<omField *> *fields) const;
    void processExportCSVResponse(const QByteArray &answer);
    void finishExport();
    // Request 10: the File field's new value into the record.
    void storeFileField(int recId, int fileFid, const QString &value);

    void enableFilterSplitter(bool enable);
    void readSplitters();
    QString splitterKey(const QString &name) const;
    QString getFiltersStr(int rIdToSel) const;
    QString getRequest4AreaDetail(bool withRecId) const;
    void sendDetailRequest();
    void validateCompositeFields();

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
    bool keepRecordOnFilter = true;
    bool warnOnNavFail = false;
    bool compositeChecked = false;
    QList<int> cardTabs;
    QByteArray savedSplitterState;

    formRequestRoad road;
    QPointer<modalImportCsv> importDialog;
    QString exportFilePath;
    int exportChunkSize = 10;
    int exportOffset = 0;
    QStringList exportFailed;
    QString progressTemplate;
    QString progressIndex;
    QString progressCount;
    QTimer *exportTimer = nullptr;
    // Repainting the overlay after every chunk would cost more than the chunks themselves.
    QElapsedTimer exportRepaint;

    // The File field whose file is being deleted, its record and its value afterwards; stored
    // once the main window reports the deletion done.
    int fileFieldId = -1;
    int fileRecId = -1;
    QString fileFieldValue;
};
