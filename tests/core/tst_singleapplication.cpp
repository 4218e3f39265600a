#include "core/window/singleapplication.h"

#include <QProcess>
#include <QSharedMemory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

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
    explicit tst_SingleApplication(SingleApplication *app) : app(app) {}

private slots:
    void init();
    void cleanup();
    void secondStartHandsPath_data();
    void secondStartHandsPath();
    void staleSegmentIsTakenOver();

private:
    int runPeer(const QString &key, const QString &path);

    SingleApplication *app;
    FakeMain *window = nullptr;
};

int tst_SingleApplication::runPeer(const QString &key, const QString &path)
{
    QProcess peer;
    peer.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/singleapp_peer"));
    peer.setArguments({key, path});
    peer.start();
    // The first copy keeps polling while the peer waits for its acknowledgement.
    QDeadlineTimer deadline(10000);
    while (peer.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        peer.waitForFinished(20);
    }
    return peer.exitStatus() == QProcess::NormalExit ? peer.exitCode() : -1;
}

void tst_SingleApplication::init()
{
    window = new FakeMain;
    window->showMinimized();
}

void tst_SingleApplication::cleanup()
{
    delete window;
}

void tst_SingleApplication::secondStartHandsPath_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("folder");
    QTest::newRow("existing file") << true << false;
    QTest::newRow("existing folder") << true << true;
    QTest::newRow("missing path") << false << false;
}

void tst_SingleApplication::secondStartHandsPath()
{
    QFETCH(bool, exists);
    QFETCH(bool, folder);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("archive.tbase"));
    if (folder)
        path = dir.path();
    else if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QVERIFY(app->isRunning() == false);
    QCOMPARE(runPeer(QStringLiteral("TirnTest_") + QString::number(QCoreApplication::applicationPid()),
                     path),
             0);
    QCoreApplication::processEvents();
    QTRY_VERIFY(!window->isMinimized());
    if (exists)
        QTRY_COMPARE(window->imported, QStringList{path});
    else
        QVERIFY(window->imported.isEmpty());
}

void tst_SingleApplication::staleSegmentIsTakenOver()
{
    // A segment that nobody polls, as a killed first copy leaves behind.
    const QString key = QStringLiteral("TirnStale_") + QString::number(QCoreApplication::applicationPid());
    QSharedMemory stale(key);
    QVERIFY(stale.create(64));
    stale.lock();
    static_cast<char *>(stale.data())[0] = '0';
    stale.unlock();
    QCOMPARE(runPeer(key, QStringLiteral("/tmp")), 2);
}

int main(int argc, char *argv[])
{
    SingleApplication app(argc, argv,
                          QStringLiteral("TirnTest_") + QString::number(QCoreApplication::applicationPid()));
    tst_SingleApplication test(&app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleapplication.moc"
