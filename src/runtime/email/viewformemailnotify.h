#pragma once

#include "core/enums.h"
#include "runtime/attachedfiles.h"
#include "runtime/viewformfiltered.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>

class Ui_viewFormEmailNotify;
class avDetail;
class avListEmail;
class ctrlFilterLink;
class omForm;
class omFormEmailNotify;
class omObject;
class tabFilter;
class windowHost;

// The window of an e-mail notification form: the records of the form's object in a list,
// two filter panels and the current record in the detail panel, whose Send button hands a
// notification for the record to the server. A load asks, once, for the filter panels'
// preset values, then for the page with the detail of its current record.
class viewFormEmailNotify : public viewFormFiltered
{
    Q_OBJECT
public:
    viewFormEmailNotify(windowHost *mainWindow, omFormEmailNotify *form,
                        const QString &iconSource, QWidget *parent = nullptr);
    ~viewFormEmailNotify() override;

    void Clear() override;

    // The filter part of a load's page request.
    QString getFiltersStr(int rIdToSel) const;
    using viewFormFiltered::LoadData;

public slots:
    void AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel) override;
    void LoadData(int rIdToSel, bool warnOnNavFail) override;
    void LoadNext() override;
    void HandleAnswer(int code, const QByteArray &data) override;
    void DownloadFilesReady(bool thumbs, bool forTemplate) override;

private slots:
    void listRecordChanged(int recId, int prevRecId, bool requestData) override;
    void applyFilter();
    void openModal(int formId, int objId, int recId, int tabCode, bool copy, int mainObjId);
    void editClicked(int recId);
    void listRecordDblClicked(int recId);
    void deleteRecord(int objId, int recId, bool confirmDel);
    void downloadFiles(QStringList files, bool thumbs, bool forTemplate = false);
    void fileChanged(QString filePath, int recId);

private:
    void buildDetail();
    void buildFilters();
    void fillList(const QString &piece) override;
    void validateCompositeFields();

    Ui_viewFormEmailNotify *ui;
    omFormEmailNotify *form;
    omObject *object;

    avListEmail *listArea = nullptr;
    bool compositesValidated = false;
};
