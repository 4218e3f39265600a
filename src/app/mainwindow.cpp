#include "app/mainwindow.h"
#include "runtime/sms/viewformsms.h"
#include "runtime/workwindow.h"

#include <QDialog>
#include <QPointer>
#include "ui_mainwindow.h"

#include "app/conturedlabel.h"
#include "app/escapekeyeater.h"
#include "app/eventeater.h"
#include "app/settings.h"
#include "app/tirnstyle.h"
#include "core/const.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/str.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "engine/dera.h"
#include "formulas/usefulfunctions.h"
#include "projects/sdibases.h"
#include "projects/sdiembedded.h"
#include "projects/sdipromo.h"
#include "widgets/panelprogress.h"
#include "widgets/popup.h"
#include "widgets/progressoverlay.h"
#include "widgets/windowdragger.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QSqlDatabase>
#include <QStyle>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int HintDurationMs = 10000;
constexpr int ImportRetryMs = 50;
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::MainWindow), settings(new Settings(this))
{
    ui->setupUi(this);
    setWindowTitle(Const::AppName());
    setObjectName(QStringLiteral("mainWindow"));
    // Looks again, from the window's own loop, whether a waiting archive may be imported.
    importTimer = new QTimer(this);
    importTimer->setSingleShot(true);
    connect(importTimer, &QTimer::timeout, this, &MainWindow::importWhenFree);

    settings->Read(GetGlobalIniPath());
    if (Translator::instance() && !settings->lang.isEmpty())
        Translator::instance()->SetCurrentLanguage(settings->lang);
    if (Translator::instance())
        Translator::instance()->LoadQtTranslation();
    if (logger::instance() && !settings->logPath.isEmpty())
        logger::instance()->SetLogPath(settings->logPath);

    maximized = settings->maximized;
    firstProjectHint = false;
    closing = false;

    dragger = new WindowDragger(this);
    connect(dragger, &WindowDragger::doubleClicked, this, &MainWindow::maximize);

    initUi();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);

    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        qApp->setStyleSheet(useful->StyleSheet());
    appStyle = new TirnStyle;
    appStyle->SetColor(QColor(settings->color));
    UpdateAppStyle();

    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
    QApplication::setWheelScrollLines(1);

    ui->layoutMainMenu->setSpacing(2);
    ui->layoutCentralWidget->setSpacing(9);
    ui->layoutLeftMenu->setSpacing(2);

    restoreStartGeometry();
    initDispatch();
    initCloud();
    initFileSocket();
}

MainWindow::~MainWindow()
{
    // The work windows go with the base class, after the settings: they must store nothing.
    closing = true;
    // No worker outlives the window that listens to it.
    if (dispatcher && dispatcher->Worker())
        disconnectFromDb(false);
    // Cards and work windows ask the main window in their destructors: they go while it is
    // still whole, not from QWidget's destructor after this class is gone.
    QList<QPointer<QWidget>> owned;
    for (QWidget *dialog : findChildren<QDialog *>())
        owned << dialog;
    for (QWidget *window : findChildren<workWindow *>())
        owned << window;
    for (const QPointer<QWidget> &widget : owned)
        delete widget.data();
    delete ui;
}

void MainWindow::Init(const QString &path)
{
    initSMSEmailGateways();
    const int titleHeight = ui->toolProjects->height();
    dragger->setFixedHeight(titleHeight);
    ui->labelTirn->setFixedHeight(titleHeight);
    ui->toolControl->setFixedSize(titleHeight, titleHeight);
    const QPixmap icon(QStringLiteral(":/img/img/tirn6.ico"));
    if (!icon.isNull())
        ui->labelTirn->setPixmap(icon.scaledToHeight(titleHeight, Qt::SmoothTransformation));

    lastFolder = settings->lastFolder;
    startOfficeCheck();

    projectsRoot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Project"));
    QDir().mkpath(projectsRoot);
    projectsRoot = QDir(projectsRoot).absolutePath();

    workType = -1;
    pageSize = 500;

    popUp = new PopUp(this);
    // The window keeps its size while covered; without Cancel no click may start another
    // operation meanwhile.
    progressCover = new progressOverlay(this, {0, progressOverlay::Events::UserInputWithCancel});
    progress = progressCover->Panel();
    connect(progress, &panelProgress::Cancel, this, &MainWindow::ProgressCancel);
    connect(progress, &panelProgress::Cancel, this, &MainWindow::progressCanceled);
    connect(progress, &panelProgress::Cancel, this, [this] {
        if (progressCancelHandler)
            progressCancelHandler();
    });

    basesPage = new sdiBases(this, projectsRoot, pageArea());
    basesPage->hide();
    ui->mainLayout->addWidget(basesPage, 1);
    connect(basesPage, &sdiBases::ImportRequested, this, [this](const QString &file) {
        if (settings->log && logger::instance())
            logger::instance()->Write(QStringLiteral("Import ") + file);
    });
    connect(ui->splitterMain, &QSplitter::splitterMoved, this, &MainWindow::mainSplitterMoved);
    ui->splitterMain->installEventFilter(this);
    updateSplitterWidth();

    objectsPage = new sdiObjects(this, pageArea());
    objectsPage->hide();
    ui->mainLayout->addWidget(objectsPage, 1);
    connect(objectsPage, &sdiObjects::StructChanged, this, &MainWindow::createUi);
    connect(objectsPage, &sdiObjects::OpenModal, this, &MainWindow::openModalConstructor);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &MainWindow::primaryScreenChanged);
    connect(qApp, &QGuiApplication::screenAdded, this, &MainWindow::screenAdded);

    eater = new eventEater(this);
    escapeEater = std::make_unique<escapeKeyEater>();

    // Local work is served by the engine over the designer page's objects and the open
    // project's working connection.
    auto engine = std::make_unique<Dera>(objectsPage, [this] {
        QSqlDatabase *db = GetDB(false);
        return db ? *db : QSqlDatabase();
    });
    engine->SetLogSwitch([this] { return settings->log; });
    // The CSV import counts its records in the overlay's title and stops at its Cancel button.
    engine->SetProgressHooks({[this] { ShowProgress(true, false, true); },
                              [this](const QString &title) { SetProgressTitle(title); },
                              [this] { UpdateProgress(); }});
    connect(this, &MainWindow::ProgressCancel, engine.get(), &Dera::importProgressCanceled);
    dispatcher->SetEngine(std::move(engine));

    if (settings->log && logger::instance())
        logger::instance()->Write(Const::AppName() + QLatin1Char(' ') +
                                  QLocale().toString(Const::ReleaseDate(), QLocale::ShortFormat));

    const QFileInfo start(path);
    if (!path.isEmpty() && start.exists() && start.isFile()) {
        progress->hide();
        openBaseManager();
        basesPage->importTirn(path);
    } else if (settings->lastProject.isEmpty()) {
        setupPromo(false, QString());
        openPromo();
        progress->hide();
        if (!basesPage->HasProjects()) {
            firstProjectHint = true;
            // Placed once the title bar is laid out.
            ui->layoutCentralWidget->activate();
            const QPoint at = ui->toolProjects->mapTo(this, QPoint(0, ui->toolProjects->height()));
            ShowHint(Translator::Tr(QStringLiteral("Go to Projects to create first base")), at.x(),
                     at.y(), HintDurationMs);
        }
    } else {
        LoadProject(settings->lastProject);
    }
    update();
    layout()->activate();
}

void MainWindow::Import(const QString &path)
{
    QList<int> openerLevels;
    for (const QPointer<QDialog> &dialog : qAsConst(openDialogs)) {
        if (dialog)
            openerLevels << dialogOpenerLevels.value(dialog, 0);
    }
    // Cards and the registered dialogs open without a loop of their own; a message box runs one.
    auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    const bool modalLoop = QApplication::activeModalWidget() != nullptr
                           && !openDialogs.contains(QPointer<QDialog>(modal));
    pendingImport.Hand(path, thread()->loopLevel(), modalLoop, openerLevels);
    // Looked at from the loop, never from inside whatever handed the path over.
    importTimer->start(0);
}

void MainWindow::importWhenFree()
{
    // A project is opening, a designer dialog is open, a recalculation runs or an archive is
    // being unpacked or written: closing the project or emptying the work folder under it would
    // lose its work, and the unfinished work would go on over the import. The path waits.
    if (projectsOpening > 0 || importReleasing ||
        (objectsPage && (objectsPage->dialogOpen || objectsPage->RecalcRunning())) ||
        basesPage->Importing() || basesPage->Exporting()) {
        if (pendingImport.Waiting())
            importTimer->start(ImportRetryMs);
        return;
    }
    const bool dialogsOpen =
        std::any_of(openDialogs.cbegin(), openDialogs.cend(),
                    [](const QPointer<QDialog> &dialog) { return !dialog.isNull(); });
    const QString path = pendingImport.Take(
        thread()->loopLevel(), QApplication::activeModalWidget() != nullptr, dialogsOpen);
    if (path.isEmpty()) {
        if (pendingImport.Waiting())
            importTimer->start(ImportRetryMs);
        return;
    }
    // Showing the projects page turns the loop; a path handed meanwhile waits for this one.
    importReleasing = true;
    // Over a shown projects page the Projects button would open the selected project.
    if (!basesPage->isVisible())
        openBaseManager();
    basesPage->importTirn(path);
    importReleasing = false;
    if (pendingImport.Waiting())
        importTimer->start(ImportRetryMs);
}

QString MainWindow::GetGlobalIniPath() const
{
    return Settings::GetGlobalIniPath();
}

bool MainWindow::LogOn() const
{
    return settings->log;
}

QString MainWindow::CsvSeparator() const
{
    return settings->csvSeparator;
}

bool MainWindow::LogUserOn() const
{
    return settings->logUser;
}

QString MainWindow::WebServiceAddress(const QString &service) const
{
    if (service == QLatin1String("morpher"))
        return settings->morpherAddress;
    if (service == QLatin1String("dadata"))
        return settings->dadataAddress;
    return QString();
}

QString MainWindow::ProjectIniPath(const QString &name) const
{
    return Settings::ProjectIniPath(name);
}

void MainWindow::closeClicked()
{
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("closeClicked"));
    if (CloseDB())
        QApplication::closeAllWindows();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Kept windows store their splitters now: once closing, their destructors store nothing.
    for (QWidget *window : qAsConst(formWindows)) {
        if (window->metaObject()->indexOfMethod("saveSplitters()") >= 0)
            QMetaObject::invokeMethod(window, "saveSplitters");
    }
    closing = true;
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("MW close"));
    for (int formId : qAsConst(smsFormIds)) {
        const auto *view = qobject_cast<viewFormSMS *>(formWindows.value(formId));
        if (!view || !view->IsSending())
            continue;
        if (Question(Translator::Tr(QStringLiteral("Confirmation")),
                     Translator::Tr(QStringLiteral(
                         "Sending SMS messages. Cancel sending and close the program?")),
                     Str::Yes(), Str::No(), false, this) != QMessageBox::Yes) {
            event->ignore();
            closing = false;
            return;
        }
        break;
    }
    // An upload dropped here leaves its copy an edit that has not gone back; No lets it go on
    // under its overlay.
    if (UploadsUnderWay()) {
        if (Question(
                Translator::Tr(QStringLiteral("Confirmation")),
                Translator::Tr(QStringLiteral(
                    "A changed file is still being sent. Stop sending and close the program?")),
                Str::Yes(), Str::No(), false, this) != QMessageBox::Yes) {
            event->ignore();
            closing = false;
            return;
        }
        dropUploads();
    }
    disconnectFromDb(true);

    if (!CloseDB()) {
        event->ignore();
        closing = false;
        return;
    }

    const QString ini = GetGlobalIniPath();
    Settings::WriteKey(ini, QStringLiteral("Pst"), maximized);
    if (maximized)
        Settings::WriteKey(ini, QStringLiteral("Pgm"), normalGeometry);
    else
        Settings::WriteKey(ini, QStringLiteral("Si"), saveGeometry());
    Settings::WriteKey(ini, QStringLiteral("LP"), lastFolder);

    if (!settings->lastProject.isEmpty()) {
        const QString projectIni = ProjectIniPath(settings->lastProject);
        Settings::WriteKey(projectIni, QStringLiteral("MSS"), ui->splitterMain->saveState());
        Settings::WriteKey(projectIni, QStringLiteral("MSG"), ui->splitterMain->saveGeometry());
    }

    if (basesPage)
        basesPage->SaveSplitters();
    if (objectsPage)
        objectsPage->SaveSplitters();
    if (embeddedPage)
        embeddedPage->SaveSplitters();

    event->accept();
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("END"));
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (watched == ui->labelTirn) {
            closeClicked();
            return true;
        }
        if (watched == ui->toolControl) {
            showMinimized();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (qobject_cast<QSplitter *>(watched) || qobject_cast<QSplitterHandle *>(watched))
            saveSplitters();
        if (QByteArray(watched->metaObject()->className()).startsWith("QWidgetWindow") &&
            size() != bgSize && objectsPage && objectsPage->isHidden()) {
            bgSize = size();
            SetBgImage(settings->background);
        }
        break;
    case QEvent::NonClientAreaMouseButtonRelease:
        if (!settings->background.isEmpty() && objectsPage && objectsPage->isHidden())
            SetBgImage(settings->background);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
