#pragma once

#include <QSqlResult>
#include <QVector>

// Base of results that step through their rows once and keep them, so that a scrollable query
// can move back and forth without asking the database again. A forward-only result keeps one
// row only.
class SqlCachedResult : public QSqlResult
{
public:
    using ValueCache = QVector<QVariant>;

protected:
    explicit SqlCachedResult(const QSqlDriver *db);

    // Steps one row into the cache at index, or only steps when index is -1.
    virtual bool gotoNext(ValueCache &values, int index) = 0;

    // Starts a result set of the given number of columns.
    void init(int columns);
    // Forgets the result set: inactive, before the first row, nothing cached.
    void cleanup();
    // Empties the cache for a new execution of the same statement.
    void clearValues();

    QVariant data(int i) override;
    bool isNull(int i) override;
    bool fetch(int i) override;
    bool fetchNext() override;
    bool fetchPrevious() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    void detachFromResultSet() override;
    void setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy policy) override;

private:
    bool cacheNext();
    int nextIndex();
    void revertLast();
    bool canSeek(int row) const;
    int cachedRows() const;
    int valueIndex(int column) const;

    ValueCache m_cache;
    int m_rowCacheEnd = 0;
    int m_colCount = 0;
    bool m_forwardOnly = false;
    bool m_atEnd = false;
    // A forward-only result holds the current row only when it was read, not just stepped.
    bool m_rowRead = false;
};
