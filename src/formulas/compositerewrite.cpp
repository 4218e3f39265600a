#include "formulas/compositerewrite.h"

#include "core/enums2.h"
#include "core/err.h"
#include "core/str.h"
#include "formulas/datetext.h"
#include "formulas/numbertext.h"
#include "formulas/textfunc.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omcompositefield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omstringfield.h"
#include "storage/transactionguard.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

namespace {

// The deepest chain of object links the rewrite follows, the object itself included.
const unsigned char LinkDepth = 8;

bool isOwnExcluded(const omField *field)
{
    if (field->type == Enums::FT_Text || field->type == Enums::FT_Composite)
        return true;
    return omStringField::IsPassword(field);
}

} // namespace

// Reads the values of the formula's names along their paths with prepared statements of one
// connection: one statement per table, reading every column any path needs from it, so that a
// record costs one read of its own row, and rows of linked objects are kept for the next
// records (all but the rewritten object's own, whose rows the rewrite changes).
class CompositeRewrite::Reader
{
public:
    Reader(const CompositeRewrite &rewrite, const QSqlDatabase &db) : m_rewrite(rewrite), m_db(db)
    {
        const ExportHelper &catalogue = m_rewrite.m_catalogue;
        for (const QString &name : m_rewrite.m_readNames) {
            const QStringList steps = catalogue.paths.value(catalogue.IndexOf(name))
                                          .split(Str::Sep5(), Qt::SkipEmptyParts);
            QVector<QPair<int, int>> path;
            bool broken = steps.isEmpty();
            for (const QString &step : steps) {
                const QStringList ids = step.split(Str::Sep6());
                bool objectOk = false;
                bool fieldOk = false;
                const int oid = ids.value(0).toInt(&objectOk);
                const int fid = ids.value(1).toInt(&fieldOk);
                if (ids.size() != 2 || !objectOk || !fieldOk) {
                    broken = true;
                    break;
                }
                path.append(qMakePair(oid, columnOf(oid, fid)));
            }
            m_paths.append(broken ? QVector<QPair<int, int>>() : path);
        }
    }

    // The columns read from the rewritten object's own row, in the order a row holds them.
    QString ownColumns() const { return columnList(m_rewrite.m_objectId); }

    // The values for one record; ownRow, when given, is the record's own row as read by the
    // caller with ownColumns().
    bool read(qint64 recordId, QHash<QString, QString> *stored, QString *error,
              const QStringList *ownRow = nullptr)
    {
        stored->clear();
        for (int n = 0; n < m_paths.size(); ++n) {
            const QVector<QPair<int, int>> &path = m_paths.at(n);
            if (path.isEmpty()) {
                *error = Err::WrongRequest();
                return false;
            }
            qint64 current = recordId;
            QString value;
            for (int level = 0; level < path.size(); ++level) {
                const int oid = path.at(level).first;
                const QStringList *row = level == 0 && ownRow && oid == m_rewrite.m_objectId
                                             ? ownRow
                                             : nullptr;
                if (!row && !readRow(oid, current, &row, error))
                    return false;
                value = row ? row->value(path.at(level).second) : QString();
                // An empty or broken link leads to no record: the value is empty.
                current = value.toLongLong();
            }
            stored->insert(m_rewrite.m_readNames.at(n), value);
        }
        return true;
    }

private:
    int columnOf(int oid, int fid)
    {
        QVector<int> &fields = m_fields[oid];
        int index = fields.indexOf(fid);
        if (index < 0) {
            index = fields.size();
            fields.append(fid);
        }
        return index;
    }

    QString columnList(int oid) const
    {
        QStringList columns;
        for (const int fid : m_fields.value(oid))
            columns << QStringLiteral("f%1").arg(fid);
        return columns.join(QStringLiteral(", "));
    }

    // The row of the record, or null when there is none.
    bool readRow(int oid, qint64 recordId, const QStringList **row, QString *error)
    {
        const bool keep = oid != m_rewrite.m_objectId;
        QHash<qint64, QStringList> &kept = m_rows[oid];
        if (keep) {
            const auto hit = kept.constFind(recordId);
            if (hit != kept.constEnd()) {
                *row = hit->isEmpty() ? nullptr : &hit.value();
                return true;
            }
        }
        auto query = m_queries.find(oid);
        if (query == m_queries.end()) {
            query = m_queries.insert(oid, QSqlQuery(m_db));
            query->setForwardOnly(true);
            // The table and the columns come from ids of the model; only the record is data.
            const QString table = m_rewrite.m_tables.value(oid);
            if (table.isEmpty()) {
                *error = Err::ObjNotFound();
                return false;
            }
            if (!query->prepare(QStringLiteral("SELECT %2 FROM %1 WHERE f0 = ?")
                                    .arg(table, columnList(oid)))) {
                *error = query->lastError().text();
                return false;
            }
        }
        query->bindValue(0, recordId);
        if (!query->exec()) {
            *error = query->lastError().text();
            return false;
        }
        QStringList values;
        if (query->next()) {
            const int count = m_fields.value(oid).size();
            for (int c = 0; c < count; ++c)
                values << query->value(c).toString();
        }
        query->finish();
        if (!keep) {
            m_scratch = values;
            *row = m_scratch.isEmpty() ? nullptr : &m_scratch;
            return true;
        }
        // Bounded, as a walk may pass through any number of linked records.
        if (kept.size() >= 65536)
            kept.clear();
        const auto stored = kept.insert(recordId, values);
        *row = values.isEmpty() ? nullptr : &stored.value();
        return true;
    }

    const CompositeRewrite &m_rewrite;
    QSqlDatabase m_db;
    // Per read name, each step's object and the index of its column in the object's row;
    // empty when the name's path cannot be read.
    QVector<QVector<QPair<int, int>>> m_paths;
    // The columns read from each object's table, by object id.
    QHash<int, QVector<int>> m_fields;
    QHash<int, QSqlQuery> m_queries;
    // Rows of linked objects by object and record; an empty row marks a record not found.
    QHash<int, QHash<qint64, QStringList>> m_rows;
    QStringList m_scratch;
};

CompositeRewrite::CompositeRewrite(const omObject &object, int fieldId,
                                   ExportHelper::ObjectFinder findObject)
    : m_objectId(object.id), m_table(omObject::TableName(&object)), m_catalogue(findObject, nullptr)
{
    const omField *field = omObject::FindField(&object, fieldId);
    const usefulFunctions *uf = usefulFunctions::s_pInstance;
    if (!field || field->type != Enums::FT_Composite || !uf)
        return;
    m_field = static_cast<const omCompositeField *>(field);
    m_dateFormat = uf->DateFormat();
    m_names = uf->GetFieldsList(m_field->formula, true);
    m_functionItems = uf->GetFunctionsList(m_field->formula);

    for (omField *own : object.fields) {
        if (!isOwnExcluded(own))
            m_catalogue.processField4Export(object.id, own, QString(), QString(), -1, false,
                                            LinkDepth, {Enums::FT_FieldLink});
    }
    for (int i = 0; i < m_catalogue.names.size(); ++i) {
        const QString &name = m_catalogue.names.value(i);
        if (m_names.contains(name) && !m_readNames.contains(name)) {
            m_readNames.append(name);
            m_readFields.append(m_catalogue.FieldOf(name));
        }
    }
    // Looked up here, so that reading records needs the structure no more.
    m_tables.insert(object.id, m_table);
    for (const QString &name : qAsConst(m_readNames)) {
        const QStringList steps = m_catalogue.paths.value(m_catalogue.IndexOf(name))
                                      .split(Str::Sep5(), Qt::SkipEmptyParts);
        for (const QString &step : steps) {
            const int oid = step.section(Str::Sep6(), 0, 0).toInt();
            if (!m_tables.contains(oid))
                m_tables.insert(oid, omObject::TableName(findObject ? findObject(oid) : nullptr));
        }
    }
}

QString CompositeRewrite::Formula() const
{
    return m_field ? m_field->formula : QString();
}

QString CompositeRewrite::displayValue(const omField *field, const QString &stored) const
{
    bool isNumber = false;
    const auto calc =
        field->type == Enums::FT_Calculation ? static_cast<const omCalcField *>(field) : nullptr;
    if (field->type == Enums::FT_Date || (calc && calc->resultType == Enums2::CR_Date)) {
        const qint64 day = stored.toLongLong(&isNumber);
        if (!isNumber || day == 0)
            return stored;
        const QDate date = QDate::fromJulianDay(day);
        return date.isValid() ? dateText::Format(date, m_dateFormat) : stored;
    }
    if (field->type == Enums::FT_Time) {
        const QTime time = QTime::fromString(stored, QStringLiteral("HHmm"));
        return time.isValid() ? time.toString(Str::TimeFormatHM()) : stored;
    }
    if (field->type == Enums::FT_Combination) {
        QStringList items = stored.split(QStringLiteral("##"), Qt::SkipEmptyParts);
        for (QString &item : items)
            item.remove(QLatin1Char('#'));
        return items.join(QStringLiteral(", "));
    }
    int decimals = -1;
    if (field->type == Enums::FT_Number)
        decimals = static_cast<const omNumberField *>(field)->decimals;
    else if (calc)
        decimals = calc->decimals;
    if (decimals < 0)
        return stored;
    const double number = numberText::Read(stored, &isNumber);
    return isNumber ? numberText::Fixed(number, decimals) : stored;
}

QHash<QString, QString> CompositeRewrite::ValueTable(const QHash<QString, QString> &stored) const
{
    QHash<QString, QString> table;
    table.reserve(m_readNames.size());
    for (int n = 0; n < m_readNames.size(); ++n) {
        const QString &name = m_readNames.at(n);
        const auto value = stored.constFind(name);
        if (value != stored.constEnd())
            table.insert(name, displayValue(m_readFields.at(n), *value));
    }
    return table;
}

QHash<QString, QString> CompositeRewrite::ValueTable(const QHash<int, QString> &record) const
{
    QHash<QString, QString> stored;
    for (const QString &name : m_readNames) {
        const int index = m_catalogue.IndexOf(name);
        const QPair<int, int> ids = m_catalogue.ids.value(index);
        const bool own = !m_catalogue.paths.value(index).contains(Str::Sep5());
        if (own && ids.first == m_objectId && record.contains(ids.second))
            stored.insert(name, record.value(ids.second));
    }
    return ValueTable(stored);
}

QString CompositeRewrite::Evaluate(TextFunc &words, const QHash<QString, QString> &constants,
                                   const QHash<QString, QString> &valueTable) const
{
    if (!m_field)
        return QString();
    return words.GetCompositeValue(m_field->formula, constants, valueTable, m_functionItems,
                                   m_catalogue, false);
}

bool CompositeRewrite::ReadRecord(const QSqlDatabase &db, qint64 recordId,
                                  QHash<QString, QString> *stored, QString *error) const
{
    Reader reader(*this, db);
    return reader.read(recordId, stored, error);
}

CompositeRewrite::Outcome CompositeRewrite::Apply(const QSqlDatabase &db,
                                                  const QHash<QString, QString> &constants,
                                                  const Progress &progress, QString *error) const
{
    if (!m_field || m_table.isEmpty()) {
        *error = m_field ? Err::ObjNotFound() : Err::WrongRequest();
        return Failed;
    }
    TransactionGuard transaction(db);
    if (!transaction.isActive()) {
        *error = transaction.error();
        return Failed;
    }

    QList<qint64> records;
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT f0 FROM %1 ORDER BY f0").arg(m_table))) {
            *error = query.lastError().text();
            return Failed;
        }
        while (query.next())
            records.append(query.value(0).toLongLong());
    }

    TextFunc words;
    Reader reader(*this, db);
    QSqlQuery update(db);
    // The text is bound, never spliced into the statement: quotes in it need no escaping and
    // cannot end the literal.
    if (!update.prepare(
            QStringLiteral("UPDATE %1 SET f%2 = ? WHERE f0 = ?").arg(m_table).arg(m_field->id))) {
        *error = update.lastError().text();
        return Failed;
    }
    // The records' own rows are read a page at a time rather than one statement each. The
    // rewritten column is no column a path reads, so rows read ahead stay current.
    const QString ownColumns = reader.ownColumns();
    QSqlQuery page(db);
    page.setForwardOnly(true);
    if (!ownColumns.isEmpty() &&
        !page.prepare(QStringLiteral("SELECT f0, %2 FROM %1 WHERE f0 >= ? AND f0 <= ? ORDER BY f0")
                          .arg(m_table, ownColumns))) {
        *error = page.lastError().text();
        return Failed;
    }
    const int columnCount = ownColumns.isEmpty() ? 0 : ownColumns.count(QLatin1Char(',')) + 1;
    constexpr int PageSize = 1024;
    QHash<qint64, QStringList> rows;
    QHash<QString, QString> stored;
    for (int i = 0; i < records.size(); ++i) {
        if (columnCount > 0 && i % PageSize == 0) {
            rows.clear();
            page.bindValue(0, records.at(i));
            page.bindValue(1, records.at(qMin(i + PageSize, int(records.size())) - 1));
            if (!page.exec()) {
                *error = page.lastError().text();
                return Failed;
            }
            while (page.next()) {
                QStringList &row = rows[page.value(0).toLongLong()];
                for (int c = 1; c <= columnCount; ++c)
                    row << page.value(c).toString();
            }
            page.finish();
        }
        const auto own = rows.constFind(records.at(i));
        if (!reader.read(records.at(i), &stored, error,
                         own == rows.constEnd() ? nullptr : &own.value()))
            return Failed;
        update.bindValue(0, Evaluate(words, constants, ValueTable(stored)));
        update.bindValue(1, records.at(i));
        if (!update.exec()) {
            *error = update.lastError().text();
            return Failed;
        }
        if (progress && !progress(i + 1, records.size()))
            return Cancelled;
    }
    if (!transaction.commit()) {
        *error = transaction.error();
        return Failed;
    }
    return Done;
}
