// Macro queries of the record card (code 43). The local engine serves the value a field had in
// the previous record; every other macro kind is answered with an empty object.
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/sqlclause.h"
#include "model/omobject.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString errorAnswer(const QString &message)
{
    return compact(QJsonObject{{QStringLiteral("error"), message}});
}

// Runs the statement; its first value, which is null when it found no row.
bool firstValue(QSqlQuery &query, const sqlClause &select, QVariant *value, bool *found)
{
    if (!select.prepare(query) || !query.exec())
        return false;
    *found = query.next();
    *value = *found ? query.value(0) : QVariant();
    return true;
}
} // namespace

void Dera::MacroDera(const QByteArray &data)
{
    QStringList answers;
    QSqlQuery query(db());
    query.setForwardOnly(true);
    for (const QString &text : QString::fromUtf8(data).split(Str::Sep1(), Qt::SkipEmptyParts)) {
        const QJsonObject macro = QJsonDocument::fromJson(text.toUtf8()).object();
        if (macro.value(QStringLiteral("type")).toInt() != Enums::MacroT_PrevValue) {
            answers << compact(QJsonObject());
            continue;
        }
        // The table and the fields come from the model, never from the query's text.
        const QString table = macro.value(QStringLiteral("tname")).toString();
        const omObject *object = tableObject(table);
        const int sourceId = macro.value(QStringLiteral("sourceFid")).toInt(-1);
        const bool dependent = macro.contains(QStringLiteral("depFid"));
        const int dependencyId = macro.value(QStringLiteral("depFid")).toInt(-1);
        if (!isColumn(object, sourceId) || (dependent && !isColumn(object, dependencyId))) {
            answer(Enums::RC_MacroQuery, errorAnswer(Err::WrongRequest()));
            return;
        }

        const qlonglong recordId = macro.value(QStringLiteral("recId")).toVariant().toLongLong();
        QVariant previous;
        bool found = false;
        bool ran = false;
        if (recordId != -1) {
            // The previous record is the one with the largest id below the edited one.
            QVariant rowId;
            ran =
                firstValue(query,
                           sqlClause(QStringLiteral("SELECT rowid FROM %1 WHERE f0==?").arg(table),
                                     {recordId}),
                           &rowId, &found);
            if (ran && found)
                ran = firstValue(
                    query,
                    sqlClause(
                        QStringLiteral("SELECT MAX(rowid) FROM %1 WHERE rowid < ?").arg(table),
                        {rowId}),
                    &previous, &found);
        } else {
            // A new record follows the last one inserted, among those that share its
            // dependency when it has one.
            sqlClause last(QStringLiteral("SELECT MAX(rowid) FROM %1").arg(table));
            if (dependent)
                last +=
                    sqlClause(QStringLiteral(" WHERE f%1==?").arg(dependencyId),
                              {macro.value(QStringLiteral("depFidVal")).toVariant().toString()});
            ran = firstValue(query, last, &previous, &found);
        }
        if (!ran || !found) {
            answer(Enums::RC_MacroQuery, errorAnswer(Err::DbOperationFailed()));
            return;
        }

        QVariant value;
        if (!firstValue(
                query,
                sqlClause(
                    QStringLiteral("SELECT f%2 FROM %1 WHERE f0 == ?").arg(table).arg(sourceId),
                    {previous}),
                &value, &found)) {
            answer(Enums::RC_MacroQuery,
                   errorAnswer(Err::DbOperationFailed() + Str::Space() + query.lastError().text()));
            return;
        }
        QJsonObject reply;
        reply.insert(QStringLiteral("resultFid"), macro.value(QStringLiteral("resultFid")));
        // Without a previous record there is no value: the card leaves its field as it is.
        if (found)
            reply.insert(QStringLiteral("value"), value.toString());
        answers << compact(reply);
    }
    answer(Enums::RC_MacroQuery, answers.join(Str::Sep1()));
}
