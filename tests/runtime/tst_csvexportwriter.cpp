#include "runtime/sdi/csvexportwriter.h"

#include <QTest>

namespace {
const QString Sep = QStringLiteral(";");

// Numbers get a unit, so the test sees which cells went through the formatter.
csvExportWriter writer(int columns)
{
    QStringList header;
    for (int i = 0; i < columns; ++i)
        header << QStringLiteral("c%1").arg(i);
    return csvExportWriter(header, Sep, [](int column, const QString &cell) {
        return column == 1 && !cell.isEmpty() ? cell + QStringLiteral(" kg") : cell;
    });
}
} // namespace

class tst_CsvExportWriter : public QObject
{
    Q_OBJECT
private slots:
    void chunk_data();
    void chunk();
    void header();
    void splitLine_data();
    void splitLine();
};

void tst_CsvExportWriter::chunk_data()
{
    QTest::addColumn<QString>("records");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QStringList>("failed");

    QTest::newRow("empty chunk") << QString() << QString() << QStringList();
    QTest::newRow("two records") << "a||:1||:x\r\nb||:2||:y"
                                 << "a;1 kg;x\r\nb;2 kg;y\r\n"
                                 << QStringList();
    QTest::newRow("separator quoted") << "a;b||:||:z"
                                      << "\"a;b\";;z\r\n"
                                      << QStringList();
    QTest::newRow("doubled quote kept and quoted") << "say \"\"hi\"\"||:3||:"
                                                   << "\"say \"\"hi\"\"\";3 kg;\r\n"
                                                   << QStringList();
    QTest::newRow("line break rejoined and quoted") << "first\r\nline||:4||:w\r\nc||:5||:v"
                                                    << "\"first\r\nline\";4 kg;w\r\nc;5 kg;v\r\n"
                                                    << QStringList();
    QTest::newRow("line break in the last cell") << "d||:6||:one\r\ntwo\r\nthree"
                                                 << "d;6 kg;\"one\r\ntwo\r\nthree\"\r\n"
                                                 << QStringList();
    QTest::newRow("short record before a whole one fails") << "e||:7\r\nf||:8||:u"
                                                           << "f;8 kg;u\r\n"
                                                           << QStringList{"e||:7"};
    QTest::newRow("too many cells fail")
        << "g||:1||:2||:3" << QString() << QStringList{"g||:1||:2||:3"};
    QTest::newRow("plain separated line is read") << "h;9;\"q;r\""
                                                  << "h;9 kg;\"q;r\"\r\n"
                                                  << QStringList();
}

void tst_CsvExportWriter::chunk()
{
    QFETCH(QString, records);
    QFETCH(QString, lines);
    QFETCH(QStringList, failed);
    QStringList failures;
    QCOMPARE(writer(3).Chunk(records, &failures), lines);
    QCOMPARE(failures, failed);
}

void tst_CsvExportWriter::header()
{
    const csvExportWriter names({QStringLiteral("Name"), QStringLiteral("Kind;sort")}, Sep, {});
    QCOMPARE(names.HeaderLine(), QStringLiteral("Name;\"Kind;sort\""));
}

void tst_CsvExportWriter::splitLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("plain") << "a;b;c" << QStringList{"a", "b", "c"};
    QTest::newRow("empty cells") << ";;" << QStringList{"", "", ""};
    QTest::newRow("quoted without separator") << "\"a\";b" << QStringList{"\"a\"", "b"};
    QTest::newRow("quoted with separator") << "\"a;b\";c" << QStringList{"\"a;b\"", "c"};
    QTest::newRow("quoted to the end") << "x;\"a;b" << QStringList{"x", "\"a;b"};
}

void tst_CsvExportWriter::splitLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, cells);
    QCOMPARE(csvExportWriter::SplitLine(line, Sep), cells);
}

QTEST_GUILESS_MAIN(tst_CsvExportWriter)
#include "tst_csvexportwriter.moc"
