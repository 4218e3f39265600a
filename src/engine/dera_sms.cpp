// SMS data: the records of an SMS gateway object (code 39) and the results of sending stored
// into a record (code 40).
#include "engine/dera.h"

#include "core/str.h"
#include "engine/sqlclause.h"
#include "model/omobject.h"
#include "storage/transactionguard.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {
constexpr int GatewayPieces = 2;
constexpr int ResultParts = 2;
} // namespace

void Dera::SMSGateParams(const QByteArray &data)
{
    const QStringList pieces = QString::fromUtf8(data).split(Str::Sep2(), Qt::SkipEmptyParts);
    if (pieces.size() != GatewayPieces)
        return;
    // The column list is rebuilt from the object's own fields: nothing of the request text
    // reaches the statement.
    const omObject *object = listObject(pieces.at(0).mid(1));
    if (!object || pieces.at(0) != QStringLiteral("t%1").arg(object->id)) {
        answer(Enums::RC_SMSGateways, QString());
        return;
    }
    QStringList columns{QStringLiteral("f0")};
    for (const QString &name : pieces.at(1).split(Str::Comma())) {
        const QString column = name.trimmed();
        if (!column.startsWith(QLatin1Char('f')) || !isColumn(object, column.mid(1))) {
            answer(Enums::RC_SMSGateways, QString());
            return;
        }
        columns << QStringLiteral("f%1").arg(column.mid(1).toInt());
    }
    QSqlQuery query(db());
    query.setForwardOnly(true);
    // In the order the records were saved, the same at every opening.
    if (!query.exec(QStringLiteral("SELECT %1 FROM t%2 ORDER BY f0")
                        .arg(columns.join(QStringLiteral(", ")))
                        .arg(object->id))) {
        answer(Enums::RC_SMSGateways, QString());
        return;
    }
    QStringList rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        QStringList items;
        for (int i = 0; i < record.count(); ++i)
            items << record.fieldName(i) + Str::Sep6() + record.value(i).toString();
        rows << items.join(Str::Sep5());
    }
    answer(Enums::RC_SMSGateways, rows.join(Str::Sep4()));
}

QString Dera::SMSResult(const QString &table, const QString &recordId, const QString &items)
{
    const omObject *object = tableObject(table);
    QStringList assignments;
    QVariantList values;
    for (const QString &item : items.split(Str::Sep3())) {
        const QStringList parts = item.split(Str::Sep4());
        if (parts.size() != ResultParts)
            continue;
        if (!isColumn(object, parts.at(0)))
            return QString();
        assignments << QStringLiteral("f%1=?").arg(parts.at(0).toInt());
        // The gateway's reply is outside text: it travels bound, like every value.
        values << parts.at(1);
    }
    if (assignments.isEmpty())
        return QString();
    values << sqlClause::RecordKey(recordId);
    const sqlClause update(QStringLiteral("UPDATE %1 SET %2 WHERE f0==?")
                               .arg(table, assignments.join(Str::CommaSpace())),
                           values);
    TransactionGuard write(db());
    QSqlQuery query(db());
    if (!write.isActive() || !update.prepare(query) || !query.exec() || !write.commit())
        return QString();
    return QString::number(Enums::RC_SMSResult);
}
