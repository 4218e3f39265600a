#include "storage/sqlcachedresult.h"

#include <algorithm>

namespace {
constexpr int initialRows = 128;
constexpr int maxGrowth = 10000;
} // namespace

SqlCachedResult::SqlCachedResult(const QSqlDriver *db) : QSqlResult(db) {}

void SqlCachedResult::init(int columns)
{
    cleanup();
    m_forwardOnly = isForwardOnly();
    m_colCount = columns;
    m_cache.resize(m_forwardOnly ? columns : initialRows * columns);
}

void SqlCachedResult::cleanup()
{
    setAt(QSql::BeforeFirstRow);
    setActive(false);
    m_cache.clear();
    m_rowCacheEnd = 0;
    m_colCount = 0;
    m_atEnd = false;
    m_rowRead = false;
}

void SqlCachedResult::clearValues()
{
    setAt(QSql::BeforeFirstRow);
    m_rowCacheEnd = 0;
    m_atEnd = false;
    m_rowRead = false;
}

int SqlCachedResult::nextIndex()
{
    if (m_forwardOnly)
        return 0;
    const int index = m_rowCacheEnd;
    if (index + m_colCount > m_cache.size()) {
        const int grown = std::min(m_cache.size() * 2, m_cache.size() + maxGrowth);
        m_cache.resize(std::max(grown, index + m_colCount));
    }
    m_rowCacheEnd += m_colCount;
    return index;
}

void SqlCachedResult::revertLast()
{
    if (!m_forwardOnly)
        m_rowCacheEnd -= m_colCount;
}

bool SqlCachedResult::canSeek(int row) const
{
    return !m_forwardOnly && row >= 0 && m_rowCacheEnd >= (row + 1) * m_colCount;
}

int SqlCachedResult::cachedRows() const
{
    return m_colCount > 0 ? m_rowCacheEnd / m_colCount : 0;
}

// Steps one more row into the cache; the position is the caller's business.
bool SqlCachedResult::cacheNext()
{
    if (m_atEnd)
        return false;
    if (!gotoNext(m_cache, nextIndex())) {
        revertLast();
        m_atEnd = true;
        return false;
    }
    m_rowRead = true;
    return true;
}

int SqlCachedResult::valueIndex(int column) const
{
    if (column < 0 || column >= m_colCount || at() < 0)
        return -1;
    if (m_forwardOnly)
        return m_rowRead ? column : -1;
    const int index = at() * m_colCount + column;
    return index < m_rowCacheEnd ? index : -1;
}

QVariant SqlCachedResult::data(int i)
{
    const int index = valueIndex(i);
    return index < 0 ? QVariant() : m_cache.at(index);
}

bool SqlCachedResult::isNull(int i)
{
    const int index = valueIndex(i);
    return index < 0 || m_cache.at(index).isNull();
}

bool SqlCachedResult::fetch(int i)
{
    if (!isActive() || i < 0)
        return false;
    if (at() == i)
        return true;
    if (m_forwardOnly) {
        if (at() > i || at() == QSql::AfterLastRow || m_atEnd)
            return false;
        // Rows before the wanted one are only stepped over, not read.
        while (at() < i - 1) {
            if (!gotoNext(m_cache, -1)) {
                m_atEnd = true;
                return false;
            }
            setAt(at() + 1);
            m_rowRead = false;
        }
        if (!cacheNext())
            return false;
        setAt(i);
        return true;
    }
    while (!canSeek(i)) {
        if (!cacheNext())
            return false;
    }
    setAt(i);
    return true;
}

bool SqlCachedResult::fetchNext()
{
    if (canSeek(at() + 1)) {
        setAt(at() + 1);
        return true;
    }
    if (!cacheNext())
        return false;
    setAt(m_forwardOnly ? at() + 1 : cachedRows() - 1);
    return true;
}

bool SqlCachedResult::fetchPrevious()
{
    return fetch(at() - 1);
}

bool SqlCachedResult::fetchFirst()
{
    if (m_forwardOnly && at() != QSql::BeforeFirstRow)
        return false;
    if (canSeek(0)) {
        setAt(0);
        return true;
    }
    if (!cacheNext())
        return false;
    setAt(0);
    return true;
}

bool SqlCachedResult::fetchLast()
{
    if (m_forwardOnly) {
        if (m_atEnd)
            return false;
        int last = at();
        while (cacheNext())
            ++last;
        if (last < 0)
            return false;
        // The cache still holds the last row read.
        setAt(last);
        m_rowRead = true;
        return true;
    }
    while (cacheNext()) {
    }
    if (cachedRows() == 0)
        return false;
    setAt(cachedRows() - 1);
    return true;
}

void SqlCachedResult::detachFromResultSet()
{
    cleanup();
}

void SqlCachedResult::setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy policy)
{
    QSqlResult::setNumericalPrecisionPolicy(policy);
    cleanup();
}
