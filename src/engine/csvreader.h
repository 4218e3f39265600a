#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;
class QTextCodec;
class textDecoder;

// Reads a CSV text: the first line whole as the header, then record after record, each with as
// many cells as the header has. A record may span lines; the quote character is the double
// quote. Only the record being read is held, besides a block of the input.
class csvReader
{
public:
    // Bytes taken from the device at a time.
    static constexpr int BlockSize = 1 << 16;

    enum Outcome {
        Complete, // the record has all its cells
        Dropped,  // the input ended before the record was complete
        Fault,    // the text is not CSV; nothing after it can be trusted
    };

    // Reads the device from its current position, not owned, in the encoding given (UTF-8
    // when null); a Unicode byte-order mark at the start sets the encoding and is skipped, any
    // other U+FEFF is a character.
    csvReader(QIODevice *device, QTextCodec *codec, QChar separator);
    ~csvReader();
    csvReader(const csvReader &) = delete;
    csvReader &operator=(const csvReader &) = delete;

    // Cuts a header line into cells; quotes around a cell are removed, doubled quotes inside
    // it stay doubled, blanks around a cell stay.
    static QStringList parseCsvHeader(const QString &line, QChar separator);
    // The first line, up to its line feed, with white space removed at both ends, cut into
    // cells.
    QStringList readHeader();

    // Reads the next record of `count` cells into *cells. After a fault *cells holds the cells
    // read before it.
    Outcome readCsvRecord(int count, QStringList *cells);

    // No character left to read.
    bool atEnd();
    // Line breaks read since the header line, a CR LF pair counting once.
    int lineBreaks() const { return m_lineBreaks; }

private:
    bool fill();
    // Puts the bytes in the block as they are; false, with the block spoilt, when one is not
    // ASCII.
    bool widenAscii(const char *bytes, int size);
    bool next(QChar *c);
    // Reads the LF that must follow a CR; false when another character or none follows.
    bool lineFeedAfterCarriageReturn();

    QIODevice *m_device;
    std::unique_ptr<textDecoder> m_decoder;
    QChar m_separator;
    QByteArray m_bytes;
    QString m_block;
    int m_position = 0;
    int m_lineBreaks = 0;
    bool m_asciiCompatible = false;
};
