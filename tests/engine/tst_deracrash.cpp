#include "testconnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// A writer killed at random moments: after every kill the database is sound, every answered
// add is there and no answered edit is lost, and each client's back-link names an order of
// that client.
class tst_DeraCrash : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void killedWriterLosesNoAnsweredWrite();

private:
    QString m_child;
};

namespace {
constexpr int Kills = 50;
constexpr int MaxDelayMs = 120;

struct answered
{
    QHash<QString, qlonglong> added;  // record id: value of its add
    QHash<QString, qlonglong> edited; // record id: highest answered value
};

// The complete lines of the child's output.
void readAnswers(const QByteArray &output, answered *writes, int *count)
{
    const QList<QByteArray> lines = output.split('\n');
    // The last piece is unfinished or empty.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> parts = lines.at(i).split(' ');
        if (parts.size() != 3)
            continue;
        const QString id = QString::fromLatin1(parts.at(1));
        const qlonglong value = parts.at(2).toLongLong();
        if (parts.at(0) == "A")
            writes->added.insert(id, value);
        else if (parts.at(0) == "E")
            writes->edited.insert(id, qMax(value, writes->edited.value(id, value)));
        ++*count;
    }
}
} // namespace

void tst_DeraCrash::initTestCase()
{
    TestConnection::registerDriver();
    m_child = QCoreApplication::applicationDirPath() + QStringLiteral("/deracrashchild");
    QVERIFY(QFileInfo(m_child).isExecutable());
}

void tst_DeraCrash::killedWriterLosesNoAnsweredWrite()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Tirn6_1.tdb"));
    QCOMPARE(QProcess::execute(m_child, {file, QStringLiteral("create")}), 0);

    QRandomGenerator random(20240501);
    answered writes;
    int writesSeen = 0;
    QElapsedTimer timer;
    timer.start();
    for (int run = 1; run <= Kills; ++run) {
        QProcess child;
        child.start(m_child, {file, QString::number(run)});
        QVERIFY(child.waitForStarted());
        // The kill comes at a random moment after the first answered add.
        QByteArray output;
        while (!output.contains("\nA ") && child.waitForReadyRead(10000))
            output += child.readAllStandardOutput();
        QVERIFY2(output.startsWith("ready\nA "), output.constData());
        QThread::msleep(ulong(random.bounded(MaxDelayMs)));
        QCOMPARE(child.state(), QProcess::Running);
        child.kill();
        QVERIFY(child.waitForFinished());
        output += child.readAllStandardOutput();
        readAnswers(output.mid(int(qstrlen("ready\n"))), &writes, &writesSeen);

        TestConnection check(file);
        QVERIFY(check.opened());
        QCOMPARE(check.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        QSqlQuery query(check.db());
        QVERIFY(query.exec(QStringLiteral("SELECT f0, f1, f2 FROM t1")));
        QHash<QString, QPair<QString, double>> stored;
        while (query.next())
            stored.insert(query.value(0).toString(),
                          qMakePair(query.value(1).toString(), query.value(2).toDouble()));
        for (auto it = writes.added.cbegin(); it != writes.added.cend(); ++it) {
            QVERIFY2(stored.contains(it.key()), qPrintable(it.key()));
            QCOMPARE(stored.value(it.key()).first, QStringLiteral("order %1").arg(it.value()));
        }
        for (auto it = writes.edited.cbegin(); it != writes.edited.cend(); ++it)
            QVERIFY2(stored.value(it.key()).second >= double(it.value()), qPrintable(it.key()));
        // The back-link and the order's link were written together.
        QCOMPARE(check
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM t2 WHERE f1 IS NOT NULL AND "
                                            "NOT EXISTS (SELECT 1 FROM t1 WHERE t1.f0 == t2.f1 "
                                            "AND t1.f3 == t2.f0)"))
                     .toInt(),
                 0);
    }
    QVERIFY(writes.added.size() >= Kills);
    qInfo("%d kills, %d answered writes, %lld ms", Kills, writesSeen, timer.elapsed());
}

QTEST_GUILESS_MAIN(tst_DeraCrash)
#include "tst_deracrash.moc"
