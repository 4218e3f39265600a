// The frameless window's own geometry: maximising and restoring, the main splitter and its
// memory per project, the size memory of the other windows, a few metrics and the title-bar
// label arrangement.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "core/translator.h"
#include "app/conturedlabel.h"
#include "app/settings.h"
#include "app/tirnstyle.h"
#include "app/windowgeometry.h"
#include "formulas/usefulfunctions.h"
#include "widgets/windowdragger.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>

namespace {
const QString MainSplitterState = QStringLiteral("MSS");
const QString MainSplitterGeometry = QStringLiteral("MSG");
} // namespace

void MainWindow::restoreStartGeometry()
{
    if (maximized) {
        normalGeometry = settings->normalRect;
        if (normalGeometry.isValid())
            setGeometry(normalGeometry);
        maximized = false; // maximize() toggles
        maximize();
        return;
    }

    QScreen *screen = QGuiApplication::screens().value(0);
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int w = avail.width();
    const int h = avail.height();
    if (settings->geometry.isEmpty()) {
        setGeometry(windowGeometry::First(avail));
    } else {
        restoreGeometry(settings->geometry);
        QRect g = geometry();
        bool widthCorrected = false;
        if (g.width() > w) {
            g.setWidth(int(0.8 * w));
            widthCorrected = true;
        }
        if (g.height() > h) {
            g.setHeight(int(0.8 * h));
            g.moveTopLeft(avail.topLeft() + QPoint(10, 10));
        } else if (g.left() < avail.left() || g.top() < avail.top() || widthCorrected ||
                   g.left() > avail.left() + 0.8 * w || g.top() > avail.top() + 0.8 * h) {
            g.moveTopLeft(avail.topLeft() + QPoint(10, 10));
        }
        // Whatever was saved, the window stays on the screen.
        if (!avail.contains(g))
            g.moveTopLeft(avail.topLeft() + QPoint(10, 10));
        setGeometry(g);
    }
    SetBgImage(settings->background);
}

void MainWindow::maximize()
{
    maximized = !maximized;
    // The screen that holds the window, so that it does not jump to another one.
    const QList<QScreen *> screens = QGuiApplication::screens();
    QList<QRect> areas;
    for (const QScreen *each : screens)
        areas << each->geometry();
    QScreen *screen = screens.value(windowGeometry::ScreenIndex(geometry(), areas));
    const QRect avail = screen ? screen->availableGeometry() : geometry();
    if (maximized) {
        normalGeometry = geometry();
        move(avail.topLeft());
        resize(avail.size());
        updateGeometry();
        setWindowState(Qt::WindowMaximized);
        showMaximized();
    } else {
        const QRect restored = windowGeometry::Restored(normalGeometry, avail);
        setWindowState(Qt::WindowNoState);
        showNormal();
        if (restored.right() >= restored.left() && restored.bottom() >= restored.top())
            setGeometry(restored);
    }
    SetBgImage(settings->background);
    if (maximizeAction) {
        maximizeAction->setText(
            Translator::Tr(maximized ? QStringLiteral("Restore") : QStringLiteral("Maximize")));
        maximizeAction->setIcon(QIcon(maximized ? QStringLiteral(":/ctrl/img/ctrl/restore.png")
                                                : QStringLiteral(":/ctrl/img/ctrl/max.png")));
    }
}

void MainWindow::primaryScreenChanged(QScreen *)
{
    // The window keeps its geometry when screens come or go.
}

void MainWindow::screenAdded(QScreen *)
{
    // The window keeps its geometry when screens come or go.
}

void MainWindow::updateSplitterWidth()
{
    if (ui->layoutLeftMenu->count() <= 1) {
        navWidth = 0;
        ui->splitterMain->setHandleWidth(0);
        ui->scrollAreaLeftMenu->setFixedWidth(0);
        ui->scrollAreaLeftMenuContents->setFixedWidth(0);
        ui->splitterMain->widget(0)->setFixedWidth(0);
        return;
    }
    const int m = navMinWidth;
    ui->scrollAreaLeftMenu->setMinimumWidth(m + 27);
    ui->scrollAreaLeftMenuContents->setMinimumWidth(m + 27);
    QWidget *pane = ui->splitterMain->widget(0);
    pane->setMinimumWidth(navWidth != 0 ? m + 27 : 0);
    pane->setMaximumWidth(6 * m);

    const QString ini = GetProjectIniPath(settings->lastProject);
    if (!settings->lastProject.isEmpty() && !ini.isEmpty()) {
        const QVariant state = Settings::ReadKey(ini, MainSplitterState, QString());
        if (!state.toByteArray().isEmpty())
            ui->splitterMain->restoreState(state.toByteArray());
        const QByteArray geometry =
            Settings::ReadKey(ini, MainSplitterGeometry, QString()).toByteArray();
        if (geometry.isEmpty()) {
            ui->splitterMain->setStretchFactor(0, 1);
            ui->splitterMain->setStretchFactor(1, 50);
            ui->splitterMain->setSizes(windowGeometry::DefaultSplitterSizes(width()));
        } else {
            ui->splitterMain->restoreGeometry(geometry);
        }
    }
    ui->splitterMain->setHandleWidth(9);
}

void MainWindow::mainSplitterMoved(int, int)
{
    ui->splitterMain->widget(0)->setMinimumWidth(navWidth != 0 ? navMinWidth : 0);
}

void MainWindow::saveSplitters()
{
    const QString ini = GetProjectIniPath(settings->lastProject);
    if (settings->lastProject.isEmpty() || ini.isEmpty())
        return;
    Settings::WriteKey(ini, MainSplitterState, ui->splitterMain->saveState());
    Settings::WriteKey(ini, MainSplitterGeometry, ui->splitterMain->saveGeometry());
}

QSize MainWindow::GetSavedFormSize(const QString &name) const
{
    return settings->formSizes.value(name, QSize(0, 0));
}

void MainWindow::SaveFormSize(const QString &name, QSize size)
{
    settings->formSizes.insert(name, size);
    const QString ini = GetProjectIniPath(QString());
    if (!ini.isEmpty())
        settings->WriteSizes(ini);
}

void MainWindow::SaveSplitterState(const QString &key, QByteArray state)
{
    settings->splitterStates.insert(key, state);
    const QString ini = GetProjectIniPath(QString());
    if (!ini.isEmpty())
        settings->WriteSplitters(ini);
}

QByteArray MainWindow::GetSplitterState(const QString &key) const
{
    return settings->splitterStates.value(key);
}

QSize MainWindow::TabIconSize() const
{
    return QSize(settings->iconSize, settings->iconSize);
}

int MainWindow::GetDateWidth(bool withButton) const
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    return useful ? useful->GetDateWidth(settings->fontFamily, settings->fontSize, withButton) : 0;
}

int MainWindow::GetTotalWidth(QString text) const
{
    if (text.isEmpty())
        text = QStringLiteral("100 000 000.000");
    QFont font(settings->fontFamily);
    font.setPointSize(settings->fontSize);
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const int density = useful ? useful->Density() : settings->density;
    return QFontMetrics(font).horizontalAdvance(text) + settings->RowHeight() + 2 * density;
}

int MainWindow::GetTopMargin() const
{
    return ui->toolControl->geometry().bottom() - ui->toolControl->geometry().top() + 19;
}

void MainWindow::UpdateAppStyle()
{
    if (appStyle) {
        appStyle->SetColor(QColor(settings->color));
        QApplication::setStyle(appStyle);
    }
    auto *grid = qobject_cast<QGridLayout *>(dragger->layout());
    if (!grid)
        return;
    grid->removeWidget(labelProjectName);
    grid->removeWidget(labelAppName);
    if (settings->buttonStyle == Qt::ToolButtonTextUnderIcon) {
        grid->addWidget(labelAppName, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(labelProjectName, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    } else {
        grid->addWidget(labelProjectName, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(labelAppName, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    }
}
