#include "formulas/usefulfunctions.h"

#include "filetestutil.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

dev_t deviceOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : dev_t(0);
}

} // namespace

class tst_usefulFunctionsFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void noTrash_data();
    void noTrash();
    void fileAndFolderToTrash();
    void gioListsTrashEntries();
    void freeNames();
    void occupiedByEitherHalf_data();
    void occupiedByEitherHalf();
    void acrossFileSystems_data();
    void acrossFileSystems();
    void removeFolder();
    void removeFolderKeepsGoing();
    void checksum_data();
    void checksum();
    void setFileTime();
    void projectInfoJson();
    void projectInfoXml_data();
    void projectInfoXml();
    void makeJson();
    void split_data();
    void split();
    void sortCaseInsensitive_data();
    void sortCaseInsensitive();
    void bareFileNames_data();
    void bareFileNames();
    void keptFilesAreNotWorldWritable_data();
    void keptFilesAreNotWorldWritable();

private:
    void makeTrash();
    QString infoText(const QString &name) const { return readFile(trash + "/info/" + name); }

    QScopedPointer<QTemporaryDir> tmp;
    QString trash;
};

void tst_usefulFunctionsFiles::init()
{
    // Neither the machine's home folder nor its trash takes part.
    tmp.reset(new QTemporaryDir);
    QVERIFY(tmp->isValid());
    QVERIFY(QDir().mkpath(tmp->filePath("home")));
    qputenv("HOME", QFile::encodeName(tmp->filePath("home")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(tmp->filePath("data")));
    trash = tmp->filePath("data/Trash");
}

void tst_usefulFunctionsFiles::makeTrash()
{
    QVERIFY(QDir().mkpath(trash + "/info"));
    QVERIFY(QDir().mkpath(trash + "/files"));
}

void tst_usefulFunctionsFiles::noTrash_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("no trash") << QStringList();
    QTest::newRow("without info") << QStringList({"data/Trash/files"});
    QTest::newRow("without files") << QStringList({"data/Trash/info"});
}

void tst_usefulFunctionsFiles::noTrash()
{
    QFETCH(QStringList, folders);
    for (const QString &folder : folders)
        QVERIFY(QDir().mkpath(tmp->filePath(folder)));
    writeFile(tmp->filePath("work/a.txt"), "a");
    const QStringList before = listAll(tmp->path());
    usefulFunctions uf;
    uf.MoveFileToRecycleBin(tmp->filePath("work/a.txt"));
    QDir folder(tmp->filePath("work"));
    QVERIFY(!uf.MoveFolderToRecycleBin(folder));
    QCOMPARE(listAll(tmp->path()), before);
}

void tst_usefulFunctionsFiles::fileAndFolderToTrash()
{
    makeTrash();
    const QString file = tmp->filePath("work/report 50%.pdf");
    writeFile(file, "pdf");
    writeFile(tmp->filePath("work/Archive/.hidden"), "h");
    writeFile(tmp->filePath("work/Archive/sub/x.txt"), "x");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    usefulFunctions uf;
    uf.MoveFileToRecycleBin(file);
    QDir folder(tmp->filePath("work/Archive"));
    QVERIFY(uf.MoveFolderToRecycleBin(folder));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    QVERIFY(listAll(tmp->filePath("work")).isEmpty());
    QCOMPARE(readFile(trash + "/files/report 50%.pdf"), QByteArray("pdf"));
    QCOMPARE(readFile(trash + "/files/Archive/sub/x.txt"), QByteArray("x"));
    QCOMPARE(readFile(trash + "/files/Archive/.hidden"), QByteArray("h"));

    const QRegularExpression shape("^\\[Trash Info\\]\nPath=(.*)\nDeletionDate=(.*)\n$");
    const QList<QPair<QString, QString>> items = {{"report 50%.pdf.trashinfo", file},
                                                  {"Archive.trashinfo", folder.absolutePath()}};
    for (const auto &item : items) {
        const QRegularExpressionMatch match = shape.match(infoText(item.first));
        QVERIFY2(match.hasMatch(), qPrintable(infoText(item.first)));
        QCOMPARE(QByteArray::fromPercentEncoding(match.captured(1).toUtf8()),
                 QFile::encodeName(item.second));
        QVERIFY(!match.captured(1).contains(' '));
        const QDateTime date = QDateTime::fromString(match.captured(2), "yyyy-MM-dd'T'hh:mm:ss");
        QVERIFY2(date.isValid() && date >= before && date <= after, qPrintable(match.captured(2)));
    }
}

void tst_usefulFunctionsFiles::gioListsTrashEntries()
{
    const QString gio = QStandardPaths::findExecutable("gio");
    const QString session = QStandardPaths::findExecutable("dbus-run-session");
    if (gio.isEmpty() || session.isEmpty())
        QSKIP("gio or dbus-run-session is not installed (scripts/deps.sh installs them)");
    makeTrash();
    const QString file = tmp->filePath("work/50% off.txt");
    writeFile(file, "a");
    writeFile(tmp->filePath("work/Folder #1/b.txt"), "b");
    usefulFunctions uf;
    uf.MoveFileToRecycleBin(file);
    QDir folder(tmp->filePath("work/Folder #1"));
    QVERIFY(uf.MoveFolderToRecycleBin(folder));

    QProcess process;
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process.start(session, {"--", gio, "trash", "--list"});
    QVERIFY(process.waitForFinished(60000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitCode() != 0 && out.isEmpty())
        QSKIP(qPrintable("gio cannot read the trash here: " + process.readAllStandardError()));
    QStringList listed;
    for (const QString &line : out.split('\n', Qt::SkipEmptyParts))
        listed << line.section('\t', 1);
    listed.sort();
    QCOMPARE(listed, QStringList({file, folder.absolutePath()}));
}

void tst_usefulFunctionsFiles::freeNames()
{
    makeTrash();
    usefulFunctions uf;
    for (int i = 1; i <= 3; ++i) {
        writeFile(tmp->filePath("work/a.tar.gz"), QByteArray::number(i));
        uf.MoveFileToRecycleBin(tmp->filePath("work/a.tar.gz"));
        QVERIFY(QDir().mkpath(tmp->filePath("work/Archive")));
        QDir folder(tmp->filePath("work/Archive"));
        QVERIFY(uf.MoveFolderToRecycleBin(folder));
    }
    QCOMPARE(listAll(trash + "/files"), QStringList({"Archive", "Archive.2", "Archive.3",
                                                     "a.2.tar.gz", "a.3.tar.gz", "a.tar.gz"}));
    QCOMPARE(listAll(trash + "/info"),
             QStringList({"Archive.2.trashinfo", "Archive.3.trashinfo", "Archive.trashinfo",
                          "a.2.tar.gz.trashinfo", "a.3.tar.gz.trashinfo", "a.tar.gz.trashinfo"}));
    QCOMPARE(readFile(trash + "/files/a.3.tar.gz"), QByteArray("3"));
}

void tst_usefulFunctionsFiles::occupiedByEitherHalf_data()
{
    QTest::addColumn<QString>("existing");
    QTest::newRow("info only") << "info/x.txt.trashinfo";
    QTest::newRow("item only") << "files/x.txt";
}

void tst_usefulFunctionsFiles::occupiedByEitherHalf()
{
    QFETCH(QString, existing);
    makeTrash();
    writeFile(trash + "/" + existing, "older");
    writeFile(tmp->filePath("work/x.txt"), "new");
    usefulFunctions uf;
    uf.MoveFileToRecycleBin(tmp->filePath("work/x.txt"));
    QCOMPARE(readFile(trash + "/files/x.2.txt"), QByteArray("new"));
    QVERIFY(QFileInfo::exists(trash + "/info/x.2.txt.trashinfo"));
    QCOMPARE(readFile(trash + "/" + existing), QByteArray("older"));
}

void tst_usefulFunctionsFiles::acrossFileSystems_data()
{
    QTest::addColumn<bool>("isFolder");
    QTest::newRow("file") << false;
    QTest::newRow("folder") << true;
}

void tst_usefulFunctionsFiles::acrossFileSystems()
{
    QFETCH(bool, isFolder);
    // Memory-backed shared memory is another file system than the temporary folder.
    QTemporaryDir other("/dev/shm/tirn-test-XXXXXX");
    if (!other.isValid() || deviceOf(other.path()) == deviceOf(tmp->path()))
        QSKIP("no second file system to move from");
    makeTrash();
    usefulFunctions uf;
    if (isFolder) {
        writeFile(other.filePath("Project/Tirn6_1.tdb"), "db");
        writeFile(other.filePath("Project/_files/1/a.txt"), "a");
        QVERIFY(QFile::link("_files/1/a.txt", other.filePath("Project/link")));
        QDir folder(other.filePath("Project"));
        QVERIFY(uf.MoveFolderToRecycleBin(folder));
        QCOMPARE(readFile(trash + "/files/Project/Tirn6_1.tdb"), QByteArray("db"));
        QCOMPARE(readFile(trash + "/files/Project/link"), QByteArray("a"));
        QCOMPARE(QFileInfo(trash + "/files/Project/link").symLinkTarget(),
                 trash + "/files/Project/_files/1/a.txt");
    } else {
        writeFile(other.filePath("a.txt"), "a");
        uf.MoveFileToRecycleBin(other.filePath("a.txt"));
        QCOMPARE(readFile(trash + "/files/a.txt"), QByteArray("a"));
    }
    QVERIFY(listAll(other.path()).isEmpty());
    QCOMPARE(listAll(trash + "/info").size(), 1);
}

void tst_usefulFunctionsFiles::removeFolder()
{
    writeFile(tmp->filePath("outside/keep.txt"), "keep");
    writeFile(tmp->filePath("doomed/.hidden"), "h");
    writeFile(tmp->filePath("doomed/a/b/.c/d.txt"), "d");
    QVERIFY(QFile::link(tmp->filePath("outside"), tmp->filePath("doomed/a/link")));
    QVERIFY(QFile::link(tmp->filePath("nowhere"), tmp->filePath("doomed/dangling")));
    QDir folder(tmp->filePath("doomed"));
    usefulFunctions uf;
    QVERIFY(uf.RemoveFolder(folder));
    QVERIFY(!QFileInfo::exists(tmp->filePath("doomed")));
    QCOMPARE(readFile(tmp->filePath("outside/keep.txt")), QByteArray("keep"));
    QVERIFY(!uf.RemoveFolder(folder));
    QDir file(tmp->filePath("outside/keep.txt"));
    QVERIFY(!uf.RemoveFolder(file));
    QVERIFY(QFileInfo::exists(tmp->filePath("outside/keep.txt")));
}

void tst_usefulFunctionsFiles::removeFolderKeepsGoing()
{
    if (::geteuid() == 0)
        QSKIP("permissions do not stop the superuser");
    writeFile(tmp->filePath("doomed/a.txt"), "a");
    writeFile(tmp->filePath("doomed/locked/b.txt"), "b");
    writeFile(tmp->filePath("doomed/z/c.txt"), "c");
    QVERIFY(
        QFile::setPermissions(tmp->filePath("doomed/locked"), QFile::ReadOwner | QFile::ExeOwner));
    QDir folder(tmp->filePath("doomed"));
    usefulFunctions uf;
    QVERIFY(!uf.RemoveFolder(folder));
    QCOMPARE(listAll(tmp->filePath("doomed")), QStringList({"locked", "locked/b.txt"}));
    QFile::setPermissions(tmp->filePath("doomed/locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void tst_usefulFunctionsFiles::checksum_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("empty md5") << QByteArray() << int(QCryptographicHash::Md5)
                               << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("abc sha256")
        << QByteArray("abc") << int(QCryptographicHash::Sha256)
        << QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    QTest::newRow("large md5") << QByteArray(3 * 1024 * 1024, 'z') << int(QCryptographicHash::Md5)
                               << QCryptographicHash::hash(QByteArray(3 * 1024 * 1024, 'z'),
                                                           QCryptographicHash::Md5)
                                      .toHex();
}

void tst_usefulFunctionsFiles::checksum()
{
    QFETCH(QByteArray, content);
    QFETCH(int, algorithm);
    QFETCH(QByteArray, digest);
    writeFile(tmp->filePath("f"), content);
    usefulFunctions uf;
    const auto alg = QCryptographicHash::Algorithm(algorithm);
    QCOMPARE(uf.GetFileChecksum(tmp->filePath("f"), alg), digest);
    QVERIFY(uf.GetFileChecksum(tmp->filePath("missing"), alg).isEmpty());
}

void tst_usefulFunctionsFiles::setFileTime()
{
    const QString path = tmp->filePath("f");
    writeFile(path, "x");
    usefulFunctions uf;
    const QDateTime when(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    QVERIFY(uf.SetFileTime(QFile::encodeName(path), when));
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    QCOMPARE(qint64(st.st_mtime), when.toSecsSinceEpoch());
    QCOMPARE(qint64(st.st_atime), when.toSecsSinceEpoch());

    QVERIFY(!uf.SetFileTime(QFile::encodeName(path), QDateTime()));
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    QCOMPARE(qint64(st.st_mtime), when.toSecsSinceEpoch());
    QVERIFY(!uf.SetFileTime(QFile::encodeName(tmp->filePath("missing")), when));
}

void tst_usefulFunctionsFiles::projectInfoJson()
{
    usefulFunctions uf;
    const QJsonObject partial{{"prem", "remarks"}, {"ver", 6.1}};
    const projectInfo read = uf.GetProjectInfo(&partial);
    QCOMPARE(read.name, QString());
    QCOMPARE(read.version, QString());
    QCOMPARE(read.remarks, QString("remarks"));
    QCOMPARE(read.path, QString());

    QJsonObject structure{{"pname", "old"}, {"ver", "5.0"}, {"OO", QJsonValue(1)}};
    uf.SetProjectInfo(&structure, projectInfo("Store", "/x/a.tbase", "7.0", "Notes \"q\""));
    QCOMPARE(
        structure,
        QJsonObject(
            {{"pname", "Store"}, {"ver", "6.1"}, {"prem", "Notes \"q\""}, {"OO", QJsonValue(1)}}));
    const projectInfo back = uf.GetProjectInfo(&structure);
    QCOMPARE(back.name, QString("Store"));
    QCOMPARE(back.version, QString("6.1"));
    QCOMPARE(back.remarks, QString("Notes \"q\""));
}

void tst_usefulFunctionsFiles::projectInfoXml_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("remarks");
    QTest::newRow("base64 remarks") << "<DB pname=\"Склад\" ver=\"5.2\" prem=\"0J/RgNC40LLQtdGC\"/>"
                                    << "Склад"
                                    << "5.2"
                                    << "Привет";
    QTest::newRow("looks like base64") << "<DB prem=\"abcd\"/>"
                                       << ""
                                       << "" << QString::fromUtf8(QByteArray::fromBase64("abcd"));
    QTest::newRow("plain remarks") << "<DB pname=\"P\" prem=\"two words\"/>"
                                   << "P"
                                   << ""
                                   << "two words";
    QTest::newRow("nothing") << "<DB/>"
                             << ""
                             << ""
                             << "";
}

void tst_usefulFunctionsFiles::projectInfoXml()
{
    QFETCH(QString, xml);
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(QString, remarks);
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    const QDomElement root = doc.documentElement();
    usefulFunctions uf;
    const projectInfo info = uf.GetProjectInfoXml(&root);
    QCOMPARE(info.name, name);
    QCOMPARE(info.version, version);
    QCOMPARE(info.remarks, remarks);
    QCOMPARE(info.path, QString());
}

void tst_usefulFunctionsFiles::makeJson()
{
    usefulFunctions uf;
    const QString json = uf.MakeJson({{"login", "anna"}, {"pass", "a \"b\"\n"}, {"Имя", "Ж"}});
    QVERIFY(!json.contains(": ") && !json.contains(", ") && !json.contains('\n'));
    QCOMPARE(QJsonDocument::fromJson(json.toUtf8()).object(),
             QJsonObject({{"login", "anna"}, {"pass", "a \"b\"\n"}, {"Имя", "Ж"}}));
    QCOMPARE(uf.MakeJson({}), QString("{}"));
}

void tst_usefulFunctionsFiles::split_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QList<QByteArray>>("pieces");
    using L = QList<QByteArray>;
    QTest::newRow("two pieces") << QByteArray("a|||b") << QByteArray("|||") << L{"a", "b"};
    QTest::newRow("trailing separator")
        << QByteArray("a|||b|||") << QByteArray("|||") << L{"a", "b", ""};
    QTest::newRow("leading separator") << QByteArray("|||a") << QByteArray("|||") << L{"", "a"};
    QTest::newRow("separators in a row")
        << QByteArray("a||||||b") << QByteArray("|||") << L{"a", "", "b"};
    QTest::newRow("separator alone") << QByteArray("|||") << QByteArray("|||") << L{"", ""};
    QTest::newRow("separator cut off") << QByteArray("a||") << QByteArray("|||") << L{"a||"};
    QTest::newRow("overlap") << QByteArray("||||") << QByteArray("|||") << L{"", "|"};
    QTest::newRow("no data") << QByteArray() << QByteArray("|||") << L{};
    QTest::newRow("no separator") << QByteArray("a|||b") << QByteArray() << L{};
    QTest::newRow("binary") << QByteArray("\0x||;\0", 6) << QByteArray("||;")
                            << L{QByteArray("\0x", 2), QByteArray("\0", 1)};
}

void tst_usefulFunctionsFiles::split()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, separator);
    QFETCH(QList<QByteArray>, pieces);
    usefulFunctions uf;
    QCOMPARE(uf.Split(data, separator), pieces);
}

void tst_usefulFunctionsFiles::sortCaseInsensitive_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("equal keys reversed")
        << QStringList({"b", "A", "a"}) << QStringList({"a", "A", "b"});
    QTest::newRow("mixed") << QStringList({"beta", "Alpha", "gamma", "ALPHA", "Beta"})
                           << QStringList({"ALPHA", "Alpha", "Beta", "beta", "gamma"});
    QTest::newRow("code units, not locale")
        << QStringList({"я", "Z", "é", "a"}) << QStringList({"a", "Z", "é", "я"});
    QTest::newRow("empty") << QStringList() << QStringList();
}

void tst_usefulFunctionsFiles::sortCaseInsensitive()
{
    QFETCH(QStringList, list);
    QFETCH(QStringList, sorted);
    usefulFunctions uf;
    uf.SortCaseInsensitive(list);
    QCOMPARE(list, sorted);
}

void tst_usefulFunctionsFiles::bareFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bare");
    QTest::newRow("plain") << "scan 1.pdf" << true;
    QTest::newRow("thumbnail") << "~~a.png" << true;
    QTest::newRow("dots inside") << "a..b" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("parent path") << "../../secret" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("folder") << "sub/a.pdf" << false;
    QTest::newRow("trailing slash") << "a/" << false;
}

void tst_usefulFunctionsFiles::bareFileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, bare);
    QCOMPARE(usefulFunctions::IsBareFileName(name), bare);
}

void tst_usefulFunctionsFiles::keptFilesAreNotWorldWritable_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("expected");
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("002") << 002 << 0664;
    QTest::newRow("077") << 077 << 0600;
    QTest::newRow("000: still not writable by everyone") << 0 << 0664;
}

// The umask is read once per process, so each case runs in a child of its own.
void tst_usefulFunctionsFiles::keptFilesAreNotWorldWritable()
{
    QFETCH(int, mask);
    QFETCH(int, expected);
    const QString path = tmp->filePath("kept.txt");
    writeFile(path, "x");
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x7777)));
    if (qEnvironmentVariableIsSet("TIRN_KEPT_FILE")) {
        usefulFunctions::MakeFileWritable(qEnvironmentVariable("TIRN_KEPT_FILE"));
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TIRN_KEPT_FILE", path);
    child.setProcessEnvironment(environment);
    const mode_t previous = ::umask(mode_t(mask));
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("keptFilesAreNotWorldWritable:%1").arg(QTest::currentDataTag())});
    ::umask(previous);
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitCode(), 0);
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 07777), expected);
}

QTEST_GUILESS_MAIN(tst_usefulFunctionsFiles)
#include "tst_usefulfunctions_files.moc"
