#include "app/singleapplication.h"
#include "privateipc.h"

#include <QProcess>
#include <QSharedMemory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

#include <signal.h>

// Stands in for the main window: the guard finds it by its object name.
class FakeMain : public QWidget
{
    Q_OBJECT
public:
    FakeMain() { setObjectName(QStringLiteral("mainWindow")); }
    Q_INVOKABLE void Import(const QString &path) { imported << path; }
    QStringList imported;
};

class tst_SingleApplication : public QObject
{
    Q_OBJECT
public:
    tst_SingleApplication(SingleApplication *app, const QString &key) : app(app), key(key) {}

private slots:
    void init();
    void cleanup();
    void secondStartHandsPath_data();
    void secondStartHandsPath();
    void busyFirstCopyKeepsSegment();
    void crashedFirstCopyIsTakenOver();
    void firstCopyDiesWhileSecondWaits();

private:
    QString peerProgram() const;
    // Runs a peer that hands the path over while this copy polls; its exit code.
    int runPeer(const QString &peerKey, const QString &path);
    // Starts a peer that stays; its first line tells whether it listens.
    QProcess *startStayingPeer(const QString &peerKey, QByteArray *role);

    SingleApplication *app;
    const QString key;
    FakeMain *window = nullptr;
    std::vector<std::unique_ptr<QProcess>> children;
    QStringList ownKeys;
};

QString tst_SingleApplication::peerProgram() const
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/singleapp_peer");
}

int tst_SingleApplication::runPeer(const QString &peerKey, const QString &path)
{
    QProcess peer;
    peer.start(peerProgram(), {peerKey, path});
    // The first copy keeps polling while the peer waits for its acknowledgement.
    QDeadlineTimer deadline(SingleApplication::AcknowledgeWaitMs + 60000);
    while (peer.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        peer.waitForFinished(20);
    }
    if (peer.state() != QProcess::NotRunning) {
        peer.kill();
        peer.waitForFinished(3000);
        return -1;
    }
    return peer.exitStatus() == QProcess::NormalExit ? peer.exitCode() : -1;
}

QProcess *tst_SingleApplication::startStayingPeer(const QString &peerKey, QByteArray *role)
{
    children.push_back(std::make_unique<QProcess>());
    QProcess *peer = children.back().get();
    peer->start(peerProgram(), {peerKey, QStringLiteral("--stay")});
    QDeadlineTimer deadline(20000);
    while (!peer->canReadLine() && peer->state() != QProcess::NotRunning && !deadline.hasExpired())
        peer->waitForReadyRead(100);
    *role = peer->readLine().trimmed();
    return peer;
}

void tst_SingleApplication::init()
{
    window = new FakeMain;
    window->showMinimized();
}

void tst_SingleApplication::cleanup()
{
    delete window;
    for (const auto &child : children) {
        if (child->state() != QProcess::NotRunning) {
            child->kill();
            child->waitForFinished(3000);
        }
    }
    children.clear();
    for (const QString &peerKey : qAsConst(ownKeys))
        privateIpc::RemoveLeftovers(peerKey);
    ownKeys.clear();
}

void tst_SingleApplication::secondStartHandsPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("folder");
    QTest::newRow("existing file") << QStringLiteral("archive.tbase") << true << false;
    QTest::newRow("non-ASCII name") << QStringLiteral("архив ü.tbase") << true << false;
    QTest::newRow("existing folder") << QString() << true << true;
    QTest::newRow("missing path") << QStringLiteral("archive.tbase") << false << false;
}

void tst_SingleApplication::secondStartHandsPath()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(bool, folder);
    QTemporaryDir dir;
    QString path = dir.filePath(name);
    if (folder)
        path = dir.path();
    else if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QVERIFY(app->isRunning() == false);
    QCOMPARE(runPeer(key, path), 0);
    QCoreApplication::processEvents();
    QTRY_VERIFY(!window->isMinimized());
    if (exists)
        QTRY_COMPARE(window->imported, QStringList{path});
    else
        QVERIFY(window->imported.isEmpty());
}

void tst_SingleApplication::busyFirstCopyKeepsSegment()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("busy.tbase"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // This copy runs no events meanwhile, as a first copy that is stuck; the peer's short wait
    // keeps the test short.
    QProcess peer;
    peer.start(peerProgram(), {key, path, QStringLiteral("2500")});
    QVERIFY(peer.waitForFinished(30000));
    QCOMPARE(peer.exitCode(), 3);
    QCOMPARE(SingleApplication::ListeningProcess(key), QCoreApplication::applicationPid());
    // The withdrawn message is not handled late: not at the next poll either.
    QTimer *poll = nullptr;
    for (QTimer *timer : app->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->isActive() && timer->interval() == 1000)
            poll = timer;
    QVERIFY(poll);
    QSignalSpy polled(poll, &QTimer::timeout);
    QVERIFY(polled.wait(20000));
    QTest::qWait(1300);
    QVERIFY(window->imported.isEmpty());
    QCOMPARE(runPeer(key, path), 0);
    QTRY_COMPARE(window->imported, QStringList{path});
}

void tst_SingleApplication::crashedFirstCopyIsTakenOver()
{
    const QString crashKey = QStringLiteral("TirnCrash");
    ownKeys << crashKey;
    QByteArray role;
    QProcess *crashed = startStayingPeer(crashKey, &role);
    QCOMPARE(role, QByteArray("first"));
    crashed->kill();
    QVERIFY(crashed->waitForFinished(TIRN_TRY_MS));

    // The killed copy left its segment; the next start takes it over and listens.
    QProcess *next = startStayingPeer(crashKey, &role);
    QCOMPARE(role, QByteArray("first"));
    QCOMPARE(SingleApplication::ListeningProcess(crashKey), next->processId());
    // A start without an argument leaves the listener alone.
    startStayingPeer(crashKey, &role);
    QCOMPARE(role, QByteArray("second"));
    QCOMPARE(SingleApplication::ListeningProcess(crashKey), next->processId());
    QCOMPARE(runPeer(crashKey, QStringLiteral("/tmp")), 0);
}

void tst_SingleApplication::firstCopyDiesWhileSecondWaits()
{
    const QString diesKey = QStringLiteral("TirnDies");
    ownKeys << diesKey;
    QByteArray role;
    QProcess *first = startStayingPeer(diesKey, &role);
    QCOMPARE(role, QByteArray("first"));
    ::kill(pid_t(first->processId()), SIGSTOP);
    QProcess second;
    second.start(peerProgram(), {diesKey, QStringLiteral("/tmp")});
    QVERIFY(second.waitForReadyRead(20000));
    QCOMPARE(second.readLine().trimmed(), QByteArray("sent"));
    first->kill();
    QVERIFY(first->waitForFinished(TIRN_TRY_MS));
    // The second copy notices before its wait runs out and takes the segment over.
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 2);
}

int main(int argc, char *argv[])
{
    // Segments and their lock files live in the temporary folder: this run's own.
    privateIpc ipc;
    const QString key = QStringLiteral("TirnTest");
    SingleApplication app(argc, argv, key);
    tst_SingleApplication test(&app, key);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleapplication.moc"
