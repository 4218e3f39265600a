#include "davserver.h"
#include "network/downloadqueue.h"
#include "network/yandex.h"

#include <QCryptographicHash>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct result
{
    int status;
    QString verb;
    QString name;
    QByteArray body;
};

result at(const QSignalSpy &spy, int index)
{
    const QList<QVariant> args = spy.at(index);
    return {args.at(0).toInt(), args.at(1).toString(), args.at(2).toString(),
            args.at(3).toByteArray()};
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

class tst_CloudDisk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void folderIsNormalised_data();
    void folderIsNormalised();
    void putChainMakesTheFoldersFirst();
    void putIntoExistingFolders();
    void wrongPasswordIsAFailure();
    void unreadableFileEndsTheChain();
    void emptyAddressSendsNothing();
    void replyAfterAbortIsNotReported();
    void namesRoundTrip_data();
    void namesRoundTrip();
    void repliesAreReleased();
    void itemsOfADownload_data();
    void itemsOfADownload();
    void savedOnlyIntoTheRecordFolder();
    void queueKeepsRequesterAndFlags();

private:
    davServer m_server;
    QTemporaryDir m_local;
    std::unique_ptr<Yandex> m_client;
};

void tst_CloudDisk::initTestCase()
{
    // A missing install shows here, not as a skipped test.
    QVERIFY2(m_server.Start(), qPrintable(m_server.Error()));
    QVERIFY(QDir(m_server.Root()).mkpath(QStringLiteral("tirn")));
}

void tst_CloudDisk::init()
{
    m_client = std::make_unique<Yandex>(m_server.Address(), davServer::Authorisation(),
                                        QStringLiteral("tirn"), false, nullptr);
    m_server.ClearLog();
}

void tst_CloudDisk::folderIsNormalised_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("kept");
    QTest::newRow("empty") << "" << "/";
    QTest::newRow("slash") << "/" << "/";
    QTest::newRow("bare") << "x" << "/x/";
    QTest::newRow("leading") << "/x" << "/x/";
    QTest::newRow("trailing") << "x/" << "/x/";
    QTest::newRow("nested") << "a/b" << "/a/b/";
}

void tst_CloudDisk::folderIsNormalised()
{
    QFETCH(QString, folder);
    QFETCH(QString, kept);
    Yandex client(false, nullptr);
    QCOMPARE(client.Folder(), QStringLiteral("/"));
    client.SetData(QStringLiteral("http://h"), QString(), folder);
    QCOMPARE(client.Folder(), kept);
    Yandex made(QStringLiteral("http://h"), QString(), folder, false, nullptr);
    QCOMPARE(made.Folder(), kept);
}

void tst_CloudDisk::putChainMakesTheFoldersFirst()
{
    const QByteArray content("first version\n\x01\x02");
    const QString local = m_local.filePath(QStringLiteral("report.txt"));
    QVERIFY(writeFile(local, content));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->PutFile(12, 5, local, true);
    QTRY_COMPARE(spy.size(), 1);
    const result put = at(spy, 0);
    QCOMPARE(put.verb, QStringLiteral("PUT"));
    QCOMPARE(put.status, 201);
    QCOMPARE(put.name, QStringLiteral("12/5/report.txt"));
    QCOMPARE(readFile(m_server.RootFile("tirn/12/5/report.txt")), content);
    const QStringList log = m_server.Log();
    QCOMPARE(m_server.Requests(), (QStringList{"MKCOL /tirn/12/ 201", "MKCOL /tirn/12/5/ 201",
                                               "PUT /tirn/12/5/report.txt 201"}));
    const QByteArray md5 = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
    const QByteArray sha = QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
    QVERIFY2(log.last().contains("etag=" + md5 + " sha256=" + sha), qPrintable(log.last()));

    // The folders exist now: they answer 405, and the chain goes on all the same.
    m_server.ClearLog();
    QVERIFY(writeFile(local, "second"));
    m_client->PutFile(12, 5, local, true);
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(at(spy, 1).status, 204);
    QCOMPARE(m_server.Requests(), (QStringList{"MKCOL /tirn/12/ 405", "MKCOL /tirn/12/5/ 405",
                                               "PUT /tirn/12/5/report.txt 204"}));
    QCOMPARE(readFile(m_server.RootFile("tirn/12/5/report.txt")), QByteArray("second"));
}

void tst_CloudDisk::putIntoExistingFolders()
{
    QVERIFY(QDir(m_server.Root()).mkpath(QStringLiteral("tirn/7/3")));
    const QString local = m_local.filePath(QStringLiteral("plain.bin"));
    QVERIFY(writeFile(local, "plain"));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->PutFile(7, 3, local, false);
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(at(spy, 0).status, 201);
    QCOMPARE(m_server.Requests(), QStringList{"PUT /tirn/7/3/plain.bin 201"});
}

void tst_CloudDisk::wrongPasswordIsAFailure()
{
    const QString local = m_local.filePath(QStringLiteral("denied.txt"));
    QVERIFY(writeFile(local, "x"));
    m_client->SetData(m_server.Address(), davServer::Authorisation(QStringLiteral("wrong")),
                      QStringLiteral("tirn"));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->PutFile(12, 5, local, true);
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(at(spy, 0).status, 401);
    QCOMPARE(at(spy, 0).verb, QStringLiteral("PUT"));
    QVERIFY(at(spy, 0).body.isEmpty());
    QVERIFY(!QFile::exists(m_server.RootFile("tirn/12/5/denied.txt")));
    m_client->CheckFilesExistence(12, 5, {QStringLiteral("report.txt")});
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(at(spy, 1).status, 401);
}

void tst_CloudDisk::unreadableFileEndsTheChain()
{
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->PutFile(12, 5, m_local.filePath(QStringLiteral("absent.txt")), false);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(at(spy, 0).status, 0);
    QCOMPARE(at(spy, 0).name, QStringLiteral("12/5/absent.txt"));
    QVERIFY(m_server.Requests().isEmpty());
}

void tst_CloudDisk::emptyAddressSendsNothing()
{
    m_client->SetData(QString(), davServer::Authorisation(), QStringLiteral("tirn"));
    const QString local = m_local.filePath(QStringLiteral("quiet.txt"));
    QVERIFY(writeFile(local, "x"));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->PutFile(1, 1, local, true);
    m_client->CheckFilesExistence(1, 1, {QStringLiteral("a")});
    m_client->GetFile(1, 1, QStringLiteral("a"));
    m_client->DelFile(1, 1, QStringLiteral("a"));
    m_client->RenameFile(1, 1, QStringLiteral("a"), QStringLiteral("b"));
    QCOMPARE(m_client->RepliesInFlight(), 0);
    QTest::qWait(200);
    QCOMPARE(spy.size(), 0);
    QVERIFY(m_server.Requests().isEmpty());
}

void tst_CloudDisk::replyAfterAbortIsNotReported()
{
    // A server that takes the connection and never answers.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    m_client->SetData(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()),
                      davServer::Authorisation(), QStringLiteral("tirn"));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->GetFile(1, 2, QStringLiteral("late.txt"));
    QTRY_VERIFY(silent.hasPendingConnections());
    m_client->Abort();
    QTest::qWait(100);
    QCOMPARE(spy.size(), 0);
    QCOMPARE(m_client->RepliesInFlight(), 0);

    // The next request is reported again.
    m_client->SetData(m_server.Address(), davServer::Authorisation(), QStringLiteral("tirn"));
    m_client->CheckFilesExistence(1, 2, {QStringLiteral("late.txt")});
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(at(spy, 0).status, 404);
    QCOMPARE(at(spy, 0).name, QStringLiteral("1/2/late.txt"));
}

void tst_CloudDisk::namesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("space") << "my file.txt" << "your file.txt";
    QTest::newRow("hash") << "a#b.pdf" << "c#d.pdf";
    QTest::newRow("percent") << "%41.txt" << "%2F%41.txt";
    QTest::newRow("ampersand") << "a&b=c?.txt" << "d&e.txt";
    QTest::newRow("cyrillic") << QStringLiteral("Отчёт за май.txt") << QStringLiteral("Итог.txt");
}

void tst_CloudDisk::namesRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, renamed);
    const QByteArray content = name.toUtf8() + " content";
    const QString local = m_local.filePath(name);
    QVERIFY(writeFile(local, content));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->PutFile(30, 4, local, true);
    QTRY_COMPARE(spy.size(), 1);
    QVERIFY2(at(spy, 0).status < 300, qPrintable(m_server.Log().join('\n')));
    QCOMPARE(at(spy, 0).name, QStringLiteral("30/4/") + name);
    QCOMPARE(readFile(m_server.RootFile("tirn/30/4/" + name)), content);

    m_client->CheckFilesExistence(30, 4, {name});
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(at(spy, 1).verb, QStringLiteral("PROPFIND"));
    QCOMPARE(at(spy, 1).status, 207);
    QCOMPARE(at(spy, 1).name, QStringLiteral("30/4/") + name);

    m_client->GetFile(30, 4, name);
    QTRY_COMPARE(spy.size(), 3);
    QCOMPARE(at(spy, 2).status, 200);
    QCOMPARE(at(spy, 2).name, QStringLiteral("30/4/") + name);
    QCOMPARE(at(spy, 2).body, content);

    m_client->RenameFile(30, 4, name, renamed);
    QTRY_COMPARE(spy.size(), 4);
    QCOMPARE(at(spy, 3).verb, QStringLiteral("MOVE"));
    QVERIFY2(at(spy, 3).status < 300, qPrintable(m_server.Log().join('\n')));
    QCOMPARE(at(spy, 3).name, QStringLiteral("30/4/") + name);
    QVERIFY(!QFile::exists(m_server.RootFile("tirn/30/4/" + name)));
    QCOMPARE(readFile(m_server.RootFile("tirn/30/4/" + renamed)), content);

    m_client->DelFile(30, 4, renamed);
    QTRY_COMPARE(spy.size(), 5);
    QCOMPARE(at(spy, 4).verb, QStringLiteral("DELETE"));
    QCOMPARE(at(spy, 4).status, 204);
    QCOMPARE(at(spy, 4).name, QStringLiteral("30/4/") + renamed);
    QVERIFY(!QFile::exists(m_server.RootFile("tirn/30/4/" + renamed)));
}

void tst_CloudDisk::repliesAreReleased()
{
    QVERIFY(writeFile(m_server.RootFile("tirn/2/2/one.txt"), "one"));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    for (int i = 0; i < 100; ++i) {
        m_client->CheckFilesExistence(2, 2, {QStringLiteral("one.txt")});
        m_client->GetFile(2, 2, QStringLiteral("one.txt"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 200, 20000);
    QCOMPARE(m_client->RepliesInFlight(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_client->findChildren<QNetworkReply *>().size(), 0);
}

void tst_CloudDisk::itemsOfADownload_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("objId");
    QTest::addColumn<int>("recId");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "12|||5|||a b#c.pdf" << true << 12 << 5 << "a b#c.pdf";
    QTest::newRow("empty parts dropped") << "12||||||5|||x" << true << 12 << 5 << "x";
    QTest::newRow("two parts") << "12|||x" << false << -1 << -1 << "";
    QTest::newRow("four parts") << "1|||2|||3|||x" << false << -1 << -1 << "";
    QTest::newRow("id not a number") << "a|||5|||x" << false << -1 << -1 << "";
    QTest::newRow("negative id") << "-1|||5|||x" << false << -1 << -1 << "";
    QTest::newRow("id with folder") << "../1|||5|||x" << false << -1 << -1 << "";
    QTest::newRow("name with folder") << "1|||5|||../x" << false << -1 << -1 << "";
    QTest::newRow("name is parent") << "1|||5|||.." << false << -1 << -1 << "";
    QTest::newRow("name is dot") << "1|||5|||." << false << -1 << -1 << "";
}

void tst_CloudDisk::itemsOfADownload()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    downloadQueue::item file;
    QCOMPARE(downloadQueue::Parse(text, &file), valid);
    if (!valid)
        return;
    QFETCH(int, objId);
    QFETCH(int, recId);
    QFETCH(QString, name);
    QCOMPARE(file.objId, objId);
    QCOMPARE(file.recId, recId);
    QCOMPARE(file.name, name);
}

void tst_CloudDisk::savedOnlyIntoTheRecordFolder()
{
    QTemporaryDir project;
    const QDir dir(project.path());
    QString error;
    QVERIFY(downloadQueue::Save(dir, {4, 9, QStringLiteral("a.txt")}, QString(), "data", &error));
    QCOMPARE(readFile(dir.filePath("_files/4/9/a.txt")), QByteArray("data"));
    // The mode is what the umask allows, not writable for everyone.
    QVERIFY(!(QFile::permissions(dir.filePath("_files/4/9/a.txt")) & QFile::WriteOther));
    QVERIFY(downloadQueue::Save(dir, {4, 9, QStringLiteral("a.txt")}, QStringLiteral("~~"), "t",
                                &error));
    QCOMPARE(readFile(dir.filePath("_files/4/9/~~a.txt")), QByteArray("t"));
    // A shorter copy replaces a longer one whole.
    QVERIFY(downloadQueue::Save(dir, {4, 9, QStringLiteral("a.txt")}, QString(), "d", &error));
    QCOMPARE(readFile(dir.filePath("_files/4/9/a.txt")), QByteArray("d"));

    QVERIFY(!downloadQueue::Save(dir, {4, 9, QStringLiteral("../../x")}, QString(), "x", &error));
    QVERIFY(!downloadQueue::Save(dir, {-1, 9, QStringLiteral("x")}, QString(), "x", &error));
    QVERIFY(!QFile::exists(dir.filePath("_files/x")));
    // A link in the record's folder is not written through.
    QVERIFY(QFile::link(dir.filePath("outside.txt"), dir.filePath("_files/4/9/link.txt")));
    QVERIFY(!downloadQueue::Save(dir, {4, 9, QStringLiteral("link.txt")}, QString(), "x", &error));
    QVERIFY(!QFile::exists(dir.filePath("outside.txt")));
    // The project folder itself is not made.
    QVERIFY(!downloadQueue::Save(QDir(dir.filePath("gone")), {1, 1, QStringLiteral("x")},
                                 QString(), "x", &error));
    QVERIFY(!QFile::exists(dir.filePath("gone")));
}

void tst_CloudDisk::queueKeepsRequesterAndFlags()
{
    downloadQueue queue;
    QObject requester;
    QVERIFY(!queue.Running());
    QVERIFY(!queue.TakeNext());
    queue.Start(&requester, {"1|||2|||a", "1|||2|||b"}, true, false);
    QVERIFY(queue.Running());
    QVERIFY(queue.TakeNext());
    QCOMPARE(queue.Current(), QStringLiteral("1|||2|||a"));
    QCOMPARE(queue.Queued(), QStringList{"1|||2|||b"});
    queue.Finish();
    QVERIFY(!queue.Running());
    QVERIFY(queue.Queued().isEmpty());
    QVERIFY(!queue.TakeNext());
    QCOMPARE(queue.Requester(), &requester);
    QVERIFY(queue.Thumbs());
    QVERIFY(!queue.ForTemplate());
}

QTEST_GUILESS_MAIN(tst_CloudDisk)
#include "tst_clouddisk.moc"
