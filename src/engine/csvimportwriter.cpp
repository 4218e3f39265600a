// Writing a CSV file's records: inserts gathered into batches, updates of stored duplicates,
// and undoing it all when the import fails or is cancelled.
#include "engine/csvimport.h"
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/linkwalk.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
// Records inserted by one statement, and the values one statement may bind.
constexpr int MaxBatchRows = 100;
constexpr int MaxBoundValues = 999;
} // namespace

QString csvImport::errorText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

void csvImport::fail(const QString &message) const
{
    e->answer(Enums::RC_ImportFailed, message);
}

QString csvImport::shapeKey(const QVector<int> &shape, const QString &kind)
{
    QString key = kind;
    for (const int i : shape)
        key += QChar(ushort(i + 1));
    return key;
}

QStringList csvImport::columnNames(const QVector<int> &shape) const
{
    QStringList names;
    for (const int i : shape)
        names << columns.at(i).name;
    return names;
}

bool csvImport::run(bulkStatement *statement, const boundValues &bound, int from, int count)
{
    bound.bind(statement, from, count);
    if (statement->isValid() && statement->exec())
        return true;
    const QString reason = statement->error();
    QString error;
    abandon(&error);
    fail(Err::DbOperationFailed() + Str::NewLine() + reason);
    return false;
}

bool csvImport::write(bool insert, const QString &where, const QStringList &whereValues)
{
    if (pendingRows > 0 && (!insert || written != pendingWritten) && !flush())
        return false;
    if (insert) {
        if (pendingRows == 0) {
            pendingWritten = written;
            batchRows = qBound(1, MaxBoundValues / qMax(1, written.size()), MaxBatchRows);
        }
        pending.append(values);
        return ++pendingRows < batchRows || flush();
    }
    // The condition's values are compared as the texts they are.
    for (const QString &value : whereValues)
        values.add(value, false);
    bulkStatement *statement = statements.get(shapeKey(written, QStringLiteral("u")), [&] {
        return QStringLiteral("UPDATE %1 SET %2=? WHERE %3")
            .arg(table, columnNames(written).join(QStringLiteral("=?, ")), where);
    });
    return run(statement, values, 0, values.size());
}

// Runs the gathered inserts: a full batch as one statement, a shorter one record by record.
bool csvImport::flush()
{
    const int rows = pendingRows;
    pendingRows = 0;
    if (rows == 0)
        return true;
    const int per = pendingWritten.size();
    const int together = rows == batchRows ? rows : 1;
    bulkStatement *statement =
        statements.get(shapeKey(pendingWritten, QStringLiteral("i%1:").arg(together)), [&] {
            const QString record =
                QLatin1Char('(') + linkWalk::placeholders(per) + QLatin1Char(')');
            QStringList records;
            for (int r = 0; r < together; ++r)
                records << record;
            return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                .arg(table, columnNames(pendingWritten).join(Str::CommaSpace()),
                     records.join(Str::CommaSpace()));
        });
    for (int r = 0; r < rows; r += together) {
        if (!run(statement, pending, r * per, together * per))
            return false;
    }
    pending.clear();
    return true;
}

bool csvImport::abandon(QString *error)
{
    pendingRows = 0;
    pending.clear();
    statements.clear();
    if (transaction)
        transaction->rollback();
    transaction.reset();
    if (made.isEmpty())
        return true;
    TransactionGuard again(e->db());
    QSqlQuery insert(e->db());
    for (const madeRecord &record : qAsConst(made)) {
        insert.prepare(QStringLiteral("INSERT INTO %1 (f0, f%2) VALUES (?, ?)")
                           .arg(record.table)
                           .arg(record.fieldId));
        insert.addBindValue(record.id);
        insert.addBindValue(record.text);
        if (!insert.exec()) {
            *error = errorText(insert.lastError());
            return false;
        }
    }
    if (!again.commit()) {
        *error = again.error();
        return false;
    }
    return true;
}
