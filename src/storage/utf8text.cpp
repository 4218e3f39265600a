#include "storage/utf8text.h"

char *utf8Text::encode(const QChar *text, int size, char *to)
{
    const ushort *from = reinterpret_cast<const ushort *>(text);
    const ushort *end = from + size;
    while (from < end) {
        uint c = *from++;
        if (c < 0x80) {
            *to++ = char(c);
            continue;
        }
        if (c < 0x800) {
            *to++ = char(0xc0 | (c >> 6));
            *to++ = char(0x80 | (c & 0x3f));
            continue;
        }
        if (QChar::isHighSurrogate(c) && from < end && QChar::isLowSurrogate(*from)) {
            c = QChar::surrogateToUcs4(ushort(c), *from++);
            *to++ = char(0xf0 | (c >> 18));
            *to++ = char(0x80 | ((c >> 12) & 0x3f));
        } else {
            if (QChar::isSurrogate(c))
                c = QChar::ReplacementCharacter;
            *to++ = char(0xe0 | (c >> 12));
        }
        *to++ = char(0x80 | ((c >> 6) & 0x3f));
        *to++ = char(0x80 | (c & 0x3f));
    }
    return to;
}

QString utf8Text::decode(const char *bytes, int size)
{
    if (size <= 0)
        return QString();
    QString text(size, Qt::Uninitialized);
    auto *to = reinterpret_cast<ushort *>(text.data());
    ushort *const start = to;
    const auto *from = reinterpret_cast<const unsigned char *>(bytes);
    const auto *end = from + size;
    while (from < end) {
        const uint c = *from++;
        if (c < 0x80) {
            *to++ = ushort(c);
        } else if (c < 0xe0) {
            if (end - from < 1)
                break;
            *to++ = ushort(((c & 0x1f) << 6) | (from[0] & 0x3f));
            from += 1;
        } else if (c < 0xf0) {
            if (end - from < 2)
                break;
            *to++ = ushort(((c & 0x0f) << 12) | ((from[0] & 0x3f) << 6) | (from[1] & 0x3f));
            from += 2;
        } else {
            if (end - from < 3)
                break;
            const uint u = ((c & 0x07) << 18) | ((from[0] & 0x3f) << 12) | ((from[1] & 0x3f) << 6) |
                           (from[2] & 0x3f);
            *to++ = QChar::highSurrogate(u);
            *to++ = QChar::lowSurrogate(u);
            from += 3;
        }
    }
    text.resize(int(to - start));
    return text;
}
