#pragma once

#include "structure/recalcplan.h"

#include <QAtomicInt>
#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

class usefulFunctions;

// Recomputes the planned fields of one object over its table, one transaction per field: a
// field whose formula fails for a record keeps all its values, and the fields after it are
// still recomputed (those that need it from its stored values). Writes only records whose
// value changes, with bound values.
class recalcPass
{
public:
    // "~today" stands for date; periods are written in the language lang.
    recalcPass(const QSqlDatabase &db, const usefulFunctions &useful, const QString &lang,
               const QDate &date);

    // False when a field failed. progress (when given) gets the number of the field in work,
    // counting on from first.
    bool Run(const recalcPlan &plan, QAtomicInt *progress = nullptr, int first = 1);

    // What went wrong, one message per failure, naming the object, the field and the record.
    QStringList Messages() const { return m_messages; }
    // Records written so far.
    int Changed() const { return m_changed; }

private:
    bool readKeys(const recalcPlan &plan);
    // The key of the record as messages name it.
    QString keyOf(const recalcPlan &plan, qint64 id);
    bool runField(const recalcPlan &plan, const recalcField &field);
    // What follows a message up to the record's key: object, field (not of a Period), record.
    QString suffixHead(const recalcPlan &plan, const recalcField &field) const;
    void fail(const recalcPlan &plan, const recalcField &field, const QString &what);

    QSqlDatabase m_db;
    const usefulFunctions &m_useful;
    QString m_lang;
    QString m_today;
    QString m_dateFormat;
    QString m_keyColumn;
    // Keys read up front, only when a planned field is the key itself (its values change
    // during the pass); otherwise a record's key is read when a message names it.
    bool m_keysRead = false;
    bool m_hasRecords = false;
    QHash<qint64, QString> m_keys;
    QStringList m_messages;
    int m_changed = 0;
};
