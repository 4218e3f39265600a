#include "engine/csvbytereader.h"
#include "engine/csvpreview.h"
#include "engine/csvreader.h"
#include "model/omfield.h"
#include "model/omobject.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <algorithm>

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
    void readSizes_data();
    void readSizes();
    void preview_data();
    void preview();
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

// Gives its bytes a few at a time, as a pipe or a socket may; the first piece holds a whole
// byte-order mark, as the reader looks for one only in what it can peek at.
class pieceDevice : public QIODevice
{
public:
    pieceDevice(const QByteArray &data, int piece) : m_data(data), m_piece(piece)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return m_data.size() - m_at + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const int piece = m_at == 0 ? qMax(m_piece, 4) : m_piece;
        const qint64 size = qMin<qint64>(qMin<qint64>(maxSize, piece), m_data.size() - m_at);
        if (size <= 0)
            return m_at >= m_data.size() ? -1 : 0;
        memcpy(data, m_data.constData() + m_at, size_t(size));
        m_at += int(size);
        return size;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    int m_piece = 0;
    int m_at = 0;
};

// The header and the records, cells joined by "|", as either reader gives them.
template <typename Reader, typename Cells, typename Texts>
QStringList readInPieces(const QByteArray &input, QTextCodec *codec, int piece, Cells cells,
                         Texts texts)
{
    pieceDevice device(input, piece);
    Reader reader(&device, codec, QLatin1Char(';'));
    const QStringList header = reader.readHeader();
    QStringList read{header.join(QLatin1Char('|'))};
    while (!reader.atEnd()) {
        if (reader.readCsvRecord(header.size(), &cells) != csvReader::Complete)
            return read << QStringLiteral("incomplete");
        read << shown(texts(cells));
    }
    return read;
}

// Where two readings part, for a failure message.
QByteArray firstDifference(const QStringList &read, const QStringList &expected)
{
    for (int i = 0; i < qMax(read.size(), expected.size()); ++i) {
        const QString left = read.value(i, QStringLiteral("(none)"));
        const QString right = expected.value(i, QStringLiteral("(none)"));
        if (left != right)
            return QStringLiteral("line %1: \"%2\" instead of \"%3\"")
                .arg(i)
                .arg(left.left(80), right.left(80))
                .toUtf8();
    }
    return QByteArray();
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
        << QByteArray("a;b;c;\nd;e;f\n") << 3 << QStringList{"a|b|c", "d|e|f"} << end;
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
    // As the standard readers do; a quoted empty cell is still a value.
    QTest::newRow("one column, empty line skipped")
        << QByteArray("x\n\ny\n\"\"\n") << 1 << QStringList{"x", "y", ""} << end;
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

void tst_CsvReader::readSizes_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("codec");
    // The header, then each record.
    QTest::addColumn<QStringList>("read");

    const QString mark(QChar(0xfeff));
    const QByteArray utf8("UTF-8");
    QTest::newRow("mark inside a quoted header name")
        << QByteArray("\"Fi 1 \xef\xbb\xbf"
                      "Field")
        << utf8 << QStringList{"Fi 1 " + mark + "Field"};
    QTest::newRow("mark at the start, inside a header name and inside cells")
        << QByteArray("\xef\xbb\xbfName;\"\xef\xbb\xbfNote\"\r\n"
                      "Ann;\xef\xbb\xbf\r\nBob;x\xef\xbb\xbfy\r\n")
        << utf8 << QStringList{"Name|" + mark + "Note", "Ann|" + mark, "Bob|x" + mark + "y"};
    QTest::newRow("marks one after another at the start")
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbfName;Note\nAnn;1\n") << utf8
        << QStringList{mark + "Name|Note", "Ann|1"};
    QTest::newRow("mark asked for in Windows Cyrillic")
        << QByteArray("\xef\xbb\xbfName;\xd0\xbd\xef\xbb\xbf\nAnn;1\n")
        << QByteArray("windows-1251")
        << QStringList{QString::fromUtf8("Name|\xd0\xbd") + mark, "Ann|1"};
    // The encoder puts a byte-order mark in front.
    QTest::newRow("UTF-16 with a mark inside")
        << QTextCodec::codecForName("UTF-16LE")
               ->fromUnicode("Name;" + mark + "Note\r\nAnn;" + mark + "\r\n")
        << utf8 << QStringList{"Name|" + mark + "Note", "Ann|" + mark};

    // A file read in whole blocks: the first of plain ASCII, the mark cut by its end.
    QByteArray data("Name;Note\r\n");
    QStringList records{"Name|Note"};
    for (int i = 0; data.size() < csvReader::BlockSize - 40; ++i) {
        data += QByteArray::number(i) + ";plain\r\n";
        records << QStringLiteral("%1|plain").arg(i);
    }
    const int filler = csvReader::BlockSize - data.size() - 7;
    data += "last;" + QByteArray(filler, 'x') + "\xef\xbb\xbf\r\n";
    records << "last|" + QString(filler, QLatin1Char('x')) + mark;
    QTest::newRow("mark across the end of a block of ASCII") << data << utf8 << records;
}

// A file reads the same whatever the size of the pieces it comes in, by either reader: only a
// byte-order mark at the very start is one, any other is a character of a name or a cell.
void tst_CsvReader::readSizes()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, codec);
    QFETCH(QStringList, read);
    QTextCodec *textCodec = QTextCodec::codecForName(codec);
    QVERIFY(textCodec);
    for (int piece : {1, 2, 3, 4, 5, 7, csvReader::BlockSize}) {
        const QByteArray tag = "pieces of " + QByteArray::number(piece) + ", ";
        const QStringList characters = readInPieces<csvReader>(
            input, textCodec, piece, QStringList(), [](const QStringList &cells) { return cells; });
        QVERIFY2(characters == read, tag + firstDifference(characters, read));
        const QStringList bytes = readInPieces<csvByteReader>(
            input, textCodec, piece, csvByteReader::record(),
            [](const csvByteReader::record &cells) { return cells.texts(); });
        QVERIFY2(bytes == read, tag + "byte reader, " + firstDifference(bytes, read));
    }
}

void tst_CsvReader::preview_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QStringList>("header");
    // The columns that name an importable field.
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QStringList>("records");
    // "shown", "shown, more", "unopened", "no codec", "invalid <line>" or "repeats <names>".
    QTest::addColumn<QString>("outcome");

    const QStringList both{"Name", "Phone"};
    QTest::newRow("plain") << QByteArray("Name;Phone;Note\nAnn;111;x\nBob;222;y\n")
                           << QByteArray("UTF-8") << QStringList{"Name", "Phone", "Note"}
                           << QList<int>{0, 1} << QStringList{"Ann|111|x", "Bob|222|y"} << "shown";
    // Counted by a plain split this header has four cells, and each record takes the next.
    QTest::newRow("quoted header name holding the separator")
        << QByteArray("\"Note;long\";Name;Phone\n\"a;b\";Ann;111\nc;Bob;222\n")
        << QByteArray("UTF-8") << QStringList{"Note;long", "Name", "Phone"} << QList<int>{1, 2}
        << QStringList{"a;b|Ann|111", "c|Bob|222"} << "shown";
    // Numbered without the empty name, Phone would show the cell under the empty one.
    QTest::newRow("empty header name") << QByteArray("Name;;Phone\nAnn;x;111\n")
                                       << QByteArray("UTF-8") << QStringList{"Name", "", "Phone"}
                                       << QList<int>{0, 2} << QStringList{"Ann|x|111"} << "shown";
    QTest::newRow("doubled quote in a header name stays doubled")
        << QByteArray("Name;\"Say \"\"hi\"\"\"\nAnn;\"a \"\"b\"\"\"\n") << QByteArray("UTF-8")
        << QStringList{"Name", "Say \"\"hi\"\""} << QList<int>{0} << QStringList{"Ann|a \"b\""}
        << "shown";
    QTest::newRow("quoted cell with a line break")
        << QByteArray("Name;Phone\r\n\"two\r\nlines\";111\r\n") << QByteArray("UTF-8") << both
        << QList<int>{0, 1} << QStringList{"two\\nlines|111"} << "shown";
    QTest::newRow("byte-order mark")
        << QByteArray("\xef\xbb\xbfName;Phone\nAnn;111") << QByteArray("Windows-1251") << both
        << QList<int>{0, 1} << QStringList{"Ann|111"} << "shown";
    QTest::newRow("Windows-1251") << QByteArray("Name;Phone\n\xc0\xed\xff;1\n")
                                  << QByteArray("Windows-1251") << both << QList<int>{0, 1}
                                  << QStringList{QString::fromUtf8("Аня|1")} << "shown";
    QTest::newRow("incomplete last record left out")
        << QByteArray("Name;Phone\nAnn;111\nBob\n") << QByteArray("UTF-8") << both
        << QList<int>{0, 1} << QStringList{"Ann|111"} << "shown";
    QTest::newRow("lone CR in the first record")
        << QByteArray("Name;Phone\nAnn\r;111\n") << QByteArray("UTF-8") << both << QList<int>{0, 1}
        << QStringList{} << "invalid 2";
    QTest::newRow("text after a closing quote in the third record")
        << QByteArray("Name;Phone\nAnn;1\n\"two\nlines\";2\n\"Cy\"x;3\n") << QByteArray("UTF-8")
        << both << QList<int>{0, 1} << QStringList{"Ann|1", "two\\nlines|2"} << "invalid 4";
    QTest::newRow("repeated header names")
        << QByteArray("Name;Phone;Name;Phone;Name\nAnn;1;Ann;1;Ann\n") << QByteArray("UTF-8")
        << QStringList{"Name", "Phone", "Name", "Phone", "Name"} << QList<int>{0, 1}
        << QStringList{} << "repeats Name|Phone";
    QTest::newRow("no importable column")
        << QByteArray("Caption;Other\nx;y\n") << QByteArray("UTF-8")
        << QStringList{"Caption", "Other"} << QList<int>{} << QStringList{} << "shown";
    QTest::newRow("empty file") << QByteArray() << QByteArray("UTF-8") << QStringList{}
                                << QList<int>{} << QStringList{} << "shown";
    QTest::newRow("no codec of that name")
        << QByteArray("Name;Phone\nAnn;111\n") << QByteArray("ASCII 8") << QStringList{}
        << QList<int>{} << QStringList{} << "no codec";
    QTest::newRow("unreadable") << QByteArray() << QByteArray("UTF-8") << QStringList{}
                                << QList<int>{} << QStringList{} << "unopened";

    QByteArray ten("Name;Phone\n");
    QStringList records;
    for (int i = 1; i <= 10; ++i) {
        ten += QStringLiteral("client %1;%1\n").arg(i).toUtf8();
        records << QStringLiteral("client %1|%1").arg(i);
    }
    QTest::newRow("ten records") << ten << QByteArray("UTF-8") << both << QList<int>{0, 1}
                                 << records << "shown";
    QTest::newRow("eleven records") << ten + "client 11;11" << QByteArray("UTF-8") << both
                                    << QList<int>{0, 1} << records << "shown, more";
    // What follows the tenth record is the import's to judge.
    QTest::newRow("fault after ten records")
        << ten + "\"x\"y;1\n"
        << QByteArray("UTF-8") << both << QList<int>{0, 1} << records << "shown, more";
}

// The header, the columns that name importable fields and the first records of a file, as the
// import would read them.
void tst_CsvReader::preview()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, codec);
    QFETCH(QStringList, header);
    QFETCH(QList<int>, columns);
    QFETCH(QStringList, records);
    QFETCH(QString, outcome);

    omObject object(5, QStringLiteral("Clients"), 4);
    object.AppendField(omField::createField(Enums::FT_String, 1, QStringLiteral("Name")));
    object.AppendField(omField::createField(Enums::FT_String, 2, QStringLiteral("Phone")));
    object.AppendField(omField::createField(Enums::FT_Label, 3, QStringLiteral("Caption")));
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("clients.csv"));
    if (outcome == QLatin1String("unopened")) {
        // A folder exists but cannot be read as a file.
        path = dir.path();
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(input);
    }

    const csvPreview preview = csvPreview::Load(path, codec, QLatin1Char(';'), &object);
    QCOMPARE(preview.header, header);
    QList<int> matched = preview.fields.keys();
    std::sort(matched.begin(), matched.end());
    QCOMPARE(matched, columns);
    for (int column : matched)
        QCOMPARE(preview.fields.value(column)->PrefixedName(), header.at(column));
    QStringList read;
    for (const QStringList &cells : preview.records)
        read << shown(cells);
    QCOMPARE(read, records);
    QString ending;
    switch (preview.outcome) {
    case csvPreview::Shown:
        ending = preview.repeats.isEmpty()
                     ? QStringLiteral("shown")
                     : QStringLiteral("repeats ") + preview.repeats.join(QLatin1Char('|'));
        break;
    case csvPreview::Unopened:
        ending = QStringLiteral("unopened");
        break;
    case csvPreview::NoCodec:
        ending = QStringLiteral("no codec");
        break;
    case csvPreview::Invalid:
        ending = QStringLiteral("invalid %1").arg(preview.invalidLine);
        break;
    }
    if (preview.more)
        ending += QStringLiteral(", more");
    QCOMPARE(ending, outcome);
}

QTEST_APPLESS_MAIN(tst_CsvReader)
#include "tst_csvreader.moc"
