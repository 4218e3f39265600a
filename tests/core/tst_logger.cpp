#include "core/logger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {
const QRegularExpression
    DebugLine(QStringLiteral("^\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d  (.*)$"));

QString besideProgram(const char *name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class tst_Logger : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void debugLogPath();
    void sizeLimit_data();
    void sizeLimit();
    void lineFormats();
    void userName_data();
    void userName();
    void concurrentWritersKeepLinesWhole();

private:
    QTemporaryDir m_dir;
};

void tst_Logger::init()
{
    QFile::remove(besideProgram("tlog.txt"));
    QFile::remove(besideProgram("admin_log.txt"));
}

void tst_Logger::cleanup()
{
    init();
}

void tst_Logger::debugLogPath()
{
    logger log;
    QCOMPARE(logger::instance(), &log);
    log.Write(QStringLiteral("beside"));
    QVERIFY(readAll(besideProgram("tlog.txt")).endsWith("  beside\r\n"));

    QFile::remove(besideProgram("tlog.txt"));
    const QString own = m_dir.filePath(QStringLiteral("own.txt"));
    log.SetLogPath(QString());
    log.SetLogPath(own);
    log.Write(QStringLiteral("elsewhere"));
    QVERIFY(readAll(own).endsWith("  elsewhere\r\n"));
    QVERIFY(!QFile::exists(besideProgram("tlog.txt")));
}

void tst_Logger::sizeLimit_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("appended");
    QTest::newRow("debug, missing file") << false << qint64(-1) << true;
    QTest::newRow("debug, exactly 1 MiB") << false << qint64(1048576) << true;
    QTest::newRow("debug, 1 MiB and a byte") << false << qint64(1048577) << false;
    QTest::newRow("admin, 1 MiB and a byte") << true << qint64(1048577) << true;
    QTest::newRow("admin, exactly 10 MiB") << true << qint64(10485760) << true;
    QTest::newRow("admin, 10 MiB and a byte") << true << qint64(10485761) << false;
}

void tst_Logger::sizeLimit()
{
    QFETCH(bool, admin);
    QFETCH(qint64, size);
    QFETCH(bool, appended);
    const QString path = admin ? besideProgram("admin_log.txt") : m_dir.filePath("limit.txt");
    QFile::remove(path);
    if (size >= 0) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(int(size), 'x')) == size);
    }

    logger log;
    log.SetLogPath(m_dir.filePath("limit.txt"));
    if (admin)
        log.WriteAdminLog(QStringLiteral("line"));
    else
        log.Write(QStringLiteral("line"));

    const QByteArray content = readAll(path);
    QVERIFY(content.endsWith("  line\r\n"));
    QCOMPARE(content.count('\n'), 1);
    const qint64 kept = appended ? qMax<qint64>(size, 0) : 0;
    QCOMPARE(content.count('x'), int(kept));
    QVERIFY(content.startsWith(QByteArray(int(kept), 'x')));
}

void tst_Logger::lineFormats()
{
    qputenv("USERNAME", "builder");
    logger log;
    log.SetLogPath(m_dir.filePath("format.txt"));
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    log.Write(QStringLiteral("Ünïcode text"));
    log.WriteAdminLog(QStringLiteral("Open constructor"));
    const QDateTime after = QDateTime::currentDateTime();

    const QByteArray debug = readAll(m_dir.filePath("format.txt"));
    QVERIFY(debug.endsWith("\r\n"));
    const auto match = DebugLine.match(QString::fromUtf8(debug.chopped(2)));
    QVERIFY2(match.hasMatch(), debug.constData());
    QCOMPARE(match.captured(1), QStringLiteral("Ünïcode text"));

    // Year, then day, then month.
    const QByteArray admin = readAll(besideProgram("admin_log.txt"));
    QVERIFY(admin.endsWith("  builder  Open constructor\r\n"));
    const QDateTime stamp = QDateTime::fromString(QString::fromUtf8(admin.left(19)),
                                                  QStringLiteral("yyyy.dd.MM HH:mm:ss"));
    QVERIFY2(stamp.isValid(), admin.constData());
    QVERIFY(stamp >= before && stamp <= after);
    QCOMPARE(admin.size(), 19 + int(qstrlen("  builder  Open constructor\r\n")));
}

void tst_Logger::userName_data()
{
    QTest::addColumn<QByteArray>("username");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("expected");
    QTest::newRow("USERNAME first") << QByteArray("ann") << QByteArray("bob") << "ann";
    QTest::newRow("USERNAME empty") << QByteArray("") << QByteArray("bob") << "bob";
    QTest::newRow("USERNAME unset") << QByteArray() << QByteArray("bob") << "bob";
}

void tst_Logger::userName()
{
    QFETCH(QByteArray, username);
    QFETCH(QByteArray, user);
    QFETCH(QString, expected);
    if (username.isNull())
        qunsetenv("USERNAME");
    else
        qputenv("USERNAME", username);
    qputenv("USER", user);

    logger log;
    log.WriteAdminLog(QStringLiteral("m"));
    QCOMPARE(readAll(besideProgram("admin_log.txt")).mid(19),
             QStringLiteral("  %1  m\r\n").arg(expected).toUtf8());
}

void tst_Logger::concurrentWritersKeepLinesWhole()
{
    constexpr int Threads = 8;
    constexpr int Lines = 300;
    qputenv("USERNAME", "u");
    logger log;
    log.SetLogPath(m_dir.filePath("threads.txt"));
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back(QThread::create([&log, t] {
            for (int i = 0; i < Lines; ++i) {
                const QString text = QStringLiteral("thread %1 line %2 %3")
                                         .arg(t)
                                         .arg(i)
                                         .arg(QString(40, QLatin1Char('a' + t)));
                log.Write(text);
                log.WriteAdminLog(text);
            }
        }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        QVERIFY(thread->wait(60000));

    const QRegularExpression body(QStringLiteral("^thread (\\d) line (\\d+) ([a-h])\\3{39}$"));
    const auto check = [&](const QByteArray &content, int prefix) {
        QVERIFY(content.endsWith("\r\n"));
        const QList<QByteArray> lines = content.chopped(1).split('\n');
        QCOMPARE(lines.size(), Threads * Lines);
        QSet<QString> seen;
        for (const QByteArray &raw : lines) {
            QVERIFY(raw.endsWith('\r'));
            const QString line = QString::fromUtf8(raw.chopped(1));
            const auto m = body.match(line.mid(prefix));
            QVERIFY2(m.hasMatch(), qPrintable(line));
            QCOMPARE(m.captured(3).at(0).unicode() - 'a', m.captured(1).toInt());
            seen.insert(line.mid(prefix));
        }
        QCOMPARE(seen.size(), Threads * Lines);
    };
    check(readAll(m_dir.filePath("threads.txt")), 20);
    check(readAll(besideProgram("admin_log.txt")), 19 + 5);
}

QTEST_GUILESS_MAIN(tst_Logger)
#include "tst_logger.moc"
