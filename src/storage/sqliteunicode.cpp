#include "storage/sqliteunicode.h"

#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <QVector>

#include <algorithm>

#include <sqlite3.h>

namespace {

// Case folding of ASCII is the plain lower case.
uint foldAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

bool isAscii(const unsigned char *text, int bytes)
{
    unsigned char seen = 0;
    for (int i = 0; i < bytes; ++i)
        seen |= text[i];
    return seen < 0x80;
}

// Text of an argument, or false when SQLite could not produce it (out of memory).
bool argumentText(sqlite3_value *value, QString &text)
{
    const void *data = sqlite3_value_text16(value);
    if (!data)
        return false;
    const int bytes = sqlite3_value_bytes16(value);
    text = QString(static_cast<const QChar *>(data), bytes / int(sizeof(QChar)));
    return true;
}

void resultText(sqlite3_context *context, const QString &text)
{
    sqlite3_result_text16(context, text.utf16(), text.size() * int(sizeof(QChar)),
                          SQLITE_TRANSIENT);
}

// Runs a one-argument text function with SQL's NULL-in, NULL-out rule.
template <typename Transform>
void mapText(sqlite3_context *context, sqlite3_value *value, Transform transform)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return sqlite3_result_null(context);
    QString text;
    if (!argumentText(value, text))
        return sqlite3_result_error_nomem(context);
    resultText(context, transform(text));
}

void upperFunc(sqlite3_context *context, int, sqlite3_value **argv)
{
    mapText(context, argv[0], [](const QString &text) { return text.toUpper(); });
}

void lowerFunc(sqlite3_context *context, int, sqlite3_value **argv)
{
    mapText(context, argv[0], [](const QString &text) { return text.toLower(); });
}

// UPPER and LOWER on UTF-8 text: ASCII changes in one buffer that SQLite takes over; other
// text goes through Qt's case mapping, which knows the special cases (ß to SS and the like).
template <bool Upper> void caseUtf8Func(sqlite3_context *context, int, sqlite3_value **argv)
{
    sqlite3_value *value = argv[0];
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto *text = sqlite3_value_text(value);
    if (!text)
        return sqlite3_result_error_nomem(context);
    const int bytes = sqlite3_value_bytes(value);
    if (isAscii(text, bytes)) {
        // SQLite copies a transient result into the memory it keeps for the result from row
        // to row, so a filter over many records allocates nothing per value.
        QVarLengthArray<char, 256> out(bytes);
        const unsigned char from = Upper ? 'a' : 'A';
        const unsigned char to = Upper ? 'z' : 'Z';
        for (int i = 0; i < bytes; ++i) {
            const unsigned char c = text[i];
            out[i] = char(c >= from && c <= to ? c ^ 0x20 : c);
        }
        return sqlite3_result_text(context, out.constData(), bytes, SQLITE_TRANSIENT);
    }
    const void *data = sqlite3_value_text16(value);
    if (!data)
        return sqlite3_result_error_nomem(context);
    const QString raw = QString::fromRawData(static_cast<const QChar *>(data),
                                             sqlite3_value_bytes16(value) / int(sizeof(QChar)));
    resultText(context, Upper ? raw.toUpper() : raw.toLower());
}

void foldFunc(sqlite3_context *context, int, sqlite3_value **argv)
{
    mapText(context, argv[0], [](const QString &text) { return text.toCaseFolded(); });
}

QString titleCase(const QString &text)
{
    const QVector<uint> points = text.toUcs4();
    QVector<uint> out;
    out.reserve(points.size());
    bool wordStart = true;
    for (const uint point : points) {
        if (QChar::isLetterOrNumber(point) || QChar::isMark(point)) {
            out.append(wordStart && QChar::isLetter(point) ? QChar::toTitleCase(point)
                                                           : QChar::toLower(point));
            wordStart = false;
        } else {
            out.append(point);
            wordStart = true;
        }
    }
    return QString::fromUcs4(out.constData(), out.size());
}

void titleFunc(sqlite3_context *context, int, sqlite3_value **argv)
{
    mapText(context, argv[0], titleCase);
}

QString removeAccents(const QString &text)
{
    const QVector<uint> points = text.normalized(QString::NormalizationForm_D).toUcs4();
    QVector<uint> kept;
    kept.reserve(points.size());
    for (const uint point : points) {
        if (QChar::category(point) != QChar::Mark_NonSpacing)
            kept.append(point);
    }
    return QString::fromUcs4(kept.constData(), kept.size())
        .normalized(QString::NormalizationForm_C);
}

void unaccentFunc(sqlite3_context *context, int, sqlite3_value **argv)
{
    mapText(context, argv[0], removeAccents);
}

void unicodeVersionFunc(sqlite3_context *context, int, sqlite3_value **)
{
    // In the order of QChar::UnicodeVersion.
    static const char *const names[] = {
        "",    "1.1", "2.0", "2.1.2", "3.0", "3.1", "3.2", "4.0",  "4.1",  "5.0",  "5.1",  "5.2",
        "6.0", "6.1", "6.2", "6.3",   "7.0", "8.0", "9.0", "10.0", "11.0", "12.0", "12.1", "13.0"};
    const int version = int(QChar::currentUnicodeVersion());
    const int last = int(sizeof(names) / sizeof(names[0])) - 1;
    sqlite3_result_text(context, names[version < last ? version : last], -1, SQLITE_STATIC);
}

// LIKE without regard to letter case for every script: "%" any run, "_" one character,
// the escape character (when given) takes the next pattern character literally. `fold` maps a
// character to the form two equal characters share.
template <typename Char, typename Fold>
bool likeMatch(const Char *pattern, int patternSize, const Char *text, int textSize, uint escape,
               bool hasEscape, Fold fold)
{
    int p = 0;
    int t = 0;
    int starPattern = -1;
    int starText = -1;
    while (t < textSize) {
        if (p < patternSize) {
            const uint c = pattern[p];
            if (hasEscape && c == escape) {
                if (p + 1 < patternSize && fold(pattern[p + 1]) == fold(text[t])) {
                    p += 2;
                    ++t;
                    continue;
                }
                if (p + 1 >= patternSize)
                    return false;
            } else if (c == '%') {
                starPattern = p++;
                // A literal after the run can only match where the text has it.
                if (p < patternSize) {
                    const uint next = pattern[p];
                    if (next != '%' && next != '_' && !(hasEscape && next == escape)) {
                        const uint wanted = fold(next);
                        while (t < textSize && fold(text[t]) != wanted)
                            ++t;
                    }
                }
                starText = t;
                continue;
            } else if (c == '_' || fold(c) == fold(text[t])) {
                ++p;
                ++t;
                continue;
            }
        }
        if (starPattern < 0)
            return false;
        p = starPattern + 1;
        t = ++starText;
    }
    while (p < patternSize && uint(pattern[p]) == '%' && !(hasEscape && escape == '%'))
        ++p;
    return p == patternSize;
}

uint foldCase(uint c)
{
    return QChar::toCaseFolded(c);
}

using ucs4Buffer = QVarLengthArray<uint, 128>;

// The code points of UTF-16 text as QString::toUcs4 gives them: an unpaired surrogate becomes
// the replacement character.
void toUcs4(const ushort *text, int size, ucs4Buffer *out)
{
    out->clear();
    for (int i = 0; i < size; ++i) {
        const ushort unit = text[i];
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(text[i + 1])) {
            out->append(QChar::surrogateToUcs4(unit, text[++i]));
        } else if (QChar::isSurrogate(unit)) {
            out->append(QChar::ReplacementCharacter);
        } else {
            out->append(unit);
        }
    }
}

// The code points of an argument as SQLite translates it to UTF-16; false when it could not.
bool argumentUcs4(sqlite3_value *value, ucs4Buffer *out)
{
    const void *data = sqlite3_value_text16(value);
    if (!data)
        return false;
    toUcs4(static_cast<const ushort *>(data), sqlite3_value_bytes16(value) / 2, out);
    return true;
}

// Checks the arguments of LIKE; false after setting the result.
bool likeArgumentsUsable(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return false;
        }
    }
    const int limit =
        sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1);
    if (sqlite3_value_bytes(argv[0]) > limit) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return false;
    }
    return true;
}

const char escapeError[] = "ESCAPE expression must be a single character";

void likeFunc(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (!likeArgumentsUsable(context, argc, argv))
        return;
    QString pattern;
    QString text;
    QString escape;
    if (!argumentText(argv[0], pattern) || !argumentText(argv[1], text) ||
        (argc == 3 && !argumentText(argv[2], escape)))
        return sqlite3_result_error_nomem(context);
    const QVector<uint> escapePoints = escape.toUcs4();
    if (argc == 3 && escapePoints.size() != 1)
        return sqlite3_result_error(context, escapeError, -1);
    const bool hasEscape = argc == 3;
    const QVector<uint> patternPoints = pattern.toUcs4();
    const QVector<uint> textPoints = text.toUcs4();
    sqlite3_result_int(context,
                       likeMatch(patternPoints.constData(), patternPoints.size(),
                                 textPoints.constData(), textPoints.size(),
                                 hasEscape ? escapePoints.first() : 0, hasEscape, foldCase));
}

// LIKE on UTF-8 text: ASCII is matched on SQLite's own bytes, anything else as code points
// in stack buffers.
void likeUtf8Func(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (!likeArgumentsUsable(context, argc, argv))
        return;
    const bool hasEscape = argc == 3;
    const auto *pattern = sqlite3_value_text(argv[0]);
    const int patternBytes = sqlite3_value_bytes(argv[0]);
    const auto *text = sqlite3_value_text(argv[1]);
    const int textBytes = sqlite3_value_bytes(argv[1]);
    const auto *escape = hasEscape ? sqlite3_value_text(argv[2]) : nullptr;
    const int escapeBytes = hasEscape ? sqlite3_value_bytes(argv[2]) : 0;
    if (!pattern || !text || (hasEscape && !escape))
        return sqlite3_result_error_nomem(context);
    if (isAscii(pattern, patternBytes) && isAscii(text, textBytes) &&
        (!hasEscape || isAscii(escape, escapeBytes))) {
        if (hasEscape && escapeBytes != 1)
            return sqlite3_result_error(context, escapeError, -1);
        return sqlite3_result_int(context,
                                  likeMatch(pattern, patternBytes, text, textBytes,
                                            hasEscape ? escape[0] : 0u, hasEscape, foldAscii));
    }
    ucs4Buffer patternPoints;
    ucs4Buffer textPoints;
    ucs4Buffer escapePoints;
    if (!argumentUcs4(argv[0], &patternPoints) || !argumentUcs4(argv[1], &textPoints) ||
        (hasEscape && !argumentUcs4(argv[2], &escapePoints)))
        return sqlite3_result_error_nomem(context);
    if (hasEscape && escapePoints.size() != 1)
        return sqlite3_result_error(context, escapeError, -1);
    sqlite3_result_int(context,
                       likeMatch(patternPoints.constData(), patternPoints.size(),
                                 textPoints.constData(), textPoints.size(),
                                 hasEscape ? escapePoints.first() : 0, hasEscape, foldCase));
}

int nocaseUtf8(void *, int length1, const void *text1, int length2, const void *text2)
{
    const auto *first = static_cast<const unsigned char *>(text1);
    const auto *second = static_cast<const unsigned char *>(text2);
    if (isAscii(first, length1) && isAscii(second, length2)) {
        const int common = std::min(length1, length2);
        for (int i = 0; i < common; ++i) {
            const int diff = int(foldAscii(first[i])) - int(foldAscii(second[i]));
            if (diff)
                return diff;
        }
        return length1 == length2 ? 0 : (length1 < length2 ? -1 : 1);
    }
    return QString::compare(QString::fromUtf8(static_cast<const char *>(text1), length1),
                            QString::fromUtf8(static_cast<const char *>(text2), length2),
                            Qt::CaseInsensitive);
}

int nocaseUtf16(void *, int length1, const void *text1, int length2, const void *text2)
{
    const QStringView first(static_cast<const QChar *>(text1), length1 / int(sizeof(QChar)));
    const QStringView second(static_cast<const QChar *>(text2), length2 / int(sizeof(QChar)));
    return first.compare(second, Qt::CaseInsensitive);
}

int registerFunctions(sqlite3 *db, char **, const void *)
{
    using Function = void (*)(sqlite3_context *, int, sqlite3_value **);
    struct Entry
    {
        const char *name;
        int arguments;
        int encoding;
        Function function;
    };
    // SQLite calls the version of the database's encoding, so UTF-8 text reaches the UTF-8
    // versions untranslated.
    static const Entry entries[] = {
        {"upper", 1, SQLITE_UTF16, upperFunc},
        {"upper", 1, SQLITE_UTF8, caseUtf8Func<true>},
        {"lower", 1, SQLITE_UTF16, lowerFunc},
        {"lower", 1, SQLITE_UTF8, caseUtf8Func<false>},
        {"fold", 1, SQLITE_UTF16, foldFunc},
        {"title", 1, SQLITE_UTF16, titleFunc},
        {"unaccent", 1, SQLITE_UTF16, unaccentFunc},
        {"unicode_version", 0, SQLITE_UTF16, unicodeVersionFunc},
        {"like", 2, SQLITE_UTF16, likeFunc},
        {"like", 3, SQLITE_UTF16, likeFunc},
        {"like", 2, SQLITE_UTF8, likeUtf8Func},
        {"like", 3, SQLITE_UTF8, likeUtf8Func},
    };
    for (const Entry &entry : entries) {
        const int rc = sqlite3_create_function(db, entry.name, entry.arguments,
                                               entry.encoding | SQLITE_DETERMINISTIC, nullptr,
                                               entry.function, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    int rc = sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, nocaseUtf8);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation(db, "NOCASE", SQLITE_UTF16, nullptr, nocaseUtf16);
    return rc;
}

} // namespace

int sqlite3_unicode_load()
{
    return sqlite3_auto_extension(reinterpret_cast<void (*)()>(registerFunctions));
}

void sqlite3_unicode_free()
{
    sqlite3_reset_auto_extension();
}

void sqliteUtf8ToUtf16(const void *text, int bytes, utf16Buffer *out)
{
    // The value bits of a lead byte; bytes past 0xf7 keep fewer, as in SQLite.
    static const unsigned char leadBits[64] = {
        0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c,
        0x0d, 0x0e, 0x0f, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,
        0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
        0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x00, 0x01, 0x02, 0x03,
        0x04, 0x05, 0x06, 0x07, 0x00, 0x01, 0x02, 0x03, 0x00, 0x01, 0x00, 0x00,
    };
    const auto *in = static_cast<const unsigned char *>(text);
    const unsigned char *end = in + bytes;
    out->clear();
    out->reserve(bytes);
    while (in < end) {
        quint32 c = *in++;
        if (c >= 0xc0) {
            // Every continuation byte that follows counts, however many there are.
            c = leadBits[c - 0xc0];
            while (in < end && (*in & 0xc0) == 0x80)
                c = (c << 6) + (0x3f & *in++);
            if (c < 0x80 || (c & 0xfffff800) == 0xd800 || (c & 0xfffffffe) == 0xfffe)
                c = 0xfffd;
        }
        if (c <= 0xffff) {
            out->append(ushort(c));
        } else {
            out->append(ushort(0xd800 + (((c - 0x10000) >> 10) & 0x3ff)));
            out->append(ushort(0xdc00 + (c & 0x3ff)));
        }
    }
}
