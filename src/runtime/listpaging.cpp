#include "runtime/listpaging.h"

#include "core/str.h"

listPaging::listPaging(int pageSize) : m_pageSize(pageSize > 0 ? pageSize : DefaultPageSize) {}

void listPaging::SetPageSize(int size)
{
    m_pageSize = size > 0 ? size : DefaultPageSize;
}

QString listPaging::GetPagingStr()
{
    m_offset = m_page <= 1 ? 0 : (m_page - 1) * m_pageSize;
    return QString::number(m_pageSize) + Str::Sep4() + QString::number(m_offset);
}

void listPaging::Clear()
{
    m_page = 1;
    m_filtered = 0;
    m_offset = 0;
}

void listPaging::SetCounts(int total, int filtered, int page)
{
    m_total = qMax(0, total);
    m_filtered = qMax(0, filtered);
    m_page = qMax(1, page);
}

int listPaging::Pages(int count, int pageSize)
{
    if (count <= 0 || pageSize <= 0)
        return 0;
    return count / pageSize + (count % pageSize ? 1 : 0);
}
