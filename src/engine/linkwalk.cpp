#include "engine/linkwalk.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace {
// SQLite binds at most 999 parameters in one statement.
constexpr int LookupChunk = 500;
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

bool linkWalk::follow(const QSqlDatabase &db, const QList<step> &steps, QStringList *values)
{
    for (int s = 0; s < steps.size(); ++s) {
        QHash<QString, QString> found;
        if (!lookupColumn(db, steps.at(s).table, steps.at(s).fieldId, *values, &found)) {
            for (QString &value : *values)
                value.clear();
            return false;
        }
        const bool last = s + 1 == steps.size();
        for (QString &value : *values) {
            const auto hit = found.constFind(value);
            if (last)
                value = hit == found.constEnd() ? QString() : hit.value();
            else
                value = QString::number(hit == found.constEnd() ? 0 : hit.value().toLongLong());
        }
    }
    return true;
}
