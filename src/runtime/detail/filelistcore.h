#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>

class ContextMenu;
class QAction;
class QFileSystemWatcher;
class QListWidget;
class QListWidgetItem;
class QWidget;
class windowHost;

// What the file lists of the detail panels and the sub-lists share: the record's folder, the
// items and their icons, opening a file (fetched first when it is kept elsewhere), opening it
// with another program, the folder, the deletion question and the watch on an opened copy.
class fileListCore : public QObject
{
    Q_OBJECT
public:
    // watchDelayMs: how long after opening a fetched copy the watch on it starts.
    fileListCore(windowHost *host, QWidget *owner, int watchDelayMs);

    // The program that offers the choice of a program for a file, with "%1" for the file's
    // path among its arguments. Empty (no chooser known): "Open with..." is hidden.
    static QStringList OpenWithCommand;

    int WatchDelayMs;
    // The menu of a file item: Open (the default), Open with..., Delete, Location.
    ContextMenu *Menu = nullptr;
    QAction *OpenAction = nullptr;
    QAction *OpenWithAction = nullptr;
    QAction *DeleteAction = nullptr;
    QAction *LocationAction = nullptr;

    // The file being fetched or opened, its record and whether the desktop opens it.
    QString RequestedName;
    int RequestedObjId = -1;
    int RequestedRecId = -1;
    bool OpenMode = true;

    // The record's folder in the project's "_files"; empty without a project folder or when it
    // is missing and create is false.
    QString RecordFolder(int objId, int recId, bool create) const;
    // An image gets a thumbnail in the lists; a GIF does not.
    static bool IsImage(const QString &name);
    // "object id|||record id|||name".
    static QString Entry(int objId, int recId, const QString &name);
    static QListWidget *MakeList(QWidget *parent, const QString &name);
    // The item of one File field's value: an empty item for an empty name (or a name that is
    // no bare file name). A remote image without thumbnail shows the loading icon and its
    // entry goes to fetch. localStyle: a file that is not an image and is kept locally shows
    // the missing-file icon when missing and the system icon as it is (the form panel).
    QListWidgetItem *MakeItem(const QString &folder, int objId, int recId, const QString &name,
                              bool local, bool localStyle, QStringList *fetch) const;
    // The icon of an image from its thumbnail, or the missing-file icon.
    static QIcon ThumbIcon(const QString &folder, const QString &name);
    // The list lays its icons out again.
    static void Relayout(QListWidget *list);

    // Opening the item's file of the record: opened at once when it is there and the project
    // keeps its files locally, else fetched (a stale copy removed first).
    void Open(const QString &name, int objId, int recId);
    // The fetch of the requested file ended.
    void OpenReady(bool keptLocally);
    void OpenWith(const QString &name, int objId, int recId, bool keptLocally);
    void OpenLocation(int objId, int recId) const;
    // Asks "Delete <b>name</b>?"; true for Yes.
    bool AskDelete(QWidget *parent, const QString &name) const;
    // Removes the file and its thumbnail; trash: the file goes to the desktop's trash.
    void RemoveFile(const QString &folder, const QString &name, bool trash) const;
    // Whether the open project keeps its files in its own folder.
    bool FilesKeptLocally(bool kindOnly) const;

signals:
    void Download(QStringList items, bool thumbs);
    void Changed(const QString &path);

private:
    void openPath(const QString &path, bool keptLocally);
    void watch(const QString &path);
    void requestOne();

    windowHost *host;
    QWidget *owner;
    QFileSystemWatcher *watcher;
};
