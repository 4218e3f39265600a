#include "formulas/compositerewrite.h"

#include "core/enums2.h"
#include "core/err.h"
#include "core/str.h"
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

// Prepared statements of one connection, one per table and column read along a path, so
// that a rewrite of many records prepares each statement once.
class CompositeRewrite::Reader
{
public:
    Reader(const CompositeRewrite &rewrite, const QSqlDatabase &db) : m_rewrite(rewrite), m_db(db)
    {}

    bool read(qint64 recordId, QHash<QString, QString> *stored, QString *error)
    {
        stored->clear();
        for (const QString &name : m_rewrite.m_readNames) {
            const ExportHelper &catalogue = m_rewrite.m_catalogue;
            const QStringList steps = catalogue.paths.value(catalogue.IndexOf(name))
                                          .split(Str::Sep5(), Qt::SkipEmptyParts);
            if (steps.isEmpty()) {
                *error = Err::WrongRequest();
                return false;
            }
            qint64 current = recordId;
            QString value;
            for (int level = 0; level < steps.size(); ++level) {
                const QStringList ids = steps.at(level).split(Str::Sep6());
                bool objectOk = false;
                bool fieldOk = false;
                const int oid = ids.value(0).toInt(&objectOk);
                const int fid = ids.value(1).toInt(&fieldOk);
                if (ids.size() != 2 || !objectOk || !fieldOk) {
                    *error = Err::WrongRequest();
                    return false;
                }
                if (!readValue(oid, fid, current, &value, error))
                    return false;
                // An empty or broken link leads to no record: the value is empty.
                current = value.toLongLong();
            }
            stored->insert(name, value);
        }
        return true;
    }

private:
    bool readValue(int oid, int fid, qint64 recordId, QString *value, QString *error)
    {
        const QString key = QString::number(oid) + Str::Sep6() + QString::number(fid);
        auto query = m_queries.find(key);
        if (query == m_queries.end()) {
            query = m_queries.insert(key, QSqlQuery(m_db));
            query->setForwardOnly(true);
            // The table and the column come from ids of the model; only the record is data.
            const QString table = m_rewrite.m_tables.value(oid);
            if (table.isEmpty()) {
                *error = Err::ObjNotFound();
                return false;
            }
            if (!query->prepare(
                    QStringLiteral("SELECT f%2 FROM %1 WHERE f0 = ?").arg(table).arg(fid))) {
                *error = query->lastError().text();
                return false;
            }
        }
        query->bindValue(0, recordId);
        if (!query->exec()) {
            *error = query->lastError().text();
            return false;
        }
        *value = query->next() ? query->value(0).toString() : QString();
        query->finish();
        return true;
    }

    const CompositeRewrite &m_rewrite;
    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_queries;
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
        if (m_names.contains(name) && !m_readNames.contains(name))
            m_readNames.append(name);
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
        return date.isValid() ? date.toString(m_dateFormat) : stored;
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
    const double number = stored.toDouble(&isNumber);
    return isNumber ? QString::number(number, 'f', decimals) : stored;
}

QHash<QString, QString> CompositeRewrite::ValueTable(const QHash<QString, QString> &stored) const
{
    QHash<QString, QString> table;
    for (const QString &name : m_readNames) {
        const auto value = stored.constFind(name);
        if (value != stored.constEnd())
            table.insert(name,
                         displayValue(m_catalogue.FieldOf(name), *value));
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
    QHash<QString, QString> stored;
    for (int i = 0; i < records.size(); ++i) {
        if (!reader.read(records.at(i), &stored, error))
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
