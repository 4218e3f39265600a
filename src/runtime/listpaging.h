#pragma once

#include <QString>

// The page a record list shows: the paging string of its list request and the page counts read
// from the answer. Pages count from 1.
class listPaging
{
public:
    explicit listPaging(int pageSize = DefaultPageSize);

    // A size of 0 or less takes the default, so that the paging string is never empty.
    void SetPageSize(int size);
    int PageSize() const { return m_pageSize; }

    // Page size, "||," and the offset of the page's first row; remembers the offset.
    QString GetPagingStr();
    // Back to page 1 with no filtered records.
    void Clear();
    // The counts of an answer.
    void SetCounts(int total, int filtered, int page);

    void Next() { ++m_page; }
    void Previous() { m_page = qMax(1, m_page - 1); }

    int Page() const { return m_page; }
    int Offset() const { return m_offset; }
    int Total() const { return m_total; }
    int Filtered() const { return m_filtered; }
    int PagesTotal() const { return Pages(m_total, m_pageSize); }
    int PagesFiltered() const { return Pages(m_filtered, m_pageSize); }
    bool HasPrevious() const { return m_page > 1; }
    bool HasNext() const { return m_page < PagesFiltered(); }

    // Pages needed for count records; 0 for none.
    static int Pages(int count, int pageSize);

    static constexpr int DefaultPageSize = 500;

private:
    int m_pageSize;
    int m_page = 1;
    int m_offset = 0;
    int m_total = 0;
    int m_filtered = 0;
};
