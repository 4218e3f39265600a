#include "engine/transactionguard.h"

transactionGuard::transactionGuard(QSqlDatabase db)
    : m_db(std::move(db)), m_active(m_db.transaction())
{}

transactionGuard::~transactionGuard()
{
    if (m_active)
        m_db.rollback();
}

bool transactionGuard::commit()
{
    if (!m_active || !m_db.commit())
        return false;
    m_active = false;
    return true;
}
