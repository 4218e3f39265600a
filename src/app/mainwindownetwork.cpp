// Network work: the worker and its thread, logging in again, cancelling, stopping, reacting to
// a lost connection and showing the work mode.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/feedbackmail.h"
#include "app/settings.h"
#include "core/const.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/res.h"
#include "core/translator.h"
#include "network/networker.h"
#include "networkui/modallogin.h"
#include "runtime/workwindow.h"
#include "structure/structurechecks.h"
#include "widgets/panelprogress.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QSslSocket>
#include <QThread>

namespace {
void logLine(const Settings *settings, const QString &line)
{
    if (settings->log && logger::instance())
        logger::instance()->Write(line);
}
} // namespace

QObject *MainWindow::makeWorker(const QString &name) const
{
    netWorkerParams params;
    params.log = settings->log;
    params.skipLan = settings->inet;
    params.tcp = settings->tcp;
    params.buffer = settings->buffer;
    params.relayUdpPort = settings->udpPort;
    params.pieceSize = settings->ups;
    params.preSharedKey = netWorkerParams::PreSharedKeyFromSettings(GetGlobalIniPath());
    return new netWorker(name, params);
}

void MainWindow::connectToDb(const QString &name)
{
    connectionEnded = false;
    logLine(settings, QStringLiteral("SSL: %1").arg(QSslSocket::sslLibraryVersionString()));
    if (!readProjectSettings(name)) {
        logLine(settings, QStringLiteral("cannot read project settings %1").arg(name));
        HideProgress();
        setupPromo(false, QString());
        openPromo();
        return;
    }
    QObject *worker = dispatcher->Worker();
    if (!worker) {
        worker = workerFactory ? workerFactory(name) : makeWorker(name);
        if (!worker) {
            HideProgress();
            setupPromo(false, QString());
            openPromo();
            Error(Translator::Tr(QStringLiteral("Cannot connect to project %1")).arg(name));
            return;
        }
        dispatcher->SetWorker(worker);
        netProject = name;
        netLogin = login;
        connectThreadSignals(true);
        // A real worker runs on a thread of its own; a stand-in object of the tests stays
        // where it was made.
        if (auto *real = qobject_cast<netWorker *>(worker)) {
            auto *thread = new QThread;
            real->moveToThread(thread);
            connect(thread, &QThread::started, real, &netWorker::work);
            // Quit from the worker's own thread: the window may be waiting for it.
            connect(real, &netWorker::Finished, thread, &QThread::quit, Qt::DirectConnection);
            connect(real, &netWorker::Finished, real, &QObject::deleteLater);
            connect(thread, &QThread::finished, thread, &QObject::deleteLater);
            workerThread = thread;
            thread->start(QThread::InheritPriority);
            thread->setPriority(QThread::Priority(qBound(0, settings->priority, 7)));
        }
    }
    netProject = name;
    netLogin = login;
    logLine(settings, QStringLiteral("MW:CTDb"));
    ShowProgress(false, true, true);
    SetProgressTitle(Translator::Tr(QStringLiteral("Connecting to project %1...")).arg(name));
    // Direct, before the first queued call reaches the worker's thread.
    QMetaObject::invokeMethod(worker, "setConnectionParams", Qt::DirectConnection,
                              Q_ARG(QString, name), Q_ARG(QString, login),
                              Q_ARG(QString, password));
    QMetaObject::invokeMethod(worker, "lookForHost", Qt::QueuedConnection);
}

void MainWindow::connectThreadSignals(bool on)
{
    QObject *worker = dispatcher->Worker();
    if (!worker)
        return;
    if (on) {
        if (worker->metaObject()->indexOfSignal("AddToQueue(packetUdp)") >= 0)
            connect(worker, SIGNAL(AddToQueue(packetUdp)), this, SLOT(addToQueue(packetUdp)));
        if (worker->metaObject()->indexOfSignal("RequestTimeout(QString)") >= 0)
            connect(worker, SIGNAL(RequestTimeout(QString)), this, SLOT(requestTimeout(QString)));
        if (worker->metaObject()->indexOfSignal("RequestNumbered(quint8)") >= 0)
            connect(worker, SIGNAL(RequestNumbered(quint8)), this, SLOT(requestNumbered(quint8)));
    } else {
        worker->disconnect(this);
    }
}

void MainWindow::reLogin(const QString &user, const QString &pass)
{
    QObject *worker = dispatcher->Worker();
    if (!worker)
        return;
    logLine(settings, QStringLiteral("MW:reLogin %1").arg(user));
    ShowProgress(true, false, false);
    SetProgressTitle(
        Translator::Tr(QStringLiteral("Connecting to project %1...")).arg(netProject));
    netLogin = user;
    QMetaObject::invokeMethod(worker, "setCredentials", Qt::QueuedConnection,
                              Q_ARG(QString, user), Q_ARG(QString, pass));
    QMetaObject::invokeMethod(worker, "connectAfterRelogin", Qt::QueuedConnection);
}

void MainWindow::openAuthDialog()
{
    logLine(settings, QStringLiteral("openAuthDialog"));
    HideProgress();
    if (!dispatcher->Worker())
        return;
    auto *dialog = new modalLogin(this, netProject, netLogin);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &modalLogin::Login, this, &MainWindow::reLogin);
    connect(dialog, &QDialog::rejected, this, &MainWindow::authCancel);
    RegisterDialog(dialog);
    dialog->Open();
}

void MainWindow::authCancel()
{
    disconnectFromDb(true);
    setupPromo(false, QString());
    openPromo();
}

void MainWindow::progressCanceled()
{
    if (!dispatcher->Worker())
        return;
    if (progress)
        progress->ShowCancel(false);
    SetProgressTitle(Translator::Tr(QStringLiteral("Canceling...")));
    disconnectFromDb(false);
    HideProgress();
    setupPromo(false, QString());
    openPromo();
}

void MainWindow::disconnectFromDb(bool sayGoodbye)
{
    dispatcher->ClearQueue();
    projectType = Enums::PT_None;
    currentUserData.clear();
    resourcesToLoad.clear();
    currentResource.clear();

    QObject *worker = dispatcher->Worker();
    if (!worker)
        return;
    connectThreadSignals(false);
    // Forgotten first: whatever the worker still sends is dropped, and nothing blocks on a
    // worker whose thread has ended.
    dispatcher->SetWorker(nullptr);
    const QPointer<QThread> thread = workerThread;
    workerThread.clear();
    const bool threaded = thread && thread->isRunning();
    const Qt::ConnectionType blocking =
        threaded ? Qt::BlockingQueuedConnection : Qt::DirectConnection;
    if (sayGoodbye && worker->metaObject()->indexOfMethod("disconnectFromServer()") >= 0)
        QMetaObject::invokeMethod(worker, "disconnectFromServer", blocking);
    if (worker->metaObject()->indexOfMethod("setStopped(bool)") >= 0)
        QMetaObject::invokeMethod(worker, "setStopped", Qt::DirectConnection, Q_ARG(bool, true));
    if (worker->metaObject()->indexOfMethod("preparingToDie()") >= 0)
        QMetaObject::invokeMethod(worker, "preparingToDie", blocking);
    if (thread) {
        // The worker quit its loop in preparingToDie; it is deleted as the thread ends.
        thread->wait(5000);
        if (thread->isFinished())
            delete thread.data();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::setNetStatus(int st, bool msgbox)
{
    logLine(settings, QStringLiteral("MW::setNetStatus %1, %2, %3")
                          .arg(st)
                          .arg(msgbox ? 1 : 0)
                          .arg(projectType));
    if (projectType == Enums::PT_Single || st != Enums::NS_Lost || !dispatcher->Worker())
        return;

    const QString name = netProject;
    const int previous = projectType;
    disconnectFromDb(false);
    if (previous == Enums::PT_None) {
        setWindowTitle(Const::AppName());
        displayWorkInfo(Enums::WT_None);
        HideProgress();
        if (!msgbox)
            return;
        openChoice(Translator::Tr(QStringLiteral("Error")),
                   Translator::Tr(QStringLiteral("Cannot connect to project %1")).arg(name),
                   QMessageBox::Critical,
                   {Translator::Tr(QStringLiteral("Retry")), Translator::Tr(QStringLiteral("Close"))},
                   [this, name](int answer) {
                       if (answer == 0) {
                           connectToDb(name);
                           return;
                       }
                       setupPromo(false, QString());
                       openPromo();
                       openBaseManager();
                   });
        return;
    }
    if (!msgbox)
        return;
    QApplication::alert(this, 0);
    openChoice(Translator::Tr(QStringLiteral("Alert")),
               Translator::Tr(QStringLiteral("Connection with the project %1 interrupted."))
                   .arg(name),
               QMessageBox::Information,
               {Translator::Tr(QStringLiteral("Cancel")), Translator::Tr(QStringLiteral("Restore")),
                Translator::Tr(QStringLiteral("Quit"))},
               [this, name](int answer) {
                   if (answer == 0) {
                       // The worker was stopped above; it is not stopped a second time.
                       connectionEnded = true;
                       HideProgress();
                       // What was asked before the loss ends as what is asked from now on,
                       // once this box has gone.
                       QMetaObject::invokeMethod(dispatcher, &requestDispatcher::EndUnanswered,
                                                 Qt::QueuedConnection);
                       return;
                   }
                   HideProgress();
                   // Emptying the windows closes the cards: first each window whose work was
                   // under way says what may not have reached the server, once this box has
                   // gone.
                   QMetaObject::invokeMethod(
                       this,
                       [this, name, answer] {
                           clearAfterLostConnection();
                           if (answer == 1)
                               connectToDb(name);
                           else
                               openBaseManager();
                       },
                       Qt::QueuedConnection);
               });
}

void MainWindow::requestTimeout(const QString &msg)
{
    if (sender() && sender() != dispatcher->Worker())
        return;
    logLine(settings, QStringLiteral("MW::requestTimeout: %1").arg(msg));
    HideProgress();
    if (msg.isEmpty()) {
        setNetStatus(Enums::NS_Lost, true);
        return;
    }
    setNetStatus(Enums::NS_Lost, false);
    disconnectFromDb(false);
    openPlainBox(Translator::Tr(QStringLiteral("Connection impossible")), msg);
    setupPromo(false, QString());
    openPromo();
}

void MainWindow::requestNumbered(quint8 number)
{
    if (sender() == dispatcher->Worker())
        dispatcher->RequestNumbered(number);
}

void MainWindow::clearAfterLostConnection()
{
    const QString lost = Translator::Tr(
        QStringLiteral("The connection with the project was lost before the server answered."));
    dispatcher->EndUnansweredBeforeClearing(lost);
    endWorkBeforeClearing(lost);
    clearUiAfterDisconnect();
}

void MainWindow::endWorkBeforeClearing(const QString &lost)
{
    // Telling a window waits for the user: the windows are taken first.
    QList<QPointer<workWindow>> windows;
    for (QWidget *window : qAsConst(formWindows)) {
        if (auto *work = qobject_cast<workWindow *>(window))
            windows << work;
    }
    for (const QPointer<workWindow> &work : qAsConst(windows)) {
        const QString note = work ? work->EndWorkBeforeClearing() : QString();
        if (!note.isEmpty())
            showPlainError(lost + QStringLiteral("\n\n") + note);
    }
}

void MainWindow::clearUiAfterDisconnect()
{
    logLine(settings, QStringLiteral("clearUiAfterDisconnect"));
    for (QWidget *window : qAsConst(formWindows)) {
        if (auto *work = qobject_cast<workWindow *>(window))
            work->Clear();
    }
    setWindowTitle(Const::AppName());
    displayWorkInfo(Enums::WT_None);
    closeDialogs();
    HideProgress();
    projectType = Enums::PT_None;
    connectionEnded = false;
    setupPromo(false, QString());
    openPromo();
    clearToolbar();
    logLine(settings, QStringLiteral("END clearUiAfterDisconnect"));
}

void MainWindow::displayWorkInfo(int type)
{
    if (type == Enums::WT_None) {
        ui->toolErrors->hide();
        ui->toolWork->setEnabled(false);
        return;
    }
    ui->toolErrors->setVisible(
        !currentProject.isEmpty() &&
        QFileInfo::exists(structureChecks::ErrorFile(Dir(currentProject, false).path())));
    const QString icon = Res::UserWorkIcon(Enums::WorkType(type));
    ui->toolWork->setIcon(QIcon(icon));
    ui->toolWork->setProperty("iconSource", icon);
    ui->toolWork->setEnabled(type != Enums::WT_Local);
    ui->toolWork->setVisible(type != Enums::WT_Local);
    if (dispatcher->Worker())
        ui->toolWork->setText(netLogin.isEmpty() ? feedbackMail::UserName() : netLogin);
}

QString MainWindow::workerLanAddress(bool *known) const
{
    QString address;
    QObject *worker = dispatcher->Worker();
    *known = worker && QMetaObject::invokeMethod(worker, "LanServerAddress",
                                                 Qt::DirectConnection,
                                                 Q_RETURN_ARG(QString, address));
    return address;
}

bool MainWindow::WorkViaMidder() const
{
    if (WorkLocal(false) || !dispatcher->Worker())
        return false;
    bool known = false;
    const QString address = workerLanAddress(&known);
    return known && address.isEmpty();
}

bool MainWindow::CanWorkWithFiles() const
{
    return !(WorkViaMidder() && storage.type == Enums::FS_Local);
}
