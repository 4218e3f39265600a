#pragma once

#include <QSqlDatabase>
#include <QString>

// One transaction on a connection: begun by the constructor, rolled back by the destructor
// unless it was committed, so that an early return never leaves half a change behind.
class TransactionGuard
{
public:
    // What a guard does on a connection that is already inside a transaction: refuse to begin,
    // or keep its change in a savepoint of that transaction, so that rolling it back leaves
    // the rest of the outer transaction alone and committing it waits for the outer commit.
    enum class nesting { Refused, Savepoint };

    explicit TransactionGuard(const QSqlDatabase &db, nesting inner = nesting::Refused);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    // False when the transaction could not be begun; error() says why.
    bool isActive() const { return m_active; }
    // A failed commit is rolled back; error() says why.
    bool commit();
    void rollback();
    QString error() const { return m_error; }
    // Whether the connection runs inside a transaction; false for a connection whose driver
    // cannot tell.
    static bool insideTransaction(const QSqlDatabase &db);

private:
    bool run(const QString &statement);

    QSqlDatabase m_db;
    bool m_active = false;
    // Empty for a transaction of its own.
    QString m_savepoint;
    QString m_error;
};
