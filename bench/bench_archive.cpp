// Export and import of a project of about 200 MB (a database file and 2,000 attached files)
// against the zip tool at its highest level and unzip. Prints the time, the peak memory and the
// longest stall of the GUI thread, measured by a 5 ms timer on the main thread.
#include "formulas/usefulfunctions.h"
#include "storage/tirnzip.h"
#include "structure/projectarchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFutureWatcher>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent>

#include <cstdio>
#include <functional>

#include <sys/resource.h>

namespace {
// Half of each block is random, so the data compresses about as well as a real database.
QByteArray block(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator random(size);
    for (int i = 0; i < size; ++i)
        data[i] = i % 2 ? char(random.bounded(256)) : char('a' + i % 26);
    return data;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

long peakKb(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

// Runs the work on the main thread (onWorker false) or on a worker while the main thread's
// event loop runs, and reports the longest gap between the timer's ticks.
void measure(const char *what, bool onWorker, const std::function<bool()> &work)
{
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = qMax(longest, sinceTick.restart());
    });
    bool ok = false;
    clock.start();
    sinceTick.start();
    ticks.start();
    if (onWorker) {
        QFutureWatcher<bool> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcher<bool>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(QtConcurrent::run([&work] { return work(); }));
        loop.exec();
        ok = watcher.result();
    } else {
        QCoreApplication::processEvents();
        ok = work();
        QCoreApplication::processEvents();
    }
    longest = qMax(longest, sinceTick.elapsed());
    std::printf("%-28s %s %8lld ms   longest stall %6lld ms   peak %7ld kB (self) %7ld kB "
                "(tools)\n",
                what, ok ? "ok  " : "FAIL", clock.elapsed(), longest, peakKb(RUSAGE_SELF),
                peakKb(RUSAGE_CHILDREN));
}

bool runTool(const QString &program, const QStringList &arguments, const QString &dir)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitCode() == 0;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    usefulFunctions useful(nullptr, QLocale::c());
    QTemporaryDir work;
    const QString project = work.filePath(QStringLiteral("Shop"));
    std::printf("Writing the project...\n");
    const QByteArray base = block(1 << 20);
    {
        QFile db(project + QStringLiteral("/Tirn6_1.tdb"));
        QDir().mkpath(project);
        if (!db.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 0; i < 100; ++i)
            db.write(base);
    }
    tirnZip::ZipFile(project + QStringLiteral("/Tirn6_1.tst"),
                     QStringLiteral("{\"ver\":\"6.1\",\"pname\":\"Shop\"}"));
    const QByteArray attached = base.left(50 * 1024);
    for (int i = 0; i < 2000; ++i)
        writeFile(project + QStringLiteral("/_files/%1/%2/file.bin").arg(i % 20).arg(i),
                  attached);

    const QString archive = work.filePath(QStringLiteral("shop.tbase"));
    measure("export (worker)", true, [&] {
        return projectArchive::Export(project, projectInfo(QStringLiteral("Shop"), archive,
                                                           QStringLiteral("6.1"), QString()),
                                      true)
            .isEmpty();
    });
    measure("import (GUI thread)", false, [&] {
        return tirnZip::UnzipFolder(archive, work.filePath(QStringLiteral("in"))) &&
               tirnZip::UnzipFolder(projectArchive::FilesArchive(archive),
                                    work.filePath(QStringLiteral("in/_files")));
    });
    measure("zip -9 -r", false, [&] {
        return runTool(QStringLiteral("zip"),
                       {QStringLiteral("-9"), QStringLiteral("-q"), QStringLiteral("-r"),
                        work.filePath(QStringLiteral("shop.zip")), QStringLiteral(".")},
                       project);
    });
    measure("unzip", false, [&] {
        return runTool(QStringLiteral("unzip"),
                       {QStringLiteral("-q"), work.filePath(QStringLiteral("shop.zip")),
                        QStringLiteral("-d"), work.filePath(QStringLiteral("unzipped"))},
                       work.path());
    });
    std::printf("sizes: archive %lld + files %lld bytes, zip %lld bytes\n",
                QFileInfo(archive).size(), QFileInfo(projectArchive::FilesArchive(archive)).size(),
                QFileInfo(work.filePath(QStringLiteral("shop.zip"))).size());
    return 0;
}
