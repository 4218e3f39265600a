#include "runtime/viewsplitters.h"

#include "runtime/listshared.h"
#include "widgets/windowhost.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSplitter>

void viewSplitters::PlaceList(QWidget *list, QBoxLayout *layout, QSplitter *main,
                              QSplitter *listFilter, QObject *keyWatcher)
{
    list->hide();
    list->setEnabled(false);
    list->setUpdatesEnabled(false);
    list->blockSignals(true);
    listFilter->setEnabled(false);
    layout->addWidget(list, 1);
    listFilter->setEnabled(true);
    list->setEnabled(true);
    list->setUpdatesEnabled(true);
    list->blockSignals(false);
    list->show();
    main->setCollapsible(0, false);
    main->setCollapsible(1, true);
    list->installEventFilter(keyWatcher);
}

void viewSplitters::EnableHandles(QSplitter *splitter, bool on)
{
    splitter->setHandleWidth(on ? PanelHandleWidth : 0);
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(on);
}

void viewSplitters::EnableFilterPane(QSplitter *listFilter, bool on)
{
    if (!on)
        listFilter->widget(1)->setMaximumHeight(0);
    EnableHandles(listFilter, on);
}

void viewSplitters::FitFilterPane(QSplitter *listFilter, int panelHeight, int tabBarHeight,
                                  int fallback)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int half = screen ? screen->availableGeometry().height() / 2 : fallback / 2;
    listFilter->widget(1)->setMaximumHeight(qMin(half, tabBarHeight + panelHeight + FilterFrame));
}

void viewSplitters::Restore(const windowHost *host, const QString &prefix, QSplitter *main,
                            QSplitter *listFilter, bool filterOn, int width)
{
    const QByteArray state =
        host ? host->GetSplitterState(prefix + main->objectName()) : QByteArray();
    if (!state.isEmpty()) {
        main->restoreState(state);
    } else {
        main->setStretchFactor(0, 1);
        main->setStretchFactor(1, 1);
        main->setSizes({width / 2, width / 2});
    }
    if (filterOn && host) {
        const QByteArray filter = host->GetSplitterState(prefix + listFilter->objectName());
        if (!filter.isEmpty()) {
            listFilter->restoreState(filter);
            listFilter->setHandleWidth(PanelHandleWidth);
        }
    }
    listFilter->setOrientation(Qt::Vertical);
    main->setOrientation(Qt::Horizontal);
}

void viewSplitters::Store(windowHost *host, const QString &prefix, QSplitter *main,
                          QSplitter *listFilter, bool filterOn)
{
    if (!host || host->IsClosing())
        return;
    if (filterOn)
        host->SaveSplitterState(prefix + listFilter->objectName(), listFilter->saveState());
    host->SaveSplitterState(prefix + main->objectName(), main->saveState());
}

bool viewSplitters::DetailKey(QEvent *event, QSplitter *main, QByteArray *saved, int width)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!(key->modifiers() & Qt::ControlModifier))
        return false;
    if (key->key() == Qt::Key_Right) {
        if (saved->isEmpty()) {
            *saved = main->saveState();
            main->setSizes({width, 0});
        }
        return true;
    }
    if (key->key() == Qt::Key_Left) {
        if (!saved->isEmpty()) {
            main->restoreState(*saved);
            saved->clear();
        }
        return true;
    }
    return false;
}
