// Single requests: record ids behind preset filter texts (8), the tags of a tag field (30) and
// sums of child records stored into their parents (26).
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/sqlclause.h"
#include "model/omobject.h"
#include "storage/transactionguard.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace {
constexpr int FilterValueParts = 4;
constexpr int TagRequestParts = 3;
constexpr int MinSumFields = 8;
constexpr int LinkedSumFields = 10;
constexpr int ChildSum = 1;
constexpr int LinkedSum = 2;

QString doubledQuote()
{
    return QStringLiteral("\"\"");
}
} // namespace

void Dera::GetFilterData(const QByteArray &data)
{
    const QStringList groups = QString::fromUtf8(data).split(Str::Sep1(), Qt::SkipEmptyParts);
    QStringList answers;
    QSqlQuery query(db());
    query.setForwardOnly(true);
    for (const QString &group : groups) {
        const QStringList items = group.split(Str::Sep2(), Qt::SkipEmptyParts);
        QStringList results;
        for (const QString &item : items) {
            const QStringList parts = item.split(Str::Semicolon());
            if (parts.size() < FilterValueParts) {
                report(Err::WrongRequest());
                return;
            }
            const int filterFieldId = parts.at(0).toInt();
            const int objectId = parts.at(1).toInt();
            // The text comes last and is not escaped: semicolons in it are its own.
            QString text = item.section(Str::Semicolon(), FilterValueParts - 1);
            int recordId = -1;
            bool known = false;
            const QStringList carried = text.split(QStringLiteral("##"));
            if (text.contains(QStringLiteral("##")) && carried.size() == 3) {
                if (carried.at(1).toInt() == objectId) {
                    recordId = carried.at(2).toInt();
                    known = true;
                } else {
                    text = carried.at(0);
                }
            }
            if (!known) {
                const omObject *object = listObject(objectId);
                bool ok = false;
                const int fieldId = parts.at(2).toInt(&ok);
                if (!ok || !isColumn(object, fieldId)) {
                    report(Err::WrongRequest());
                    return;
                }
                // The filter panels double the double quotes of these texts; the stored
                // text has them single.
                text.replace(doubledQuote(), Str::DblQuote());
                const sqlClause select(QStringLiteral("SELECT f0 FROM t%1 WHERE f%2==? LIMIT 1")
                                           .arg(objectId)
                                           .arg(fieldId),
                                       {text});
                if (!select.prepare(query) || !query.exec()) {
                    report(Err::DbOperationFailed());
                    return;
                }
                if (query.next())
                    recordId = query.value(0).toInt();
            }
            results << Str::FMT3().arg(Str::Sep3(), QString::number(filterFieldId),
                                       QString::number(recordId));
        }
        answers << results.join(Str::Sep2());
    }
    answer(Enums::RC_FilterData, answers.join(Str::Sep1()));
}

void Dera::GetTagsList(const QByteArray &data)
{
    const QStringList parts = QString::fromUtf8(data).split(Str::Semicolon(), Qt::SkipEmptyParts);
    if (parts.size() != TagRequestParts) {
        answer(Enums::RC_Tags, QString());
        return;
    }
    const int objectId = parts.at(1).toInt();
    bool ok = false;
    const int fieldId = parts.at(2).toInt(&ok);
    if (!ok || !isColumn(listObject(objectId), fieldId)) {
        report(Err::WrongRequest());
        return;
    }
    QSqlQuery query(db());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT f%2 FROM t%1").arg(objectId).arg(fieldId))) {
        report(Err::DbOperationFailed());
        return;
    }
    QStringList tags;
    QSet<QString> seen;
    while (query.next()) {
        const QStringList pieces =
            query.value(0).toString().split(Str::Comma(), Qt::SkipEmptyParts);
        for (const QString &piece : pieces) {
            // A piece of blanks alone is no tag.
            const QString tag = piece.trimmed();
            if (!tag.isEmpty() && !seen.contains(tag)) {
                seen.insert(tag);
                tags << tag;
            }
        }
    }
    answer(Enums::RC_Tags, Str::FMT3().arg(Str::Sep2(), parts.at(0), tags.join(Str::Sep3())));
}

void Dera::CalcSum(const QByteArray &data)
{
    const QStringList items = QString::fromUtf8(data).split(Str::Sep1(), Qt::SkipEmptyParts);
    QSqlQuery query(db());
    query.setForwardOnly(true);
    bool stored = true;
    for (const QString &item : items) {
        const QStringList fields = item.split(Str::Sep2(), Qt::SkipEmptyParts);
        const int kind = fields.isEmpty() ? 0 : fields.at(0).toInt();
        if (fields.size() < MinSumFields ||
            (kind == LinkedSum && fields.size() < LinkedSumFields) ||
            (kind != ChildSum && kind != LinkedSum)) {
            answer(Enums::RC_CalcFailed, Err::WrongRequest());
            return;
        }
        // Parent object, parent field, parent record and decimals close both kinds.
        const int p = kind == ChildSum ? 4 : 6;
        const QString &summedTable = fields.at(1);
        const omObject *summed = tableObject(summedTable);
        const omObject *links = kind == LinkedSum ? tableObject(fields.at(3)) : nullptr;
        const omObject *parent = listObject(fields.at(p));
        const bool known =
            isColumn(summed, fields.at(2)) && isColumn(parent, fields.at(p + 1)) &&
            (kind == ChildSum ? isColumn(summed, fields.at(3))
                              : isColumn(links, fields.at(4)) && isColumn(links, fields.at(5)));
        if (!known) {
            answer(Enums::RC_CalcFailed, Err::WrongRequest());
            return;
        }
        const QString &parentRecord = fields.at(p + 2);
        const QString sumOf =
            QStringLiteral("SELECT SUM(f%1) FROM %2 ").arg(fields.at(2).toInt()).arg(summedTable);
        const sqlClause sum(
            kind == ChildSum
                ? sumOf + QStringLiteral("WHERE f%1==?").arg(fields.at(3).toInt())
                : sumOf + QStringLiteral("WHERE f0 IN (SELECT f%1 FROM %2 WHERE f%3==?)")
                              .arg(fields.at(4).toInt())
                              .arg(fields.at(3))
                              .arg(fields.at(5).toInt()),
            {parentRecord});
        // A failed item does not stop the items after it, but the answer says so.
        TransactionGuard write(db());
        if (!write.isActive() || !sum.prepare(query) || !query.exec()) {
            stored = false;
            continue;
        }
        const double value = query.next() ? query.value(0).toDouble() : 0;
        const QString text = QString::number(value, 'f', fields.at(p + 3).toInt());
        const sqlClause update(QStringLiteral("UPDATE t%1 SET f%2=? WHERE f0==?")
                                   .arg(parent->id)
                                   .arg(fields.at(p + 1).toInt()),
                               {text, parentRecord});
        if (!update.prepare(query) || !query.exec() || !write.commit())
            stored = false;
    }
    if (stored)
        answer(Enums::RC_CalcSum, QString());
    else
        answer(Enums::RC_CalcFailed, Err::WriteData());
}
