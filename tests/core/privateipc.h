#pragma once

#include <QDir>
#include <QSharedMemory>
#include <QSystemSemaphore>
#include <QTemporaryDir>

// Shared-memory segments and their locks are found through key files in the temporary
// folder. Pointing it at a folder of this run, before anything uses it, keeps parallel runs
// and a program that runs on the machine apart; child processes inherit it.
class privateIpc
{
public:
    privateIpc() : dir(QDir::currentPath() + QStringLiteral("/ipc-XXXXXX"))
    {
        qputenv("TMPDIR", QFile::encodeName(dir.path()));
    }

    QString Path() const { return dir.path(); }

    // Removes the segment and the lock of a key whose processes were killed: nobody else
    // would, and they outlive the folder.
    static void RemoveLeftovers(const QString &key)
    {
        QSharedMemory segment(key);
        if (segment.attach())
            segment.detach();
        QSystemSemaphore lock(key, 1, QSystemSemaphore::Create);
    }

private:
    QTemporaryDir dir;
};
