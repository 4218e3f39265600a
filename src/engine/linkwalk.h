#pragma once

#include <QHash>
#include <QList>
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

// Follows the steps from each start value (a record id of the first step's table): before the
// last step a value becomes the linked record's id, 0 when there is none; at the last step it
// becomes the field's text, empty when there is none. False when a query failed; the values
// are then empty.
bool follow(const QSqlDatabase &db, const QList<step> &steps, QStringList *values);

} // namespace linkWalk
