#include "engine/csvbytereader.h"

#include "core/textdecoder.h"
#include "engine/csvreader.h"
#include "storage/utf8text.h"

#include <QIODevice>
#include <QTextCodec>

#include <cstring>

namespace {
// Whether the bytes are all ASCII.
bool ascii(const unsigned char *at, const unsigned char *end)
{
    unsigned char high = 0;
    while (at < end)
        high |= *at++;
    return high < 0x80;
}

// Whether the bytes are UTF-8 whose decoding is the characters they spell, each kept: well
// formed and whole, and without the characters a decoder may drop or replace (the byte-order
// mark, non-characters). Any doubt sends a block to the decoder, which is never wrong.
bool plainUtf8(const unsigned char *at, const unsigned char *end)
{
    while (at < end) {
        while (end - at >= 8) {
            quint64 word;
            std::memcpy(&word, at, sizeof(word));
            if (word & 0x8080808080808080ULL)
                break;
            at += 8;
        }
        if (at == end)
            break;
        if (*at < 0x80) {
            ++at;
            continue;
        }
        uint code = 0;
        const int length = utf8Text::character(at, end, &code);
        if (length == 0)
            return false;
        if (code == 0xfeff || (code >= 0xfdd0 && code <= 0xfdef) || (code & 0xfffe) == 0xfffe)
            return false;
        at += length;
    }
    return true;
}
} // namespace

void csvByteReader::record::clear()
{
    m_bytes.clear();
    m_ends.clear();
}

QString csvByteReader::record::text(int cell) const
{
    return utf8Text::decode(data(cell), length(cell));
}

QStringList csvByteReader::record::texts() const
{
    QStringList cells;
    for (int i = 0; i < size(); ++i)
        cells << text(i);
    return cells;
}

csvByteReader::csvByteReader(QIODevice *device, QTextCodec *codec, QChar separator)
    : m_device(device)
{
    if (separator.unicode() >= 0x80) {
        m_characters = std::make_unique<csvReader>(device, codec, separator);
        return;
    }
    m_separator = char(separator.unicode());
    m_decoder = std::make_unique<textDecoder>(device, codec);
    const int mib = m_decoder->codec()->mibEnum();
    m_utf8 = mib == 106;
    m_asciiCompatible = mib == 106 || mib == 4 || (mib >= 2250 && mib <= 2258);
}

csvByteReader::~csvByteReader() = default;

QStringList csvByteReader::readHeader()
{
    if (m_characters)
        return m_characters->readHeader();
    std::string line;
    char c;
    while (next(&c) && c != '\n')
        line += c;
    return csvReader::parseCsvHeader(utf8Text::decode(line.data(), int(line.size())).trimmed(),
                                     QLatin1Char(m_separator));
}

bool csvByteReader::atEnd()
{
    if (m_characters)
        return m_characters->atEnd();
    return m_position >= m_block.size() && !fill();
}

int csvByteReader::lineBreaks() const
{
    return m_characters ? m_characters->lineBreaks() : m_lineBreaks;
}

bool csvByteReader::asItStands(const char *bytes, int size) const
{
    // The decoder sees every block while it holds part of a character.
    if (m_decoder->needsMoreData())
        return false;
    const auto *from = reinterpret_cast<const unsigned char *>(bytes);
    if (m_utf8)
        return plainUtf8(from, from + size);
    return m_asciiCompatible && ascii(from, from + size);
}

bool csvByteReader::fill()
{
    while (m_position >= m_block.size()) {
        m_bytes.resize(csvReader::BlockSize);
        const qint64 read = m_device->read(m_bytes.data(), csvReader::BlockSize);
        if (read <= 0) {
            // A first half of a pair that no second half followed.
            if (m_heldHalf.isNull())
                return false;
            m_position = 0;
            putBlock(QString(m_heldHalf));
            m_heldHalf = QChar();
            continue;
        }
        m_position = 0;
        if (asItStands(m_bytes.constData(), int(read))) {
            m_block.swap(m_bytes);
            m_block.resize(int(read));
        } else {
            QString text = m_decoder->toUnicode(m_bytes.constData(), int(read));
            // A pair of UTF-16 units cut by the end of a block is written as the one
            // character it is.
            if (!m_heldHalf.isNull())
                text.prepend(m_heldHalf);
            m_heldHalf = QChar();
            if (!text.isEmpty() && text.at(text.size() - 1).isHighSurrogate()) {
                m_heldHalf = text.at(text.size() - 1);
                text.chop(1);
            }
            putBlock(text);
        }
    }
    return true;
}

void csvByteReader::putBlock(const QString &text)
{
    m_block.resize(text.size() * 3);
    const char *end = utf8Text::encode(text.constData(), text.size(), m_block.data());
    m_block.resize(int(end - m_block.constData()));
}

inline bool csvByteReader::next(char *c)
{
    if (Q_UNLIKELY(m_position >= m_block.size()) && !fill())
        return false;
    *c = m_block.constData()[m_position++];
    return true;
}

bool csvByteReader::lineFeedAfterCarriageReturn()
{
    char c;
    return next(&c) && c == '\n';
}

// The same steps as csvReader::readCsvRecord, on bytes: every character that means something
// is ASCII, and no byte of a longer UTF-8 character is.
csvReader::Outcome csvByteReader::readCsvRecord(int count, record *cells)
{
    cells->clear();
    if (m_characters) {
        const csvReader::Outcome outcome = m_characters->readCsvRecord(count, &m_cells);
        for (const QString &cell : qAsConst(m_cells)) {
            const size_t from = cells->m_bytes.size();
            cells->m_bytes.resize(from + size_t(cell.size()) * 3);
            char *end = utf8Text::encode(cell.constData(), cell.size(), &cells->m_bytes[from]);
            cells->m_bytes.resize(size_t(end - cells->m_bytes.data()));
            cells->m_ends.push_back(int(cells->m_bytes.size()));
        }
        return outcome;
    }
    if (count < 1)
        return csvReader::Dropped;
    std::string &bytes = cells->m_bytes;
    std::vector<int> &ends = cells->m_ends;
    const size_t wanted = size_t(count);
    size_t cellStart = 0;
    bool inQuotes = false;
    bool quoted = false;
    auto endCell = [&] {
        ends.push_back(int(bytes.size()));
        cellStart = bytes.size();
        inQuotes = false;
        quoted = false;
    };
    auto endOfInput = [&] {
        if (!ends.empty() || bytes.size() > cellStart || quoted)
            endCell();
        return ends.size() == wanted ? csvReader::Complete : csvReader::Dropped;
    };

    while (ends.size() < wanted) {
        char c;
        if (!next(&c))
            return endOfInput();
        if (c == m_separator) {
            if (inQuotes)
                bytes += c;
            else
                endCell();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && !lineFeedAfterCarriageReturn())
                return csvReader::Fault;
            ++m_lineBreaks;
            if (inQuotes)
                bytes += '\n';
            else if (ends.empty() && bytes.size() == cellStart && !quoted)
                continue; // a blank line between records separates nothing
            else if (ends.size() == wanted - 1)
                endCell();
            else
                bytes += '\n';
        } else if (c == '"') {
            if (!inQuotes) {
                if (bytes.size() == cellStart) {
                    inQuotes = true;
                    quoted = true;
                }
                continue;
            }
            char d;
            if (!next(&d)) {
                endCell();
                return ends.size() == wanted ? csvReader::Complete : csvReader::Dropped;
            }
            if (d == '"') {
                bytes += '"';
            } else if (d == m_separator) {
                endCell();
            } else if (d == '\r' || d == '\n') {
                if (d == '\r' && !lineFeedAfterCarriageReturn())
                    return csvReader::Fault;
                ++m_lineBreaks;
                endCell();
            } else {
                return csvReader::Fault;
            }
        } else {
            const char *data = m_block.constData();
            const int size = m_block.size();
            const int start = m_position - 1;
            int end = m_position;
            while (end < size) {
                const char d = data[end];
                if (d == m_separator || d == '"' || d == '\r' || d == '\n')
                    break;
                ++end;
            }
            bytes.append(data + start, size_t(end - start));
            m_position = end;
        }
    }
    return csvReader::Complete;
}
