// The main window's side of the request traffic: windows' requests in, answers out.
#include "app/mainwindow.h"

#include "core/const.h"
#include "core/requestdispatcher.h"
#include "app/settings.h"
#include "runtime/recordcard.h"
#include "widgets/panelprogress.h"

#include <QMessageBox>
#include <QPointer>

void MainWindow::initDispatch()
{
    qRegisterMetaType<packetUdp>();
    dispatcher = new requestDispatcher(this);
    dispatcher->SetWorkLocal([this] { return WorkLocal(false); });
    dispatcher->SetConnectionEnded([this] { return connectionEnded; });
    dispatcher->SetLogSwitch([this] { return settings->log; });
    connect(dispatcher, &requestDispatcher::ErrorAnswer, this, &MainWindow::answerError);
    connect(dispatcher, &requestDispatcher::ConnectionRefused, this,
            &MainWindow::connectionRefused);
    connect(dispatcher, &requestDispatcher::AuthorisationDemand, this,
            &MainWindow::openAuthDialog);
    connect(dispatcher, &requestDispatcher::LoginAnswer, this, &MainWindow::applyLoginAnswer);
    connect(dispatcher, &requestDispatcher::ServerMessage, this, &MainWindow::showServerMessage);
    connect(dispatcher, &requestDispatcher::ResourceFile, this, &MainWindow::resourceFile);
    connect(dispatcher, &requestDispatcher::ChangeNotice, this, &MainWindow::changeNotice);
}

bool MainWindow::WorkLocal(bool kindOnly) const
{
    if (kindOnly)
        return projectType == Enums::PT_Single || projectType == Enums::PT_Multi;
    if (projectType == Enums::PT_Single)
        return true;
    return projectType == Enums::PT_Multi && localOpen;
}

void MainWindow::WorkThroughWorker(QObject *worker)
{
    projectType = Enums::PT_Multi;
    localOpen = false;
    dispatcher->SetWorker(worker);
}

void MainWindow::sendRequest(Enums::RCode rcode, QByteArray data, bool wait)
{
    dispatcher->sendRequest(sender(), rcode, data, wait);
}

void MainWindow::Response(int code, QByteArray data, int number)
{
    dispatcher->Response(code, data, number);
}

void MainWindow::Response(int code, QString text, int number)
{
    dispatcher->Response(code, text.toUtf8(), number);
}

void MainWindow::addToQueue(packetUdp p)
{
    dispatcher->addToQueue(p.EffectiveCode(), p.Number, p.Payload);
}

void MainWindow::ResetWaitUrgentCode()
{
    dispatcher->ResetWaitUrgentCode();
}

void MainWindow::answerError(const QString &message, QObject *window)
{
    // Ended the whole way, so that the next request's overlay shows again.
    HideProgress();
    QMessageBox *box = openPlainError(message);
    // A card that waited for this answer must not stay behind its overlay; one the user never
    // saw closes, once the user has read why.
    if (auto *card = qobject_cast<recordCard *>(window))
        connect(box, &QDialog::finished, card, &recordCard::AnswerFailed);
}

void MainWindow::connectionRefused(const QString &message)
{
    HideProgress();
    setupPromo(false, QString());
    openPromo();
    openPlainError(message);
}

namespace {
// Texts that come from the server are shown as they are: never as rich text with live links.
void makePlainError(QMessageBox &box)
{
    box.setObjectName(QStringLiteral("answerError"));
    box.setTextFormat(Qt::PlainText);
}
} // namespace

void MainWindow::showPlainError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, Const::AppName(), text, QMessageBox::Ok, this);
    makePlainError(box);
    box.exec();
}

QMessageBox *MainWindow::openPlainError(const QString &text)
{
    auto *box =
        new QMessageBox(QMessageBox::Critical, Const::AppName(), text, QMessageBox::Ok, this);
    makePlainError(*box);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // As modal as a box that waits, but the answer that brought it returns at once.
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    return box;
}
