#include "engine/csvreader.h"

#include <QBuffer>
#include <QTest>
#include <QTextCodec>

// Header cells and records as the CSV reader cuts them, its faults and where it says they are.
class tst_CsvReader : public QObject
{
    Q_OBJECT
private slots:
    void header_data();
    void header();
    void headerLine();
    void records_data();
    void records();
    void largeInput();
    void plainAndOtherBlocks_data();
    void plainAndOtherBlocks();
};

namespace {
// Cells of a record joined by "|", a line feed inside a cell shown as "\n".
QString shown(const QStringList &cells)
{
    QString text = cells.join(QLatin1Char('|'));
    return text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

struct readResult
{
    QStringList records;
    // "end" (all read), "dropped", or "fault <line> <cells>".
    QString ending;
};

readResult readAll(const QByteArray &bytes, int count, QChar separator = QLatin1Char(';'))
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    csvReader reader(&buffer, nullptr, separator);
    readResult result;
    QStringList cells;
    while (!reader.atEnd()) {
        const csvReader::Outcome outcome = reader.readCsvRecord(count, &cells);
        if (outcome == csvReader::Fault) {
            result.ending = QStringLiteral("fault %1 %2")
                                .arg(reader.lineBreaks() + 1)
                                .arg(cells.join(separator));
            return result;
        }
        if (outcome == csvReader::Dropped) {
            result.ending = QStringLiteral("dropped");
            return result;
        }
        result.records << shown(cells);
    }
    result.ending = QStringLiteral("end");
    return result;
}
} // namespace

void tst_CsvReader::header_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("plain") << "Name;Sum;Date" << QStringList{"Name", "Sum", "Date"};
    QTest::newRow("quoted cell holding the separator")
        << "Name;\"Note;long\";Sum" << QStringList{"Name", "Note;long", "Sum"};
    QTest::newRow("last cell quoted holding the separator")
        << "Name;\"Note;long\"" << QStringList{"Name", "Note;long"};
    QTest::newRow("quotes removed, blanks inside kept")
        << "\" Name \";Sum" << QStringList{" Name ", "Sum"};
    QTest::newRow("blanks around a cell kept") << "Name ; Sum" << QStringList{"Name ", " Sum"};
    QTest::newRow("doubled quotes stay doubled") << "\"a\"\"b\";c" << QStringList{"a\"\"b", "c"};
    QTest::newRow("empty cell between") << "a;;b" << QStringList{"a", "", "b"};
    QTest::newRow("quote never closed") << "\"Name;Sum" << QStringList{"Name", "Sum"};
    QTest::newRow("empty line") << "" << QStringList{};
}

void tst_CsvReader::header()
{
    QFETCH(QString, line);
    QFETCH(QStringList, cells);
    QCOMPARE(csvReader::parseCsvHeader(line, QLatin1Char(';')), cells);
}

// The first line is read whole, trimmed; the records start on the next line.
void tst_CsvReader::headerLine()
{
    QByteArray data("  Name,Sum \t\r\nx,1\r\n");
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    csvReader reader(&buffer, nullptr, QLatin1Char(','));
    QCOMPARE(reader.readHeader(), (QStringList{"Name", "Sum"}));
    QStringList cells;
    QCOMPARE(reader.readCsvRecord(2, &cells), csvReader::Complete);
    QCOMPARE(cells, (QStringList{"x", "1"}));
    QVERIFY(reader.atEnd());
}

void tst_CsvReader::records_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("ending");

    const QString end = QStringLiteral("end");
    QTest::newRow("two lines") << QByteArray("a;b;c\nd;e;f\n") << 3 << QStringList{"a|b|c", "d|e|f"}
                               << end;
    QTest::newRow("CR LF line ends")
        << QByteArray("a;b;c\r\nd;e;f\r\n") << 3 << QStringList{"a|b|c", "d|e|f"} << end;
    QTest::newRow("short line goes on in the next")
        << QByteArray("a;b\nc;d\n") << 3 << QStringList{"a|b\\nc|d"} << end;
    QTest::newRow("too few cells in all")
        << QByteArray("a;b\nc") << 3 << QStringList{} << "dropped";
    QTest::newRow("quoted separator, line break and quote")
        << QByteArray("\"x;y\";\"l1\r\nl2\";\"q\"\"q\"\n") << 3 << QStringList{"x;y|l1\\nl2|q\"q"}
        << end;
    QTest::newRow("separator after the last cell")
        << QByteArray("a;b;c;\nd;e;f\n") << 3 << QStringList{"a|b|c", "\\nd|e|f"} << end;
    QTest::newRow("quote inside an unquoted cell dropped")
        << QByteArray("ab\"c;d;e\n") << 3 << QStringList{"abc|d|e"} << end;
    QTest::newRow("empty quoted cell")
        << QByteArray("\"\";b;\"\"\n") << 3 << QStringList{"|b|"} << end;
    QTest::newRow("quoted cell beginning with a quote")
        << QByteArray("\"\"\"abc\";x\n") << 2 << QStringList{"\"abc|x"} << end;
    QTest::newRow("quoted last cell at the end of input")
        << QByteArray("a;b;\"c\"") << 3 << QStringList{"a|b|c"} << end;
    QTest::newRow("last line without line end")
        << QByteArray("a;b;c\nd;e;f") << 3 << QStringList{"a|b|c", "d|e|f"} << end;
    QTest::newRow("one column, last line without line end")
        << QByteArray("x\ny") << 1 << QStringList{"x", "y"} << end;
    QTest::newRow("one column, empty line is an empty cell")
        << QByteArray("x\n\ny\n") << 1 << QStringList{"x", "", "y"} << end;
    QTest::newRow("blank line at the end")
        << QByteArray("a;b;c\n\n") << 3 << QStringList{"a|b|c"} << "dropped";
    QTest::newRow("no data") << QByteArray() << 3 << QStringList{} << end;

    QTest::newRow("lone CR") << QByteArray("a;b;c\nd;e\rf;g\n") << 3 << QStringList{"a|b|c"}
                             << "fault 2 d";
    QTest::newRow("CR at the end of input")
        << QByteArray("a;b;c\r") << 3 << QStringList{} << "fault 1 a;b";
    QTest::newRow("lone CR inside quotes")
        << QByteArray("x;\"a\rb\";c\n") << 3 << QStringList{} << "fault 1 x";
    QTest::newRow("lone CR after a closing quote")
        << QByteArray("abc\r\n\"x\"\ry") << 1 << QStringList{"abc"} << "fault 2 ";
    QTest::newRow("text after a closing quote")
        << QByteArray("1;2;3\n4;\"ab\"c;d\n") << 3 << QStringList{"1|2|3"} << "fault 2 4";
    QTest::newRow("line breaks after closing quotes are counted")
        << QByteArray("\"a\"\n\"b\"\r\n\"c\"\rx") << 1 << QStringList{"a", "b"} << "fault 3 ";
    QTest::newRow("line breaks inside quotes are counted")
        << QByteArray("\"a\nb\";c\nd;e\rf") << 2 << QStringList{"a\\nb|c"} << "fault 3 d";
}

void tst_CsvReader::records()
{
    QFETCH(QByteArray, input);
    QFETCH(int, count);
    QFETCH(QStringList, records);
    QFETCH(QString, ending);
    const readResult result = readAll(input, count);
    QCOMPARE(result.records, records);
    QCOMPARE(result.ending, ending);
}

// Records and characters of several bytes cut across the blocks the reader takes from its
// input come out whole.
void tst_CsvReader::largeInput()
{
    QByteArray data;
    const int rows = 20000;
    for (int i = 0; i < rows; ++i)
        data += QStringLiteral("%1;\"text %1; with \"\"quotes\"\"\r\nand a break\";éнд\r\n")
                    .arg(i)
                    .toUtf8();
    const readResult result = readAll(data, 3);
    QCOMPARE(result.ending, QStringLiteral("end"));
    QCOMPARE(result.records.size(), rows);
    QCOMPARE(result.records.at(12345),
             QStringLiteral("12345|text 12345; with \"quotes\"\\nand a break|éнд"));
    QCOMPARE(result.records.last(),
             QStringLiteral("19999|text 19999; with \"quotes\"\\nand a break|éнд"));
}

void tst_CsvReader::plainAndOtherBlocks_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("letters");

    QTest::newRow("UTF-8") << QByteArray("UTF-8") << QStringLiteral("éнд€");
    QTest::newRow("Latin-1") << QByteArray("ISO-8859-1") << QStringLiteral("éü");
    QTest::newRow("Windows Cyrillic") << QByteArray("windows-1251") << QStringLiteral("ндЖ");
}

// Blocks of plain ASCII and blocks with other letters, one of several bytes cut across a block
// boundary, and a byte-order mark inside the text (which is a character there) read as the
// whole text decoded at once.
void tst_CsvReader::plainAndOtherBlocks()
{
    QFETCH(QByteArray, codec);
    QFETCH(QString, letters);
    QTextCodec *textCodec = QTextCodec::codecForName(codec);
    QVERIFY(textCodec);
    const int block = 1 << 16;
    QByteArray data;
    QStringList expected;
    for (int i = 0; data.size() < 6 * block; ++i) {
        QString word = QStringLiteral("word %1").arg(i);
        // The third and fourth blocks have no letter beyond ASCII, the fifth has again; a
        // letter lands on the boundary of the second block.
        if (i == 7 || i == 18007 || i == 21007)
            word += letters.at(i % letters.size());
        const QByteArray line = QStringLiteral("%1;").arg(i).toLatin1();
        if (data.size() < block && data.size() + line.size() + 40 >= block) {
            QByteArray bytes = line;
            while (data.size() + bytes.size() < block - 1)
                bytes += 'x';
            word = QString::fromLatin1(bytes.mid(line.size())) + letters.at(0);
            bytes += textCodec->fromUnicode(letters.at(0));
            data += bytes + "\r\n";
            expected << QStringLiteral("%1|%2").arg(i).arg(word);
            continue;
        }
        if (codec == "UTF-8" && i == 16000)
            word += QChar(0xfeff);
        data += line + textCodec->fromUnicode(word) + "\r\n";
        expected << QStringLiteral("%1|%2").arg(i).arg(word);
    }

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    csvReader reader(&buffer, textCodec, QLatin1Char(';'));
    QStringList records;
    QStringList cells;
    while (!reader.atEnd()) {
        QCOMPARE(reader.readCsvRecord(2, &cells), csvReader::Complete);
        records << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(records.size(), expected.size());
    QCOMPARE(records, expected);
}

QTEST_APPLESS_MAIN(tst_CsvReader)
#include "tst_csvreader.moc"
