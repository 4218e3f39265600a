#pragma once

#include <functional>

class QEvent;
class QListWidget;
class QObject;
class QPoint;

// The drops of the designer's editors onto an ordered field list: rows dragged from the
// toolbox beside it are added, rows of the list itself are moved. Dropping on the upper half
// of a row places before it, on the lower half after it, below the last row at the end.
class fieldListDrop
{
public:
    struct actions
    {
        std::function<void()> append;
        std::function<void(int row)> insert;
        std::function<void(int row)> move;
        std::function<void()> moveToEnd;
    };

    // A drop at pos (list viewport coordinates) of rows dragged from source; drops from
    // elsewhere, and moves of a row onto itself or without a selected row, do nothing.
    static void Drop(const QListWidget *toolbox, const QListWidget *list, const QObject *source,
                     const QPoint &pos, const actions &act);

    // Handles a drag entering or a drop on the list's viewport; true when the event is
    // consumed. A drag is refused when neither list has a selected row, or when the toolbox's
    // selected row gives nothing to add (toolboxChoice false).
    static bool Filter(const QListWidget *toolbox, const QListWidget *list, bool toolboxChoice,
                       QEvent *event, const actions &act);

    // Whether the event is the Delete key released on the list while it has the focus: the
    // designers delete the selected row then.
    static bool DeleteReleased(const QListWidget *list, const QObject *watched,
                               const QEvent *event);
};
