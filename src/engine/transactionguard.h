#pragma once

#include <QSqlDatabase>

// One write in one transaction: begun on construction, rolled back on destruction unless it
// was committed, so no early return leaves half a write behind.
class transactionGuard
{
public:
    explicit transactionGuard(QSqlDatabase db);
    ~transactionGuard();
    transactionGuard(const transactionGuard &) = delete;
    transactionGuard &operator=(const transactionGuard &) = delete;

    // Whether the transaction began.
    bool isActive() const { return m_active; }
    bool commit();

private:
    QSqlDatabase m_db;
    bool m_active;
};
