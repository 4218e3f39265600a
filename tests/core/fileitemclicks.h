#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <functional>

// An empty file at that path, its folders made: the local file a list's menu is offered for.
inline bool makeEmptyFile(const QString &path)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly);
}

// The file list, among those of the area the finder gives, that shows an item of that name,
// once one does. The finder is asked on every look: a window may build its areas anew while
// its data loads.
inline QListWidget *fileListOf(const std::function<QWidget *()> &area, const QString &name)
{
    QListWidget *found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&area, name, &found] {
            QWidget *current = area();
            if (!current)
                return false;
            const QList<QListWidget *> lists = current->findChildren<QListWidget *>();
            for (QListWidget *list : lists)
                found = !list->findItems(name, Qt::MatchExactly).isEmpty() ? list : found;
            return found != nullptr;
        },
        30000);
    return shown ? found : nullptr;
}

// The same for an area that stays; one that goes while waited on ends the wait empty-handed.
inline QListWidget *fileListOf(QWidget *area, const QString &name)
{
    if (!area)
        return nullptr;
    const QPointer<QWidget> guard(area);
    return fileListOf([guard] { return guard.data(); }, name);
}

// The centre of the attached-file list's item of that name, once the list shows it; a null
// point when it never does.
inline QPoint fileItemAt(QListWidget *list, const QString &name)
{
    if (!list ||
        !QTest::qWaitFor(
            [list, name] { return !list->findItems(name, Qt::MatchExactly).isEmpty(); }, 30000))
        return QPoint();
    return list->visualItemRect(list->findItems(name, Qt::MatchExactly).first()).center();
}

// A double click on the item of that name, as the user opens a file.
inline bool openFileItem(QListWidget *list, const QString &name)
{
    const QPoint at = fileItemAt(list, name);
    if (at.isNull())
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

// The action of that text clicked in the item's context menu. A message box it brings up is
// the caller's to answer (boxAnswerer), started before this.
inline bool chooseFromFileMenu(QListWidget *list, const QString &name, const QString &action)
{
    const QPoint at = fileItemAt(list, name);
    if (at.isNull())
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    QMenu *menu = nullptr;
    if (!QTest::qWaitFor(
            [&menu] {
                return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr;
            },
            30000))
        return false;
    QAction *chosen = nullptr;
    for (QAction *candidate : menu->actions())
        chosen = candidate->isVisible() && candidate->text() == action ? candidate : chosen;
    if (!chosen) {
        menu->close();
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
    return true;
}
