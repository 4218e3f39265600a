#include "storage/bulkstatement.h"

#include "storage/sqlitecipherdriver.h"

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

QString integerText(qint64 value)
{
    QChar digits[24];
    QChar *end = digits + 24;
    QChar *at = end;
    quint64 rest = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        *--at = QLatin1Char(char('0' + rest % 10));
        rest /= 10;
    } while (rest);
    if (value < 0)
        *--at = QLatin1Char('-');
    return QString(at, int(end - at));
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
    char *to = out.data();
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
            // A lone half of a pair stands for no character.
            if (QChar::isSurrogate(c))
                c = QChar::ReplacementCharacter;
            *to++ = char(0xe0 | (c >> 12));
        }
        *to++ = char(0x80 | ((c >> 6) & 0x3f));
        *to++ = char(0x80 | (c & 0x3f));
    }
    const int bytes = int(to - out.constData());
    sqlite3_bind_text(m_stmt, index + 1, out.constData(), bytes, SQLITE_STATIC);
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
        // Written as QVariant writes a double; whole numbers and the database's own text,
        // when it stands for the same number, are quicker to have.
        const double value = sqlite3_column_double(m_stmt, column);
        if (value == double(qint64(value)) && qAbs(value) < 1e15 &&
            (value != 0 || !std::signbit(value)))
            return integerText(qint64(value));
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        const int size = sqlite3_column_bytes(m_stmt, column);
        bool plain = text && size > 0;
        for (int i = 0; plain && i < size; ++i)
            plain = text[i] == '.' || text[i] == '-' || (text[i] >= '0' && text[i] <= '9');
        if (plain && text[size - 1] != '0' &&
            QByteArray::fromRawData(text, size).toDouble() == value)
            return QString::fromLatin1(text, size);
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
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
