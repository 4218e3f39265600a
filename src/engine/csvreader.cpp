#include "engine/csvreader.h"

#include "core/textdecoder.h"

#include <QIODevice>
#include <QTextCodec>

namespace {
const QChar Quote(QLatin1Char('"'));
const QChar CarriageReturn(QLatin1Char('\r'));
const QChar LineFeed(QLatin1Char('\n'));

// The text between the first and the last character; empty for one character.
QString inner(const QString &text)
{
    return text.size() < 2 ? QString() : text.mid(1, text.size() - 2);
}
} // namespace

csvReader::csvReader(QIODevice *device, QTextCodec *codec, QChar separator)
    : m_device(device), m_decoder(std::make_unique<textDecoder>(device, codec)),
      m_separator(separator)
{
    // UTF-8, Latin-1 and the Windows code pages read every byte below 0x80 as that ASCII
    // character.
    const int mib = m_decoder->codec()->mibEnum();
    m_asciiCompatible = mib == 106 || mib == 4 || (mib >= 2250 && mib <= 2258);
}

csvReader::~csvReader() = default;

QStringList csvReader::parseCsvHeader(const QString &line, QChar separator)
{
    QStringList cells;
    QString text = line;
    const QString closing = QString(Quote) + separator;
    while (!text.isEmpty()) {
        int p = text.indexOf(separator);
        if (p < 0)
            p = text.size();
        const QString before = text.left(p);
        if (!text.startsWith(Quote)) {
            cells << before;
            text.remove(0, p + 1);
        } else if (before.endsWith(Quote)) {
            cells << inner(before);
            text.remove(0, p + 1);
        } else {
            // A quoted cell that holds separators ends at a quote followed by one.
            const int q = text.indexOf(closing, p + 1);
            if (q >= 0) {
                cells << text.mid(1, q - 1);
                text.remove(0, q + 2);
            } else if (text.endsWith(Quote)) {
                cells << inner(text);
                text.clear();
            } else {
                // A quote never closed is not a cell of its own: what follows it is cut as
                // if it were not there.
                text.remove(0, 1);
            }
        }
    }
    return cells;
}

QStringList csvReader::readHeader()
{
    QString line;
    QChar c;
    while (next(&c) && c != LineFeed)
        line += c;
    return parseCsvHeader(line.trimmed(), m_separator);
}

bool csvReader::atEnd()
{
    return m_position >= m_block.size() && !fill();
}

// Decodes the next block; false when the input has no character left.
bool csvReader::fill()
{
    while (m_position >= m_block.size()) {
        m_bytes.resize(BlockSize);
        const qint64 read = m_device->read(m_bytes.data(), BlockSize);
        if (read <= 0)
            return false;
        m_position = 0;
        // A block of plain ASCII, the usual case, is widened into the room of the last one;
        // the decoder sees any block while it holds part of a character.
        if (m_asciiCompatible && !m_decoder->needsMoreData() &&
            widenAscii(m_bytes.constData(), int(read)))
            continue;
        m_block = m_decoder->toUnicode(m_bytes.constData(), int(read));
    }
    return true;
}

bool csvReader::widenAscii(const char *bytes, int size)
{
    // One pass that the compiler can vectorise: widen every byte and note any high bit.
    m_block.resize(size);
    auto *to = reinterpret_cast<ushort *>(m_block.data());
    const auto *from = reinterpret_cast<const unsigned char *>(bytes);
    unsigned char high = 0;
    for (int i = 0; i < size; ++i) {
        high |= from[i];
        to[i] = from[i];
    }
    return high < 0x80;
}

inline bool csvReader::next(QChar *c)
{
    if (Q_UNLIKELY(m_position >= m_block.size()) && !fill())
        return false;
    *c = m_block.constData()[m_position++];
    return true;
}

bool csvReader::lineFeedAfterCarriageReturn()
{
    QChar c;
    return next(&c) && c == LineFeed;
}

csvReader::Outcome csvReader::readCsvRecord(int count, QStringList *cells)
{
    // Emptied without giving up its room: the next record has as many cells.
    cells->erase(cells->begin(), cells->end());
    if (count < 1)
        return Dropped;
    QString current;
    bool inQuotes = false;
    // Whether the current cell began with a quote: an empty quoted cell is still a cell.
    bool quoted = false;
    auto endCell = [&] {
        // Handed over, not copied; the cell begins anew as no text.
        cells->append(QString());
        cells->last().swap(current);
        inQuotes = false;
        quoted = false;
    };
    // At the end of the input whatever was begun is the last cell.
    auto endOfInput = [&] {
        if (!cells->isEmpty() || !current.isEmpty() || quoted)
            endCell();
        return cells->size() == count ? Complete : Dropped;
    };

    while (cells->size() < count) {
        QChar c;
        if (!next(&c))
            return endOfInput();
        if (c == m_separator) {
            if (inQuotes)
                current += c;
            else
                endCell();
        } else if (c == CarriageReturn || c == LineFeed) {
            if (c == CarriageReturn && !lineFeedAfterCarriageReturn())
                return Fault;
            ++m_lineBreaks;
            if (inQuotes)
                current += LineFeed;
            else if (cells->isEmpty() && current.isEmpty() && !quoted)
                continue; // a blank line between records separates nothing
            else if (cells->size() == count - 1)
                endCell();
            else
                current += LineFeed;
        } else if (c == Quote) {
            if (!inQuotes) {
                // A quote opens a cell only at its start; inside an unquoted cell it is dropped.
                if (current.isEmpty()) {
                    inQuotes = true;
                    quoted = true;
                }
                continue;
            }
            QChar d;
            if (!next(&d)) {
                endCell();
                return cells->size() == count ? Complete : Dropped;
            }
            if (d == Quote) {
                current += Quote;
            } else if (d == m_separator) {
                endCell();
            } else if (d == CarriageReturn || d == LineFeed) {
                if (d == CarriageReturn && !lineFeedAfterCarriageReturn())
                    return Fault;
                ++m_lineBreaks;
                endCell();
            } else {
                return Fault;
            }
        } else {
            // The characters up to the next one that means something go in at once.
            const int start = m_position - 1;
            int end = m_position;
            const QChar *data = m_block.constData();
            const auto *units = reinterpret_cast<const ushort *>(data);
            const int size = m_block.size();
            const ushort separator = m_separator.unicode();
            while (end < size) {
                const ushort d = units[end];
                if (d == separator || d == '"' || d == '\r' || d == '\n')
                    break;
                ++end;
            }
            // A cell begun here is made at its size rather than grown.
            if (current.isEmpty())
                current = QString(data + start, end - start);
            else
                current.append(data + start, end - start);
            m_position = end;
        }
    }
    return Complete;
}
