// The Unicode functions and collations against the plain QString implementation they
// replaced, kept here as the reference: same answers on words of many scripts, on malformed
// UTF-8 and on values that are not text.
#include "storage/sqliteunicode.h"
#include "testconnection.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace reference {

bool argumentText(sqlite3_value *value, QString &text)
{
    const void *data = sqlite3_value_text16(value);
    if (!data)
        return false;
    const int bytes = sqlite3_value_bytes16(value);
    text = QString(static_cast<const QChar *>(data), bytes / int(sizeof(QChar)));
    return true;
}

template <typename Transform>
void mapText(sqlite3_context *context, sqlite3_value *value, Transform transform)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return sqlite3_result_null(context);
    QString text;
    if (!argumentText(value, text))
        return sqlite3_result_error_nomem(context);
    const QString result = transform(text);
    sqlite3_result_text16(context, result.utf16(), result.size() * int(sizeof(QChar)),
                          SQLITE_TRANSIENT);
}

void upperFunc(sqlite3_context *context, int, sqlite3_value **argv)
{
    mapText(context, argv[0], [](const QString &text) { return text.toUpper(); });
}

void lowerFunc(sqlite3_context *context, int, sqlite3_value **argv)
{
    mapText(context, argv[0], [](const QString &text) { return text.toLower(); });
}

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

QString fromRaw(const void *text, int bytes)
{
    return QString::fromRawData(static_cast<const QChar *>(text), bytes / int(sizeof(QChar)));
}

int nocaseUtf16(void *, int length1, const void *text1, int length2, const void *text2)
{
    return QString::compare(fromRaw(text1, length1), fromRaw(text2, length2), Qt::CaseInsensitive);
}

int localeUtf16(void *, int length1, const void *text1, int length2, const void *text2)
{
    return QString::localeAwareCompare(fromRaw(text1, length1), fromRaw(text2, length2));
}

bool install(sqlite3 *db)
{
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function(db, "ref_upper", 1, flags, nullptr, upperFunc, nullptr,
                                   nullptr) == SQLITE_OK &&
           sqlite3_create_function(db, "ref_lower", 1, flags, nullptr, lowerFunc, nullptr,
                                   nullptr) == SQLITE_OK &&
           sqlite3_create_function(db, "ref_like", 2, flags, nullptr, likeFunc, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(db, "ref_like", 3, flags, nullptr, likeFunc, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_collation(db, "REF_NOCASE", SQLITE_UTF8, nullptr, nocaseUtf8) ==
               SQLITE_OK &&
           sqlite3_create_collation(db, "REF_NOCASE", SQLITE_UTF16, nullptr, nocaseUtf16) ==
               SQLITE_OK &&
           sqlite3_create_collation(db, "REF_LOCALE", SQLITE_UTF16, nullptr, localeUtf16) ==
               SQLITE_OK;
}

} // namespace reference

namespace {

// Malformed UTF-8 as hex: stray and truncated sequences, overlong forms, surrogates,
// non-characters, code points past U+10FFFF and a long run of continuation bytes.
const char *const malformed[] = {
    "80",     "C3",       "C328",     "41C3",     "E28228",     "EDA080",       "EDBFBF",
    "EFBFBE", "C0AF",     "E080AF",   "F4908080", "F888808080", "FC8480808080", "C180808080808080",
    "FF",     "6180C362", "F0908D88", "F09F9880", "00",         "610062",
};

} // namespace

class tst_SQLiteUnicodeReference : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void utf8Translation_data();
    void utf8Translation();
    void caseFunctions();
    void like_data();
    void like();
    void collations_data();
    void collations();

private:
    QStringList mismatches(const QString &sql);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestConnection> m_c;
};

void tst_SQLiteUnicodeReference::initTestCase()
{
    TestConnection::registerDriver();
    m_dir = std::make_unique<QTemporaryDir>();
    m_c = std::make_unique<TestConnection>(m_dir->filePath(QStringLiteral("u.db")));
    QVERIFY(m_c->opened());
    QVERIFY(reference::install(qvariant_cast<sqlite3 *>(m_c->db().driver()->handle())));
    QCOMPARE(m_c->scalar(QStringLiteral("PRAGMA encoding")).toString(), QStringLiteral("UTF-8"));

    const QStringList words = {
        QString(),
        QStringLiteral("abc"),
        QStringLiteral("ABC"),
        QStringLiteral("Hello World"),
        // Longer than the case functions' stack buffer.
        QStringLiteral("Hello World %_ ").repeated(40),
        QStringLiteral("a_b%c\\d"),
        QStringLiteral("ab"),
        QStringLiteral("Ab"),
        QStringLiteral("straße"),
        QStringLiteral("STRASSE"),
        QStringLiteral("Straße"),
        QStringLiteral("ẞ"),
        QStringLiteral("ﬀ"),
        QStringLiteral("ǅemal"),
        QStringLiteral("ŉ"),
        QStringLiteral("İstanbul"),
        QStringLiteral("istanbul"),
        QStringLiteral("ıi"),
        QStringLiteral("IİıI"),
        QStringLiteral("ΣΊΣΥΦΟΣ"),
        QStringLiteral("σίσυφος"),
        QStringLiteral("ς"),
        QStringLiteral("Σ"),
        QStringLiteral("Ёлка"),
        QStringLiteral("ёЛКА"),
        QStringLiteral("ДОМ"),
        QStringLiteral("дом"),
        QStringLiteral("e\u0301cole"),
        QStringLiteral("école"),
        QStringLiteral("A\u030Angstrom"),
        QStringLiteral("Ångström"),
        QStringLiteral("\u212A"),
        QStringLiteral("k"),
        QStringLiteral("\u017F"),
        QStringLiteral("s"),
        QStringLiteral("😀x"),
        QStringLiteral("\U00010400"),
        QStringLiteral("\U00010428"),
        QStringLiteral("Ärger"),
        QStringLiteral("zebra"),
        QStringLiteral("Zoo"),
        QStringLiteral("a"),
        QStringLiteral("_"),
        QStringLiteral("%"),
    };
    QVERIFY(m_c->exec(QStringLiteral("CREATE TABLE w (x)")));
    QSqlQuery insert(m_c->db());
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO w VALUES (?)")));
    for (const QString &word : words) {
        insert.addBindValue(word.isNull() ? QStringLiteral("") : word);
        QVERIFY(insert.exec());
    }
    for (const char *hex : malformed)
        QVERIFY(m_c->exec(
            QStringLiteral("INSERT INTO w VALUES (CAST(x'%1' AS TEXT))").arg(QLatin1String(hex))));
    QVERIFY(m_c->exec(QStringLiteral(
        "INSERT INTO w VALUES (12), (-1.5), (x'41C362'), (NULL), ('x' || char(0) || 'Y')")));
}

void tst_SQLiteUnicodeReference::cleanupTestCase()
{
    m_c.reset();
    m_dir.reset();
}

// The rows of a query whose last two columns differ, each as its columns joined.
QStringList tst_SQLiteUnicodeReference::mismatches(const QString &sql)
{
    QSqlQuery query(m_c->db());
    if (!query.exec(sql))
        return {QStringLiteral("failed: ") + query.lastError().text()};
    QStringList found;
    const int columns = query.record().count();
    while (query.next()) {
        if (query.value(columns - 1) == query.value(columns - 2) &&
            query.value(columns - 1).isNull() == query.value(columns - 2).isNull())
            continue;
        QStringList cells;
        for (int i = 0; i < columns; ++i)
            cells << query.value(i).toString();
        found << cells.join(QLatin1String(" | "));
    }
    return found;
}

void tst_SQLiteUnicodeReference::utf8Translation_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const char *hex : malformed)
        QTest::newRow(hex) << QByteArray::fromHex(hex);
    QTest::newRow("valid mixed") << QStringLiteral("aЖ😀ß").toUtf8();
    QTest::newRow("empty") << QByteArray();
}

// SQLite's own translation is what the UTF-8 collation has to reproduce.
void tst_SQLiteUnicodeReference::utf8Translation()
{
    QFETCH(QByteArray, bytes);
    QSqlQuery query(m_c->db());
    QVERIFY(
        query.exec(QStringLiteral("SELECT CAST(x'%1' AS TEXT)").arg(QLatin1String(bytes.toHex()))));
    QVERIFY(query.next());
    const QString expected = query.value(0).toString();
    utf16Buffer translated;
    sqliteUtf8ToUtf16(bytes.constData(), bytes.size(), &translated);
    QCOMPARE(QString(reinterpret_cast<const QChar *>(translated.constData()), translated.size()),
             expected);
}

void tst_SQLiteUnicodeReference::caseFunctions()
{
    QCOMPARE(mismatches(QStringLiteral("SELECT hex(x), typeof(upper(x)) || hex(upper(x)), "
                                       "typeof(ref_upper(x)) || hex(ref_upper(x)) FROM w")),
             QStringList());
    QCOMPARE(mismatches(QStringLiteral("SELECT hex(x), typeof(lower(x)) || hex(lower(x)), "
                                       "typeof(ref_lower(x)) || hex(ref_lower(x)) FROM w")),
             QStringList());
    // Chained the way the filters use them.
    QCOMPARE(mismatches(QStringLiteral("SELECT hex(x), hex(upper(lower(x))), "
                                       "hex(ref_upper(ref_lower(x))) FROM w")),
             QStringList());
}

void tst_SQLiteUnicodeReference::like_data()
{
    QTest::addColumn<QString>("escape");
    QTest::newRow("no escape") << QString();
    QTest::newRow("backslash") << "'\\'";
    QTest::newRow("percent") << "'%'";
    QTest::newRow("underscore") << "'_'";
    QTest::newRow("sharp s") << "'ß'";
    QTest::newRow("dotted capital I") << "'İ'";
    QTest::newRow("two characters") << "'ab'";
    QTest::newRow("empty") << "''";
    QTest::newRow("malformed") << "CAST(x'C3' AS TEXT)";
}

// Every word against patterns made of every word and of wildcards around them.
void tst_SQLiteUnicodeReference::like()
{
    QFETCH(QString, escape);
    const QString tail = escape.isEmpty() ? QString() : QStringLiteral(", ") + escape;
    QVERIFY(m_c->exec(QStringLiteral("DROP TABLE IF EXISTS p")));
    QVERIFY(m_c->exec(QStringLiteral(
        "CREATE TABLE p AS SELECT x FROM w UNION ALL SELECT '%' || x || '%' FROM w UNION ALL "
        "SELECT '_' || x FROM w UNION ALL SELECT upper(x) || '_%' FROM w UNION ALL "
        "SELECT lower(x) || '%' FROM w UNION ALL SELECT x || '\\' FROM w UNION ALL "
        "SELECT '%\\%' UNION ALL SELECT '%ß_' UNION ALL SELECT '%İ%' UNION ALL "
        "SELECT 'ss%' UNION ALL SELECT '%ς' UNION ALL SELECT '%%b%'")));
    QSqlQuery probe(m_c->db());
    const bool ran = probe.exec(QStringLiteral("SELECT like('a', 'a'%1)").arg(tail));
    QSqlQuery referenceProbe(m_c->db());
    // An escape that is not one character fails the same way in both.
    QCOMPARE(referenceProbe.exec(QStringLiteral("SELECT ref_like('a', 'a'%1)").arg(tail)), ran);
    if (!ran) {
        QCOMPARE(probe.lastError().databaseText(), referenceProbe.lastError().databaseText());
        return;
    }
    QCOMPARE(mismatches(QStringLiteral("SELECT hex(p.x), hex(w.x), like(p.x, w.x%1), "
                                       "ref_like(p.x, w.x%1) FROM p, w")
                            .arg(tail)),
             QStringList());
    if (escape.isEmpty()) {
        QCOMPARE(mismatches(QStringLiteral("SELECT hex(p.x), hex(w.x), upper(w.x) LIKE upper(p.x), "
                                           "ref_like(ref_upper(p.x), ref_upper(w.x)) FROM p, w")),
                 QStringList());
    }
}

void tst_SQLiteUnicodeReference::collations_data()
{
    QTest::addColumn<QString>("collation");
    QTest::addColumn<QString>("referenceCollation");
    QTest::newRow("NOCASE") << "NOCASE"
                            << "REF_NOCASE";
    QTest::newRow("LOCALE") << "LOCALE"
                            << "REF_LOCALE";
}

// Every pair of words in both orders gives the same sign, and ordering gives the same list.
void tst_SQLiteUnicodeReference::collations()
{
    QFETCH(QString, collation);
    QFETCH(QString, referenceCollation);
    QCOMPARE(mismatches(QStringLiteral("SELECT hex(a.x), hex(b.x), "
                                       "(a.x < b.x COLLATE %1) - (a.x > b.x COLLATE %1), "
                                       "(a.x < b.x COLLATE %2) - (a.x > b.x COLLATE %2) "
                                       "FROM w a, w b")
                            .arg(collation, referenceCollation)),
             QStringList());
    const auto ordered = [this](const QString &name) {
        QSqlQuery query(m_c->db());
        QStringList rows;
        if (!query.exec(
                QStringLiteral("SELECT hex(x) FROM w ORDER BY x COLLATE %1, hex(x)").arg(name)))
            return QStringList{query.lastError().text()};
        while (query.next())
            rows << query.value(0).toString();
        return rows;
    };
    QCOMPARE(ordered(collation), ordered(referenceCollation));
}

int main(int argc, char *argv[])
{
    // A fixed locale whose collation is not code-point order; it is read before Qt starts.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QCoreApplication app(argc, argv);
    tst_SQLiteUnicodeReference test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sqliteunicodereference.moc"
