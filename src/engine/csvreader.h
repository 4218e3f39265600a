#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class QTextStream;

// Reads a CSV text: the first line whole as the header, then record after record, each with as
// many cells as the header has. A record may span lines; the quote character is the double
// quote. Only the record being read is held, besides a block of the stream.
class csvReader
{
public:
    enum Outcome {
        Complete, // the record has all its cells
        Dropped,  // the input ended before the record was complete
        Fault,    // the text is not CSV; nothing after it can be trusted
    };

    // The stream is not owned and is read from its current position.
    csvReader(QTextStream *stream, QChar separator);

    // Cuts a header line into cells; quotes around a cell are removed, doubled quotes inside
    // it stay doubled, blanks around a cell stay.
    static QStringList parseCsvHeader(const QString &line, QChar separator);
    // The stream's first line with white space removed at both ends, cut into cells.
    QStringList readHeader();

    // Reads the next record of `count` cells into *cells. After a fault *cells holds the cells
    // read before it.
    Outcome readCsvRecord(int count, QStringList *cells);

    // No character left to read.
    bool atEnd() const;
    // Line breaks read since the header line, a CR LF pair counting once.
    int lineBreaks() const { return m_lineBreaks; }

private:
    bool next(QChar *c);
    // Reads the LF that must follow a CR; false when another character or none follows.
    bool lineFeedAfterCarriageReturn();

    QTextStream *m_stream;
    QChar m_separator;
    QString m_block;
    int m_position = 0;
    int m_lineBreaks = 0;
};
