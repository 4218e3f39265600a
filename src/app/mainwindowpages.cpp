// The page area: the start page, the designer, the resources and embedded-objects pages, the
// background behind them, the project-errors window, the work-information pop-up, the
// online help and the hint pop-up.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/settings.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/simplecrypt.h"
#include "core/str2.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "projects/sdiembedded.h"
#include "projects/sdipromo.h"
#include "projects/sdiresources.h"
#include "structure/structurechecks.h"
#include "widgets/ctrlpopupworkinfo.h"
#include "widgets/modalprojecterrors.h"
#include "widgets/popup.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QToolButton>
#include <QUrl>

namespace {

// The online help for Russian and for every other interface language, enciphered with the
// program's string cipher.
const char *const HelpRussian =
    "AwTwg9wN1RXFcC0s/hc73wEi42517KSQezVD6GY4ORHnr8d9qKrhk2MrSr17f35KsOaQZw==";
const char *const HelpOther =
    "AwT//Tm+fyXveuHpdgP6Cc7bz8LvQjcD6KbQe/WrqoJ0PFTuOzlyAPC42S7/4OHVL3kP+A==";

QString workerText(QObject *worker, const char *method)
{
    QString text;
    QMetaObject::invokeMethod(worker, method, Qt::DirectConnection, Q_RETURN_ARG(QString, text));
    return text;
}
} // namespace

QWidget *MainWindow::pageArea() const
{
    return ui->mainLayout->parentWidget();
}

void MainWindow::switchPage()
{
    uncheckToolButtons(QString());
    hideWidgets();
}

void MainWindow::setupPromo(bool custom, const QString &html)
{
    if (!promoPage) {
        promoPage = new sdiPromo(this, pageArea());
        promoPage->hide();
        ui->mainLayout->addWidget(promoPage, 0);
    }
    if (custom)
        promoPage->SetCustomPromo(html);
    else
        promoPage->SetTirnPromo();
}

void MainWindow::openPromo()
{
    switchPage();
    ui->toolProjects->setChecked(false);
    if (!promoPage) {
        promoPage = new sdiPromo(this, pageArea());
        ui->mainLayout->addWidget(promoPage, 0);
    }
    promoPage->show();
}

void MainWindow::openResources(bool strings)
{
    switchPage();
    if (!resourcesPage) {
        resourcesPage = new sdiResources(this, GetConstants(), pageArea());
        connect(resourcesPage, &sdiResources::ConstChanged, this, [this] {
            // The constants live in the structure file: a change that is not written is said.
            if (objectsPage && !objectsPage->saveStructure())
                objectsPage->ReportSaveFailure();
        });
        connect(resourcesPage, &sdiResources::ResourceChanged, this, &MainWindow::updateMenuIcons);
        ui->mainLayout->addWidget(resourcesPage, 1);
    }
    resourcesPage->Init(strings);
    resourcesPage->show();
}

void MainWindow::openStringConstants()
{
    openResources(true);
}

void MainWindow::openProjectImages()
{
    openResources(false);
}

void MainWindow::openEmbedded()
{
    switchPage();
    if (!embeddedPage) {
        embeddedCatalogue catalogue;
        if (objectsPage)
            catalogue = {objectsPage->embeddedObjects, objectsPage->embeddedCountries,
                         objectsPage->embeddedCountryTitles};
        embeddedPage = new sdiEmbedded(this, catalogue, smsTable, pageArea());
        if (objectsPage)
            connect(embeddedPage, &sdiEmbedded::AddEmbeddedObject, objectsPage,
                    &sdiObjects::addEmbeddedObject);
        ui->mainLayout->addWidget(embeddedPage, 1);
    }
    embeddedPage->show();
}

void MainWindow::openStruct(bool operations)
{
    SetBgImage(QString());
    switchPage();
    ui->toolProjects->setChecked(false);
    objectsPage->Refresh(currentSdiId, true, operations);
    objectsPage->show();
    if (settings->logUser && logger::instance())
        logger::instance()->WriteAdminLog(QStringLiteral("Open constructor"));
}

void MainWindow::openMacros()
{
    openStruct(true);
}

void MainWindow::openTest() {}

void MainWindow::SetBgImage(const QString &background)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->SetBgImage(QString());
        if (!background.isEmpty()) {
            const QDir wallpapers(QStringLiteral("wp"));
            useful->SetBgImage(wallpapers.exists() ? wallpapers.absoluteFilePath(background)
                                                   : QDir::current().absoluteFilePath(background));
            useful->SetBlur(settings->blur);
        }
        useful->SetBgColor(settings->color);
        ui->centralWidgetMain->SetBgImage();
    }
    if (formWindows.size() > 10)
        clearUiCashed(currentSdiId);
}

void MainWindow::openOnlineHelp()
{
    SimpleCrypt cipher(SimpleCrypt::DefaultKey());
    const bool russian = settings->lang == QLatin1String("ru");
    const QString address =
        cipher.decryptToString(QString::fromLatin1(russian ? HelpRussian : HelpOther));
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

void MainWindow::openProjectErrors()
{
    const QDir folder = Dir(settings->lastProject, false);
    if (settings->lastProject.isEmpty() || folder == Dir(QString(), false))
        return;
    auto *errors = new modalProjectErrors(structureChecks::ErrorFile(folder.path()), nullptr);
    errors->setAttribute(Qt::WA_DeleteOnClose);
    connect(errors, &QObject::destroyed, this, &MainWindow::updateErrorsButton);
    errors->show();
    errors->raise();
    errors->activateWindow();
}

void MainWindow::updateErrorsButton()
{
    const QDir folder = Dir(settings->lastProject, false);
    ui->toolErrors->setVisible(!settings->lastProject.isEmpty() &&
                               QFileInfo::exists(structureChecks::ErrorFile(folder.path())));
}

void MainWindow::openWorkInfo()
{
    QObject *worker = dispatcher ? dispatcher->Worker() : nullptr;
    if (!worker)
        return;
    QString user = workerText(worker, "Login");
    if (user.isEmpty())
        user = workerText(worker, "ComputerName");
    const bool viaRelay = workerText(worker, "LanServerAddress").isEmpty();
    const QList<QPair<QString, QString>> pairs{
        {Translator::Tr(QStringLiteral("User")), user},
        {Translator::Tr(QStringLiteral("Connection")),
         Str2::UserWorkName(viaRelay ? Enums::WT_Internet : Enums::WT_Lan)},
        {Translator::Tr(QStringLiteral("Storage")),
         Str2::FileStorage(Enums::FileStorage(storage.type))}};
    auto *info = new ctrlPopupWorkInfo(this, pairs);
    // Placed once shown: the style may change its size on showing.
    info->show();
    const QRect button = ui->toolWork->geometry();
    const QPoint corner = ui->toolWork->parentWidget()->mapTo(
        this, QPoint(button.right() + 1 - info->width(), button.bottom() + 1));
    info->move(mapToGlobal(corner));
}

void MainWindow::ShowHint(const QString &text, int x, int y, int ms, bool fade)
{
    if (popUp)
        popUp->Show(text, x, y, ms, fade);
}

void MainWindow::HideHint()
{
    if (popUp)
        popUp->Hide();
    if (dialogPopUp)
        dialogPopUp->Hide();
}

bool MainWindow::ShowsFirstHints() const
{
    return firstProjectHint;
}

void MainWindow::ShowHint(const QString &text, QWidget *dialog, const QPoint &pos, int ms)
{
    if (!dialog)
        return;
    if (dialogPopUp && dialogPopUp->parentWidget() != dialog)
        delete dialogPopUp;
    if (!dialogPopUp)
        dialogPopUp = new PopUp(dialog);
    dialogPopUp->Show(text, pos.x(), pos.y(), ms);
}

void MainWindow::initSMSEmailGateways()
{
    smsTable = smsGatewayTable::Build(settings->smsGatewayAddresses);
    smsTable.replyTimeout = settings->smsReplyTimeout;
}
