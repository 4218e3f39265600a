// Starts of the real program against each other: which copy listens for paths and which
// copy imports them. Each copy runs from a folder of its own, where it keeps its settings
// and its log; the log tells which copy imported what.
#include "app/singleapplication.h"
#include "privateipc.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>
#include <unistd.h>

namespace {
const QString Key = QStringLiteral("Tirn6_1");

// One copy of the program in a folder of its own.
struct copyRun
{
    QString dir;
    std::unique_ptr<QProcess> process;

    QByteArray Log() const
    {
        QFile log(dir + QStringLiteral("/tlog.txt"));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
    bool Started() const { return !Log().isEmpty(); }
    bool Imported(const QString &path) const
    {
        return Log().contains("Import " + path.toUtf8() + "\r\n");
    }
    qint64 Pid() const { return process->processId(); }
};
} // namespace

class tst_SecondStart : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startAfterCrashListens();
    void busyFirstCopyGetsThePath();
    void stuckFirstCopyIsPassedBy();

private:
    // Starts the program from a new folder, in the working folder given, with the arguments.
    copyRun *start(const QStringList &arguments = {}, const QString &workDir = QString());
    // Waits until the copy has shown its window and written its first log line.
    bool waitStarted(copyRun *copy);
    // Starts a copy with a path that is to hand it over: whether it ended with 0 in time.
    bool handOver(const QString &path);

    std::unique_ptr<QTemporaryDir> root;
    QString elsewhere;
    std::vector<std::unique_ptr<copyRun>> copies;
};

void tst_SecondStart::init()
{
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    elsewhere = QDir(root->path()).canonicalPath() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    for (const char *name : {"backup.tbase", "later.tbase"}) {
        QFile archive(elsewhere + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(archive.open(QIODevice::WriteOnly));
    }
}

void tst_SecondStart::cleanup()
{
    for (const auto &copy : copies) {
        if (copy->process->state() != QProcess::NotRunning && copy->Pid() > 0) {
            ::kill(pid_t(copy->Pid()), SIGCONT);
            copy->process->kill();
            copy->process->waitForFinished(3000);
        }
    }
    copies.clear();
    privateIpc::RemoveLeftovers(Key);
    root.reset();
}

copyRun *tst_SecondStart::start(const QStringList &arguments, const QString &workDir)
{
    auto copy = std::make_unique<copyRun>();
    copy->dir = root->path() + QStringLiteral("/copy") + QString::number(copies.size());
    QDir().mkpath(copy->dir);
    // A hard link keeps the program's own folder where it is started from.
    const QString program = copy->dir + QStringLiteral("/tirn");
    const QByteArray source = QFile::encodeName(QStringLiteral(TIRN_PROGRAM));
    if (::link(source.constData(), QFile::encodeName(program).constData()) != 0)
        QFile::copy(QStringLiteral(TIRN_PROGRAM), program);
    {
        QSettings ini(copy->dir + QStringLiteral("/Tirn6_1.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("log"), 1);
    }
    copy->process = std::make_unique<QProcess>();
    copy->process->setWorkingDirectory(workDir.isEmpty() ? copy->dir : workDir);
    // The copies' warnings about the offscreen platform would only hide the test's output.
    copy->process->setStandardOutputFile(QProcess::nullDevice());
    copy->process->setStandardErrorFile(QProcess::nullDevice());
    copy->process->start(program, arguments);
    copy->process->waitForStarted(30000);
    copies.push_back(std::move(copy));
    return copies.back().get();
}

bool tst_SecondStart::waitStarted(copyRun *copy)
{
    return QTest::qWaitFor(
               [copy] { return copy->Started() || copy->process->state() == QProcess::NotRunning; },
               90000) &&
           copy->Started();
}

bool tst_SecondStart::handOver(const QString &path)
{
    copyRun *sender = start({path}, elsewhere);
    // Its start on a loaded machine, then its wait for the listener to poll.
    if (!sender->process->waitForFinished(SingleApplication::AcknowledgeWaitMs + 60000))
        return false;
    return sender->process->exitStatus() == QProcess::NormalExit &&
           sender->process->exitCode() == 0 && !sender->Started();
}

void tst_SecondStart::startAfterCrashListens()
{
    copyRun *crashed = start();
    QVERIFY(waitStarted(crashed));
    QTRY_COMPARE(SingleApplication::ListeningProcess(Key), crashed->Pid());
    crashed->process->kill();
    QVERIFY(crashed->process->waitForFinished(30000));
    // The segment stays behind with its key file.
    QVERIFY(!QDir(QDir::tempPath()).entryList({QStringLiteral("qipc_sharedmemory_*")}).isEmpty());

    copyRun *next = start();
    QVERIFY(waitStarted(next));
    QCOMPARE(SingleApplication::ListeningProcess(Key), next->Pid());
    // A second start without an argument opens its own window and leaves the listener alone.
    copyRun *plain = start();
    QVERIFY(waitStarted(plain));
    QCOMPARE(plain->process->state(), QProcess::Running);
    QCOMPARE(SingleApplication::ListeningProcess(Key), next->Pid());

    // A relative path from another folder arrives whole.
    QVERIFY(handOver(QStringLiteral("backup.tbase")));
    QTRY_VERIFY(next->Imported(elsewhere + QStringLiteral("/backup.tbase")));
    QVERIFY(!plain->Log().contains("Import"));
}

void tst_SecondStart::busyFirstCopyGetsThePath()
{
    copyRun *first = start();
    QVERIFY(waitStarted(first));
    QTRY_COMPARE(SingleApplication::ListeningProcess(Key), first->Pid());
    // Busy for some seconds, many of its polls, after the path has come: it runs no events
    // meanwhile.
    QCOMPARE(::kill(pid_t(first->Pid()), SIGSTOP), 0);
    copyRun *sender = start({QStringLiteral("backup.tbase")}, elsewhere);
    QTRY_VERIFY_WITH_TIMEOUT(SingleApplication::MessageWaiting(Key), 90000);
    QTest::qWait(5000);
    QCOMPARE(::kill(pid_t(first->Pid()), SIGCONT), 0);

    // The second start waits for it instead of opening a second copy of the program.
    QVERIFY(sender->process->waitForFinished(SingleApplication::AcknowledgeWaitMs + 30000));
    QCOMPARE(sender->process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(sender->process->exitCode(), 0);
    QVERIFY(!sender->Started());
    QTRY_VERIFY(first->Imported(elsewhere + QStringLiteral("/backup.tbase")));
    QCOMPARE(SingleApplication::ListeningProcess(Key), first->Pid());
}

void tst_SecondStart::stuckFirstCopyIsPassedBy()
{
    copyRun *first = start();
    QVERIFY(waitStarted(first));
    QTRY_COMPARE(SingleApplication::ListeningProcess(Key), first->Pid());
    QCOMPARE(::kill(pid_t(first->Pid()), SIGSTOP), 0);

    // Once its wait has run out, it opens the archive in a window of its own, without listening.
    copyRun *impatient = start({QStringLiteral("backup.tbase")}, elsewhere);
    const QString backup = elsewhere + QStringLiteral("/backup.tbase");
    QTRY_VERIFY_WITH_TIMEOUT(impatient->Imported(backup),
                             SingleApplication::AcknowledgeWaitMs + 120000);
    QCOMPARE(impatient->process->state(), QProcess::Running);
    QCOMPARE(SingleApplication::ListeningProcess(Key), first->Pid());

    QCOMPARE(::kill(pid_t(first->Pid()), SIGCONT), 0);
    const QString later = elsewhere + QStringLiteral("/later.tbase");
    QVERIFY(handOver(later));
    QTRY_VERIFY(first->Imported(later));
    // The withdrawn path is not imported a second time.
    QVERIFY(!first->Imported(backup));
    QVERIFY(!impatient->Imported(later));
    QCOMPARE(SingleApplication::ListeningProcess(Key), first->Pid());
}

int main(int argc, char *argv[])
{
    privateIpc ipc;
    QApplication app(argc, argv);
    tst_SecondStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_secondstart.moc"
