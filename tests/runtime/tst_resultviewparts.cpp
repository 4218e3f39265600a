#include "runtime/resultpagerequest.h"
#include "runtime/templatefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_ResultViewParts : public QObject
{
    Q_OBJECT
private slots:
    void page_data();
    void page();
    void parse_data();
    void parse();
    void baseNames_data();
    void baseNames();
    void pathStaysInItsFolder();
};

void tst_ResultViewParts::page_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<QString>("expected");
    QTest::newRow("27") << false
                        << "1||;20||;1||.0||:1||.1||:2||.1||.2||;f0||:Name||;3||,2||.x||;"
                           "1||;1||;||;||;10:20";
    QTest::newRow("28") << true
                        << "1||;20||;1||.0||:1||.1||:2||.1||.2||:1||.2||;Limit||;f0||:Name||;"
                           "3||,2||.x||;1||;1||;||;||;10:20";
}

void tst_ResultViewParts::page()
{
    QFETCH(bool, post);
    QFETCH(QString, expected);
    resultPageRequest::Parts parts;
    parts.objId = 1;
    parts.formId = 20;
    parts.columns = QStringList{"1||.1", "2||.1||.2"};
    parts.columnKeys = QStringList{"f0", "Name"};
    parts.filter = "3||,2||.x";
    parts.paging = "1";
    parts.sort = "1";
    parts.condPeriod = "10:20";
    QCOMPARE(resultPageRequest::Page(parts, post, {"1||.2"}, {"Limit"}), expected);
}

void tst_ResultViewParts::parse_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QByteArray>("bytes");
    const QDateTime time(QDate(2024, 1, 2), QTime(3, 4, 5));
    QTest::newRow("whole") << QByteArray("sub:a.dotx|||20240102030405|||\x01|||x") << true
                           << "a.dotx" << time << QByteArray("\x01|||x");
    QTest::newRow("empty sub-folder, empty file")
        << QByteArray(":a.ott|||20240102030405|||") << true << "a.ott" << time << QByteArray();
    QTest::newRow("unreadable time")
        << QByteArray(":a.ott|||soon|||b") << true << "a.ott" << QDateTime() << QByteArray("b");
    QTest::newRow("one separator")
        << QByteArray(":a.ott|||20240102030405") << false << "" << QDateTime() << QByteArray();
    QTest::newRow("head of one part")
        << QByteArray("a.ott|||1|||b") << false << "" << QDateTime() << QByteArray();
    QTest::newRow("head of three parts")
        << QByteArray("a:b:c|||1|||b") << false << "" << QDateTime() << QByteArray();
}

void tst_ResultViewParts::parse()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, valid);
    QFETCH(QString, name);
    QFETCH(QDateTime, time);
    QFETCH(QByteArray, bytes);
    const templateFile::Download download = templateFile::Parse(answer);
    QCOMPARE(download.valid, valid);
    if (!valid)
        return;
    QCOMPARE(download.name, name);
    QCOMPARE(download.time, time);
    QCOMPARE(download.bytes, bytes);
}

void tst_ResultViewParts::baseNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("base");
    QTest::newRow("plain") << "report.dotx" << true;
    QTest::newRow("dots inside") << "a..b.dotx" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("parent") << "../x.dotx" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("sub-folder") << "a/b.dotx" << false;
    QTest::newRow("backslash") << "..\\x.dotx" << false;
    QTest::newRow("colon") << "a:b.dotx" << false;
    QTest::newRow("control character") << QString("a\nb.dotx") << false;
}

void tst_ResultViewParts::baseNames()
{
    QFETCH(QString, name);
    QFETCH(bool, base);
    QCOMPARE(templateFile::IsBaseName(name), base);
}

void tst_ResultViewParts::pathStaysInItsFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = templateFile::Folder(QDir(dir.path()), "Form", true);
    QCOMPARE(folder, dir.filePath("Form"));
    QVERIFY(templateFile::Folder(QDir(dir.path()), "../Form", true).isEmpty());
    QCOMPARE(templateFile::PathIn(folder, "a.dotx"), folder + "/a.dotx");
    // A link in the folder that leads out of it is no place to write.
    QVERIFY(QFile::link(dir.path(), folder + "/out.dotx"));
    QVERIFY(templateFile::PathIn(folder, "out.dotx").isEmpty());
    templateFile::Download download = templateFile::Parse("x:out.dotx|||20240102030405|||B");
    QVERIFY(templateFile::Write(folder, download).isEmpty());
    download.name = "in.dotx";
    QCOMPARE(templateFile::Write(folder, download), QDir::toNativeSeparators(folder + "/in.dotx"));
}

QTEST_MAIN(tst_ResultViewParts)
#include "tst_resultviewparts.moc"
