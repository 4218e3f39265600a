// What the server sends of its own accord or at login: the login answer, the project's
// pictures, its messages and the change notices of the journal.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/conturedlabel.h"
#include "app/settings.h"
#include "core/enums2.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/str.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "runtime/workwindow.h"
#include "widgets/panelprogress.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMessageBox>

namespace {
void logServer(const Settings *settings, const QString &line)
{
    if (settings->log && logger::instance())
        logger::instance()->Write(line);
}
} // namespace

void MainWindow::applyLoginAnswer(const QByteArray &data)
{
    QObject *worker = dispatcher->Worker();
    if (!worker)
        return;
    const loginAnswer answer = loginAnswer::Parse(data);
    if (!answer.valid) {
        logServer(settings, QStringLiteral("RC_Login jDoc.isNull() || jDoc.isEmpty()"));
        HideProgress();
        return;
    }
    // The worker's thread is the only one that writes the id it puts into its packets.
    if (answer.hasClientId && worker->metaObject()->indexOfMethod("setClientId(int)") >= 0)
        QMetaObject::invokeMethod(worker, "setClientId", Qt::QueuedConnection,
                                  Q_ARG(int, int(answer.clientId)));
    if (answer.hasPageSize)
        pageSize = answer.pageSize;
    if (answer.hasStorage)
        storage = Settings::ParseStorage(answer.storage);
    storageChanged();

    if (!objectsPage->LoadStructure(answer.structure, answer.allowedForms, answer.templates)) {
        logServer(settings, QStringLiteral("!sLoaded"));
        disconnectFromDb(true);
        // The overlay must not stay over a project that did not open.
        HideProgress();
        setupPromo(false, QString());
        openPromo();
        return;
    }
    if (answer.hasUserData)
        currentUserData = ParseUserData(answer.userData);
    if (answer.hasPage)
        setupPromo(true, QString::fromUtf8(answer.page));
    else
        setupPromo(false, QString());

    const QString name = netProject;
    currentProject = name;
    settings->lastProject = name;
    showProjectName(name);
    localOpen = false;
    projectType = getDbType(name);
    if (projectType != Enums::PT_Multi && projectType != Enums::PT_Remote)
        projectType = Enums::PT_Remote;

    createUi();
    settings->ReadSizeSplitters(ProjectIniPath(name));
    openPromo();
    writeCurrentProject(name);
    displayWorkInfo(WorkViaMidder() ? Enums::WT_Internet : Enums::WT_Lan);

    resourcesToLoad.clear();
    if (answer.hasResources && projectType != Enums::PT_Multi)
        checkServerResources(answer.resources);
    logServer(settings, QStringLiteral("resourcesToLoad: %1").arg(resourcesToLoad.size()));
    if (resourcesToLoad.isEmpty()) {
        HideProgress();
        setNetStatus(Enums::NS_Connected, false);
        return;
    }
    resourceTimer.start();
    if (progress)
        progress->ShowCancel(false);
    SetProgressTitle(Translator::Tr(QStringLiteral("Downloading resources...")));
    requestNextResource(false);
}

void MainWindow::checkServerResources(const QString &list)
{
    resourceDates = serverResources::Parse(list);
    resourcesToLoad.clear();
    if (resourceDates.isEmpty())
        return;
    QDir folder = Dir(currentProject, true);
    if (!folder.exists(Str::dirResource()))
        folder.mkdir(Str::dirResource());
    if (!folder.cd(Str::dirResource()))
        return;
    resourcesToLoad = serverResources::Plan(folder, resourceDates);
}

void MainWindow::requestNextResource(bool second)
{
    if (resourcesToLoad.isEmpty()) {
        if (settings->log && logger::instance() && resourceTimer.isValid())
            logger::instance()->Write(
                QStringLiteral("elapsed to load resources %1").arg(resourceTimer.elapsed()));
        resourceTimer.invalidate();
        currentResource.clear();
        updateMenuIcons(QStringList());
        HideProgress();
        // The last picture was the awaited answer: what waited behind it comes now.
        dispatcher->ResetWaitUrgentCode();
        setNetStatus(Enums::NS_Connected, false);
        return;
    }
    currentResource = resourcesToLoad.takeFirst();
    SetProgressTitle(Translator::Tr(QStringLiteral("Downloading resources...")) + Str::Space() +
                     currentResource);
    logServer(settings, QStringLiteral("rnr %1").arg(currentResource));
    dispatcher->sendRequest(nullptr, second ? Enums::RC_ResourceChanged : Enums::RC_Resource,
                            currentResource.toUtf8(), true);
}

void MainWindow::resourceFile(const QByteArray &data, bool second)
{
    // Only the picture asked for is written; an answer nobody asked for changes nothing.
    if (currentResource.isEmpty())
        return;
    saveResource(data, second);
    requestNextResource(second);
}

void MainWindow::saveResource(const QByteArray &data, bool second)
{
    logServer(settings, QStringLiteral("sr %1").arg(currentResource));
    if (data.isEmpty() || !serverResources::IsSafeName(currentResource))
        return;
    QDir folder = Dir(currentProject, true);
    if (!folder.exists(Str::dirResource()))
        folder.mkdir(Str::dirResource());
    if (!folder.cd(Str::dirResource()))
        return;
    const QString path =
        folder.filePath(second ? currentResource : Str::SysPrefix() + currentResource);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(data);
    file.close();
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetFileTime(QFile::encodeName(path), resourceDates.value(currentResource));
}

void MainWindow::showServerMessage(const QByteArray &data)
{
    const serverMessage message = serverMessage::Parse(data);
    if (!message.valid)
        return;
    const QString title = Translator::Tr(QStringLiteral("Message from server"));
    const bool byAdministrator = message.subCode == QLatin1String("16");
    if (!byAdministrator && message.subCode != QLatin1String("18")) {
        serverMsgBox(2, title, message.text);
        return;
    }
    // The server has ended the connection: the administrator's disconnection or its time-out.
    logServer(settings, byAdministrator ? QStringLiteral("RC_ServerMessage_Disconnect")
                                        : QStringLiteral("RC_ServerMessage_Timeout"));
    disconnectFromDb(true);
    QString text;
    if (byAdministrator) {
        text = Translator::Tr(
            QStringLiteral("You are disconnected from the server by the administrator"));
        if (!message.text.trimmed().isEmpty())
            text += Str::NewLine() + message.text.trimmed();
    } else {
        text = message.text.trimmed() + Str::NewLine() +
               Translator::Tr(QStringLiteral("Project will be closed."));
    }
    serverMsgBox(1, title, text);
    // Once this answer has returned: telling the windows waits for the user.
    QMetaObject::invokeMethod(this, &MainWindow::clearAfterLostConnection, Qt::QueuedConnection);
}

bool MainWindow::serverMsgBox(int kind, const QString &title, const QString &text)
{
    if (!serverMessages.Offer({kind, title, text}))
        return false;
    showServerBox(kind, title, text);
    return true;
}

bool MainWindow::canIgnoreMessage(int kind) const
{
    return serverMessages.CanIgnore(kind);
}

void MainWindow::showServerBox(int kind, const QString &title, const QString &text)
{
    // No parent: the box stays while the window beneath it is cleared or closed.
    auto *box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("serverMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // What the server says is shown as it is, never as markup.
    box->setTextFormat(Qt::PlainText);
    box->setIconPixmap(QIcon(QStringLiteral(":/ctrl/img/ctrl/exclamation.png")).pixmap(32, 32));
    box->setWindowModality(Qt::NonModal);
    connect(box, &QMessageBox::finished, this, &MainWindow::serverMsgClosed);
    serverBox = box;
    if (kind == 1 || kind == 2)
        QApplication::alert(this);
    box->show();
}

void MainWindow::serverMsgClosed()
{
    if (QObject *box = sender())
        box->disconnect(this);
    serverBox.clear();
    serverMessageQueue::message next;
    if (serverMessages.Closed(&next))
        showServerBox(next.kind, next.title, next.text);
}

void MainWindow::changeNotice(const QByteArray &data)
{
    journalRecord record;
    if (!ParseChangeNotice(data, &record))
        return;
    journal.insert(record.time, record);
    const int kind = dispatcher->RequesterKind();
    if (kind != Enums2::VT_Sdi && kind != Enums2::VT_Form)
        return;
    if (auto *window = qobject_cast<workWindow *>(dispatcher->Requester()))
        window->HandleAnswer(Enums::RC_ChangeNotice, QByteArray());
}
