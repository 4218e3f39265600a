#include "structure/recalcpass.h"

#include "core/translator.h"
#include "structure/recalcvalues.h"
#include "formulas/numbertext.h"
#include "formulas/usefulfunctions.h"
#include "storage/transactionguard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>

#include <algorithm>

namespace {
// Whether the stored value already equals the new text as the column compares them.
bool sameValue(const QVariant &stored, const QString &text)
{
    if (stored.isNull())
        return false;
    if (stored.type() == QVariant::Double) {
        bool number = false;
        const double value = numberText::Read(text, &number);
        if (number)
            return value == stored.toDouble();
    }
    return stored.toString() == text;
}
} // namespace

recalcPass::recalcPass(const QSqlDatabase &db, const usefulFunctions &useful, const QString &lang,
                       const QDate &date)
    : m_db(db), m_useful(useful), m_lang(lang), m_dateFormat(useful.DateFormat())
{
    m_today = date.toString(m_dateFormat);
}

bool recalcPass::Run(const recalcPlan &plan, QAtomicInt *progress, int first)
{
    if (plan.table.isEmpty() || plan.fields.isEmpty())
        return true;
    if (!readKeys(plan)) {
        m_messages << Translator::Tr(QStringLiteral("Data read error"), m_lang) +
                          QStringLiteral(": ") + m_db.lastError().text() +
                          QStringLiteral(" (%1 %2)")
                              .arg(Translator::Tr(QStringLiteral("Object"), m_lang),
                                   plan.objectName);
        return false;
    }
    if (!m_hasRecords)
        return true;
    bool ok = true;
    int number = first;
    for (const recalcField &field : plan.fields) {
        if (progress)
            progress->storeRelaxed(number);
        ++number;
        if (!field.problem.isEmpty()) {
            m_messages << field.problem;
            ok = false;
            continue;
        }
        if (!runField(plan, field))
            ok = false;
    }
    return ok;
}

bool recalcPass::readKeys(const recalcPlan &plan)
{
    m_keys.clear();
    m_keysRead = false;
    m_hasRecords = false;
    m_keyColumn =
        plan.keyFieldId < 0 ? QStringLiteral("f0") : QStringLiteral("f%1").arg(plan.keyFieldId);
    bool keyChanges = false;
    for (const recalcField &field : plan.fields)
        keyChanges = keyChanges || field.id == plan.keyFieldId;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT f0, %1 FROM %2%3")
                        .arg(m_keyColumn, plan.table,
                             keyChanges ? QString() : QStringLiteral(" LIMIT 1"))))
        return false;
    while (query.next()) {
        m_hasRecords = true;
        if (keyChanges)
            m_keys.insert(query.value(0).toLongLong(), query.value(1).toString());
    }
    m_keysRead = keyChanges;
    return true;
}

QString recalcPass::keyOf(const recalcPlan &plan, qint64 id)
{
    if (m_keysRead)
        return m_keys.value(id, QString::number(id));
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE f0 = ?").arg(m_keyColumn, plan.table));
    query.addBindValue(id);
    if (query.exec() && query.next())
        return query.value(0).toString();
    return QString::number(id);
}

QString recalcPass::suffixHead(const recalcPlan &plan, const recalcField &field) const
{
    if (field.period)
        return QStringLiteral(" (%1 %2, %3: ")
            .arg(Translator::Tr(QStringLiteral("Object"), m_lang), plan.objectName,
                 Translator::Tr(QStringLiteral("record"), m_lang));
    return QStringLiteral(" (%1 %2, %3: %4, %5: ")
        .arg(Translator::Tr(QStringLiteral("Object"), m_lang), plan.objectName,
             Translator::Tr(QStringLiteral("Field"), m_lang), field.name,
             Translator::Tr(QStringLiteral("record"), m_lang));
}

void recalcPass::fail(const recalcPlan &plan, const recalcField &field, const QString &what)
{
    m_messages << Translator::Tr(QStringLiteral("Database operation failed"), m_lang) +
                      QStringLiteral(": %1 (%2 %3, %4: %5)")
                          .arg(what, Translator::Tr(QStringLiteral("Object"), m_lang),
                               plan.objectName, Translator::Tr(QStringLiteral("Field"), m_lang),
                               field.name);
}

bool recalcPass::runField(const recalcPlan &plan, const recalcField &field)
{
    TransactionGuard transaction(m_db);
    if (!transaction.isActive()) {
        fail(plan, field, transaction.error());
        return false;
    }

    // The columns of the table that the arguments start from, each once.
    QStringList columns{QStringLiteral("f%1").arg(field.id)};
    QVector<int> columnOf;
    for (const recalcArgument &argument : field.arguments) {
        const QString column = QStringLiteral("f%1").arg(argument.steps.value(0).fieldId);
        int index = columns.indexOf(column);
        if (index < 0) {
            index = columns.size();
            columns << column;
        }
        columnOf << index;
    }
    QSqlQuery read(m_db);
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT f0, %1 FROM %2 ORDER BY f0")
                       .arg(columns.join(QStringLiteral(", ")), plan.table))) {
        fail(plan, field, read.lastError().text());
        return false;
    }
    QVector<qint64> ids;
    QVector<QVariant> stored;
    QVector<QStringList> columnValues(columns.size());
    while (read.next()) {
        ids << read.value(0).toLongLong();
        stored << read.value(1);
        for (int c = 1; c < columns.size(); ++c)
            columnValues[c] << recalcValues::FromDatabase(read.value(c + 1));
    }
    read.finish();

    // Arguments behind links: one query per step for all records; a link that is empty or
    // finds no record ends its path empty.
    QVector<QStringList> values(field.arguments.size());
    linkWalk::memo memory;
    for (int a = 0; a < field.arguments.size(); ++a) {
        const recalcArgument &argument = field.arguments.at(a);
        values[a] = columnValues.at(columnOf.at(a));
        if (argument.steps.size() > 1 &&
            !linkWalk::follow(m_db, argument.steps.mid(1), &values[a], &memory)) {
            fail(plan, field, m_db.lastError().text());
            return false;
        }
    }

    QSqlQuery write(m_db);
    if (!write.prepare(QStringLiteral("UPDATE %1 SET f%2 = ? WHERE f0 = ? AND f%2 IS NOT ?")
                           .arg(plan.table)
                           .arg(field.id))) {
        fail(plan, field, write.lastError().text());
        return false;
    }
    QList<recalcValues::argument> arguments;
    for (const recalcArgument &argument : field.arguments)
        arguments << recalcValues::argument{argument.name, QString(), argument.type};
    const recalcValues::cutFormula formula = recalcValues::Cut(field.formula, arguments);
    const QString head = suffixHead(plan, field);
    // Results by the record's raw values: the same values give the same result, so a record
    // like one before it skips the conversion and the formula.
    QHash<QString, QString> byValues;
    constexpr int ByValuesLimit = 200000;
    QString valueKey;
    QStringList errors;
    int changed = 0;
    for (int r = 0; r < ids.size(); ++r) {
        // Each value behind its length, so that no two lists of values give one key.
        int keySize = 0;
        for (int a = 0; a < arguments.size(); ++a)
            keySize += 2 + values.at(a).at(r).size();
        valueKey.resize(keySize); // keeps its room for the next record
        QChar *key = valueKey.data();
        for (int a = 0; a < arguments.size(); ++a) {
            const QString &raw = values.at(a).at(r);
            *key++ = QChar(ushort(raw.size() & 0xffff));
            *key++ = QChar(ushort(uint(raw.size()) >> 16));
            std::copy(raw.cbegin(), raw.cend(), key);
            key += raw.size();
        }
        QString value;
        const auto known = byValues.constFind(valueKey);
        if (known != byValues.constEnd()) {
            value = known.value();
        } else {
            for (int a = 0; a < arguments.size(); ++a)
                arguments[a].value = recalcValues::Convert(
                    values.at(a).at(r), arguments.at(a).type, m_dateFormat, field.period);
            bool error = false;
            // The message names the record: its key is read only when a message needs it.
            errors.clear();
            value = field.period
                        ? recalcValues::Period(m_useful, m_lang, formula, field.display,
                                               field.negative, arguments, m_today, &error,
                                               &errors, QString())
                        : recalcValues::Calc(m_useful, formula, field.decimals, arguments,
                                             m_today, &error, &errors, QString());
            if (!errors.isEmpty()) {
                const QString suffix = head + keyOf(plan, ids.at(r)) + QLatin1Char(')');
                for (const QString &message : qAsConst(errors))
                    m_messages << message + suffix;
            }
            if (error)
                return false;
            if (errors.isEmpty()) {
                if (byValues.size() >= ByValuesLimit)
                    byValues.clear();
                byValues.insert(valueKey, value);
            }
        }
        if (sameValue(stored.at(r), value))
            continue;
        write.addBindValue(value);
        write.addBindValue(ids.at(r));
        write.addBindValue(value);
        if (!write.exec()) {
            fail(plan, field, write.lastError().text());
            return false;
        }
        changed += write.numRowsAffected() > 0 ? 1 : 0;
    }
    write.finish();
    if (!transaction.commit()) {
        fail(plan, field, transaction.error());
        return false;
    }
    m_changed += changed;
    return true;
}
