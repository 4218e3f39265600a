#pragma once

#include <QSqlDatabase>
#include <QString>

// One transaction on a connection: begun by the constructor, rolled back by the destructor
// unless it was committed, so that an early return never leaves half a change behind.
class TransactionGuard
{
public:
    explicit TransactionGuard(const QSqlDatabase &db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    // False when the transaction could not be begun; error() says why.
    bool isActive() const { return m_active; }
    // A failed commit is rolled back; error() says why.
    bool commit();
    void rollback();
    QString error() const { return m_error; }

private:
    QSqlDatabase m_db;
    bool m_active = false;
    QString m_error;
};
