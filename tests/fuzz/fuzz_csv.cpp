// Any bytes as a CSV file, read the way the import reads one: the header line, then records of
// as many cells until the input ends. The first byte chooses the separator, the encoding asked
// for, a byte-order mark put in front and the size of the pieces a second reading gets the
// bytes in.
//
// Each record comes whole, dropped at the end of the input, or as a fault with fewer cells;
// the line count never goes back and never passes the line ends of the input; reading always
// ends, at the end of the input; and the bytes read in small pieces give the same records.
// The byte reader gives the records the character reader gives, as UTF-8 holds them, up to the
// first fault (after one nothing is read, and a fault may leave part of a character).
#include "fuzzcommon.h"

#include "engine/csvbytereader.h"
#include "engine/csvreader.h"
#include "storage/utf8text.h"

#include <QBuffer>
#include <QTextCodec>

namespace {

const char Separators[] = {';', ',', '\t', '|'};
const char *const Codecs[] = {"UTF-8", "Windows-1251"};
const char *const Marks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
// The longest byte-order mark.
constexpr int MarkSize = 4;

// Gives its bytes a few at a time, as a slow device may; but the first piece holds a whole
// byte-order mark, as a file gives it: the reader looks for one only in what it can peek at.
class pieceDevice : public QIODevice
{
public:
    pieceDevice(const QByteArray &data, int piece) : m_data(data), m_piece(piece) {}

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return m_data.size() - m_at + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const int piece = m_at == 0 ? qMax(m_piece, MarkSize) : m_piece;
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
    int m_piece;
    int m_at = 0;
};

struct record
{
    csvReader::Outcome outcome;
    QStringList cells;
    int lineBreaks;

    bool operator==(const record &other) const
    {
        return outcome == other.outcome && cells == other.cells && lineBreaks == other.lineBreaks;
    }
};

struct reading
{
    QStringList header;
    QList<record> records;
};

// Reads the whole device, checking each record as it comes; `lineEnds` is the number of line
// feed bytes of the input, more than any decoding of it can hold.
reading readAll(QIODevice *device, QTextCodec *codec, QChar separator, int lineEnds, int size)
{
    csvReader reader(device, codec, separator);
    reading result;
    result.header = reader.readHeader();
    FUZZ_CHECK(reader.lineBreaks() == 0);
    // The header stops at a line feed or at the end; its line feed is no line break of the
    // records.
    const int recordLineEnds = reader.atEnd() ? lineEnds : lineEnds - 1;
    const int count = qMax(1, result.header.size());
    QStringList cells;
    int lineBreaks = 0;
    int calls = 0;
    while (!reader.atEnd()) {
        // Every record but the last takes at least one character.
        FUZZ_CHECK(++calls <= size + 1);
        const csvReader::Outcome outcome = reader.readCsvRecord(count, &cells);
        // The line a fault is told on is one of the input's, and none before an earlier one.
        FUZZ_CHECK(reader.lineBreaks() >= lineBreaks);
        lineBreaks = reader.lineBreaks();
        FUZZ_CHECK(lineBreaks <= recordLineEnds);
        switch (outcome) {
        case csvReader::Complete:
            FUZZ_CHECK(cells.size() == count);
            break;
        case csvReader::Dropped:
            FUZZ_CHECK(cells.size() < count);
            FUZZ_CHECK(reader.atEnd());
            break;
        case csvReader::Fault:
            FUZZ_CHECK(cells.size() < count);
            break;
        }
        result.records << record{outcome, cells, lineBreaks};
    }
    FUZZ_CHECK(reader.atEnd());
    return result;
}

// The cells as UTF-8 holds them (a lone half of a surrogate pair becomes U+FFFD), up to the
// first record that is not complete.
reading inUtf8(reading read)
{
    for (int i = 0; i < read.records.size(); ++i) {
        if (read.records.at(i).outcome != csvReader::Complete) {
            read.records.erase(read.records.begin() + i + 1, read.records.end());
            break;
        }
    }
    auto convert = [](QStringList *cells) {
        for (QString &cell : *cells) {
            QByteArray bytes(cell.size() * 3, Qt::Uninitialized);
            const char *end = utf8Text::encode(cell.constData(), cell.size(), bytes.data());
            cell = utf8Text::decode(bytes.constData(), int(end - bytes.constData()));
        }
    };
    convert(&read.header);
    for (record &r : read.records)
        convert(&r.cells);
    return read;
}

// The same reading by the byte reader.
reading readBytes(QIODevice *device, QTextCodec *codec, QChar separator)
{
    csvByteReader reader(device, codec, separator);
    reading result;
    result.header = reader.readHeader();
    const int count = qMax(1, result.header.size());
    csvByteReader::record cells;
    while (!reader.atEnd()) {
        const csvReader::Outcome outcome = reader.readCsvRecord(count, &cells);
        result.records << record{outcome, cells.texts(), reader.lineBreaks()};
        if (outcome != csvReader::Complete)
            break;
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    const QChar separator = QLatin1Char(Separators[choice & 3]);
    QTextCodec *codec = QTextCodec::codecForName(Codecs[(choice >> 2) & 1]);
    FUZZ_CHECK(codec);
    const int piece = 1 + ((choice >> 5) & 7);
    const QByteArray input = QByteArray(Marks[(choice >> 3) & 3]) + fuzz::bytes(data + 1, size - 1);
    const int lineEnds = int(input.count('\n'));

    QByteArray whole = input;
    QBuffer buffer(&whole);
    FUZZ_CHECK(buffer.open(QIODevice::ReadOnly));
    const reading first = readAll(&buffer, codec, separator, lineEnds, input.size());
    buffer.close();
    FUZZ_CHECK(buffer.open(QIODevice::ReadOnly));
    const reading again = readAll(&buffer, codec, separator, lineEnds, input.size());
    FUZZ_CHECK(again.header == first.header && again.records == first.records);
    buffer.close();
    FUZZ_CHECK(buffer.open(QIODevice::ReadOnly));
    const reading bytes = readBytes(&buffer, codec, separator);
    const reading expected = inUtf8(first);
    FUZZ_CHECK(bytes.header == expected.header && bytes.records == expected.records);

    // Qt's decoder replaces a broken sequence that two reads split otherwise than the same
    // sequence read at once, so only a text without one reads the same in pieces.
    pieceDevice pieces(input, piece);
    FUZZ_CHECK(pieces.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    const reading inPieces = readAll(&pieces, codec, separator, lineEnds, input.size());
    pieceDevice bytePieces(input, piece);
    FUZZ_CHECK(bytePieces.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    const reading bytesInPieces = readBytes(&bytePieces, codec, separator);
    const reading expectedInPieces = inUtf8(inPieces);
    FUZZ_CHECK(bytesInPieces.header == expectedInPieces.header &&
               bytesInPieces.records == expectedInPieces.records);
    QTextCodec::ConverterState state;
    QTextCodec::codecForUtfText(input.left(MarkSize), codec)
        ->toUnicode(input.constData(), input.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0) {
        FUZZ_CHECK(inPieces.header == first.header);
        FUZZ_CHECK(inPieces.records == first.records);
    }
    return 0;
}
