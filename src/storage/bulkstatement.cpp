#include "storage/bulkstatement.h"

#include "storage/sqlitecipherdriver.h"
#include "storage/utf8text.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <cmath>

namespace {
QString errorOf(sqlite3 *db)
{
    return QString::fromUtf16(static_cast<const ushort *>(sqlite3_errmsg16(db)));
}

// The whole number `digits`, with the decimal point put before its last `decimals` digits when
// there are any.
void appendDecimal(qint64 digits, int decimals, QByteArray *out)
{
    char text[48];
    char *end = text + sizeof(text);
    char *at = end;
    quint64 rest = digits < 0 ? 0 - quint64(digits) : quint64(digits);
    for (int i = 0; i < decimals; ++i) {
        *--at = char('0' + rest % 10);
        rest /= 10;
    }
    if (decimals > 0)
        *--at = '.';
    do {
        *--at = char('0' + rest % 10);
        rest /= 10;
    } while (rest);
    if (digits < 0)
        *--at = '-';
    out->append(at, int(end - at));
}

void appendInteger(qint64 value, QByteArray *out)
{
    appendDecimal(value, 0, out);
}

QString integerText(qint64 value)
{
    QByteArray digits;
    appendInteger(value, &digits);
    return QString::fromLatin1(digits);
}

// A stored double written as QVariant writes it. Whole numbers, numbers of a few decimals, and
// the database's own text when it stands for the same number, are quicker to have.
void appendFloat(sqlite3_stmt *stmt, int column, QByteArray *out)
{
    const double value = sqlite3_column_double(stmt, column);
    // The range first: converting a double beyond qint64 is undefined.
    if (qAbs(value) < 1e15 && value == double(qint64(value)) &&
        (value != 0 || !std::signbit(value))) {
        appendInteger(qint64(value), out);
        return;
    }
    // With the fewest decimals d for which the whole number m = value * 10^d gives back the
    // value as m / 10^d (both exact doubles, so the division rounds as reading "m e-d" does),
    // the digits of m are the shortest that read back as the value: the text QVariant writes,
    // which keeps the decimal form from 0.001 on while there are at most 15 digits.
    if (qAbs(value) >= 1e-3) {
        double scale = 1;
        for (int decimals = 1; decimals <= 15; ++decimals) {
            scale *= 10;
            const double scaled = std::nearbyint(value * scale);
            if (!(qAbs(scaled) < 1e15))
                break;
            if (scaled / scale == value) {
                appendDecimal(qint64(scaled), decimals, out);
                return;
            }
        }
    }
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    bool plain = text && size > 0;
    for (int i = 0; plain && i < size; ++i)
        plain = text[i] == '.' || text[i] == '-' || (text[i] >= '0' && text[i] <= '9');
    if (plain && text[size - 1] != '0' && QByteArray::fromRawData(text, size).toDouble() == value)
        out->append(text, size);
    else
        out->append(QString::number(value, 'g', QLocale::FloatingPointShortest).toLatin1());
}

// Whether the bytes are UTF-8 that decoding and encoding again give back unchanged: well
// formed, and not starting with a byte-order mark, which decoding drops.
bool unchangedUtf8(const unsigned char *text, int size)
{
    const unsigned char *at = text;
    const unsigned char *end = text + size;
    if (size >= 3 && at[0] == 0xef && at[1] == 0xbb && at[2] == 0xbf)
        return false;
    while (at < end) {
        if (*at < 0x80) {
            ++at;
            continue;
        }
        uint code = 0;
        const int length = utf8Text::character(at, end, &code);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

QString errorOf(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}
} // namespace

bulkStatement::bulkStatement(const QSqlDatabase &db, const QString &sql)
{
    if (qobject_cast<SQLiteCipherDriver *>(db.driver()) && db.isOpen())
        m_db = db.driver()->handle().value<sqlite3 *>();
    if (m_db) {
        if (sqlite3_prepare16_v2(m_db, sql.utf16(), (sql.size() + 1) * int(sizeof(QChar)), &m_stmt,
                                 nullptr) != SQLITE_OK) {
            m_error = errorOf(m_db);
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
        return;
    }
    auto query = std::make_unique<QSqlQuery>(db);
    if (query->prepare(sql))
        m_query = std::move(query);
    else
        m_error = errorOf(query->lastError());
}

bulkStatement::~bulkStatement()
{
    sqlite3_finalize(m_stmt);
}

void bulkStatement::bindText(int index, const QChar *text, int size)
{
    if (!m_stmt) {
        if (m_query)
            m_query->bindValue(index, QString(text, size));
        return;
    }
    // The text goes in as UTF-8, the database's own encoding, so it is not translated and
    // copied once more for every value.
    if (int(m_texts.size()) <= index)
        m_texts.resize(index + 1);
    QByteArray &out = m_texts[index];
    out.resize(size * 3);
    char *to = utf8Text::encode(text, size, out.data());
    const int bytes = int(to - out.constData());
    sqlite3_bind_text(m_stmt, index + 1, out.constData(), bytes, SQLITE_STATIC);
}

void bulkStatement::bindUtf8(int index, const char *text, int size)
{
    if (m_stmt)
        sqlite3_bind_text(m_stmt, index + 1, text, size, SQLITE_STATIC);
    else if (m_query)
        m_query->bindValue(index, utf8Text::decode(text, size));
}

void bulkStatement::bindNull(int index)
{
    if (m_stmt)
        sqlite3_bind_null(m_stmt, index + 1);
    else if (m_query)
        m_query->bindValue(index, QVariant(QVariant::String));
}

void bulkStatement::bindInt64(int index, qint64 value)
{
    if (m_stmt)
        sqlite3_bind_int64(m_stmt, index + 1, value);
    else if (m_query)
        m_query->bindValue(index, value);
}

bool bulkStatement::exec()
{
    if (m_stmt) {
        const int step = sqlite3_step(m_stmt);
        const int reset = sqlite3_reset(m_stmt);
        if (step == SQLITE_DONE || step == SQLITE_ROW)
            return true;
        Q_UNUSED(reset)
        m_error = errorOf(m_db);
        return false;
    }
    if (m_query && m_query->exec())
        return true;
    if (m_query)
        m_error = errorOf(m_query->lastError());
    return false;
}

bool bulkStatement::next()
{
    m_error.clear();
    if (m_stmt) {
        const int step = sqlite3_step(m_stmt);
        if (step == SQLITE_ROW)
            return true;
        const int reset = sqlite3_reset(m_stmt);
        Q_UNUSED(reset)
        if (step != SQLITE_DONE)
            m_error = errorOf(m_db);
        return false;
    }
    if (!m_query)
        return false;
    if (!m_running) {
        if (!m_query->exec()) {
            m_error = errorOf(m_query->lastError());
            return false;
        }
        m_running = true;
    }
    if (m_query->next())
        return true;
    m_running = false;
    if (m_query->lastError().isValid())
        m_error = errorOf(m_query->lastError());
    return false;
}

QString bulkStatement::text(int column) const
{
    if (!m_stmt)
        return m_query ? m_query->value(column).toString() : QString();
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return integerText(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT: {
        QByteArray latin1;
        appendFloat(m_stmt, column, &latin1);
        return QString::fromLatin1(latin1);
    }
    case SQLITE_NULL:
        return QString();
    default: {
        // The stored UTF-8 is decoded here, faster than the database converts it.
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column))
                    : QStringLiteral("");
    }
    }
}

void bulkStatement::appendText(int column, QByteArray *utf8) const
{
    if (!m_stmt) {
        if (m_query)
            utf8->append(m_query->value(column).toString().toUtf8());
        return;
    }
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        appendInteger(sqlite3_column_int64(m_stmt, column), utf8);
        return;
    case SQLITE_FLOAT:
        appendFloat(m_stmt, column, utf8);
        return;
    case SQLITE_NULL:
        return;
    default: {
        const auto *text = sqlite3_column_text(m_stmt, column);
        const int size = sqlite3_column_bytes(m_stmt, column);
        // Stored bytes that decode to themselves go as they are.
        if (!text)
            return;
        if (unchangedUtf8(text, size))
            utf8->append(reinterpret_cast<const char *>(text), size);
        else
            utf8->append(QString::fromUtf8(reinterpret_cast<const char *>(text), size).toUtf8());
    }
    }
}

qint64 bulkStatement::integer(int column) const
{
    if (m_stmt && sqlite3_column_type(m_stmt, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(m_stmt, column);
    return text(column).toLongLong();
}

bulkStatement::valueType bulkStatement::type(int column) const
{
    if (m_stmt)
        return valueType(sqlite3_column_type(m_stmt, column));
    const QVariant value = m_query ? m_query->value(column) : QVariant();
    if (value.isNull())
        return Null;
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Integer;
    case QMetaType::Double:
        return Real;
    case QMetaType::QByteArray:
        return Blob;
    default:
        return Text;
    }
}

double bulkStatement::real(int column) const
{
    if (m_stmt)
        return sqlite3_column_double(m_stmt, column);
    return m_query ? m_query->value(column).toDouble() : 0;
}

void bulkStatement::bindValue(int index, const QVariant &value)
{
    if (value.isNull()) {
        bindNull(index);
        return;
    }
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        bindInt64(index, value.toLongLong());
        return;
    default: {
        const QString text = value.toString();
        bindText(index, text.constData(), text.size());
    }
    }
}
