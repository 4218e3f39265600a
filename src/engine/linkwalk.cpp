#include "engine/linkwalk.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace {
// SQLite binds at most 999 parameters in one statement.
constexpr int LookupChunk = 500;
// Values a memo keeps per step before it starts again.
constexpr int MemoLimit = 200000;
} // namespace

QString linkWalk::placeholders(int count)
{
    QStringList marks;
    marks.reserve(count);
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

bool linkWalk::lookupColumn(const QSqlDatabase &db, const QString &table, int fieldId,
                            const QStringList &ids, QHash<QString, QString> *values)
{
    QVariantList keys;
    QSet<QString> seen;
    for (const QString &id : ids) {
        bool ok = false;
        const qlonglong key = id.toLongLong(&ok);
        if (ok && !seen.contains(id)) {
            seen.insert(id);
            keys << key;
        }
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    for (int start = 0; start < keys.size(); start += LookupChunk) {
        const QVariantList chunk = keys.mid(start, LookupChunk);
        if (!query.prepare(QStringLiteral("SELECT f0, f%1 FROM %2 WHERE f0 IN (%3)")
                               .arg(fieldId)
                               .arg(table, placeholders(chunk.size()))))
            return false;
        for (const QVariant &key : chunk)
            query.addBindValue(key);
        if (!query.exec())
            return false;
        while (query.next())
            values->insert(query.value(0).toString(), query.value(1).toString());
    }
    return true;
}

bool linkWalk::memo::lookup(const QSqlDatabase &db, const step &s, const QStringList &ids,
                            const QHash<QString, QString> **values)
{
    known &k = m_steps[s.table + QLatin1Char('.') + QString::number(s.fieldId)];
    if (k.values.size() + k.missing.size() > MemoLimit)
        k = known();
    QStringList wanted;
    QSet<QString> seen;
    for (const QString &id : ids) {
        if (!k.values.contains(id) && !k.missing.contains(id) && !seen.contains(id)) {
            seen.insert(id);
            wanted << id;
        }
    }
    *values = &k.values;
    if (wanted.isEmpty())
        return true;
    if (!lookupColumn(db, s.table, s.fieldId, wanted, &k.values))
        return false;
    for (const QString &id : qAsConst(wanted)) {
        if (!k.values.contains(id))
            k.missing.insert(id);
    }
    return true;
}

bool linkWalk::follow(const QSqlDatabase &db, const QList<step> &steps, QStringList *values,
                      memo *memory)
{
    QHash<QString, QString> read;
    for (int s = 0; s < steps.size(); ++s) {
        const QHash<QString, QString> *found = &read;
        read.clear();
        const bool ok =
            memory ? memory->lookup(db, steps.at(s), *values, &found)
                   : lookupColumn(db, steps.at(s).table, steps.at(s).fieldId, *values, &read);
        if (!ok) {
            for (QString &value : *values)
                value.clear();
            return false;
        }
        const bool last = s + 1 == steps.size();
        for (QString &value : *values) {
            const auto hit = found->constFind(value);
            if (last)
                value = hit == found->constEnd() ? QString() : hit.value();
            else
                value = QString::number(hit == found->constEnd() ? 0 : hit.value().toLongLong());
        }
    }
    return true;
}
