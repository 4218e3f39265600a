// Attached files of a server project: uploads and downloads through the main window's file port
// code against the same bytes over a plain QTcpSocket. The whole stand-in server (Manager,
// relay, file port) and the plain server run in a child process, so that the figures are the
// window's own, and a busy GUI thread cannot keep the server from answering the worker: time
// from the call to its result, the GUI thread's processor time, the longest the GUI thread went
// without running its 1 ms timer, and the process's peak resident memory.
//
//   bench_files [repeats] [sizes in MB...]    (default 3 repeats of 1, 10 and 50 MB)
//   FILELOG=1 bench_files ...                 (the window's log, tlog.txt beside the program)
#include "app/mainwindow.h"
#include "app/settings.h"
#include "benchstandin.h"
#include "benchsupport.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "formulas/usefulfunctions.h"
#include "network/networker.h"
#include "projectfixture.h"
#include "runtime/recordcard.h"
#include "runtime/workwindow.h"
#include "standinfileport.h"
#include "workerharness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>
#include <unistd.h>

using namespace projectFixture;

namespace {
constexpr int ObjId = 12;
constexpr int RecId = 5;
constexpr int HeadSize = 9;

// ---- The child process: the stand-in file port and a plain server over the same folder.

// Plain transfers: 'U' and a 64-bit size, then the bytes, answered by one byte once stored;
// 'D' and a size, answered by the bytes of "raw/<size>.bin".
class plainServer : public QObject
{
public:
    explicit plainServer(const QString &root) : m_root(root)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    bool Start() { return m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 Port() const { return m_server.serverPort(); }

private:
    struct state
    {
        char op = 0;
        qint64 size = -1;
        qint64 done = 0;
        QFile *file = nullptr;
    };

    void read(QTcpSocket *socket)
    {
        state &s = m_states[socket];
        if (s.size < 0) {
            if (socket->bytesAvailable() < HeadSize)
                return;
            char head[HeadSize];
            socket->read(head, HeadSize);
            s.op = head[0];
            s.size = qFromBigEndian<qint64>(head + 1);
            const QString path = QStringLiteral("%1/raw/%2.bin").arg(m_root).arg(s.size);
            if (s.op == 'D') {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    socket->write(file.readAll());
                m_states.remove(socket);
                return;
            }
            QDir().mkpath(m_root + "/raw");
            s.file = new QFile(path + ".up", socket);
            s.file->open(QIODevice::WriteOnly | QIODevice::Truncate);
        }
        const QByteArray bytes = socket->read(s.size - s.done);
        s.file->write(bytes);
        s.done += bytes.size();
        if (s.done == s.size) {
            s.file->close();
            m_states.remove(socket);
            socket->write("K");
        }
    }

    QString m_root;
    QTcpServer m_server;
    QHash<QTcpSocket *, state> m_states;
};

// The whole server side: the project's Manager and relay, the file port the relay's answer
// names, and the plain server. Prints the three ports.
int serve(const QString &root, const QString &served)
{
    benchSupport::registerDriver();
    usefulFunctions useful;
    logger log;
    benchSupport::standinServer stand;
    if (!stand.serve(served))
        return 1;
    // The file port works on a thread of its own, so that encoding a large file does not keep
    // the Manager from answering the worker's heartbeat.
    QThread fileThread;
    fileThread.start();
    QObject inThread;
    inThread.moveToThread(&fileThread);
    standinFilePort *files = nullptr;
    plainServer *plain = nullptr;
    QMetaObject::invokeMethod(
        &inThread,
        [&] {
            files = new standinFilePort(root);
            plain = new plainServer(root);
            if (!files->Start() || !plain->Start()) {
                delete files;
                delete plain;
                files = nullptr;
                plain = nullptr;
            }
        },
        Qt::BlockingQueuedConnection);
    const auto stop = qScopeGuard([&] {
        QMetaObject::invokeMethod(
            &inThread,
            [&] {
                delete files;
                delete plain;
            },
            Qt::BlockingQueuedConnection);
        fileThread.quit();
        fileThread.wait();
    });
    if (!files || !stand.start())
        return 1;
    stand.relay.SetAnswerChanges({{"FP", QString::number(files->Port())}});
    std::printf("%u %u %u\n", unsigned(files->Port()), unsigned(plain->Port()),
                unsigned(stand.relay.HelloPort()));
    std::fflush(stdout);
    // Ends with the benchmark, which closes our input.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0)
            QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

// ---- The benchmark: the window's side.

// A record card as far as uploads see it.
class uploadCard : public recordCard
{
public:
    void HandleAnswer(int, const QByteArray &) override {}
    void SetMainObjRecId(int, int) override {}
    void Init(int, bool, bool, bool, QHash<int, QString>) override {}
    void InitWithValues(QHash<int, QString>) override {}
    void ProcessDefaults(bool, QHash<int, QString>) override {}
    void LoadData() override {}
    void OpenMultiFileDialog() override {}
    int RecordId() const override { return RecId; }
    bool ShowsOwnInnerLinks() const override { return false; }
    void UploadFileReady(const QStringList &done, const QStringList &) override
    {
        uploaded = done;
        if (ready)
            ready();
    }
    QStringList uploaded;
    std::function<void()> ready;
};

// A work window as far as downloads see it.
class downloadWindow : public workWindow
{
public:
    void HandleAnswer(int, const QByteArray &) override {}
    void LoadData(int, bool) override {}
    void Clear() override {}
    int CurrentRecordId() const override { return RecId; }
    void AfterAddEdit(bool, int, int) override {}
    void DownloadFilesReady(bool, bool) override
    {
        if (ready)
            ready();
    }
    std::function<void()> ready;
};

double statusMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

struct figures
{
    double ms = -1;
    double startMb = 0;
    double peakMb = 0;
    double stallMs = 0;
    double cpuMs = 0;
    bool ok = false;
};

// Processor time of the calling thread: on a busy machine it says more than the clock.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Runs one transfer: `start` is called from the event loop and calls its argument when the
// transfer has ended. The GUI thread's 1 ms timer measures the longest gap, the time inside
// `start` included.
figures measure(const std::function<void(std::function<void()>)> &start, int limitMs = 120000)
{
    figures result;
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        // Resets the peak resident size to the present one.
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    result.startMb = statusMb("VmRSS:");
    QEventLoop loop;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    bool finished = false;
    double cpuStart = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    auto done = [&] {
        if (finished)
            return;
        finished = true;
        result.ms = clock.nsecsElapsed() / 1e6;
        result.cpuMs = threadCpuMs() - cpuStart;
        longest = std::max(longest, sinceTick.nsecsElapsed());
        loop.quit();
    };
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    QTimer::singleShot(5, &loop, [&] {
        clock.start();
        cpuStart = threadCpuMs();
        sinceTick.start();
        tick.start(1);
        start(done);
    });
    loop.exec();
    tick.stop();
    result.ok = finished;
    result.stallMs = longest / 1e6;
    result.peakMb = statusMb("VmHWM:");
    return result;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray plainHead(char op, qint64 size)
{
    QByteArray head(HeadSize, Qt::Uninitialized);
    head[0] = op;
    qToBigEndian<qint64>(size, head.data() + 1);
    return head;
}

// The plain road, as a program without a protocol would carry a file: the whole file written
// to the socket, and a download written to its file as it comes.
figures plainUpload(quint16 port, const QString &path)
{
    QTcpSocket socket;
    return measure([&](std::function<void()> done) {
        QObject::connect(&socket, &QTcpSocket::connected, [&socket, path] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return;
            socket.write(plainHead('U', file.size()));
            socket.write(file.readAll());
        });
        QObject::connect(&socket, &QTcpSocket::readyRead, [&socket, done] {
            if (socket.read(1) == "K")
                done();
        });
        socket.connectToHost(QHostAddress::LocalHost, port);
    });
}

figures plainDownload(quint16 port, qint64 size, const QString &path)
{
    QTcpSocket socket;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    qint64 received = 0;
    return measure([&](std::function<void()> done) {
        QObject::connect(&socket, &QTcpSocket::connected,
                         [&socket, size] { socket.write(plainHead('D', size)); });
        QObject::connect(&socket, &QTcpSocket::readyRead, [&, done] {
            received += file.write(socket.readAll());
            if (received == size) {
                file.close();
                done();
            }
        });
        socket.connectToHost(QHostAddress::LocalHost, port);
    });
}

bool makeProject(const QString &name)
{
    if (!execute(name, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                        "INSERT INTO t1 (f1) VALUES ('Client 1')"}))
        return false;
    QJsonObject json = structure(
        QJsonArray{object(1, "Clients", QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}, {"tab", 1}})})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1");
    json.insert("OO", objects);
    return writeStructure(name, json);
}

struct row
{
    QVector<double> ms;
    double peakMb = 0;
    double overMb = 0;
    double stallMs = 0;
    QVector<double> cpuMs;
    void add(const figures &f)
    {
        ms << f.ms;
        cpuMs << f.cpuMs;
        peakMb = std::max(peakMb, f.peakMb);
        overMb = std::max(overMb, f.peakMb - f.startMb);
        stallMs = std::max(stallMs, f.stallMs);
    }
};

void print(const char *what, int mb, const row &r)
{
    std::printf("%-12s %4d MB %10.1f %10.1f %10.1f %10.1f %10.1f\n", what, mb,
                benchSupport::upperMedian(r.ms), benchSupport::upperMedian(r.cpuMs), r.stallMs,
                r.peakMb, r.overMb);
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--serve") == 0) {
        QCoreApplication app(argc, argv);
        return serve(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int repeats = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    QList<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes << qMax(1, atoi(argv[i]));
    if (sizes.isEmpty())
        sizes = {1, 10, 50};
    benchSupport::registerDriver();
    usefulFunctions useful;
    logger log;
    // A project remembered from an earlier run would open by itself.
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
    QTemporaryDir server;
    QTemporaryDir local;
    const QString fileRoot = server.filePath("files");
    QDir().mkpath(fileRoot);

    if (!makeProject("Base")) {
        std::fprintf(stderr, "cannot make the project\n");
        return 1;
    }
    const QString served = server.filePath("Served");
    benchSupport::copyProject("Base", served);
    // Closing its input ends the server, whichever way the benchmark ends.
    struct childServer : QProcess
    {
        ~childServer() override
        {
            closeWriteChannel();
            if (!waitForFinished(5000))
                kill();
            waitForFinished(1000);
        }
    } child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--serve", fileRoot, served});
    if (!child.waitForStarted() || !child.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the file server did not start\n");
        return 1;
    }
    const QList<QByteArray> ports = child.readLine().trimmed().split(' ');
    const quint16 filePort = quint16(ports.value(0).toUInt());
    const quint16 plainPort = quint16(ports.value(1).toUInt());
    const quint16 hello = quint16(ports.value(2).toUInt());
    if (filePort == 0 || plainPort == 0 || hello == 0) {
        std::fprintf(stderr, "the file server gave no ports\n");
        return 1;
    }

    writeProperties("Net", {{"Type", 3}, {"Login", "anna"}});

    // FILELOG=1: the window's own log of its file operations.
    if (qEnvironmentVariableIsSet("FILELOG"))
        QSettings(Settings::GetGlobalIniPath(), QSettings::IniFormat).setValue("log", 1);
    MainWindow window;
    window.Init(QString());
    // The program's own waits and heartbeat; only the relay is ours.
    window.SetWorkerFactory([hello](const QString &name) -> QObject * {
        netWorkerParams params;
        params.relayAddresses = workerHarness::FastParams(hello).relayAddresses;
        params.relayUdpPort = hello;
        return new netWorker(name, params);
    });
    window.LoadProject("Net");
    QElapsedTimer wait;
    wait.start();
    while (window.CurrentProject() != QLatin1String("Net") || window.IsProgressVisible() ||
           !window.Dispatcher()->Worker()) {
        if (wait.elapsed() > 60000) {
            std::fprintf(stderr, "no login: project \"%s\", overlay %d, worker %d\n",
                         qPrintable(window.CurrentProject()), int(window.IsProgressVisible()),
                         int(window.Dispatcher()->Worker() != nullptr));
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (widget->isVisible())
                    std::fprintf(stderr, "  shown: %s %s\n", widget->metaObject()->className(),
                                 qPrintable(widget->objectName()));
            }
            return 1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    uploadCard card;
    downloadWindow requester;
    bool allOk = true;
    auto check = [&allOk](bool ok, const char *what, int mb, const figures &f) {
        if (!ok) {
            std::fprintf(stderr, "%s of %d MB failed or gave other bytes (%s after %.0f ms)\n",
                         what, mb, f.ok ? "ended" : "no end", f.ms);
            allOk = false;
        }
    };
    std::printf("%d repeats; times are medians, the stall and memory the worst of them.\n"
                "GUI cpu: the GUI thread's processor ms; stall: its longest gap between 1 ms\n"
                "ticks; peak: the process's resident MB at most, +MB: above its start.\n",
                repeats);
    std::printf("%-12s %7s %10s %10s %10s %10s %10s\n", "", "size", "ms", "GUI cpu", "stall ms",
                "peak MB", "+MB");
    for (const int mb : sizes) {
        const qint64 size = qint64(mb) * 1024 * 1024;
        QByteArray bytes(int(size), Qt::Uninitialized);
        QRandomGenerator random{quint32(mb)};
        random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), int(size / 4));
        const QString name = QStringLiteral("f%1.bin").arg(mb);
        const QString source = local.filePath(name);
        const QString servedFile = QStringLiteral("%1/Net/%2/%3/d%4")
                                       .arg(fileRoot)
                                       .arg(ObjId)
                                       .arg(RecId)
                                       .arg(name);
        const QString plainFile = QStringLiteral("%1/raw/%2.bin").arg(fileRoot).arg(size);
        if (!writeBytes(source, bytes) || !writeBytes(servedFile, bytes) ||
            !writeBytes(plainFile, bytes)) {
            std::fprintf(stderr, "cannot write the files\n");
            return 1;
        }
        const QString copy = QStringLiteral("%1/_files/%2/%3/d%4")
                                 .arg(folder("Net"))
                                 .arg(ObjId)
                                 .arg(RecId)
                                 .arg(name);
        const QString plainCopy = local.filePath("plain.bin");
        row plainUp;
        row plainDown;
        row windowUp;
        row windowDown;
        for (int r = 0; r < repeats; ++r) {
            QFile::remove(plainFile + ".up");
            figures f = plainUpload(plainPort, source);
            check(f.ok && fileBytes(plainFile + ".up") == bytes, "plain upload", mb, f);
            plainUp.add(f);

            QFile::remove(plainCopy);
            f = plainDownload(plainPort, size, plainCopy);
            check(f.ok && fileBytes(plainCopy) == bytes, "plain download", mb, f);
            plainDown.add(f);

            const QString uploaded =
                QStringLiteral("%1/Net/%2/%3/%4").arg(fileRoot).arg(ObjId).arg(RecId).arg(name);
            QFile::remove(uploaded);
            f = measure([&](std::function<void()> done) {
                card.ready = done;
                window.UploadFiles(&card, ObjId, RecId, {source});
            });
            check(f.ok && card.uploaded == QStringList{source} && fileBytes(uploaded) == bytes,
                  "upload", mb, f);
            windowUp.add(f);

            QFile::remove(copy);
            f = measure([&](std::function<void()> done) {
                requester.ready = done;
                window.DownloadFiles(&requester,
                                     {QStringLiteral("%1|||%2|||d%3").arg(ObjId).arg(RecId).arg(name)},
                                     false, false);
            });
            check(f.ok && fileBytes(copy) == bytes, "download", mb, f);
            windowDown.add(f);
        }
        print("plain up", mb, plainUp);
        print("window up", mb, windowUp);
        print("plain down", mb, plainDown);
        print("window down", mb, windowDown);
        QFile::remove(servedFile);
        QFile::remove(plainFile);
        QFile::remove(plainFile + ".up");
    }
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
    return allOk ? 0 : 1;
}
