#include "storage/sqliteunicode.h"

#include <QString>
#include <QStringView>
#include <QVector>

#include <sqlite3.h>

namespace {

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
// the escape character (when given) takes the next pattern character literally.
bool likeMatch(const QVector<uint> &pattern, const QVector<uint> &text, uint escape, bool hasEscape)
{
    int p = 0;
    int t = 0;
    int starPattern = -1;
    int starText = -1;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const uint c = pattern.at(p);
            if (hasEscape && c == escape) {
                if (p + 1 < pattern.size() &&
                    QChar::toCaseFolded(pattern.at(p + 1)) == QChar::toCaseFolded(text.at(t))) {
                    p += 2;
                    ++t;
                    continue;
                }
                if (p + 1 >= pattern.size())
                    return false;
            } else if (c == '%') {
                starPattern = p++;
                starText = t;
                continue;
            } else if (c == '_' || QChar::toCaseFolded(c) == QChar::toCaseFolded(text.at(t))) {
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
    while (p < pattern.size() && pattern.at(p) == '%' && !(hasEscape && escape == '%'))
        ++p;
    return p == pattern.size();
}

void likeFunc(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(context);
    }
    const int limit =
        sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1);
    if (sqlite3_value_bytes(argv[0]) > limit)
        return sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
    QString pattern;
    QString text;
    QString escape;
    if (!argumentText(argv[0], pattern) || !argumentText(argv[1], text) ||
        (argc == 3 && !argumentText(argv[2], escape)))
        return sqlite3_result_error_nomem(context);
    const QVector<uint> escapePoints = escape.toUcs4();
    if (argc == 3 && escapePoints.size() != 1)
        return sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
    const bool hasEscape = argc == 3;
    sqlite3_result_int(context, likeMatch(pattern.toUcs4(), text.toUcs4(),
                                          hasEscape ? escapePoints.first() : 0, hasEscape));
}

int nocaseUtf8(void *, int length1, const void *text1, int length2, const void *text2)
{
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
        Function function;
    };
    static const Entry entries[] = {
        {"upper", 1, upperFunc},       {"lower", 1, lowerFunc},
        {"fold", 1, foldFunc},         {"title", 1, titleFunc},
        {"unaccent", 1, unaccentFunc}, {"unicode_version", 0, unicodeVersionFunc},
        {"like", 2, likeFunc},         {"like", 3, likeFunc},
    };
    for (const Entry &entry : entries) {
        const int rc = sqlite3_create_function(db, entry.name, entry.arguments,
                                               SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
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
