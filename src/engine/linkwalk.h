#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Values reached from records through object links, read for many records at once: one
// query per step for all distinct ids, the ids bound in chunks.
namespace linkWalk {

// One step: a checked table name and one of its columns.
struct step
{
    QString table;
    int fieldId;
};

// "?, ?, ..." for that many bound values.
QString placeholders(int count);

// The values of one column for the records whose ids are given, keyed by record id as text.
bool lookupColumn(const QSqlDatabase &db, const QString &table, int fieldId, const QStringList &ids,
                  QHash<QString, QString> *values);

// Values already read per step, so that a walk over many rows in turn reads each linked
// record once. It forgets a step's values when they grow many.
class memo
{
public:
    // The values of the ids for the step, reading only those not read before.
    bool lookup(const QSqlDatabase &db, const step &s, const QStringList &ids,
                const QHash<QString, QString> **values);

private:
    struct known
    {
        QHash<QString, QString> values;
        QSet<QString> missing;
    };
    QHash<QString, known> m_steps;
};

// Follows the steps from each start value (a record id of the first step's table): before the
// last step a value becomes the linked record's id, 0 when there is none; at the last step it
// becomes the field's text, empty when there is none. False when a query failed; the values
// are then empty. With a memo, values read before are not read again.
bool follow(const QSqlDatabase &db, const QList<step> &steps, QStringList *values,
            memo *memory = nullptr);

} // namespace linkWalk
