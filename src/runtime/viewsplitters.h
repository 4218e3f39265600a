#pragma once

#include <QByteArray>
#include <QString>

class QBoxLayout;
class QEvent;
class QObject;
class QSplitter;
class QWidget;
class windowHost;

// The splitters of the list views of forms: the main one between the list side and the detail
// side, and the one between the list and its filter panel, kept by the main window under the
// view's prefix and each splitter's object name.
class viewSplitters
{
public:
    // Puts the list into its layout above the filter splitter quietly, keeps the list side of
    // the main splitter from collapsing while the detail side may, and lets keyWatcher see
    // the list's keys.
    static void PlaceList(QWidget *list, QBoxLayout *layout, QSplitter *main,
                          QSplitter *listFilter, QObject *keyWatcher);
    // Handles of the width the panels use while on, none while off.
    static void EnableHandles(QSplitter *splitter, bool on);
    // The filter pane below the list: shut (no height, no handles) while off.
    static void EnableFilterPane(QSplitter *listFilter, bool on);
    // The filter pane as high as its panel and tab bar want, at most half the screen
    // (fallback: half of it when there is no screen).
    static void FitFilterPane(QSplitter *listFilter, int panelHeight, int tabBarHeight,
                              int fallback);
    // The saved states; without one, the main splitter halves the view's width.
    static void Restore(const windowHost *host, const QString &prefix, QSplitter *main,
                        QSplitter *listFilter, bool filterOn, int width);
    // Nothing once the main window is closing.
    static void Store(windowHost *host, const QString &prefix, QSplitter *main,
                      QSplitter *listFilter, bool filterOn);
    // Ctrl+Right gives the list the whole width, keeping the main splitter's state once;
    // Ctrl+Left gives it back. True when the event was one of them, which it consumes.
    static bool DetailKey(QEvent *event, QSplitter *main, QByteArray *saved, int width);
};
