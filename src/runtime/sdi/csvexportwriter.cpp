#include "runtime/sdi/csvexportwriter.h"

#include "core/str.h"

#include <utility>

csvExportWriter::csvExportWriter(const QStringList &header, const QString &separator,
                                 Formatter format)
    : m_header(header), m_separator(separator), m_format(std::move(format))
{}

QString csvExportWriter::HeaderLine() const
{
    QStringList cells;
    cells.reserve(m_header.size());
    for (const QString &name : m_header)
        cells << Quoted(name, m_separator);
    return cells.join(m_separator);
}

QString csvExportWriter::Chunk(const QString &records, QStringList *failed) const
{
    if (records.isEmpty())
        return QString();
    const QString lineEnd = Str::NewLineCRLF();
    const QStringList pieces = records.split(lineEnd);
    const int wanted = m_header.size();
    QString out;
    for (int i = 0; i < pieces.size(); ++i) {
        QString record = pieces.at(i);
        int cells = record.count(Str::Sep3()) + 1;
        // A value with a line break of its own continues in the next piece: a record still
        // short of cells, or a single cell that cannot be a record, belongs to the one before.
        while (i + 1 < pieces.size()) {
            const QString &next = pieces.at(i + 1);
            const int nextCells = next.count(Str::Sep3()) + 1;
            const int joined = cells + nextCells - 1;
            if (joined > wanted || (cells < wanted && separatedLine(record)) ||
                (cells >= wanted && (nextCells >= wanted || separatedLine(next))))
                break;
            record += lineEnd + pieces.at(++i);
            cells = joined;
        }
        const QStringList values = cellsOf(record);
        if (values.size() != wanted) {
            if (failed)
                failed->append(record);
            continue;
        }
        QStringList line;
        line.reserve(wanted);
        for (int column = 0; column < wanted; ++column)
            line << Quoted(m_format ? m_format(column, values.at(column)) : values.at(column),
                           m_separator);
        out += line.join(m_separator) + lineEnd;
    }
    return out;
}

// A record written as a line of separated cells instead of "||:" cells.
bool csvExportWriter::separatedLine(const QString &record) const
{
    return m_separator.size() == 1 && !record.contains(Str::Sep3()) &&
           SplitLine(record, m_separator).size() == m_header.size();
}

QStringList csvExportWriter::cellsOf(const QString &record) const
{
    QStringList values = record.split(Str::Sep3());
    if (values.size() == m_header.size() || m_separator.size() != 1)
        return values;
    values = SplitLine(record, m_separator);
    // A quoted cell of such a line holds its value between the quotes.
    const QString quote = Str::DblQuote();
    for (QString &value : values) {
        if (value.size() >= 2 && value.startsWith(quote) && value.endsWith(quote))
            value = value.mid(1, value.size() - 2);
    }
    return values;
}

QStringList csvExportWriter::SplitLine(const QString &line, const QString &separator)
{
    if (separator.isEmpty())
        return {line};
    QStringList cells;
    const QString quote = Str::DblQuote();
    int at = 0;
    while (true) {
        const int next = line.indexOf(separator, at);
        if (next < 0) {
            cells << line.mid(at);
            break;
        }
        if (line.midRef(at).startsWith(quote)) {
            const int nextQuote = line.indexOf(quote, at + 1);
            if (nextQuote < 0 || next < nextQuote) {
                // A separator inside the quotes: the cell ends at the quote before a separator.
                const int end = line.indexOf(quote + separator, at + 1);
                if (end < 0) {
                    cells << line.mid(at);
                    break;
                }
                cells << line.mid(at, end + 1 - at);
                at = end + 1 + separator.size();
                continue;
            }
        }
        cells << line.mid(at, next - at);
        at = next + separator.size();
    }
    return cells;
}

QString csvExportWriter::Quoted(const QString &text, const QString &separator)
{
    const QString quote = Str::DblQuote();
    if ((!separator.isEmpty() && text.contains(separator)) || text.contains(QLatin1Char('\n')) ||
        text.contains(quote))
        return quote + text + quote;
    return text;
}
