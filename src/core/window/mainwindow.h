#pragma once

#include "core/enums.h"
#include "network/packetudp.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <memory>

namespace Ui {
class MainWindow;
}

class ConturedLabel;
class PopUp;
class QLabel;
class Settings;
class TirnStyle;
class WindowDragger;
class escapeKeyEater;
class eventEater;
class panelProgress;
class requestDispatcher;
class sdiBases;
class sdiObjects;
class sdiPromo;

// The program's single top-level window: it owns the settings and the pages and carries
// requests and answers between the windows and the engine or the server.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void Init(const QString &path);

    // Shows the projects page and offers the archive at the path for import.
    Q_INVOKABLE void Import(const QString &path);

    bool LoadProject(const QString &name);
    bool CloseDB();
    void SetBgImage(const QString &background);

    // Whether requests go to the local engine (kindOnly: whether the project kind allows it).
    bool WorkLocal(bool kindOnly) const;
    // Requester, window kinds, engine and worker of the request traffic.
    requestDispatcher *Dispatcher() const { return dispatcher; }

    Settings *GetSettings() const { return settings; }
    QString ProjectsRoot() const { return projectsRoot; }
    QString GetGlobalIniPath() const;
    QString ProjectIniPath(const QString &name) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Gives the interface colour to the application style, installs it and arranges the
    // title-bar labels for the button style.
    void UpdateAppStyle();

    // Message boxes: modal, styled, and traced in the debug log.
    void msgBox(const QString &title, const QString &text, Enums::MessageType type,
                QWidget *parent = nullptr);
    // The title follows the type.
    void msgBox(const QString &text, Enums::MessageType type, QWidget *parent = nullptr);
    void Error(const QString &text, QWidget *parent = nullptr);
    void Error(const QString &title, const QString &text, QWidget *parent = nullptr);
    void Warning(const QString &text);
    // Returns QMessageBox::Yes or QMessageBox::No; Escape answers No.
    int Question(const QString &title, const QString &text, const QString &yesText,
                 const QString &noText, bool yesDefault, QWidget *parent = nullptr);
    int Question(const QString &title, const QString &text, bool yesDefault);
    // Returns the position of the clicked button's text in `buttons`, or -1. With two or more
    // buttons only a button ends the box.
    int msgMulti(const QString &title, const QString &text, QMessageBox::Icon icon,
                 const QStringList &buttons, QWidget *parent);
    void LongMsgBox(const QString &title, const QString &text, bool html,
                    QWidget *parent = nullptr);

    // Progress overlay.
    void SetProgressTitle(const QString &title);
    // Repaints the overlay during long work on the GUI thread; user input passes only while
    // the Cancel button shows.
    void UpdateProgress();
    bool IsProgressVisible() const;
    // The next ShowProgress covers this widget instead.
    void SetProgressParent(QWidget *widget);

    // Filters that other windows install on their widgets.
    eventEater *GetEventEater() const { return eater; }
    escapeKeyEater *GetEscapeKeyEater() const { return escapeEater.get(); }

signals:
    void ProgressCancel();

public slots:
    void closeClicked();
    // Freezes the window's size and lays the overlay over it; the second flag has no effect.
    void ShowProgress(bool white, bool, bool cancel);
    void HideProgress();

    // Windows' `RequestData` signals; the asking window is the sender.
    void sendRequest(Enums::RCode rcode, QByteArray data, bool wait = true);
    void Response(int code, QByteArray data, int number = 0);
    void Response(int code, QString text, int number = 0);
    // The network worker's `AddToQueue`.
    void addToQueue(packetUdp p);
    // A window has handled the answer it waited for.
    void ResetWaitUrgentCode();

private slots:
    void maximize();
    void openBaseManager();
    void openPromo();
    void progressCanceled();
    void answerError(const QString &message);
    void connectionRefused(const QString &message);
    void authorisationDemand();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void initUi();
    void restoreStartGeometry();
    void setupPromo(bool custom, const QString &html);
    void hideWidgets();
    void initDispatch();
    void showPlainError(const QString &text);

    Ui::MainWindow *ui;
    Settings *settings;
    requestDispatcher *dispatcher = nullptr;

    QString projectsRoot;
    QString lastFolder;
    int workType = -1;
    int projectType = Enums::PT_None;
    bool localOpen = false;
    int pageSize = 500;

    WindowDragger *dragger = nullptr;
    QLabel *labelAppName = nullptr;
    ConturedLabel *labelProjectName = nullptr;
    // Owned by the application once installed.
    QPointer<TirnStyle> appStyle;
    PopUp *popUp = nullptr;
    panelProgress *progress = nullptr;
    eventEater *eater = nullptr;
    std::unique_ptr<escapeKeyEater> escapeEater;
    sdiBases *basesPage = nullptr;
    sdiObjects *objectsPage = nullptr;
    sdiPromo *promoPage = nullptr;

    bool maximized = false;
    QRect normalGeometry;
    QSize bgSize;
    bool closing = false;
    bool firstProjectHint = false;
    bool projectWasOpen = false;
};
