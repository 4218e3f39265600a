// Built under ThreadSanitizer only. The suppressions leave races inside Qt to Qt; this checks
// that they do not also hide the program's own background work: a task started with
// QtConcurrent::run races with the thread that started it, and the checker must say so (the
// test passes on the report, see its CMake entry).
#include <QFuture>
#include <QObject>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

class tst_TsanReport : public QObject
{
    Q_OBJECT

private slots:
    void raceInBackgroundTask();
};

namespace {
int unguarded = 0;

void writeFromTask() { unguarded = 1; }
} // namespace

void tst_TsanReport::raceInBackgroundTask()
{
    QFuture<void> task = QtConcurrent::run(writeFromTask);
    // Nothing orders this write against the task's: whichever comes second is reported.
    unguarded = 2;
    task.waitForFinished();
    QVERIFY(unguarded == 1 || unguarded == 2);
}

QTEST_GUILESS_MAIN(tst_TsanReport)
#include "tst_tsanreport.moc"
