#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class windowHost;

// What the windows that show a record's attached files ask of the main window, by the
// project's storage kind, and the File field a renaming or deletion must store.
class attachedFiles
{
public:
    // Fetches the files over the server's file socket or from the cloud disk; the
    // requester's DownloadFilesReady follows. Other storage kinds fetch nothing.
    static void Download(windowHost *host, QWidget *requester, const QStringList &files,
                         bool thumbs, bool forTemplate);
    // Sends a changed local copy of a record's file back where the file is kept, under the
    // progress overlay (light with lightOverlay); worked on locally the copy is the file
    // itself and nothing is sent.
    static void UploadChanged(windowHost *host, QWidget *requester, int objId, int recId,
                              const QString &filePath, bool lightOverlay = true);

    // The File field whose file was last renamed (its new name) or deleted (empty).
    void Record(int objId, int recId, int fileFid, const QString &name);
    // Answer 10 stored it.
    void Stored();
    // Request 10 that stores it; empty when nothing waits or the object is gone.
    QString SaveRequest(const windowHost *host, const QString &recordKey) const;

    int objId = -1;
    int recId = -1;
    int fileFid = -1;
    QString fileName;
};
