#pragma once

#include "core/enums.h"
#include "runtime/detail/linkfieldinfo.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class ExportHelper;
class QBoxLayout;
class QListWidget;
class QListWidgetItem;
class fileListCore;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSplitter;
class QTabWidget;
class QVBoxLayout;
class formModalPage;
class modalSMSOne;
class omField;
class omGroupField;
class omObject;
class windowHost;

// What the object window's and the list form's detail panels share: the current record's
// fields, read-only, on up to eight tab pages, one row per field or per run of fields on one
// line. The host builds the detail request from RequestItems and hands the cells of the
// answer to FillData. The subclasses build the panel in their constructors with build().
class detailPanel : public QWidget
{
    Q_OBJECT
public:
    ~detailPanel() override;

    int objId = -1;
    int recId = -1;
    // The request tables, each in the order FillData expects its cells back.
    QList<int> requestedFields;
    QStringList fieldRequests;
    QList<int> linkRequestIds;
    QStringList linkRequests;
    QList<int> smsSourceFields;
    QStringList smsSourceRequests;
    QList<linkFieldInfo> extraKeys;
    QStringList extraRequests;
    // Raw cells of the last accepted answer and the record ids of the linked records.
    QHash<linkFieldInfo, QString> detailValues;
    QHash<int, int> linkedRecIds;

    // Field, link, SMS source and extra requests, in that order.
    QStringList RequestItems() const;
    // The cells joined by "||,"; an empty answer or a wrong cell count clears the panel.
    void FillData(const QByteArray &cells);
    void Clear();
    // The number (1 to 8) of the tab page on screen; 0 when no page is left.
    int GetCurrentTab() const;
    // The SMS dialog's answers: 25 fills it, 40 closes it (it stays for the next message).
    void HandleSMSData(const QString &answer);
    void CloseDialogSMS();
    // The window's request failed or was refused: the SMS dialog stops waiting for answer 25.
    void SMSRequestFailed();
    // The attached files the window fetched: the thumbnails to show, or the one file to open.
    void DisplayFiles();
    void OpenFileReady();
    // The file lists' shared part (menus, opening, the watch on opened copies).
    fileListCore *FileList() const { return fileCore; }

signals:
    void Goto(int objId, int recId);
    // Items "object id|||record id|||name"; thumbs asks for thumbnails, else for the files.
    void DownloadFiles(QStringList list, bool thumbs);
    // A watched local copy of a record's file changed.
    void FileChanged(const QString &fileName, int recId = -1);
    // A file of a File field was renamed or deleted on the local drive.
    void RenameFile(int fileFid, QString newName);
    void DelFile(int fileFid, QString fileName);
    // The same on the cloud disk, with the record and the File field.
    void YandexRename(int objId, int recId, int fileFid, const QString &fileName,
                      const QString &newName);
    void YandexDelete(int objId, int recId, int fileFid, const QString &fileName);
    void ExportToOffice(QString templateNameExt, bool printOrSend);

protected:
    // formPanel: the list form's panel, which differs in a few requests and displays.
    detailPanel(windowHost *host, const omObject *object, bool formPanel, QWidget *parent);

    // Builds everything; formTabs (form panel only) are the tab numbers the form shows,
    // gotoElements its Object columns' go-to targets, macroOwner the macros' owner id.
    void build(const QList<int> &formTabs, const QHash<int, int> &gotoElements, int macroOwner);
    // Sends a request of the panel (an SMS result) through the host.
    virtual void sendRequest(Enums::RCode code, const QByteArray &data) = 0;
    // Shows one stored value on the field's control and on the SMS controls it feeds.
    void findControlSetValue(int fieldId, const QString &value);
    omField *fieldById(int fieldId) const;
    QWidget *findControl(int fieldId) const;

    windowHost *host;
    const omObject *object;
    bool formPanel;
    QTabWidget *tabs = nullptr;
    // Per tab index 0 to 7.
    QList<QWidget *> tabWidgets;
    QStringList tabTexts;
    QList<QVBoxLayout *> tabLayouts;
    QList<QVBoxLayout *> innerLayouts;
    QList<QHBoxLayout *> buttonLayouts;
    QList<QVBoxLayout *> filesLayouts;
    QList<QSplitter *> splitters;
    QList<int> shownTabs;
    QList<int> builtTabs;

private slots:
    // Attached files (detailpanel_files.cpp).
    void fileContextMenu(QPoint pos);
    void fileDoubleClicked(QListWidgetItem *item);
    void openFileClicked();
    void openFileWith();
    void openFileLocation();
    void deleteFile();
    void gotoObjForm(int ctrlNumber, int objId);
    void sendSMSClicked(int fid, QString text);
    void macroClicked(int id);

private:
    // The result of a message sent from dialog goes to the record it was sent for.
    void setSendResult(modalSMSOne *dialog, int recordId, int fid, QString comment);
    void buildTree();
    void loadTabImages();
    void setTabTitles();
    void removeTab(int index);
    void buildTab(int index);
    void finishRow(formModalPage *page, int tab, int row, bool stretches);
    void fillRowWidget(QWidget *row, omField *field, int tabIndex, bool newRow);
    bool validateSMSField(omField *field);
    void collectExtraValues(const QList<omField *> &groupFields);
    void collectSMSSources();
    void initMacros(int owner);
    void updateLabelWidthes();

    // Attached files (detailpanel_files.cpp).
    void initFiles();
    void createListWidgetFiles(int tabIndex);
    void enableFilesSplitter(int tabIndex, bool on);
    void setFileValues();
    void clearFileCtrls();
    QListWidgetItem *selectedFileItem() const;

    // Group fields (detailpanel_groups.cpp): colour and hide their members on the record on
    // screen, and take off the pages whose fields are all hidden.
    bool doesConditionMatch(const QString &condition) const;
    void processGroupFields();
    void checkTabsVisibility();
    int tabOfField(int fieldId) const;
    void hideRow(formModalPage *page, int tab, int fieldId, bool hide);
    void stretchPageSpacer(formModalPage *page);

    QWidget *createFieldControl(omField *field);
    QLineEdit *createLineEdit(const QString &objectName);
    QLineEdit *createDateEdit(int fieldId);
    QLineEdit *createTimeEdit(int fieldId);
    QWidget *createNumberControl(int fieldId, const QString &suffix, bool alignRight);
    QWidget *createGotoCtrl(int fieldId, int gotoObjId);
    QWidget *createSMSControl(int fieldId);
    QWidget *createExec(const QString &objectName, int lineCount, int mode, bool console);
    QWidget *createTextEdit(const QString &objectName, int lineCount);
    QString systemElementName(const QString &value, bool prefixed) const;

    QMap<int, QList<omField *>> tabFields;
    QMultiHash<int, int> tabFieldIds;
    QHash<int, formModalPage *> pages;
    QList<omField *> allGroupFields;
    QHash<int, omGroupField *> groups;
    QMultiHash<int, int> groupMembers;
    QMultiHash<int, int> smsTexts;
    QList<int> fileFields;
    QHash<int, QString> fileValues;
    // Per tab index: its file list and its File fields, row i standing for the i-th.
    QHash<int, QListWidget *> fileLists;
    QHash<int, QList<int>> tabFileFields;
    QListWidget *currentFileList = nullptr;
    fileListCore *fileCore = nullptr;
    QHash<int, int> gotoElements;
    QHash<QString, QString> tabImages;
    QMultiHash<int, QLabel *> rowCaptions;
    QHash<int, QMultiHash<int, int>> rowFields;
    QHash<int, QHash<int, QList<int>>> rowFieldLists;
    QHash<int, QHash<int, QList<bool>>> rowStretches;
    QHash<int, QHash<int, QList<Enums::FieldType>>> rowTypes;
    QList<int> hiddenFields;
    ExportHelper *groupCatalogue = nullptr;
    ExportHelper *smsCatalogue = nullptr;
    QPointer<modalSMSOne> dialogSMS;
};
