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

int utf8Text::character(const unsigned char *at, const unsigned char *end, uint *code)
{
    const unsigned char c = *at;
    if (c < 0x80) {
        *code = c;
        return 1;
    }
    int follow = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (c >= 0xc2 && c <= 0xdf) {
        follow = 1;
        *code = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
        follow = 2;
        *code = c & 0x0f;
        if (c == 0xe0)
            low = 0xa0;
        else if (c == 0xed)
            high = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        follow = 3;
        *code = c & 0x07;
        if (c == 0xf0)
            low = 0x90;
        else if (c == 0xf4)
            high = 0x8f;
    } else {
        return 0;
    }
    if (end - at <= follow || at[1] < low || at[1] > high)
        return 0;
    for (int i = 1; i <= follow; ++i) {
        if (at[i] < 0x80 || at[i] > 0xbf)
            return 0;
        *code = (*code << 6) | (at[i] & 0x3f);
    }
    return follow + 1;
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
