#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class panelProgress;

// Lays a panelProgress over a widget while it waits: the window keeps its size, the panel
// covers the widget, shows a title and optionally Cancel, and fades in. Each window only says
// when; hiding is safe at any time, also before the first showing and twice over.
class progressOverlay : public QObject
{
    Q_OBJECT
public:
    // What runs right after the panel shows or its title changes, so that it paints at once.
    enum class Events {
        None,
        // Posted events are delivered.
        Posted,
        // Posted events are delivered and pending ones processed, user input excluded.
        ExceptUserInput,
        // As ExceptUserInput, but user input too while Cancel shows, so that it can be clicked.
        UserInputWithCancel,
    };

    struct options
    {
        // Left and right inset of the panel inside the covered widget.
        int sideMargin = 0;
        Events events = Events::None;
        // The covered widget's other children take no input while the panel shows.
        bool disableContent = false;
    };

    // The panel is made hidden as a child of covered, whose size is kept while it shows, also
    // when SetCovered has laid it over another widget.
    progressOverlay(QWidget *covered, const options &opts);
    explicit progressOverlay(QWidget *covered) : progressOverlay(covered, options()) {}

    panelProgress *Panel() const;

    void Show(const QString &title = QString(), bool cancel = false);
    void SetTitle(const QString &title);
    // Hides the panel and frees the window's size.
    void Hide();
    bool IsShown() const;
    // Lays the panel over another widget from now on; a shown panel stays shown there.
    void SetCovered(QWidget *widget);
    // The event processing of the options, for a window that updates the panel itself.
    void ProcessEvents();

private:
    void freeze();
    void unfreeze();
    void placePanel();

    QPointer<panelProgress> panel;
    QPointer<QWidget> frozenWindow;
    options opts;
    bool frozen = false;
    QList<QPointer<QWidget>> disabled;
};
