#include "storage/transactionguard.h"

#include "storage/sqlitecipherdriver.h"

#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace {
// Savepoint names only need to differ between guards that are open at once.
std::atomic<quint64> savepointSerial{0};
} // namespace

TransactionGuard::TransactionGuard(const QSqlDatabase &db, nesting inner) : m_db(db)
{
    if (inner == nesting::Savepoint && insideTransaction(m_db)) {
        m_savepoint = QStringLiteral("nested%1").arg(quint64(++savepointSerial));
        m_active = run(QStringLiteral("SAVEPOINT %1").arg(m_savepoint));
        return;
    }
    m_active = m_db.transaction();
    if (!m_active)
        m_error = m_db.lastError().text();
}

TransactionGuard::~TransactionGuard()
{
    rollback();
}

bool TransactionGuard::insideTransaction(const QSqlDatabase &db)
{
    const auto *driver = qobject_cast<const SQLiteCipherDriver *>(db.driver());
    return driver && driver->insideTransaction();
}

bool TransactionGuard::commit()
{
    if (!m_active)
        return false;
    if (m_savepoint.isEmpty() ? m_db.commit()
                              : run(QStringLiteral("RELEASE %1").arg(m_savepoint))) {
        m_active = false;
        return true;
    }
    if (m_savepoint.isEmpty())
        m_error = m_db.lastError().text();
    rollback();
    return false;
}

void TransactionGuard::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_savepoint.isEmpty()) {
        m_db.rollback();
        return;
    }
    // Rolling back to a savepoint keeps it open: it is released as well.
    run(QStringLiteral("ROLLBACK TO %1").arg(m_savepoint));
    run(QStringLiteral("RELEASE %1").arg(m_savepoint));
}

bool TransactionGuard::run(const QString &statement)
{
    QSqlQuery query(m_db);
    if (query.exec(statement))
        return true;
    m_error = query.lastError().text();
    return false;
}
