#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;
class QTextCodec;
class QTextDecoder;

// Decodes a text that is read in pieces. Only a byte-order mark at the very start of the text is
// one: it names the encoding and is read past; U+FEFF anywhere else is a character, wherever the
// pieces are cut. Left to itself, Qt's decoder (and QTextStream with it) drops a U+FEFF that a
// piece completes while all before it was ASCII.
class textDecoder
{
public:
    // Enough bytes to recognise any byte-order mark.
    static constexpr int MarkSize = 4;

    // Reads past a byte-order mark at the device's current position, if the device can show one
    // there; the text is in `codec` (UTF-8 when null) unless the mark names another encoding.
    textDecoder(QIODevice *device, QTextCodec *codec);
    ~textDecoder();
    textDecoder(const textDecoder &) = delete;
    textDecoder &operator=(const textDecoder &) = delete;

    // The text from the device's position to its end, decoded at once, cut into lines as
    // QTextStream::readLine cuts them: at each line feed, with a carriage return before it (or
    // at the very end) dropped.
    static QStringList ReadLines(QIODevice *device, QTextCodec *codec);

    QTextCodec *codec() const { return m_codec; }
    // The characters the bytes complete; a character they begin is kept for the next piece.
    QString toUnicode(const char *bytes, int size);
    // Whether the last piece ended inside a character.
    bool needsMoreData() const;

private:
    QTextCodec *m_codec = nullptr;
    std::unique_ptr<QTextDecoder> m_decoder;
};
