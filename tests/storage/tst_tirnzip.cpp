#include "storage/tirnzip.h"

#include "filetestutil.h"

#include <KZip>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every file below dir (hidden ones included) by its relative path.
QMap<QString, QByteArray> readTree(const QString &dir)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(QDir(dir).relativeFilePath(path), readFile(path));
    }
    return tree;
}

QByteArray le(int value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((quint32(value) >> (8 * i)) & 0xff);
    return bytes;
}

QByteArray header(const QByteArray &text)
{
    return "Tirn600" + le(text.size()) + text;
}

QByteArray entry(const QByteArray &path, const QByteArray &content)
{
    const QByteArray data = qCompress(content, 9);
    return le(path.size()) + path + le(data.size()) + data;
}

struct PackedEntry
{
    QString path;
    QByteArray data;
};

// Reads an archive of the own format by hand, independently of the reader under test.
QList<PackedEntry> parseArchive(const QByteArray &bytes, QByteArray *headerText)
{
    QList<PackedEntry> entries;
    auto readLe = [&bytes](int at) {
        quint32 value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | quint8(bytes.at(at + i));
        return int(value);
    };
    const int h = readLe(7);
    *headerText = bytes.mid(11, h);
    int pos = 11 + h;
    while (pos < bytes.size()) {
        const int l = readLe(pos);
        const QString path = QString::fromUtf8(bytes.mid(pos + 4, l));
        const int d = readLe(pos + 4 + l);
        entries << PackedEntry{path, bytes.mid(pos + 8 + l, d)};
        pos += 8 + l + d;
    }
    return entries;
}

// A project folder with everything the walk must keep or leave out.
void makeProjectFixture(const QString &dir)
{
    writeFile(dir + "/Tirn6_1.tdb", "database");
    writeFile(dir + "/Tirn6_1.tst", "structure");
    writeFile(dir + "/Tirn6_1.ini", "[Properties]");
    writeFile(dir + "/Tirn6_1.log", "log");
    writeFile(dir + "/Tirn6_1.tdb-journal", "journal");
    writeFile(dir + "/Tirn6_1.copies", "state of this computer's copies");
    writeFile(dir + "/.hidden", "hidden");
    writeFile(dir + "/empty.txt", "");
    writeFile(dir + "/~$report.docx", "lock");
    writeFile(dir + "/notes.tmp", "temporary");
    writeFile(dir + "/notes.TMP", "kept");
    writeFile(dir + "/_resource/logo.png", QByteArray(5000, 'p'));
    writeFile(dir + "/_files/1/doc.txt", "attached");
    writeFile(dir + "/sub/_files/x.txt", "attached deeper");
    writeFile(dir + "/backup/a.tbase", "old backup");
    writeFile(dir + "/backup/b.tpr", "old project");
    writeFile(dir + "/backup/c.txt", "note");
    writeFile(dir + "/other/a.tbase", "archive kept");
    QDir().mkpath(dir + "/emptydir");
}

const QMap<QString, QByteArray> kPacked = {
    {"Tirn6_1.tdb", "database"},
    {"Tirn6_1.tst", "structure"},
    {".hidden", "hidden"},
    {"notes.TMP", "kept"},
    {"_resource/logo.png", QByteArray(5000, 'p')},
    {"backup/c.txt", "note"},
    {"other/a.tbase", "archive kept"},
};

} // namespace

class tst_tirnZip : public QObject
{
    Q_OBJECT

private slots:
    void packsWithExclusions();
    void byteLayout();
    void roundTrip();
    void unpackCreatesFolders();
    void headerOnlyArchive();
    void refusesUnsafePaths_data();
    void refusesUnsafePaths();
    void refusesLinksInTarget_data();
    void refusesLinksInTarget();
    void refusesDamagedArchives_data();
    void refusesDamagedArchives();
    void packSkipsLinks();
    void packFailuresReportText();
    void packNeverLoosensOldArchive();
    void archiveInsidePackedFolder();
    void singleFile();
    void archiveInfo();
    void zipFromZipTool_data();
    void zipFromZipTool();
    void zipRefusals_data();
    void zipRefusals();
    void zipDamaged_data();
    void zipDamaged();
    void integerBytes_data();
    void integerBytes();
    void cancelledUnpackWritesNothing_data();
    void cancelledUnpackWritesNothing();
};

void tst_tirnZip::cancelledUnpackWritesNothing_data()
{
    QTest::addColumn<bool>("older");
    QTest::newRow("own format") << false;
    QTest::newRow("ZIP") << true;
}

// A cancel flag that is set stops the unpacking before the next file, without an error text.
void tst_tirnZip::cancelledUnpackWritesNothing()
{
    QFETCH(bool, older);
    QTemporaryDir tmp;
    const QString archive = tmp.filePath("a.archive");
    if (older) {
        const QString zipTool = QStandardPaths::findExecutable("zip");
        if (zipTool.isEmpty())
            QSKIP("the zip tool is not installed (scripts/deps.sh installs it)");
        writeFile(tmp.filePath("src/a.txt"), "A");
        QProcess zip;
        zip.setWorkingDirectory(tmp.filePath("src"));
        zip.start(zipTool, {"-r", "-q", archive, "."});
        QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);
    } else {
        writeFile(archive, header("x") + entry("a.txt", "A"));
    }
    const QString target = tmp.filePath("t");
    QAtomicInt cancel(1);
    QString error = QStringLiteral("unset");
    QVERIFY(!tirnZip::UnzipFolder(archive, target, &error, &cancel));
    QCOMPARE(error, QString());
    QVERIFY(listAll(target).isEmpty());
    cancel.storeRelaxed(0);
    QVERIFY2(tirnZip::UnzipFolder(archive, target, &error, &cancel), qPrintable(error));
    QCOMPARE(readFile(target + "/a.txt"), QByteArray("A"));
}

void tst_tirnZip::packsWithExclusions()
{
    QTemporaryDir tmp;
    const QString project = tmp.filePath("project");
    makeProjectFixture(project);
    const QString archive = tmp.filePath("out.tbase");
    QString error;
    tirnZip zip;
    QVERIFY2(zip.ZipFolder(project, archive, QString::fromUtf8("Склад"), error), qPrintable(error));
    QVERIFY(error.isEmpty());

    QByteArray headerText;
    const QList<PackedEntry> entries = parseArchive(readFile(archive), &headerText);
    QCOMPARE(headerText, QString::fromUtf8("Склад").toUtf8());
    QMap<QString, QByteArray> packed;
    QStringList order;
    for (const PackedEntry &e : entries) {
        order << e.path;
        packed.insert(QString(e.path).replace('\\', '/'), qUncompress(e.data));
        QCOMPARE(e.data, qCompress(qUncompress(e.data), 9));
    }
    QCOMPARE(packed, kPacked);
    // Files of a folder come before those of its sub-folders.
    QVERIFY(order.indexOf("_resource\\logo.png") > order.indexOf("Tirn6_1.tdb"));
    QVERIFY(order.indexOf("_resource\\logo.png") > order.indexOf("Tirn6_1.tst"));
}

void tst_tirnZip::byteLayout()
{
    QTemporaryDir tmp;
    const QString project = tmp.filePath("p");
    writeFile(project + QString::fromUtf8("/доки/a.txt"), "content");
    const QString archive = tmp.filePath("p.tbase");
    QString error;
    tirnZip zip;
    QVERIFY(zip.ZipFolder(project, archive, "Name", error));
    QCOMPARE(readFile(archive),
             header("Name") + entry(QString::fromUtf8("доки\\a.txt").toUtf8(), "content"));
}

void tst_tirnZip::roundTrip()
{
    QTemporaryDir tmp;
    const QString project = tmp.filePath("project");
    makeProjectFixture(project);
    const QString archive = tmp.filePath("out.tbase");
    QString error;
    tirnZip zip;
    QVERIFY(zip.ZipFolder(project, archive, "P", error));
    const QString target = tmp.filePath("_import");
    QVERIFY(QDir().mkpath(target));
    QVERIFY2(tirnZip::UnzipFolder(archive, target, &error), qPrintable(error));
    QCOMPARE(readTree(target), kPacked);
    QVERIFY(!QFileInfo::exists(target + "/emptydir"));
}

void tst_tirnZip::unpackCreatesFolders()
{
    QTemporaryDir tmp;
    const QString archive = tmp.filePath("a.tbase");
    writeFile(archive, header("x") + entry("docs\\2024\\a.txt", "A") + entry("b.txt", "B"));
    QVERIFY(tirnZip::UnzipFolder(archive, tmp.filePath("t")));
    QCOMPARE(readFile(tmp.filePath("t/docs/2024/a.txt")), QByteArray("A"));
    QCOMPARE(readFile(tmp.filePath("t/b.txt")), QByteArray("B"));
}

void tst_tirnZip::headerOnlyArchive()
{
    QTemporaryDir tmp;
    const QString archive = tmp.filePath("a.tbase");
    writeFile(archive, header("only a header"));
    const QString target = tmp.filePath("t");
    QVERIFY(QDir().mkpath(target));
    QVERIFY(tirnZip::UnzipFolder(archive, target));
    QVERIFY(listAll(target).isEmpty());
}

void tst_tirnZip::refusesUnsafePaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("parent") << "..\\evil.txt";
    QTest::newRow("parent inside") << "a\\..\\..\\evil.txt";
    QTest::newRow("slash parent") << "a/../../evil.txt";
    QTest::newRow("backslash root") << "\\evil.txt";
    QTest::newRow("absolute") << "%1/evil.txt";
    QTest::newRow("drive") << "C:\\evil.txt";
    QTest::newRow("drive relative") << "c:evil.txt";
    // Qt takes a name led by ":" for a built-in resource, which it resolves away from the
    // target folder: against the working folder when a folder of that name is made.
    QTest::newRow("resource root") << ":/escape/evil.txt";
    QTest::newRow("resource root, backslashes") << ":\\escape\\evil.txt";
    QTest::newRow("resource name") << ":evil.txt";
    QTest::newRow("resource folder inside") << "a\\:b\\evil.txt";
    QTest::newRow("resource file inside") << "a\\:evil.txt";
}

void tst_tirnZip::refusesUnsafePaths()
{
    QFETCH(QString, path);
    QTemporaryDir tmp;
    path.replace("%1", tmp.path());
    const QString archive = tmp.filePath("a.tbase");
    writeFile(archive, header("x") + entry("good.txt", "fine") + entry(path.toUtf8(), "evil"));
    const QString target = tmp.filePath("deep/t");
    // The working folder is inside the watched one, so that an escape into it shows too.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(tmp.path()));
    const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
    QString error;
    QVERIFY(!tirnZip::UnzipFolder(archive, target, &error));
    QVERIFY(error.contains(path));
    // Refused before anything is created, the target included.
    QCOMPARE(listAll(tmp.path()), QStringList({"a.tbase"}));
}

void tst_tirnZip::refusesLinksInTarget_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("linked folder") << QByteArray("docs\\a.txt");
    QTest::newRow("linked file") << QByteArray("b.txt");
}

void tst_tirnZip::refusesLinksInTarget()
{
    QFETCH(QByteArray, path);
    QTemporaryDir tmp;
    const QString outside = tmp.filePath("outside");
    writeFile(outside + "/b.txt", "keep");
    const QString target = tmp.filePath("t");
    QVERIFY(QDir().mkpath(target));
    QVERIFY(QFile::link(outside, target + "/docs"));
    QVERIFY(QFile::link(outside + "/b.txt", target + "/b.txt"));
    const QString archive = tmp.filePath("a.tbase");
    writeFile(archive, header("x") + entry(path, "evil"));
    QString error;
    QVERIFY(!tirnZip::UnzipFolder(archive, target, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readTree(outside), (QMap<QString, QByteArray>{{"b.txt", "keep"}}));
}

void tst_tirnZip::refusesDamagedArchives_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<bool>("nothingWritten");
    const QByteArray first = entry("a.txt", QByteArray(300, 'a'));
    const QByteArray second = entry("b.txt", "second file");
    const QByteArray good = header("head") + first + second;
    const int secondAt = good.size() - second.size();
    QTest::newRow("short magic") << good.left(5) << true;
    QTest::newRow("cut in header length") << good.left(9) << true;
    QTest::newRow("cut in header") << good.left(13) << true;
    QTest::newRow("cut in path length") << good.left(secondAt + 2) << true;
    QTest::newRow("cut in path") << good.left(secondAt + 6) << true;
    QTest::newRow("cut in data length") << good.left(secondAt + 4 + 5 + 2) << true;
    QTest::newRow("cut in data") << good.left(good.size() - 3) << true;
    QTest::newRow("negative header") << QByteArray("Tirn600" + le(-5) + first) << true;
    // A good entry first: a damaged archive must be refused before anything is written.
    QTest::newRow("negative path") << QByteArray(header("h") + first + le(-1) + "b.txt") << true;
    QTest::newRow("negative data")
        << QByteArray(header("h") + first + le(5) + "b.txt" + le(-2)) << true;
    QTest::newRow("data beyond end")
        << QByteArray(header("h") + first + le(5) + "b.txt" + le(1000) + QByteArray("\0\0\0\1x", 5))
        << true;
    QByteArray huge = header("h") + first;
    huge[11 + 1 + 4 + 5 + 4] = char(0x7f);
    QTest::newRow("stated size huge") << huge << true;
    QByteArray garbage = good;
    for (int i = secondAt + 4 + 5 + 4 + 4; i < good.size(); ++i)
        garbage[i] = char(0x55);
    QTest::newRow("data not uncompressing") << garbage << false;
}

void tst_tirnZip::refusesDamagedArchives()
{
    QFETCH(QByteArray, archive);
    QFETCH(bool, nothingWritten);
    QTemporaryDir tmp;
    const QString path = tmp.filePath("a.tbase");
    writeFile(path, archive);
    const QString target = tmp.filePath("t");
    QString error;
    QVERIFY(!tirnZip::UnzipFolder(path, target, &error));
    QVERIFY(!error.isEmpty());
    if (nothingWritten)
        QVERIFY(listAll(target).isEmpty());
    QVERIFY(!QFileInfo::exists(target + "/b.txt"));
}

void tst_tirnZip::packSkipsLinks()
{
    QTemporaryDir tmp;
    const QString project = tmp.filePath("project");
    writeFile(project + "/real.txt", "real");
    writeFile(tmp.filePath("outside/secret.txt"), "secret");
    QVERIFY(QFile::link(tmp.filePath("outside/secret.txt"), project + "/secret.txt"));
    QVERIFY(QFile::link(tmp.filePath("outside"), project + "/outside"));
    QVERIFY(QFile::link(project, project + "/loop"));
    const QString archive = tmp.filePath("p.tbase");
    QString error;
    tirnZip zip;
    QVERIFY(zip.ZipFolder(project, archive, "p", error));
    QCOMPARE(readFile(archive), header("p") + entry("real.txt", "real"));
}

void tst_tirnZip::packFailuresReportText()
{
    QTemporaryDir tmp;
    const QString project = tmp.filePath("project");
    writeFile(project + "/a.txt", "a");
    tirnZip zip;

    QString error;
    QVERIFY(!zip.ZipFolder(project, tmp.filePath("missing/p.tbase"), "p", error));
    QCOMPARE(error, QString("Saving to this folder is blocked by the system."));
    QVERIFY(!QFileInfo::exists(tmp.filePath("missing")));

    const QString archive = tmp.filePath("p.tbase");
    writeFile(archive, "earlier archive");
    error.clear();
    QVERIFY(!zip.ZipFolder(tmp.filePath("no such project"), archive, "p", error));
    QVERIFY(error.contains("no such project"));
    QCOMPARE(readFile(archive), QByteArray("earlier archive"));
    QCOMPARE(listAll(tmp.path()), QStringList({"p.tbase", "project", "project/a.txt"}));
}

void tst_tirnZip::packNeverLoosensOldArchive()
{
    // Another name of the replaced archive shows whether its permissions were touched.
    QTemporaryDir tmp;
    const QString project = tmp.filePath("project");
    writeFile(project + "/a.txt", "a");
    const QString archive = tmp.filePath("p.tbase");
    writeFile(archive, "old");
    QVERIFY(::chmod(QFile::encodeName(archive).constData(), 0640) == 0);
    QVERIFY(::link(QFile::encodeName(archive).constData(),
                   QFile::encodeName(tmp.filePath("copy.tbase")).constData()) == 0);
    QString error;
    tirnZip zip;
    QVERIFY(zip.ZipFolder(project, archive, "p", error));
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(tmp.filePath("copy.tbase")).constData(), &st) == 0);
    QCOMPARE(int(st.st_mode & 07777), 0640);
    QCOMPARE(readFile(tmp.filePath("copy.tbase")), QByteArray("old"));
    QCOMPARE(readFile(archive), header("p") + entry("a.txt", "a"));
}

void tst_tirnZip::archiveInsidePackedFolder()
{
    QTemporaryDir tmp;
    const QString project = tmp.filePath("project");
    writeFile(project + "/a.txt", "a");
    const QString archive = project + "/self.tbase";
    QString error;
    tirnZip zip;
    QVERIFY(zip.ZipFolder(project, archive, "p", error));
    QVERIFY(zip.ZipFolder(project, archive, "p", error));
    QCOMPARE(readFile(archive), header("p") + entry("a.txt", "a"));
}

void tst_tirnZip::singleFile()
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath("Tirn6_1.tst");
    const QString text = QString::fromUtf8("{\"pname\":\"Склад\",\"OO\":[]}");
    QVERIFY(tirnZip::ZipFile(path, text));
    QCOMPARE(readFile(path), qCompress(text.toUtf8(), 9));
    QCOMPARE(tirnZip::UnzipFile(path), text.toUtf8());

    QVERIFY(!tirnZip::ZipFile(tmp.filePath("missing/x.tst"), text));
    QVERIFY(tirnZip::UnzipFile(tmp.filePath("missing.tst")).isEmpty());

    const QByteArray good = readFile(path);
    writeFile(path, good.left(good.size() - 4));
    QVERIFY(tirnZip::UnzipFile(path).isEmpty());
    QByteArray lying = good;
    lying[0] = char(0x7f);
    writeFile(path, lying);
    QVERIFY(tirnZip::UnzipFile(path).isEmpty());
    writeFile(path, "xy");
    QVERIFY(tirnZip::UnzipFile(path).isEmpty());
}

void tst_tirnZip::archiveInfo()
{
    QTemporaryDir tmp;
    writeFile(tmp.filePath("a.tbase"), header("name"));
    writeFile(tmp.filePath("short"), "abc");
    QCOMPARE(tirnZip::GetArchiveInfo(tmp.filePath("a.tbase")), QByteArray("Tirn600"));
    QCOMPARE(tirnZip::GetArchiveInfo(tmp.filePath("short")), QByteArray("abc"));
    QVERIFY(tirnZip::GetArchiveInfo(tmp.filePath("missing")).isEmpty());
}

void tst_tirnZip::zipFromZipTool_data()
{
    // The minute's low bits land in byte 10, so bytes 7 to 10 read as a negative header
    // length for about half of all time stamps.
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("negative");
    QTest::newRow("10:00:00") << "10:00:00" << false;
    QTest::newRow("10:04:00") << "10:04:00" << true;
    QTest::newRow("10:17:30") << "10:17:30" << false;
    QTest::newRow("10:36:02") << "10:36:02" << true;
    QTest::newRow("23:59:58") << "23:59:58" << false;
    QTest::newRow("12:07:44") << "12:07:44" << true;
}

void tst_tirnZip::zipFromZipTool()
{
    QFETCH(QString, time);
    QFETCH(bool, negative);
    const QString zipTool = QStandardPaths::findExecutable("zip");
    if (zipTool.isEmpty())
        QSKIP("the zip tool is not installed (scripts/deps.sh installs it)");
    QTemporaryDir tmp;
    const QString source = tmp.filePath("src");
    const QMap<QString, QByteArray> tree = {
        {"Tirn5.tdb", QByteArray(20000, 'd')},
        {"sub/inner.txt", "inner"},
        {"sub/deeper/x.bin", QByteArray("\0\1\2\3", 4)},
    };
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        writeFile(source + "/" + it.key(), it.value());
    QVERIFY(QDir().mkpath(source + "/emptydir"));
    QProcess touch;
    touch.setWorkingDirectory(source);
    touch.start("find", {".", "-exec", "touch", "-d", "2021-03-04 " + time, "{}", "+"});
    QVERIFY(touch.waitForFinished() && touch.exitCode() == 0);
    QProcess zip;
    zip.setWorkingDirectory(source);
    zip.start(zipTool, {"-r", "-q", tmp.filePath("old.zip"), "."});
    QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);

    const QByteArray bytes = readFile(tmp.filePath("old.zip"));
    int headerLength = 0;
    tirnZip::bitsToInt(headerLength, bytes.constData() + 7, true);
    QCOMPARE(headerLength < 0, negative);

    const QString target = tmp.filePath("t");
    QString error;
    QVERIFY2(tirnZip::UnzipFolder(tmp.filePath("old.zip"), target, &error), qPrintable(error));
    QCOMPARE(readTree(target), tree);
    QVERIFY(QFileInfo(target + "/emptydir").isDir());
}

void tst_tirnZip::zipRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("link");
    QTest::newRow("parent") << "../evil.txt" << false;
    QTest::newRow("parent inside") << "a/../../evil.txt" << false;
    QTest::newRow("absolute") << "%1/evil.txt" << false;
    QTest::newRow("drive") << "C:/evil.txt" << false;
    QTest::newRow("backslash parent") << "..\\evil.txt" << false;
    QTest::newRow("resource root") << ":/escape/evil.txt" << false;
    QTest::newRow("resource folder inside") << "a/:b/evil.txt" << false;
    QTest::newRow("symbolic link") << "evil.txt" << true;
}

void tst_tirnZip::zipRefusals()
{
    QFETCH(QString, name);
    QFETCH(bool, link);
    QTemporaryDir tmp;
    name.replace("%1", tmp.path());
    const QString archive = tmp.filePath("old.zip");
    {
        KZip zip(archive);
        QVERIFY(zip.open(QIODevice::WriteOnly));
        QVERIFY(zip.writeFile("good.txt", QByteArray("fine")));
        if (link)
            QVERIFY(zip.writeSymLink(name, tmp.filePath("outside.txt")));
        else
            QVERIFY(zip.writeFile(name, QByteArray("evil")));
        QVERIFY(zip.close());
    }
    const QString target = tmp.filePath("deep/t");
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(tmp.path()));
    const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
    QString error;
    QVERIFY(!tirnZip::UnzipFolder(archive, target, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(listAll(tmp.path()), QStringList({"old.zip"}));
}

void tst_tirnZip::zipDamaged_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut off") << "cut";
    QTest::newRow("stated size huge") << "huge";
    QTest::newRow("stated size small") << "small";
}

void tst_tirnZip::zipDamaged()
{
    QFETCH(QString, damage);
    QTemporaryDir tmp;
    const QString archive = tmp.filePath("old.zip");
    {
        KZip zip(archive);
        QVERIFY(zip.open(QIODevice::WriteOnly));
        QVERIFY(zip.writeFile("a.txt", QByteArray(3000, 'a')));
        QVERIFY(zip.close());
    }
    QByteArray bytes = readFile(archive);
    if (damage == "cut") {
        bytes.truncate(bytes.size() / 2);
    } else {
        // The uncompressed size in the local and the central header.
        const QByteArray size = damage == "huge" ? le(0x7ffffff0) : le(10);
        bytes.replace(22, 4, size);
        const int central = bytes.indexOf("PK\x01\x02");
        QVERIFY(central > 0);
        bytes.replace(central + 24, 4, size);
    }
    writeFile(archive, bytes);
    const QString target = tmp.filePath("t");
    QString error;
    QVERIFY(!tirnZip::UnzipFolder(archive, target, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(target + "/a.txt"));
}

void tst_tirnZip::integerBytes_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("little");
    QTest::newRow("zero") << 0 << QByteArray(4, '\0');
    QTest::newRow("small") << 0x1234 << QByteArray("\x34\x12\0\0", 4);
    QTest::newRow("large") << 0x12345678 << QByteArray("\x78\x56\x34\x12", 4);
    QTest::newRow("minus one") << -1 << QByteArray("\xff\xff\xff\xff", 4);
    QTest::newRow("lowest") << int(0x80000000) << QByteArray("\0\0\0\x80", 4);
}

void tst_tirnZip::integerBytes()
{
    QFETCH(int, value);
    QFETCH(QByteArray, little);
    char buffer[4];
    QCOMPARE(QByteArray(tirnZip::intToCharArray(value, 4, buffer), 4), little);
    int read = 7;
    tirnZip::bitsToInt(read, little.constData(), true);
    QCOMPARE(read, value);
    QByteArray big = little;
    std::reverse(big.begin(), big.end());
    tirnZip::bitsToInt(read, big.constData(), false);
    QCOMPARE(read, value);
}

QTEST_GUILESS_MAIN(tst_tirnZip)
#include "tst_tirnzip.moc"
