#include "engine/csvbytereader.h"
#include "engine/csvreader.h"
#include "storage/utf8text.h"

#include <QBuffer>
#include <QTest>
#include <QTextCodec>

// The byte reader against the character reader it stands in for: the same header, records,
// outcomes and line counts on the same input, and each cell's bytes the UTF-8 of the cell the
// character reader gives.
class tst_CsvByteReader : public QObject
{
    Q_OBJECT
private slots:
    void sameAsCharacters_data();
    void sameAsCharacters();
    void acrossBlocks_data();
    void acrossBlocks();
    void cellsOfARecord();
};

namespace {
constexpr int BlockSize = 1 << 16;

QByteArray utf8Of(const QString &text)
{
    QByteArray bytes(text.size() * 3, Qt::Uninitialized);
    bytes.truncate(
        int(utf8Text::encode(text.constData(), text.size(), bytes.data()) - bytes.data()));
    return bytes;
}

// What a reader made of the input: the header, then each record's cells, then how it ended,
// with the line count at each step.
template <typename Reader, typename Cells, typename Texts>
QStringList transcript(const QByteArray &bytes, const QByteArray &codec, QChar separator, int count,
                       Cells cells, Texts texts, QList<QByteArray> *utf8)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    Reader reader(&buffer, codec.isEmpty() ? nullptr : QTextCodec::codecForName(codec), separator);
    QStringList lines{QStringLiteral("header ") + reader.readHeader().join(QLatin1Char('|'))};
    while (!reader.atEnd()) {
        const csvReader::Outcome outcome = reader.readCsvRecord(count, &cells);
        const QStringList read = texts(cells, utf8);
        lines << QStringLiteral("%1 %2 [%3]")
                     .arg(outcome)
                     .arg(reader.lineBreaks())
                     .arg(read.join(QLatin1String("][")));
        for (const QString &cell : read)
            lines.last() += cell.isNull() ? QStringLiteral(" null") : QStringLiteral(" text");
        if (outcome != csvReader::Complete)
            return lines;
    }
    lines << QStringLiteral("end %1").arg(reader.lineBreaks());
    return lines;
}

void compareReaders(const QByteArray &input, const QByteArray &codec, QChar separator, int count)
{
    QList<QByteArray> expectedBytes;
    const QStringList characters = transcript<csvReader>(
        input, codec, separator, count, QStringList(),
        [](const QStringList &cells, QList<QByteArray> *utf8) {
            for (const QString &cell : cells)
                *utf8 << utf8Of(cell);
            return cells;
        },
        &expectedBytes);
    QList<QByteArray> bytes;
    const QStringList fromBytes = transcript<csvByteReader>(
        input, codec, separator, count, csvByteReader::record(),
        [](const csvByteReader::record &cells, QList<QByteArray> *utf8) {
            for (int i = 0; i < cells.size(); ++i)
                *utf8 << QByteArray(cells.data(i), cells.length(i));
            return cells.texts();
        },
        &bytes);
    QCOMPARE(fromBytes, characters);
    QCOMPARE(bytes, expectedBytes);
}
} // namespace

void tst_CsvByteReader::sameAsCharacters_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("count");

    const QByteArray utf8("UTF-8");
    const QString semicolon = QStringLiteral(";");
    QTest::newRow("plain") << QByteArray("a;b;c\nd;e;f\n") << utf8 << semicolon << 3;
    QTest::newRow("CR LF and no codec")
        << QByteArray("h1;h2\r\nd;e\r\nf;g") << QByteArray() << semicolon << 2;
    QTest::newRow("quotes, doubled quotes, separators and breaks inside")
        << QByteArray("h\n\"x;y\";\"l1\r\nl2\";\"q\"\"q\"\n\"\";b;\"\"\n\"\"\"abc\";x;\"\"\"\"\n")
        << utf8 << semicolon << 3;
    QTest::newRow("quote inside an unquoted cell, break before the last cell")
        << QByteArray("h\nab\"c;d\ne;f\n") << utf8 << semicolon << 3;
    QTest::newRow("byte-order mark, blanks around the header")
        << QByteArray(
               "\xef\xbb\xbf  Name;Sum \t\r\n\xef\xbb\xbfx;1\r\ny\xef\xbb\xbf;\xef\xbb\xbf\r\n")
        << utf8 << semicolon << 2;
    QTest::newRow("letters of two, three and four bytes")
        << QByteArray("h\n\xc3\xa9\xd0\xbd;\xe2\x82\xac;\xf0\x9f\x98\x80\n") << utf8 << semicolon
        << 3;
    QTest::newRow("invalid UTF-8")
        << QByteArray("h\n\x80x;\xc3;\xe2\x82;\xc0\x80;\xed\xa0\x80;\xf5\x80\x80\x80;\xff\n")
        << utf8 << semicolon << 7;
    QTest::newRow("non-characters")
        << QByteArray("h\n\xef\xbf\xbf;\xef\xbf\xbe;\xef\xb7\x90\n") << utf8 << semicolon << 3;
    QTest::newRow("Windows Cyrillic")
        << QByteArray(
               "\xc8\xec\xff;\xd1\xf3\xec\xec\xe0\r\n\xc8\xe2\xe0\xed;12\r\n\"\xdf;\"\"\";x\r\n")
        << QByteArray("windows-1251") << semicolon << 2;
    QTest::newRow("UTF-16 with a byte-order mark")
        << QTextCodec::codecForName("UTF-16LE")
               ->fromUnicode(QStringLiteral("\xfeffh;i\r\n\"a;\";b\r\n") +
                             QString::fromUcs4(U"\U0001F600;\xe9\n"))
        << utf8 << semicolon << 2;
    QTest::newRow("lone CR") << QByteArray("h\na;b;c\nd;e\rf;g\n") << utf8 << semicolon << 3;
    QTest::newRow("CR at the end") << QByteArray("h\na;b;c\r") << utf8 << semicolon << 3;
    QTest::newRow("text after a closing quote")
        << QByteArray("h\n1;2;3\n4;\"ab\"c;d\n") << utf8 << semicolon << 3;
    QTest::newRow("too few cells") << QByteArray("h\na;b\nc") << utf8 << semicolon << 3;
    QTest::newRow("blank line at the end") << QByteArray("h\na;b;c\n\n") << utf8 << semicolon << 3;
    QTest::newRow("header only") << QByteArray("h;i") << utf8 << semicolon << 2;
    QTest::newRow("no data") << QByteArray() << utf8 << semicolon << 2;
    QTest::newRow("no cells asked") << QByteArray("h\na\n") << utf8 << semicolon << 0;
    QTest::newRow("tab") << QByteArray("a\tb\nc d\t\"e\tf\"\n") << utf8 << QStringLiteral("\t")
                         << 2;
    QTest::newRow("separator beyond ASCII")
        << QByteArray("a\xc2\xa7"
                      "b\nc\xc2\xa7\"d\xc2\xa7\"\n\xed\xa0\x80\xc2\xa7x\n")
        << utf8 << QStringLiteral("\u00a7") << 2;
}

void tst_CsvByteReader::sameAsCharacters()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, codec);
    QFETCH(QString, separator);
    QFETCH(int, count);
    compareReaders(input, codec, separator.at(0), count);
}

void tst_CsvByteReader::acrossBlocks_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("codec");

    // Lines of ASCII up to `at`, then `middle`, then ASCII again for several blocks.
    auto around = [](int at, const QByteArray &middle) {
        QByteArray data("h1;h2\r\n");
        for (int i = 0; data.size() < at - 20; ++i)
            data += QByteArray::number(i) + ";\"cell, \"\"quoted\"\"\"\r\n";
        data += QByteArray(at - data.size(), 'x') + middle;
        for (int i = 0; data.size() < 4 * BlockSize; ++i)
            data += QByteArray::number(i) + ";plain\r\n";
        return data;
    };
    const QByteArray utf8("UTF-8");
    for (int shift = -3; shift <= 1; ++shift) {
        const int at = BlockSize + shift;
        const QByteArray tag = QByteArray::number(shift);
        QTest::newRow("letter across a block, " + tag)
            << around(at, ";\xf0\x9f\x98\x80y\r\n") << utf8;
        QTest::newRow("invalid bytes across a block, " + tag)
            << around(at, ";\xe2\x82\xe2\x82\xac\x80z\r\n") << utf8;
        QTest::newRow("CR LF across a block, " + tag) << around(at, "\r\n\"q\";\"\"\r\n") << utf8;
        QTest::newRow("byte-order mark across a block, " + tag)
            << around(at, ";\xef\xbb\xbf\r\n") << utf8;
        QTest::newRow("Windows Cyrillic across a block, " + tag)
            << around(at, ";\xc8\xe2\xe0\xed\r\n") << QByteArray("windows-1251");
    }
    // A pair of UTF-16 units whose halves fall into two blocks.
    QString text = QStringLiteral("\xfeffh1;h2\r\n");
    while (text.size() < BlockSize / 2 - 1)
        text += QStringLiteral("x");
    text += QString::fromUcs4(U"\U0001F600;y\r\n");
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("%1;\u0436\r\n").arg(i);
    QTest::newRow("UTF-16 pair across a block")
        << QTextCodec::codecForName("UTF-16LE")->fromUnicode(text) << utf8;
}

// Characters of several bytes, invalid bytes, line ends and a byte-order mark cut by the end of
// a block the readers take from the input, in blocks that are plain and blocks that are not.
void tst_CsvByteReader::acrossBlocks()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, codec);
    compareReaders(input, codec, QLatin1Char(';'), 2);
}

// A record keeps its room: a longer record after a shorter one, and a shorter after it, hold
// exactly their cells.
void tst_CsvByteReader::cellsOfARecord()
{
    QByteArray data("a;b\nlong cell one;long cell two\nx;\n");
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    csvByteReader reader(&buffer, nullptr, QLatin1Char(';'));
    QCOMPARE(reader.readHeader(), (QStringList{"a", "b"}));
    csvByteReader::record cells;
    QCOMPARE(reader.readCsvRecord(2, &cells), csvReader::Complete);
    QCOMPARE(cells.texts(), (QStringList{"long cell one", "long cell two"}));
    QCOMPARE(reader.readCsvRecord(2, &cells), csvReader::Complete);
    QCOMPARE(cells.size(), 2);
    QCOMPARE(QByteArray(cells.data(0), cells.length(0)), QByteArray("x"));
    QCOMPARE(cells.length(1), 0);
    QVERIFY(cells.text(1).isNull());
    QVERIFY(reader.atEnd());
}

QTEST_APPLESS_MAIN(tst_CsvByteReader)
#include "tst_csvbytereader.moc"
