#pragma once

#include "core/enums.h"
#include "core/filestorage.h"
#include "core/journalrecord.h"
#include "core/officesuites.h"

#include <QByteArray>
#include <QDir>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QObject;
class QSqlDatabase;
class QWidget;
class omField;
class omForm;
class omObject;
class omOperation;
class smsGatewayTable;

// What windows and pages ask of the main window. The main window implements it at the top of
// the libraries; the windows below it see only this.
class windowHost
{
public:
    virtual ~windowHost() = default;

    // The main window itself: dialogs take it as parent and are placed over it.
    virtual QWidget *HostWidget() = 0;

    // The open working connection, opened when needed; null when it does not open or another
    // process holds the database.
    virtual QSqlDatabase *GetDB(bool showErrors) = 0;
    // The project folder; the projects root when there is none and create is false.
    virtual QDir Dir(const QString &name, bool create) const = 0;
    virtual void Error(const QString &text, QWidget *parent = nullptr) = 0;
    virtual void Error(const QString &title, const QString &text, QWidget *parent) = 0;
    // The name of the open project.
    virtual QString CurrentProject() const = 0;
    // Lets the progress overlay move during long work on the GUI thread.
    virtual void UpdateProgress() = 0;
    // The progress overlay over the main window (white style, second flag unused, Cancel
    // button), its title, and hiding it. SetProgressParent lays it over another widget (the
    // main window again with HostWidget()).
    virtual void ShowProgress(bool white, bool second, bool cancel) = 0;
    virtual void SetProgressTitle(const QString &title) = 0;
    virtual void HideProgress() = 0;
    virtual void SetProgressParent(QWidget *widget) = 0;
    // What the overlay's Cancel button does for work that is not a request; none when null.
    virtual void SetProgressCancelHandler(std::function<void()> handler) = 0;

    // Size memory of the open project's windows; an unknown name gives 0 x 0.
    virtual QSize GetSavedFormSize(const QString &name) const = 0;
    virtual void SaveFormSize(const QString &name, QSize size) = 0;
    // Splitter memory of the open project: a state by key, empty for an unknown key; saving
    // stores the state and rewrites the project's settings file.
    virtual QByteArray GetSplitterState(const QString &key) const = 0;
    virtual void SaveSplitterState(const QString &key, QByteArray state) = 0;
    // Set once the main window has begun closing; windows then store no more state.
    virtual bool IsClosing() const = 0;
    // Icon size of the pages' tabs.
    virtual QSize TabIconSize() const = 0;
    // Dialogs are placed below this height.
    virtual int GetTopMargin() const = 0;
    // Every dialog registers before it is shown, so that all can be closed at once.
    virtual void RegisterDialog(QDialog *dlg) = 0;
    // A record picker: its requests and record cards go through the main window, it is
    // registered, and answers go to the window beneath it again once it has finished.
    virtual void ConnectPicker(QDialog *picker) = 0;

    // The open project's structure: the navigation order of objects and forms, and lookups by
    // id (null for none; never owned by the caller).
    virtual QList<int> GetOrder() const = 0;
    virtual omObject *FindObj(int id) const = 0;
    // Every object of the project in project order, link objects included.
    virtual QList<omObject *> GetObjects() const = 0;
    virtual omForm *FindForm(int id) const = 0;
    // Every form of the project in project order.
    virtual QList<omForm *> GetForms() const = 0;
    // The project's macros in their list order, and one macro by id (null when none).
    virtual QList<omOperation *> GetMacros() const = 0;
    virtual omOperation *FindOperation(int id) const = 0;
    // The ids of the project's macros in the order the designer shows them.
    virtual QList<int> GetOrderMacro() const = 0;
    // By exact name, with or without the prefix; null for none.
    virtual omObject *FindObjByName(const QString &name, bool prefixed) const = 0;
    virtual omForm *FindFormByName(const QString &name, bool prefixed) const = 0;
    // The names of the project's string constants.
    virtual QStringList ConstantNames() const = 0;
    // The interface font.
    virtual QFont GetFont() const = 0;

    virtual void msgBox(const QString &text, Enums::MessageType type,
                        QWidget *parent = nullptr) = 0;
    // A text too long for a message box, in a scrollable box.
    virtual void LongMsgBox(const QString &title, const QString &text, bool html,
                            QWidget *parent = nullptr) = 0;
    // QMessageBox::Yes or QMessageBox::No.
    virtual int Question(const QString &title, const QString &text, const QString &yesText,
                         const QString &noText, bool yesDefault, QWidget *parent = nullptr) = 0;

    // Opens the named project by its kind; true when it opened locally.
    virtual bool LoadProject(const QString &name) = 0;
    // Whether another process holds the project's database.
    virtual bool CheckDBLocked(const QString &name) = 0;
    virtual QString GetGlobalIniPath() const = 0;
    virtual void HideHint() = 0;
    // Whether windows show their first-use hints: the program started with no project at all.
    virtual bool ShowsFirstHints() const { return false; }
    // Shows the hint pop-up over a dialog for ms milliseconds, its corner at pos in the
    // dialog's coordinates; HideHint hides it.
    virtual void ShowHint(const QString & /*text*/, QWidget * /*dialog*/, const QPoint & /*pos*/,
                          int /*ms*/)
    {}
    virtual int GetDateWidth(bool withButton) const = 0;
    // Whether the debug log is on.
    virtual bool LogOn() const = 0;
    // The HTTPS address of an outside web service of the macros: "morpher" (declension) or
    // "dadata" (company lookup).
    virtual QString WebServiceAddress(const QString &service) const = 0;
    // The SMS gateways the program knows, filled once at start-up.
    virtual const smsGatewayTable &SmsGateways() const = 0;
    // Whether the administrator log is on.
    virtual bool LogUserOn() const = 0;

    // Document templates: the office suites found on this computer, the ids of the objects
    // and forms that have templates, and whether the documents dialog stays open while a
    // document is made (setting "TemplateDlg").
    virtual officeSuites Office() const = 0;
    virtual QList<int> GetOFTemplates() const = 0;
    virtual bool KeepTemplatesDialog() const = 0;

    // Whether requests go to the local engine (kindOnly: whether the project kind is local).
    virtual bool WorkLocal(bool kindOnly) const = 0;
    // The logged-in user's data from the server's login answer; empty in local work.
    virtual QHash<QString, QString> UserData() const = 0;
    // Network work runs through the relay rather than straight to the server.
    virtual bool WorkViaMidder() const { return false; }
    // Whether attached files can be reached: not through the relay while the server keeps
    // them on its own drive.
    virtual bool CanWorkWithFiles() const { return true; }
    // After the user kept the windows of a served project whose connection ended, a change
    // that the project must follow (an attached file deleted or renamed) is refused before
    // anything is touched: true, once the user has been told as every request then is.
    virtual bool RefusedForEndedConnection() { return false; }
    // The record changes the server reported; list views empty it at each load and show a
    // copy of it.
    virtual changeJournal Journal() const { return changeJournal(); }
    virtual void ClearJournal() {}

    // Records per list page.
    virtual int PageSize() const = 0;
    // The separator of CSV files the program reads and writes.
    virtual QString CsvSeparator() const = 0;
    // The folder file dialogs start in; it follows the last file chosen.
    virtual QString LastFolder() const = 0;
    virtual void SetLastFolder(const QString &folder) = 0;
    // A window has handled the answer it waited for.
    virtual void ResetWaitUrgentCode() = 0;

    // Attached files. Where the open project keeps them (Enums::FileStorage).
    virtual int FileStorageKind() const = 0;
    // The open project's file storage: for the cloud disk its address, authorisation value
    // and folder.
    virtual fileStorage FileStorageSettings() const { return fileStorage(); }
    // A changed copy is on its way back to where the files are kept.
    virtual bool UploadsUnderWay() const { return false; }
    // Fetches attached files (items "object id|||record id|||name") into the project's files
    // folder; the requesting window's DownloadFilesReady follows once they are there.
    virtual void DownloadFiles(QWidget *requester, const QStringList &files, bool thumbs,
                               bool forTemplate) = 0;
    // Sends changed local copies of a record's attached files to where the files are kept.
    virtual void UploadFiles(QWidget *requester, int objId, int recId,
                             const QStringList &paths) = 0;
    // Deletes an attached file where it is kept; the requesting window's RenameDeleteFileReady
    // follows once it is gone.
    virtual void DelFile(QWidget *requester, int objId, int recId, const QString &fileName) = 0;
    // Asks which of a record's attached files the server holds; the record card's
    // CheckFilesExistReady follows with the names found.
    virtual void CheckFiles(QWidget *card, int objId, int recId, const QStringList &names)
    {
        Q_UNUSED(card)
        Q_UNUSED(objId)
        Q_UNUSED(recId)
        Q_UNUSED(names)
    }
    // The same on the cloud disk (storage kind 2): fetching, as DownloadFiles does; sending a
    // changed local copy into its record's folder (the caller shows the progress overlay, the
    // answer hides it); renaming and deleting a file together with its "~~" thumbnail, after
    // which the requester's RenameDeleteFileReady follows once the file itself is renamed or
    // gone.
    virtual void YandexDownloadFiles(QWidget *requester, const QStringList &files, bool thumbs,
                                     bool forTemplate) = 0;
    virtual void YandexPutFile(int objId, int recId, const QString &path) = 0;
    virtual void YandexRenameFile(QWidget *requester, int objId, int recId,
                                  const QString &oldName, const QString &newName) = 0;
    virtual void YandexDeleteFile(QWidget *requester, int objId, int recId,
                                  const QString &fileName) = 0;

    // The request that reads one field's value, following links; prefix is the request so far.
    virtual QString GetFieldRequest(omObject *obj, omField *field, QString prefix) const = 0;
    // The display text of a stored value.
    virtual QString GetFormattedValueForField(QString value, const omObject *obj, omField *field,
                                              bool zeroAsEmpty,
                                              bool removeGroupSeparators) const = 0;
    // The field that a Link-to-field field finally shows; null when a link is missing.
    virtual omField *GetFLinkInnerField(const omObject *obj, omField *field) const = 0;
    // The catalogue name of the text an Object-link field shows: prefix, the link's name and
    // the linked object's first field, followed through further links; empty when a link is
    // missing or loops.
    virtual QString GetObjLinkFullName(omField *field, QString prefix) const = 0;
    // The catalogue name of the field a Link-to-field field shows, through its link.
    virtual QString GetFLinkFullName(const omObject *obj, omField *field, QString prefix) const = 0;
    // The project's string constants by name; null without a project.
    virtual QHash<QString, QString> *GetConstants() const = 0;
    virtual int GetFieldAlignment(const omObject *obj, omField *field) const = 0;
    // The filter that lists install on their views: it swallows input while the progress
    // overlay shows.
    virtual QObject *GetListEventFilter() const = 0;
    // The filter that swallows Escape presses in the controls of a card.
    virtual QObject *EscapeFilter() const = 0;
};
