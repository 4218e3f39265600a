#include "designer/fieldlistdrop.h"

#include "structure/designernavigation.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QListWidget>

void fieldListDrop::Drop(const QListWidget *toolbox, const QListWidget *list, const QObject *source,
                         const QPoint &pos, const actions &act)
{
    const bool fromToolbox = source == toolbox;
    if (!fromToolbox && source != list)
        return;
    QListWidgetItem *target = list->itemAt(pos);
    if (!target) {
        if (fromToolbox)
            act.append();
        else
            act.moveToEnd();
        return;
    }
    const QRect rect = list->visualItemRect(target);
    const int row = list->row(target);
    if (fromToolbox) {
        // A toolbox row is never one of the list's rows.
        act.insert(
            designerNavigation::DropTarget(row, rect.top(), rect.bottom(), pos.y(), list->count()));
        return;
    }
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    const int newRow = designerNavigation::DropTarget(row, rect.top(), rect.bottom(), pos.y(),
                                                      list->row(selected.first()));
    if (newRow >= 0)
        act.move(newRow);
}

bool fieldListDrop::Filter(const QListWidget *toolbox, const QListWidget *list, bool toolboxChoice,
                           QEvent *event, const actions &act)
{
    if (event->type() == QEvent::DragEnter) {
        const bool toolSelected = !toolbox->selectedItems().isEmpty();
        return (!toolSelected && list->selectedItems().isEmpty()) ||
               (toolSelected && !toolboxChoice);
    }
    if (event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        Drop(toolbox, list, drop->source(), drop->pos(), act);
        return true;
    }
    return false;
}

bool fieldListDrop::DeleteReleased(const QListWidget *list, const QObject *watched,
                                   const QEvent *event)
{
    return watched == list && event->type() == QEvent::KeyRelease &&
           static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Delete && list->hasFocus();
}
