#pragma once

#include "engine/csvreader.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QIODevice;
class QTextCodec;
class textDecoder;

// Reads a CSV text as csvReader does, giving the cells of a record as UTF-8 that can go to the
// database as it is. After a fault nothing read is to be trusted: it may begin inside a
// character. Input that is plain UTF-8 (or ASCII in an encoding that reads ASCII as
// itself) is cut as it stands; any other block is decoded as csvReader decodes it and written
// in UTF-8 once.
class csvByteReader
{
public:
    // The cells of one record, their bytes one after another.
    class record
    {
    public:
        int size() const { return int(m_ends.size()); }
        const char *data(int cell) const { return m_bytes.data() + start(cell); }
        int length(int cell) const { return m_ends[size_t(cell)] - start(cell); }
        // The cell as csvReader gives it: no text when it is empty.
        QString text(int cell) const;
        QStringList texts() const;

    private:
        friend class csvByteReader;
        int start(int cell) const { return cell == 0 ? 0 : m_ends[size_t(cell) - 1]; }
        void clear();
        // Only the text of the cells is kept: a reused record keeps its room.
        std::string m_bytes;
        std::vector<int> m_ends;
    };

    // As csvReader's.
    csvByteReader(QIODevice *device, QTextCodec *codec, QChar separator);
    ~csvByteReader();
    csvByteReader(const csvByteReader &) = delete;
    csvByteReader &operator=(const csvByteReader &) = delete;

    QStringList readHeader();
    csvReader::Outcome readCsvRecord(int count, record *cells);
    bool atEnd();
    int lineBreaks() const;

private:
    bool fill();
    // Whether the block reads as the very bytes it is, so that decoding can be skipped.
    bool asItStands(const char *bytes, int size) const;
    // The decoded text as the block to cut.
    void putBlock(const QString &text);
    bool next(char *c);
    bool lineFeedAfterCarriageReturn();

    // A separator outside ASCII is not one byte: such a file is cut by the character reader.
    std::unique_ptr<csvReader> m_characters;
    QStringList m_cells;

    QIODevice *m_device;
    std::unique_ptr<textDecoder> m_decoder;
    char m_separator = 0;
    QByteArray m_bytes;
    // The block being cut, in UTF-8.
    QByteArray m_block;
    int m_position = 0;
    int m_lineBreaks = 0;
    // The first half of a surrogate pair that ended the last decoded block.
    QChar m_heldHalf;
    bool m_utf8 = false;
    bool m_asciiCompatible = false;
};
