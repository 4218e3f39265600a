#include "engine/sqlclause.h"

#include <QSqlQuery>
#include <QStringList>

sqlClause::sqlClause(const QString &text, const QVariantList &values) : text(text), values(values)
{}

QString sqlClause::Column(const QString &table, int fieldId)
{
    return QStringLiteral("%1.f%2").arg(table).arg(fieldId);
}

QString sqlClause::Placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

QVariant sqlClause::RecordKey(const QString &value)
{
    bool ok = false;
    const qlonglong id = value.toLongLong(&ok);
    return ok ? QVariant(id) : QVariant(value);
}

sqlClause &sqlClause::operator+=(const sqlClause &other)
{
    text += other.text;
    values += other.values;
    return *this;
}

sqlClause sqlClause::prefixed(const QString &word) const
{
    return isEmpty() ? sqlClause() : sqlClause(word + text, values);
}

bool sqlClause::prepare(QSqlQuery &query) const
{
    if (!query.prepare(text))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return true;
}
