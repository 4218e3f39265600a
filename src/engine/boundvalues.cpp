#include "engine/boundvalues.h"

#include "storage/bulkstatement.h"
#include "storage/utf8text.h"

namespace {
// A whole number written as the database would write it back (no plus sign, no leading zero,
// no blank), which a column of whole numbers stores as that number whether it is bound as
// text or as a number; binding the number spares the database reading the text.
bool wholeNumber(const QString &text, qint64 *number)
{
    const int size = text.size();
    const int sign = size > 0 && text.at(0) == QLatin1Char('-') ? 1 : 0;
    const int digits = size - sign;
    if (digits < 1 || digits > 18 || (digits > 1 && text.at(sign) == QLatin1Char('0')) ||
        (sign && digits == 1 && text.at(1) == QLatin1Char('0')))
        return false;
    qint64 value = 0;
    for (int i = sign; i < size; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    *number = sign ? -value : value;
    return true;
}
} // namespace

void boundValues::clear()
{
    m_bytes.clear();
    m_values.clear();
}

void boundValues::addNull()
{
    m_values.push_back({kind::Null, 0, 0});
}

void boundValues::addWhole(qint64 number)
{
    m_values.push_back({kind::Whole, 0, number});
}

void boundValues::addUtf8(const char *text, int size)
{
    m_values.push_back({kind::Text, size, qint64(m_bytes.size())});
    m_bytes.append(text, size_t(size));
}

void boundValues::add(const QString &value, bool whole)
{
    qint64 number = 0;
    if (value.isNull()) {
        addNull();
    } else if (whole && wholeNumber(value, &number)) {
        addWhole(number);
    } else {
        const size_t from = m_bytes.size();
        m_bytes.resize(from + size_t(value.size()) * 3);
        const char *end = utf8Text::encode(value.constData(), value.size(), &m_bytes[from]);
        const size_t to = size_t(end - m_bytes.data());
        m_bytes.resize(to);
        m_values.push_back({kind::Text, int(to - from), qint64(from)});
    }
}

void boundValues::append(const boundValues &other)
{
    const qint64 shift = qint64(m_bytes.size());
    m_bytes += other.m_bytes;
    for (value v : other.m_values) {
        if (v.what == kind::Text)
            v.at += shift;
        m_values.push_back(v);
    }
}

void boundValues::bind(bulkStatement *statement, int from, int count) const
{
    for (int i = 0; i < count; ++i) {
        const value &v = m_values[size_t(from + i)];
        switch (v.what) {
        case kind::Null:
            statement->bindNull(i);
            break;
        case kind::Whole:
            statement->bindInt64(i, v.at);
            break;
        case kind::Text:
            statement->bindUtf8(i, m_bytes.data() + v.at, v.size);
            break;
        }
    }
}
