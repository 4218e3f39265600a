#pragma once

#include "core/enums.h"
#include "core/filestorage.h"
#include "core/importgate.h"
#include "core/journalrecord.h"
#include "core/serveranswers.h"
#include "core/officesuites.h"
#include "network/clouddeadline.h"
#include "network/downloadqueue.h"
#include "network/fileframe.h"
#include "network/packetudp.h"
#include "network/smsgateways.h"
#include "runtime/cardbatch.h"
#include "widgets/windowhost.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

namespace Ui {
class MainWindow;
}

class ConturedLabel;
class PopUp;
class QAction;
class QDialog;
class QLabel;
class QMessageBox;
class QScreen;
class QTcpSocket;
class QThread;
class QTimer;
class QToolButton;
class Settings;
class TirnStyle;
class WindowDragger;
class Yandex;
class omField;
class omForm;
class omObjLinkField;
class omObject;
class omOperation;
class escapeKeyEater;
class eventEater;
class panelProgress;
class progressOverlay;
class requestDispatcher;
class sdiBases;
class sdiEmbedded;
class sdiObjects;
class sdiPromo;
class sdiResources;

// The program's single top-level window: it owns the settings and the pages and carries
// requests and answers between the windows and the engine or the server.
class MainWindow : public QMainWindow, public windowHost
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void Init(const QString &path);

    QWidget *HostWidget() override { return this; }

    // Shows the projects page and offers the archive at the path for import; while record
    // cards or dialogs are open, once they are closed.
    Q_INVOKABLE void Import(const QString &path);

    // Opens the named project by its kind; the outcome shows in the window. True when the
    // project opened locally.
    bool LoadProject(const QString &name) override;
    // The kind of a project folder: -1 no such folder, 1 without settings file, else "Type".
    int getDbType(const QString &name) const;
    // Reads the project's page size and file storage and sets up (does not open) the
    // connection "db" on its database.
    bool loadDB(const QString &name, bool *fallBack);
    // The open working connection, opened when needed; null when it does not open or another
    // process holds the database.
    QSqlDatabase *GetDB(bool showErrors) override;
    // Whether another process holds the project's database; leaves no connection "db".
    bool CheckDBLocked(const QString &name) override;
    bool CloseDB();
    // Keeps the size memory of the project's forms and objects that still exist and reloads it.
    void fixConfigFile(const QString &name);
    // Paints the named picture of the background folder over the interface colour (an empty
    // name: the colour alone) and trims the cache of work windows.
    void SetBgImage(const QString &background);

    // The project folder; the projects root when there is none and create is false.
    QDir Dir(const QString &name, bool create) const override;
    // The project's settings file (an empty name: the current project); empty without folder.
    QString GetProjectIniPath(const QString &name) const;
    QString CurrentProject() const override { return currentProject; }
    int PageSize() const override { return pageSize; }
    QString CsvSeparator() const override;
    QString LastFolder() const override { return lastFolder; }
    void SetLastFolder(const QString &folder) override { lastFolder = folder; }
    fileStorage GetFileStorage() const { return storage; }

    // Makes the network worker for a project that is worked on through the server; the
    // window hands it the connection parameters and asks it to look for the server.
    using WorkerFactory = std::function<QObject *(const QString &project)>;
    void SetWorkerFactory(WorkerFactory factory) { workerFactory = std::move(factory); }
    // From now on the open project is worked on through the worker, as through the server.
    void WorkThroughWorker(QObject *worker);
    // Network work runs through the relay; attached files cannot travel that way while the
    // server keeps them on its own drive.
    bool WorkViaMidder() const override;
    bool CanWorkWithFiles() const override;
    // The record changes the server reported while the project is open.
    changeJournal Journal() const override { return journal; }
    void ClearJournal() override { journal.clear(); }

    // Lookups in the open project's structure (held by the designer page); never owned by
    // the caller.
    omObject *FindObj(int id) const override;
    QList<omObject *> GetObjects() const override;
    omForm *FindForm(int id) const override;
    omOperation *FindOperation(int id) const override;
    omObject *FindLinkObj(int first, int second) const;
    omObject *FindObjByName(const QString &name, bool prefixed) const override;
    omForm *FindFormByName(const QString &name, bool prefixed) const override;
    QList<omForm *> GetForms() const override;
    QList<omOperation *> GetMacros() const override;
    QList<int> GetOrder() const override;
    QList<int> GetOrderMacro() const override;
    QList<int> GetOFTemplates() const override;
    QHash<QString, QString> *GetConstants() const override;
    QStringList ConstantNames() const override;
    QHash<QString, omObject *> GetEmbeddedObjects() const;
    // The SMS gateways the program knows, filled once at start-up.
    const smsGatewayTable &SmsGateways() const override { return smsTable; }
    QFont GetFont() const override;
    QFontMetrics GetFontMetrics() const;

    // The request that reads one field's value, following links; prefix is the request so far.
    QString GetFieldRequest(omObject *obj, omField *field, QString prefix) const override;
    // The display text of a stored value.
    QString GetFormattedValueForField(QString value, const omObject *obj, omField *field,
                                      bool zeroAsEmpty, bool removeGroupSeparators) const override;
    // The field that a Link-to-field field finally shows; null when a link is missing.
    omField *GetFLinkInnerField(const omObject *obj, omField *field) const override;
    int GetFieldAlignment(const omObject *obj, omField *field) const override;
    QString GetFLinkFullName(const omObject *obj, omField *field, QString prefix) const override;
    QString GetObjLinkFullName(omField *field, QString prefix) const override;
    QList<omField *> FindLinksToObject(omObject *obj, int objId, bool withFieldLinks) const;

    // Whether requests go to the local engine (kindOnly: whether the project kind allows it).
    bool WorkLocal(bool kindOnly) const override;
    QHash<QString, QString> UserData() const override { return currentUserData; }
    // Requester, window kinds, engine and worker of the request traffic.
    requestDispatcher *Dispatcher() const { return dispatcher; }

    Settings *GetSettings() const { return settings; }
    QString ProjectsRoot() const { return projectsRoot; }
    QString GetGlobalIniPath() const override;
    bool LogOn() const override;
    bool LogUserOn() const override;
    QString WebServiceAddress(const QString &service) const override;
    QString ProjectIniPath(const QString &name) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Gives the interface colour to the application style, installs it and arranges the
    // title-bar labels for the button style.
    void UpdateAppStyle();
    // Re-applies the button style, icon size and sizes to the navigation and title-bar buttons.
    void UpdateButtons();

    // Size memory of the open project's windows and splitters, kept in its settings file.
    // An unknown name gives 0 x 0, an unknown key an empty state.
    QSize GetSavedFormSize(const QString &name) const override;
    void SaveFormSize(const QString &name, QSize size) override;
    void SaveSplitterState(const QString &key, QByteArray state) override;
    QByteArray GetSplitterState(const QString &key) const override;
    bool IsClosing() const override { return closing; }
    QSize TabIconSize() const override;
    // Metrics in the interface font.
    int GetDateWidth(bool withButton) const override;
    // The width of a total cell for the text; an empty text measures "100 000 000.000".
    int GetTotalWidth(QString text) const;
    // Dialogs are placed below this height.
    int GetTopMargin() const override;

    // Every dialog registers before it is shown, so that all can be closed at once.
    void RegisterDialog(QDialog *dlg) override;
    void ConnectPicker(QDialog *picker) override;
    // Rejects every registered dialog, oldest first.
    void closeDialogs();

    // The hint pop-up.
    void ShowHint(const QString &text, int x, int y, int ms, bool fade = true);
    void HideHint() override;
    bool ShowsFirstHints() const override;
    void ShowHint(const QString &text, QWidget *dialog, const QPoint &pos, int ms) override;

    // The cached work windows by object or form id, and the id of the one on screen (-1 for
    // none); opening a work window fills them. The map does not own the windows.
    QMap<int, QWidget *> formWindows;
    int currentSdiId = -1;
    // The ids of the SMS-mailing forms opened during this run, each once.
    QList<int> smsFormIds;
    // The work window at the bottom and the record cards above it, with their kinds
    // (Enums2::ViewType), kept in step; an entry whose window is gone reads null.
    QVector<QPointer<QWidget>> viewStack;
    QVector<int> viewTypeStack;
    // The hidden cards of initial records still to run, one after another, and the one
    // running.
    struct batchRun
    {
        QPointer<QObject> asker;
        int mainObjId;
        int mainRecId;
        cardBatch::card card;
    };
    QList<batchRun> batchRuns;
    QPointer<QObject> batchCard;

    // Opens the work window of an object or form; rIdToSel -1 keeps the window's own record.
    void openSdiForm(int objFormId, int rIdToSel, QString iconSource, bool warnOnNavFail);

    // Message boxes: modal, styled, and traced in the debug log.
    void msgBox(const QString &title, const QString &text, Enums::MessageType type,
                QWidget *parent = nullptr);
    // The title follows the type.
    void msgBox(const QString &text, Enums::MessageType type, QWidget *parent = nullptr) override;
    void Error(const QString &text, QWidget *parent = nullptr) override;
    void Error(const QString &title, const QString &text, QWidget *parent = nullptr) override;
    void Warning(const QString &text);
    // Returns QMessageBox::Yes or QMessageBox::No; Escape answers No.
    int Question(const QString &title, const QString &text, const QString &yesText,
                 const QString &noText, bool yesDefault, QWidget *parent = nullptr) override;
    int Question(const QString &title, const QString &text, bool yesDefault);
    // Returns the position of the clicked button's text in `buttons`, or -1. With two or more
    // buttons only a button ends the box.
    int msgMulti(const QString &title, const QString &text, QMessageBox::Icon icon,
                 const QStringList &buttons, QWidget *parent);
    void LongMsgBox(const QString &title, const QString &text, bool html,
                    QWidget *parent = nullptr) override;

    // Progress overlay.
    void SetProgressTitle(const QString &title) override;
    // Repaints the overlay during long work on the GUI thread; user input passes only while
    // the Cancel button shows.
    void UpdateProgress() override;
    bool IsProgressVisible() const;
    // The next ShowProgress covers this widget instead.
    void SetProgressParent(QWidget *widget) override;
    void SetProgressCancelHandler(std::function<void()> handler) override;

    // The office suites found on this computer: looked for once per run, off the GUI thread,
    // when the window is initialised. Setting them drops a look that is still running.
    officeSuites Office() const override { return office; }
    void SetOfficeSuites(const officeSuites &found);
    bool OfficeChecked() const { return ooChecked; }
    bool KeepTemplatesDialog() const override;

    // Filters that other windows install on their widgets.
    eventEater *GetEventEater() const { return eater; }
    QObject *GetListEventFilter() const override;
    escapeKeyEater *GetEscapeKeyEater() const { return escapeEater.get(); }
    QObject *EscapeFilter() const override;

signals:
    void ProgressCancel();

public slots:
    void closeClicked();
    // Freezes the window's size and lays the overlay over it; the second flag has no effect.
    void ShowProgress(bool white, bool, bool cancel) override;
    void HideProgress() override;

    // Windows' `RequestData` signals; the asking window is the sender.
    void sendRequest(Enums::RCode rcode, QByteArray data, bool wait = true);
    void Response(int code, QByteArray data, int number = 0);
    void Response(int code, QString text, int number = 0);
    // The network worker's `AddToQueue`.
    void addToQueue(packetUdp p);
    // A window has handled the answer it waited for.
    void ResetWaitUrgentCode() override;
    // Attached files of the windows (mainwindowfiles.cpp).
    int FileStorageKind() const override { return storage.type; }
    fileStorage FileStorageSettings() const override { return storage; }
    void DownloadFiles(QWidget *requester, const QStringList &files, bool thumbs,
                       bool forTemplate) override;
    void UploadFiles(QWidget *requester, int objId, int recId, const QStringList &paths) override;
    void DelFile(QWidget *requester, int objId, int recId, const QString &fileName) override;
    void CheckFiles(QWidget *card, int objId, int recId, const QStringList &names) override;
    bool RefusedForEndedConnection() override;
    // The file port's waits: connecting, then an answer per request by its kind.
    void SetFileTimeouts(int connectMs, int answerMs);
    // Attached files on the cloud disk (mainwindowcloud.cpp).
    void YandexDownloadFiles(QWidget *requester, const QStringList &files, bool thumbs,
                             bool forTemplate) override;
    void YandexPutFile(int objId, int recId, const QString &path) override;
    void YandexRenameFile(QWidget *requester, int objId, int recId, const QString &oldName,
                          const QString &newName) override;
    void YandexDeleteFile(QWidget *requester, int objId, int recId,
                          const QString &fileName) override;
    // Hands the open project's file storage to the cloud client: its address, authorisation
    // and folder for the cloud disk, nothing (so that it sends nothing) for another kind.
    void storageChanged();
    // How long the cloud timer waits for an existence check, a file's download (from its last
    // bytes), and an upload (likewise), renaming or deletion, in milliseconds.
    void SetCloudTimeouts(int check, int get, int change);
    // A file goes to the server or the cloud disk and its answer has not come yet.
    bool UploadsUnderWay() const override;
    Yandex *CloudClient() const { return yandex; }
    // Reads login, password and port for network work; false without settings file.
    bool readProjectSettings(const QString &name);

    void ooCheckFinished(const officeSuites &found);

    // Opens an object or form by its prefixed name, when it is in the navigation order.
    void OpenSdi(QString ofName);

    // Record cards asked for by the sending window.
    void openModal(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy,
                   int mainObjId = -1, int mainRecId = -1, bool autoSave = false,
                   QHash<int, QString> fieldValues = QHash<int, QString>());
    void openModalSub(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy,
                      int mainObjId, int mainRecId, bool isSingleFile);
    // Creates the initial records of the child objects under a newly added main record.
    void openModalSubBatch(QList<int> childObjIds, int mainObjId, int mainRecId);
    // The designer's card of an object's initial record (idx -1 for a new one).
    void openModalConstructor(int objId, QHash<int, QString> fidsValues, int idx);

private slots:
    void primaryScreenChanged(QScreen *screen);
    void screenAdded(QScreen *screen);
    void maximize();
    void openStruct(bool operations = false);
    void openMacros();
    void openResources(bool strings = true);
    void openStringConstants();
    void openProjectImages();
    void openEmbedded();
    void openTest();
    void openBaseManager();
    void openOnlineHelp();
    void openSettings();
    void openFeedback();
    void openAbout();
    void openProjectErrors();
    void updateErrorsButton();
    void openWorkInfo();
    void formToolClicked(bool pressed);
    void groupedFormClicked();
    void openSdi(int objFormId, int rIdToSel);
    void formWindowClosed(int formId);
    void delayedOpenLastForm();
    void groupMenu();
    void createUi();
    void updateMenuIcons(QStringList changedResNames = QStringList());
    void updateImageHash();
    void updateSplitterWidth();
    void mainSplitterMoved(int pos, int index);
    void dlgFinished(int);
    void openPromo();
    void progressCanceled();
    void answerError(const QString &message, QObject *window);
    void connectionRefused(const QString &message);
    // Network work (mainwindownetwork.cpp).
    void reLogin(const QString &user, const QString &pass);
    void openAuthDialog();
    void authCancel();
    // Enums::NetState; msgbox: tell the user and ask how to go on.
    void setNetStatus(int st, bool msgbox);
    // The worker gave up: an empty text when the connection failed or was lost, else the
    // reason to show.
    void requestTimeout(const QString &msg = QString());
    // The worker numbered a request: its answers find their window by the number.
    void requestNumbered(quint8 number);
    // What the server sends (mainwindowserver.cpp).
    void applyLoginAnswer(const QByteArray &data);
    void showServerMessage(const QByteArray &data);
    void resourceFile(const QByteArray &data, bool second);
    void changeNotice(const QByteArray &data);
    void serverMsgClosed();
    // Imports the archive handed over by a second start once nothing open stands in the way.
    void importWhenFree();
    // The cloud client's reports and the end of the wait for the download under way.
    void yandexReady(int statusCode, QString verb, QString fileName, QByteArray output);
    void yandexTimeout();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void initUi();
    void initMenus();
    void restoreStartGeometry();
    void setupPromo(bool custom, const QString &html);
    void initDispatch();
    void initSMSEmailGateways();
    // A server's or the dispatcher's failure as plain text: one that waits for the user, and one
    // that does not, for the answers that bring them.
    void showPlainError(const QString &text);
    QMessageBox *openPlainError(const QString &text);
    // An error box that does not wait: for reports that arrive while other work goes on.
    void openError(const QString &text);

    // The end of a download, whichever way its files came: the progress overlay hidden and
    // the asking window told, with the download's two flags.
    void downloadFileFinish();
    // The server's file port (mainwindowfiles.cpp): one operation at a time, the others wait.
    void startFileOperation(std::function<void()> begin);
    void endFileOperation();
    void fileSocketSend(const QByteArray &payload, int timeoutMs);
    void socketFilesConnected();
    // Bytes of the request or of its answer moved: the wait for the answer starts again, so
    // that only a line that stalls ends it.
    void fileBytesMoved();
    void socketFilesReadyRead();
    void timerFileTimeout();
    void socketFilesError();
    // The operation under way could not be completed: its window gets its failure result.
    void fileOperationFailed(const QString &why);
    void socketFilesReadyDownload(const QByteArray &payload);
    void socketFilesReadyCheckExistence(const QByteArray &payload);
    void socketFilesReadyUpload(const QByteArray &payload);
    void socketFilesReadyRenameDelete(const QByteArray &payload);
    void downloadNextFile();
    void uploadNextFile();
    // An upload is over: the overlay goes and the asker hears which files went and which not.
    void uploadsEnded(QWidget *asker, const QStringList &done, const QStringList &failed);
    void fileLog(const QString &line) const;
    void initFileSocket();
    void initCloud();
    void yandex_downloadNextFile();
    bool awaitedDownload(const QString &fileName, downloadQueue::item *file);
    // A cloud upload, renaming or deletion whose answer is awaited.
    struct cloudChange
    {
        QPointer<QObject> requester;
        QString verb;
        // The path below the folder that the file's own answer names ("O/R/name").
        QString path;
        QString name;
        // Its own deadline: it ends this change alone.
        QPointer<cloudDeadline> deadline{};
    };
    void startCloudChange(cloudChange change);
    // The uploads under way end without an answer: their copies are not marked sent.
    void dropUploads();
    void cloudChangeTimedOut(cloudDeadline *deadline);
    // The overlay goes once neither a cloud download nor a cloud upload is awaited.
    void hideCloudProgress();
    // A download that cannot go on: the overlay goes and the user is told; the asking window
    // is not, so it opens nothing.
    void cloudDownloadFailed(const QString &message);
    // The same for a download over the server's file port.
    void serverDownloadFailed(const QString &message);
    void cloudChangeReady(int statusCode, const QString &verb, const QString &fileName);

    // The navigation menu and the page area.
    void clearToolbar();
    void uncheckToolButtons(const QString &name);
    void imitateCheckToolButton(int id);
    void hideWidgets();
    // The id after the first "_" of a navigation button's, menu entry's or window's object
    // name; -1 without "_".
    static int idOfName(const QString &objectName);
    void connectWorkWindow(QWidget *window, int formType);
    void pushView(QWidget *window, int kind);
    // Connects a card to the window that asked for it and says whether the card shows inner
    // links back to its own object.
    bool connectCardToAsker(QObject *card, QObject *asker, int objId);
    // Starts the next hidden card of initial records unless one is running.
    void runBatchCard();
    void clearUi(bool rebuilding);
    void clearUiCashed(int id);
    // Takes a work window out of the page area and deletes it later.
    void dropWorkWindow(QWidget *window);
    QToolButton *addNavigationButton(const QString &text, const QString &name,
                                     const QString &picture);
    // The picture of a menu entry: the project's own, else the one of its kind; empty for an
    // id that names neither an object nor a form.
    QString menuPicture(int id, const QString &name) const;
    void switchPage();
    // Where the pages and embedded windows live. Made there rather than moved in by the
    // layout: moving a widget polishes its whole tree under the style sheet once more.
    QWidget *pageArea() const;
    void checkMainMenuActions();
    void saveSplitters();
    void displayWorkInfo(int type);
    void connectToDb(const QString &name);
    QObject *makeWorker(const QString &name) const;
    void connectThreadSignals(bool on);
    // Stops network work; the window's content stays for the caller to clear or replace.
    void disconnectFromDb(bool sayGoodbye);
    // Empties the windows after the connection has gone; first each window whose work was under
    // way says what may not have reached the server.
    void clearAfterLostConnection();
    // Each window stops work that has no request at the server (a message with its gateway)
    // and the user is told what of it may not have been recorded.
    void endWorkBeforeClearing(const QString &lost);
    void clearUiAfterDisconnect();
    QString workerLanAddress(bool *known) const;
    void checkServerResources(const QString &list);
    void requestNextResource(bool second);
    void saveResource(const QByteArray &data, bool second);
    // True when the box showed at once; otherwise the message waits or is dropped.
    bool serverMsgBox(int kind, const QString &title, const QString &text);
    bool canIgnoreMessage(int kind) const;
    void showServerBox(int kind, const QString &title, const QString &text);
    // Window-modal boxes that return at once; the answer (the button's position, -1 for
    // none) comes to `done`. A plain box shows its text as plain text.
    void openChoice(const QString &title, const QString &text, QMessageBox::Icon icon,
                    const QStringList &buttons, std::function<void(int)> done);
    void openPlainBox(const QString &title, const QString &text);
    void showProjectName(const QString &name);
    void writeCurrentProject(const QString &name);
    void arrangeLooseFiles(const QString &name);
    // The first opening of a local project on a day: its automatic backup and the
    // recalculation of the fields that use "~today".
    void autoBackup_RecalcAll_ForToday(const QString &name);
    // LoadProject's work, while the opening is marked.
    bool loadProject(const QString &name);
    void addConnection(const QString &databasePath, const QString &projectName);
    void removeConnection();
    bool runAfterOpenStatements();

    // Lookups that follow links count their steps: a structure whose links form a cycle
    // stops after as many steps as it has objects.
    QString fieldRequest(omObject *obj, omField *field, QString acc, int steps) const;
    QString objLinkFullName(omField *field, QString prefix, int steps) const;
    QString fLinkFullName(const omObject *obj, omField *field, QString prefix, int steps) const;
    int linkStepLimit() const;
    // The field that a Link-to-field field shows, with the Object field it links through and
    // that field's object; null for whatever is missing.
    omField *shownField(const omObject *obj, const omField *field, omObjLinkField **link,
                        omObject **linked) const;

    Ui::MainWindow *ui;
    Settings *settings;
    requestDispatcher *dispatcher = nullptr;

    QString projectsRoot;
    QString lastFolder;
    int workType = -1;
    int projectType = Enums::PT_None;
    bool localOpen = false;
    // The user kept a served project's windows after its connection was lost.
    bool connectionEnded = false;
    // Error boxes shown so far: a failed opening adds its own only when nothing was told.
    int m_errorsShown = 0;
    // The current user's data; filled from the server's login answer in network work.
    QHash<QString, QString> currentUserData;
    int pageSize = 500;
    QString currentProject;
    fileStorage storage;
    // The working connection "db" and its database file; empty when no local project is set up.
    QSqlDatabase database;
    QString dbPath;
    QString login;
    QString password;
    int port = 0;
    WorkerFactory workerFactory;
    // Network work: the worker's thread, the project and login it works with.
    QPointer<QThread> workerThread;
    QString netProject;
    QString netLogin;
    // Pictures still to fetch from the server, the one being fetched, and the server's times.
    QStringList resourcesToLoad;
    QString currentResource;
    QHash<QString, QDateTime> resourceDates;
    QElapsedTimer resourceTimer;
    serverMessageQueue serverMessages;
    QPointer<QMessageBox> serverBox;
    changeJournal journal;
    // The download of attached files under way, shared by every way files travel.
    downloadQueue downloads;
    QTcpSocket *fileSocket = nullptr;
    QTimer *fileTimer = nullptr;
    fileFrame fileReader;
    // 0 none, 1 download, 2 existence check, 3 upload, 4 delete.
    int curFileRequest = 0;
    QPointer<QWidget> fileAsker;
    QByteArray fileRequest;
    int fileRequestTimeout = 0;
    int fileConnectTimeout = 5000;
    int fileAnswerTimeout = 0;
    QList<std::function<void()>> waitingFileOperations;
    QStringList uploadQueue;
    QString curUpload;
    QString uploadObjId;
    QString uploadRecId;
    QStringList uploadedFiles;
    QStringList failedFiles;
    QString deleteName;
    Yandex *yandex = nullptr;
    // The deadline of the cloud download under way; each change has its own.
    cloudDeadline *cloudTimer = nullptr;
    int cloudCheckTimeout = 25000;
    int cloudGetTimeout = 100000;
    int cloudChangeTimeout = 100000;
    QList<cloudChange> cloudChanges;

    WindowDragger *dragger = nullptr;
    QLabel *labelAppName = nullptr;
    ConturedLabel *labelProjectName = nullptr;
    // Owned by the application once installed.
    QPointer<TirnStyle> appStyle;
    PopUp *popUp = nullptr;
    // The pop-up over a dialog: a dialog is a window of its own, which would hide popUp.
    QPointer<PopUp> dialogPopUp;
    QAction *maximizeAction = nullptr;
    QAction *settingsAction = nullptr;
    QAction *aboutAction = nullptr;
    panelProgress *progress = nullptr;
    // Shows and hides progress over the window, or over the widget SetProgressParent names.
    progressOverlay *progressCover = nullptr;
    eventEater *eater = nullptr;
    std::unique_ptr<escapeKeyEater> escapeEater;
    sdiBases *basesPage = nullptr;
    sdiObjects *objectsPage = nullptr;
    sdiPromo *promoPage = nullptr;
    sdiResources *resourcesPage = nullptr;
    sdiEmbedded *embeddedPage = nullptr;
    smsGatewayTable smsTable;

    // Project pictures by lower-cased base name, and the ids of each navigation group in
    // project order.
    QHash<QString, QString> imageHash;
    QHash<QString, QList<int>> groupHash;
    // 0 while the navigation menu is empty; otherwise the widest button's width.
    int navWidth = 1;
    int navMinWidth = 50;
    QVector<QPointer<QDialog>> openDialogs;
    // The event-loop level each registered dialog was opened from.
    QHash<const QDialog *, int> dialogOpenerLevels;
    std::function<void()> progressCancelHandler;
    importGate pendingImport;
    QTimer *importTimer = nullptr;
    // Openings of a project under way (an opening may start another): no import meanwhile.
    int projectsOpening = 0;
    // A waiting archive is on its way to the projects page.
    bool importReleasing = false;
    void startOfficeCheck();
    officeSuites office;
    bool ooChecked = false;
    // Counts the looks and settings: a look's result counts only while it is the latest.
    int officeCheckRun = 0;

    bool maximized = false;
    QRect normalGeometry;
    QSize bgSize;
    bool closing = false;
    bool firstProjectHint = false;
    bool projectWasOpen = false;
};
