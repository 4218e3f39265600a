// The frame of the main window: the title bar and its menus, the navigation menu built from
// the open project, its group menus and project pictures, and the helpers that empty, check
// and hide the navigation buttons and the pages.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "core/const.h"
#include "core/logger.h"
#include "core/res.h"
#include "core/str.h"
#include "core/str2.h"
#include "core/translator.h"
#include "app/conturedlabel.h"
#include "app/settings.h"
#include "app/windowgeometry.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "projects/sdibases.h"
#include "widgets/alignedmenu.h"
#include "widgets/contextmenu.h"
#include "widgets/windowdragger.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QLocale>
#include <QScrollBar>
#include <QToolButton>
#include <QtConcurrent>

namespace {
bool isWorkWindowName(const QString &name)
{
    return name.startsWith(QLatin1String("form")) || name.startsWith(QLatin1String("view"));
}

QString formPicture(const omForm *form)
{
    const auto *list = dynamic_cast<const omFormLink *>(form);
    return Res::FormIcon(form->type, list && list->view == 2);
}
} // namespace

void MainWindow::initUi()
{
    setCentralWidget(ui->centralWidgetMain);
    ui->centralWidgetMain->SetMainWindow(this);
    ui->scrollAreaLeftMenu->setFixedWidth(0);
    ui->scrollAreaLeftMenuContents->setFixedWidth(0);

    ui->toolProjects->setText(Translator::Tr(QStringLiteral("Projects")));
    ui->toolProjects->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/projects.png"));
    connect(ui->toolProjects, &QToolButton::clicked, this, &MainWindow::openBaseManager);

    ui->toolConstructor->setText(Translator::Tr(QStringLiteral("Constructor")) +
                                 QStringLiteral("  "));
    ui->toolConstructor->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/magic.png"));
    ui->toolConstructor->hide();

    labelAppName = new QLabel(Const::AppName().toUpper(), this);
    labelAppName->setObjectName(QStringLiteral("labelAppName"));
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const QString dateFormat = useful ? useful->DateFormat() : QString();
    labelAppName->setToolTip(Translator::Tr(QStringLiteral("from")) + QLatin1Char(' ') +
                             (dateFormat.isEmpty()
                                  ? QLocale().toString(Const::ReleaseDate(), QLocale::ShortFormat)
                                  : Const::ReleaseDate().toString(dateFormat)));
    labelProjectName = new ConturedLabel(this);
    labelProjectName->setObjectName(QStringLiteral("labelProjectName"));
    labelProjectName->setAcceptDrops(false);
    labelProjectName->setTextInteractionFlags(Qt::NoTextInteraction);
    labelProjectName->setTextFormat(Qt::AutoText);
    labelProjectName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    auto *dragLayout = new QGridLayout(dragger);
    dragLayout->setContentsMargins(4, 0, 4, 0);
    dragLayout->addWidget(labelAppName, 0, 0);
    dragLayout->addWidget(labelProjectName, 0, 1);
    ui->layoutMainMenu->insertWidget(3, dragger, 1);

    ui->toolWork->setProperty("iconSource", Res::UserWorkIcon(Enums::WT_Lan));
    connect(ui->toolWork, &QToolButton::clicked, this, &MainWindow::openWorkInfo);
    ui->toolWork->hide();
    ui->toolErrors->setText(Translator::Tr(QStringLiteral("Errors")));
    ui->toolErrors->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/exclamation.png"));
    connect(ui->toolErrors, &QToolButton::clicked, this, &MainWindow::openProjectErrors);
    ui->toolErrors->hide();
    ui->toolTools->setText(Translator::Tr(QStringLiteral("Tools")) + QStringLiteral("  "));
    ui->toolTools->setProperty("iconSource", QStringLiteral(":/tool/img/tool/tools.png"));
    ui->toolControl->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/more.png"));
    initMenus();

    const QList<QToolButton *> titleButtons{ui->toolProjects, ui->toolConstructor, ui->toolWork,
                                            ui->toolErrors,   ui->toolTools,       ui->toolControl};
    for (QToolButton *button : titleButtons) {
        // The menus open on press; an arrow would only crowd the title bar.
        if (button->menu())
            button->setStyleSheet(
                QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
        button->setToolButtonStyle(Qt::ToolButtonStyle(settings->buttonStyle));
        if (settings->iconSize > 0)
            button->setIconSize(QSize(settings->sizeUnit, settings->iconSize));
    }

    ui->toolProjects->adjustSize();
    dragger->setFixedHeight(ui->toolProjects->height());

    qApp->installEventFilter(this);
    ui->labelTirn->installEventFilter(this);
}

void MainWindow::initMenus()
{
    const auto addAction = [this](QMenu *menu, const char *text, const char *icon,
                                  auto slot) -> QAction * {
        auto *action = new QAction(QIcon(QString::fromLatin1(icon)),
                                   Translator::Tr(QString::fromLatin1(text)), this);
        action->setObjectName(QStringLiteral("action_") + QString::fromLatin1(text));
        connect(action, &QAction::triggered, this, slot);
        menu->addAction(action);
        return action;
    };

    auto *constructorMenu = new ContextMenu(nullptr, true);
    constructorMenu->setObjectName(QStringLiteral("menuConstructor"));
    addAction(constructorMenu, "Structure", ":/ctrl/img/ctrl/constructor.png",
              [this] { openStruct(false); });
    addAction(constructorMenu, "Operations", ":/tool/img/tool/macro.png", &MainWindow::openMacros);
    addAction(constructorMenu, "String constants", ":/tool/img/tool/strings.png",
              &MainWindow::openStringConstants);
    addAction(constructorMenu, "Project images", ":/tool/img/tool/images.png",
              &MainWindow::openProjectImages);
    addAction(constructorMenu, "Embedded objects", ":/tool/img/tool/embedded.png",
              &MainWindow::openEmbedded);
    ui->toolConstructor->setMenu(constructorMenu);
    ui->toolConstructor->setPopupMode(QToolButton::InstantPopup);
    // The menu has no parent: it goes with the button.
    connect(ui->toolConstructor, &QObject::destroyed, constructorMenu, &QObject::deleteLater);

    auto *toolsMenu = new AlignedMenu(ui->toolTools, false, this);
    toolsMenu->setObjectName(QStringLiteral("menuTools"));
    settingsAction =
        addAction(toolsMenu, "Settings", ":/tool/img/tool/settings.png", &MainWindow::openSettings);
    addAction(toolsMenu, "Help", ":/tool/img/tool/help.png", &MainWindow::openOnlineHelp);
    addAction(toolsMenu, "Feedback", ":/tool/img/tool/letter.png", &MainWindow::openFeedback);
    aboutAction =
        addAction(toolsMenu, "About", ":/tool/img/tool/copyright.png", &MainWindow::openAbout);
    ui->toolTools->setMenu(toolsMenu);
    ui->toolTools->setPopupMode(QToolButton::InstantPopup);
    connect(ui->toolTools, &QObject::destroyed, toolsMenu, &QObject::deleteLater);

    auto *controlMenu = new AlignedMenu(ui->toolControl, false, this);
    controlMenu->setObjectName(QStringLiteral("menuControl"));
    QAction *minimize =
        addAction(controlMenu, "Minimize", ":/ctrl/img/ctrl/min.png", &QWidget::showMinimized);
    maximizeAction =
        addAction(controlMenu, maximized ? "Restore" : "Maximize",
                  maximized ? ":/ctrl/img/ctrl/restore.png" : ":/ctrl/img/ctrl/max.png",
                  &MainWindow::maximize);
    maximizeAction->setObjectName(QStringLiteral("actionMaximize"));
    addAction(controlMenu, "Quit", ":/ctrl/img/ctrl/quit.png", &MainWindow::closeClicked);
    controlMenu->setDefaultAction(minimize);
    ui->toolControl->setMenu(controlMenu);
    ui->toolControl->setPopupMode(QToolButton::InstantPopup);
    connect(ui->toolControl, &QObject::destroyed, controlMenu, &QObject::deleteLater);
}

void MainWindow::updateImageHash()
{
    QDir folder = Dir(settings->lastProject, true);
    if (!folder.exists(Str::dirResource()))
        folder.mkdir(Str::dirResource());
    imageHash.clear();
    if (settings->lastProject.isEmpty() || !folder.cd(Str::dirResource()))
        return;
    QDirIterator it(folder.absolutePath(), Str2::FileType_ResourceImages(), QDir::Files);
    while (it.hasNext()) {
        it.next();
        QString key = it.fileInfo().completeBaseName();
        if (key.startsWith(QLatin1Char('~')))
            key.remove(0, 1);
        imageHash.insert(key.toLower(), it.fileInfo().absoluteFilePath());
    }
}

QString MainWindow::menuPicture(int id, const QString &name) const
{
    const QString own = imageHash.value(name.toLower());
    if (!own.isEmpty())
        return own;
    if (const omObject *object = FindObj(id))
        return Res::ObjIcon(Enums::ObjectType(object->type));
    if (const omForm *form = FindForm(id))
        return formPicture(form);
    return QString();
}

void MainWindow::createUi()
{
    checkMainMenuActions();
    clearUi(true);
    groupHash.clear();
    updateImageHash();

    struct entry
    {
        int id;
        QString name;
        QString icon;
    };
    QList<entry> singles;
    QStringList groups;
    const QList<int> order = GetOrder();
    for (int id : order) {
        QString name;
        QString group;
        if (const omObject *object = FindObj(id)) {
            if (!object->inMenu)
                continue;
            name = object->name;
            group = object->group;
        } else if (const omForm *form = FindForm(id)) {
            if (!form->inMenu)
                continue;
            name = form->name;
            group = form->group;
        } else {
            continue;
        }
        if (group.isEmpty()) {
            singles.append({id, name, menuPicture(id, name)});
        } else {
            if (!groups.contains(group))
                groups.append(group);
            groupHash[group].append(id);
        }
    }

    navWidth = 1;
    for (const QString &group : qAsConst(groups)) {
        QString picture = imageHash.value(group.toLower());
        if (picture.isEmpty())
            picture = QStringLiteral(":/ctrl/img/ctrl/folders.png");
        QToolButton *button = addNavigationButton(group, QStringLiteral("tool_"), picture);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        button->setPopupMode(QToolButton::InstantPopup);
        connect(button, &QToolButton::clicked, this, &MainWindow::groupMenu);
    }
    for (const entry &single : qAsConst(singles)) {
        QToolButton *button =
            addNavigationButton(single.name, QStringLiteral("tool_%1").arg(single.id), single.icon);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        connect(button, &QToolButton::clicked, this, &MainWindow::formToolClicked);
    }
    ui->layoutLeftMenu->addStretch(1);

    UpdateButtons();
    updateSplitterWidth();
}

QToolButton *MainWindow::addNavigationButton(const QString &text, const QString &name,
                                             const QString &picture)
{
    auto *button = new QToolButton(this);
    button->setText(text);
    button->setAccessibleName(QStringLiteral("menu"));
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonStyle(settings->buttonStyle));
    const QIcon icon(picture);
    if (!icon.isNull())
        button->setIcon(icon);
    button->setProperty("iconSource", picture);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({button}, false, false);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    button->setMinimumWidth(1);
    ui->layoutLeftMenu->addWidget(button);
    return button;
}

void MainWindow::groupMenu()
{
    auto *button = qobject_cast<QToolButton *>(sender());
    if (!button)
        return;
    auto *menu = new ContextMenu(this, true);
    menu->setObjectName(QStringLiteral("menuGroup"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QList<int> ids = groupHash.value(button->text());
    for (int id : ids) {
        QString name;
        if (const omObject *object = FindObj(id))
            name = object->name;
        else if (const omForm *form = FindForm(id))
            name = form->name;
        else
            continue;
        auto *action = new QAction(name, menu);
        const QString own = imageHash.value(name.toLower());
        if (!own.isEmpty())
            action->setProperty("iconSource", own);
        action->setIcon(QIcon(menuPicture(id, name)));
        action->setObjectName(QStringLiteral("tool_%1").arg(id));
        connect(action, &QAction::triggered, this, &MainWindow::groupedFormClicked);
        menu->addAction(action);
    }

    const QPoint corner = button->geometry().topRight();
    const int x = button->mapToGlobal(corner).x() + 3;
    const int y = pos().y() + corner.y() + int(ui->toolProjects->height() + 13.5) -
                  ui->scrollAreaLeftMenu->verticalScrollBar()->value();
    menu->move(x, y);
    menu->exec();
}

void MainWindow::UpdateButtons()
{
    setUpdatesEnabled(false);
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    int widest = 0;
    bool measured = false;
    for (int i = 0; i < ui->layoutLeftMenu->count(); ++i) {
        auto *button = qobject_cast<QToolButton *>(ui->layoutLeftMenu->itemAt(i)->widget());
        if (!button)
            continue;
        button->setToolButtonStyle(Qt::ToolButtonStyle(settings->buttonStyle));
        const QSize iconSize(settings->sizeUnit, settings->iconSize);
        button->setIconSize(iconSize);
        const QSize actual = button->icon().actualSize(iconSize, QIcon::Normal, QIcon::Off);
        if (actual.height() < iconSize.height()) {
            const QString source = button->property("iconSource").toString();
            if (source.isEmpty())
                continue;
            const QPixmap picture(source);
            if (!picture.isNull())
                button->setIcon(
                    QIcon(picture.scaledToWidth(settings->iconSize, Qt::SmoothTransformation)));
        }
        button->adjustSize();
        measured = true;
        if (button->width() > widest) {
            widest = button->width();
            navMinWidth = button->height() + windowGeometry::NavigationMargin(settings->density);
        }
    }
    if (measured) {
        navWidth = windowGeometry::NavigationWidth(widest);
        ui->scrollAreaLeftMenu->setMinimumWidth(navMinWidth);
        ui->scrollAreaLeftMenu->setMaximumWidth(QWIDGETSIZE_MAX);
        ui->scrollAreaLeftMenuContents->setMaximumWidth(QWIDGETSIZE_MAX);
    }

    if (useful)
        useful->AdjustButtons({ui->toolProjects, ui->toolConstructor, ui->toolTools, ui->toolWork,
                               ui->toolErrors, ui->toolControl},
                              false, false);
    ui->toolProjects->adjustSize();
    ui->toolProjects->updateGeometry();
    const int height = ui->toolProjects->height();
    dragger->setFixedHeight(height);
    ui->labelTirn->setFixedHeight(height);
    const QPixmap icon(QStringLiteral(":/img/img/tirn6.ico"));
    if (!icon.isNull())
        ui->labelTirn->setPixmap(icon.scaledToHeight(height, Qt::SmoothTransformation));
    labelAppName->setStyleSheet(QStringLiteral("QLabel { font-size: %1pt; }")
                                    .arg(windowGeometry::ProgramNamePointSize(settings->fontSize)));
    labelAppName->adjustSize();
    ui->toolControl->setFixedHeight(height);
    ui->toolControl->setFixedWidth(ui->toolControl->height());
    if (basesPage)
        basesPage->AdjustButtons();
    if (objectsPage)
        objectsPage->AdjustButtons();
    setUpdatesEnabled(true);
}

void MainWindow::updateMenuIcons(QStringList changedResNames)
{
    for (QString &name : changedResNames)
        name = name.toLower();
    updateImageHash();
    for (int i = 0; i < ui->layoutLeftMenu->count(); ++i) {
        QWidget *button = ui->layoutLeftMenu->itemAt(i)->widget();
        if (!button || qstrcmp(button->metaObject()->className(), "QToolButton") != 0)
            continue;
        auto *tool = static_cast<QToolButton *>(button);
        const QString key = tool->text().toLower();
        if (!changedResNames.isEmpty() && !changedResNames.contains(key))
            continue;
        QString picture = imageHash.value(key);
        if (picture.isEmpty()) {
            const int id = idOfName(tool->objectName());
            if (id < 0 || (tool->objectName() == QLatin1String("tool_")))
                continue;
            picture = menuPicture(id, QString());
            if (picture.isEmpty())
                continue;
        }
        tool->setIcon(QIcon(picture));
        tool->setProperty("iconSource", picture);
    }
}

void MainWindow::clearToolbar()
{
    while (QLayoutItem *item = ui->layoutLeftMenu->takeAt(0)) {
        if (QWidget *widget = item->widget())
            delete widget;
        delete item;
    }
}

void MainWindow::uncheckToolButtons(const QString &name)
{
    for (int i = 0; i < ui->layoutLeftMenu->count(); ++i) {
        auto *button = qobject_cast<QToolButton *>(ui->layoutLeftMenu->itemAt(i)->widget());
        if (!button || button->objectName() == name)
            continue;
        button->setChecked(false);
        // An auto-exclusive button refuses a plain uncheck.
        if (button->isCheckable()) {
            button->setCheckable(false);
            button->setCheckable(true);
        }
    }
}

void MainWindow::imitateCheckToolButton(int id)
{
    for (int i = 0; i < ui->layoutLeftMenu->count(); ++i) {
        auto *button = qobject_cast<QToolButton *>(ui->layoutLeftMenu->itemAt(i)->widget());
        if (button && button->objectName().contains(QLatin1Char('_')))
            button->setChecked(idOfName(button->objectName()) == id);
    }
}

void MainWindow::hideWidgets()
{
    for (int i = 0; i < ui->mainLayout->count(); ++i) {
        if (QWidget *w = ui->mainLayout->itemAt(i)->widget())
            w->hide();
    }
}

void MainWindow::dropWorkWindow(QWidget *window)
{
    // Stored while its project is still the open one: the window itself goes only later.
    if (window->metaObject()->indexOfMethod("saveSplitters()") >= 0)
        QMetaObject::invokeMethod(window, "saveSplitters");
    ui->mainLayout->removeWidget(window);
    window->hide();
    // Nothing finds it by its name any more; it goes once the handlers on the stack, perhaps
    // its own, have returned.
    window->setObjectName(QString());
    window->deleteLater();
}

void MainWindow::clearUi(bool rebuilding)
{
    // Forms shown as windows of their own are not in the page area: they go with the pages.
    for (QWidget *window : qAsConst(formWindows)) {
        if (window && window->isWindow())
            window->deleteLater();
    }
    formWindows.clear();
    for (int i = ui->mainLayout->count() - 1; i >= 0; --i) {
        QWidget *widget = ui->mainLayout->itemAt(i)->widget();
        if (widget && isWorkWindowName(widget->objectName()))
            dropWorkWindow(widget);
    }
    clearToolbar();
    if (!rebuilding)
        updateSplitterWidth();
}

void MainWindow::clearUiCashed(int id)
{
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("MW clearUiCashed"));
    QStringList dropped;
    for (auto it = formWindows.begin(); it != formWindows.end();) {
        // A form shown in a window of its own stays open: it leaves the cache when it closes.
        if (it.key() != id && !(it.value() && it.value()->isWindow())) {
            if (it.value())
                dropped.append(it.value()->objectName());
            it = formWindows.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = ui->mainLayout->count() - 1; i >= 0; --i) {
        QWidget *widget = ui->mainLayout->itemAt(i)->widget();
        if (widget && isWorkWindowName(widget->objectName()) &&
            dropped.contains(widget->objectName()))
            dropWorkWindow(widget);
    }
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("MW END clearUiCashed"));
}

void MainWindow::checkMainMenuActions()
{
    ui->toolConstructor->setVisible(localOpen);
    ui->toolConstructor->setEnabled(localOpen);
}

namespace {
// One look per run: every main window of the process shares it.
QFuture<officeSuites> sharedOfficeCheck()
{
    static const QFuture<officeSuites> check = QtConcurrent::run(&officeDetection::Detect);
    return check;
}
} // namespace

void MainWindow::startOfficeCheck()
{
    const int run = ++officeCheckRun;
    auto *watcher = new QFutureWatcher<officeSuites>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, run] {
        watcher->deleteLater();
        if (run == officeCheckRun)
            ooCheckFinished(watcher->result());
    });
    watcher->setFuture(sharedOfficeCheck());
}

void MainWindow::ooCheckFinished(const officeSuites &found)
{
    office = found;
    ooChecked = true;
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("Office suite: %1")
                                      .arg(found.ooInstalled
                                               ? (found.libreOffice ? QStringLiteral("LibreOffice")
                                                                    : QStringLiteral("OpenOffice"))
                                               : QStringLiteral("none")));
}

void MainWindow::SetOfficeSuites(const officeSuites &found)
{
    ++officeCheckRun;
    office = found;
    ooChecked = true;
}

bool MainWindow::KeepTemplatesDialog() const
{
    return settings->templateDlg;
}

int MainWindow::idOfName(const QString &objectName)
{
    const int at = objectName.indexOf(QLatin1Char('_'));
    return at < 0 ? -1 : objectName.mid(at + 1).toInt();
}
