#pragma once

#include <QChar>
#include <QString>

// Conversions between UTF-16 and the UTF-8 the database keeps its texts in.
namespace utf8Text {
// Writes the text as UTF-8 from `to` on, which has room for three bytes per unit; returns the
// end. A lone half of a surrogate pair becomes U+FFFD, as it stands for no character.
char *encode(const QChar *text, int size, char *to);
// The length of the well-formed character of UTF-8 at `at` (1 to 4 bytes), its code in
// *code; 0 when the bytes there are no whole character of Unicode.
int character(const unsigned char *at, const unsigned char *end, uint *code);
// The text of well-formed UTF-8 (as encode() writes it), every character kept, a byte-order
// mark too.
QString decode(const char *bytes, int size);
} // namespace utf8Text
