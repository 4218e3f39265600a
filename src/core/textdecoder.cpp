#include "core/textdecoder.h"

#include <QIODevice>
#include <QTextCodec>

#include <cstring>

namespace {
struct byteOrderMark
{
    const char *bytes;
    int size;
    int mib;
};

// Those Qt recognises, in its order: a UTF-32 little-endian mark begins as the UTF-16 one.
const byteOrderMark Marks[] = {
    {"\x00\x00\xfe\xff", 4, 1018}, // UTF-32BE
    {"\xff\xfe\x00\x00", 4, 1019}, // UTF-32LE
    {"\xfe\xff", 2, 1013},         // UTF-16BE
    {"\xff\xfe", 2, 1014},         // UTF-16LE
    {"\xef\xbb\xbf", 3, 106},      // UTF-8
};
} // namespace

textDecoder::textDecoder(QIODevice *device, QTextCodec *codec)
{
    m_codec = codec ? codec : QTextCodec::codecForName("UTF-8");
    const QByteArray start = device->peek(MarkSize);
    for (const byteOrderMark &mark : Marks) {
        if (start.size() >= mark.size &&
            std::memcmp(start.constData(), mark.bytes, size_t(mark.size)) == 0) {
            m_codec = QTextCodec::codecForMib(mark.mib);
            device->skip(mark.size);
            break;
        }
    }
    // The mark, if any, is read: from here on U+FEFF is text.
    m_decoder.reset(m_codec->makeDecoder(QTextCodec::IgnoreHeader));
}

textDecoder::~textDecoder() = default;

QStringList textDecoder::ReadLines(QIODevice *device, QTextCodec *codec)
{
    textDecoder decoder(device, codec);
    const QByteArray bytes = device->readAll();
    QStringList lines = decoder.toUnicode(bytes.constData(), bytes.size()).split(QLatin1Char('\n'));
    // A line feed ends a line; it begins none.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QString textDecoder::toUnicode(const char *bytes, int size)
{
    return m_decoder->toUnicode(bytes, size);
}

bool textDecoder::needsMoreData() const
{
    return m_decoder->needsMoreData();
}
