#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Turns the chunks of an object window's CSV export into the lines of the file. A chunk holds
// records separated by CR LF, each with its cells separated by "||:" in header order and inner
// double quotes already doubled. A value holding CR LF splits its record; the pieces are
// joined again until the header's cell count is reached.
class csvExportWriter
{
public:
    // The display text of one cell of the given column.
    using Formatter = std::function<QString(int column, const QString &cell)>;

    csvExportWriter(const QStringList &header, const QString &separator, Formatter format);

    // The header cells joined by the separator, without a line end.
    QString HeaderLine() const;
    // One line per record, each ended by CR LF; the raw text of a record that cannot be split
    // into the header's cell count goes to failed instead.
    QString Chunk(const QString &records, QStringList *failed) const;

    // A line split at a one-character separator, a cell that starts with a double quote running
    // to the quote that is followed by the separator.
    static QStringList SplitLine(const QString &line, const QString &separator);
    // The text enclosed in double quotes when it holds the separator, a line feed or a quote.
    static QString Quoted(const QString &text, const QString &separator);

private:
    bool separatedLine(const QString &record) const;
    QStringList cellsOf(const QString &record) const;

    QStringList m_header;
    QString m_separator;
    Formatter m_format;
};
