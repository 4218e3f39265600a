// Record-card data (codes 6 and 25): the dispatch by sub-code, stored values of one record,
// the next automatic number, the uniqueness check and the autocomplete list.
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/sqlclause.h"
#include "model/omobject.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
constexpr int AutogenPlain = 3;
constexpr int AutogenWithDependency = 5;
constexpr int MaxPlusOne = 1;
constexpr int LastValue = 2;
// More decimals than a double holds would only print noise.
constexpr int MaxDecimals = 17;
// The dependency value that stands for an empty object link.
const char EmptyLink[] = "-1";
} // namespace

QString Dera::modalAnswer(int subCode, const QString &data)
{
    return Str::SepM() + QString::number(subCode) + Str::Sep2() + data;
}

QString Dera::modalRefusal(const QString &message)
{
    return message + Str::SepM();
}

QString Dera::LoadModal(Enums::RSubCode subCode, const QString &table, const QString &payload)
{
    switch (subCode) {
    case Enums::RSC_Values:
        return loadModalUsual(table, payload);
    case Enums::RSC_Autogen:
        return loadModalAutogen(table, payload);
    case Enums::RSC_LinkArea:
        return loadModalOLArea(payload);
    case Enums::RSC_Hidden:
        return loadModalHidden(table, payload);
    case Enums::RSC_LinkDefault:
        return loadModalOLDefaults(payload);
    case Enums::RSC_Autofit:
        return loadModalAutofit(payload);
    case Enums::RSC_Unique:
        return loadModalUnique(payload);
    case Enums::RSC_FormulaLinks:
    case Enums::RSC_FieldLinks:
        return loadModalFormulas_FieldLink(subCode, payload);
    case Enums::RSC_LinkArea2:
        return loadModalOLArea2(payload);
    case Enums::RSC_LinkDefault2:
        return loadModalOLDefaults2(payload);
    case Enums::RSC_PassParams:
        return loadModal_PassParams(payload);
    default:
        // The record lock (0) is the server's business.
        report(Err::WrongRequest());
        return QString();
    }
}

QString Dera::loadModalUsual(const QString &table, const QString &payload)
{
    return loadModalValues(Enums::RSC_Values, table, payload);
}

QString Dera::loadModalHidden(const QString &table, const QString &payload)
{
    return loadModalValues(Enums::RSC_Hidden, table, payload);
}

// Sub-codes 1 and 4 differ only in the refusal text. Both give the stored text as it is: the
// card saves what it loaded, so a shortened run of double quotes would be stored shortened.
QString Dera::loadModalValues(Enums::RSubCode subCode, const QString &table, const QString &payload)
{
    const QStringList pieces = payload.split(Str::Sep3(), Qt::SkipEmptyParts);
    bool ok = false;
    const qlonglong recordId = pieces.value(0).toLongLong(&ok);
    if (!ok) {
        return modalRefusal(subCode == Enums::RSC_Values ? Err::ReadData() : Err::WrongRequest());
    }
    // A name the model lacks fails the whole read, as an unknown column would.
    const omObject *object = tableObject(table);
    const QStringList fieldIds = pieces.mid(1);
    QStringList columns;
    for (const QString &fieldId : fieldIds) {
        if (!isColumn(object, fieldId))
            return modalAnswer(subCode, QString());
        columns << QStringLiteral("f%1").arg(fieldId.toInt());
    }
    if (columns.isEmpty())
        return modalAnswer(subCode, QString());

    QSqlQuery query(db());
    query.setForwardOnly(true);
    const sqlClause select(QStringLiteral("SELECT %1 FROM %2 WHERE f0==?")
                               .arg(columns.join(QStringLiteral(", ")), table),
                           {recordId});
    // A read that fails is told: answered as a record without values, the card would show
    // empty fields and save them over the stored ones.
    if (!select.prepare(query) || !query.exec())
        return modalRefusal(Err::ReadData());
    const bool found = query.next();
    QStringList items;
    for (int i = 0; i < fieldIds.size(); ++i) {
        items << fieldIds.at(i) + Str::Sep6() + (found ? query.value(i).toString() : QString());
    }
    return modalAnswer(subCode, items.join(Str::Sep3()));
}

QString Dera::loadModalAutogen(const QString &table, const QString &payload)
{
    const QStringList pieces = payload.split(Str::Sep4(), Qt::SkipEmptyParts);
    if (pieces.size() != AutogenPlain && pieces.size() != AutogenWithDependency)
        return modalRefusal(Err::WrongRequest());
    const int fieldId = pieces.at(0).toInt();
    const int mode = pieces.at(1).toInt();
    const int decimals = qBound(0, pieces.at(2).toInt(), MaxDecimals);
    // The last value ignores a dependency.
    const bool dependent = pieces.size() == AutogenWithDependency && mode == MaxPlusOne;
    const omObject *object = tableObject(table);
    if ((mode != MaxPlusOne && mode != LastValue) || !isColumn(object, pieces.at(0)) ||
        (dependent && !isColumn(object, pieces.at(3))))
        return modalRefusal(Err::WrongRequest());

    sqlClause select;
    if (mode == LastValue) {
        select.text = QStringLiteral("SELECT f%2 FROM %1 ORDER BY rowid DESC LIMIT 1");
    } else if (dependent) {
        select.text = QStringLiteral("SELECT MAX( f%2 ) + 1 FROM %1 WHERE f%3==?");
        select.values << pieces.at(4);
        // Records whose link is empty belong with those that name no record.
        if (pieces.at(4) == QLatin1String(EmptyLink))
            select.text += QStringLiteral(" OR f%3=='' OR f%3 IS NULL");
    } else {
        select.text = QStringLiteral("SELECT MAX( f%2 ) + 1 FROM %1");
    }
    select.text = select.text.arg(table).arg(fieldId);
    if (dependent)
        select.text = select.text.arg(pieces.at(3).toInt());

    // A failed read must not propose a number that may be taken.
    QSqlQuery query(db());
    query.setForwardOnly(true);
    if (!select.prepare(query) || !query.exec())
        return modalRefusal(Err::ReadData());
    double number = mode == MaxPlusOne ? 1 : 0;
    if (query.next() && !query.isNull(0)) {
        bool ok = false;
        const double read = query.value(0).toDouble(&ok);
        if (ok)
            number = read;
    }
    return modalAnswer(Enums::RSC_Autogen, QString::number(fieldId) + Str::Sep2() +
                                               QString::number(number, 'f', decimals));
}

QString Dera::loadModalUnique(const QString &payload)
{
    const QStringList pieces = payload.split(Str::Sep3(), Qt::SkipEmptyParts);
    const QVariant recordId = pieces.value(0).toLongLong();
    const omObject *object = listObject(currentObjectId);
    QSqlQuery query(db());
    query.setForwardOnly(true);
    for (const QString &piece : pieces.mid(1)) {
        const QStringList parts = piece.split(Str::Sep4());
        if (parts.size() != 2 || !isColumn(object, parts.at(0)))
            return modalRefusal(Err::WrongRequest());
        const int fieldId = parts.at(0).toInt();
        // Any other record holding the value takes it, also when the record being saved
        // holds it too.
        const sqlClause select(QStringLiteral("SELECT f0 FROM t%1 WHERE f%2==? AND f0!=? LIMIT 1")
                                   .arg(object->id)
                                   .arg(fieldId),
                               {parts.at(1), recordId});
        // A value that cannot be checked is not free.
        if (!select.prepare(query) || !query.exec())
            return modalRefusal(Err::ReadData());
        if (query.next())
            return modalAnswer(Enums::RSC_Unique, QString::number(fieldId));
    }
    return modalAnswer(Enums::RSC_Unique, QString());
}

QString Dera::loadModalAutofit(const QString &payload)
{
    const QStringList pieces = payload.split(Str::Sep3(), Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return modalRefusal(Err::WrongRequest());
    const omObject *object = listObject(pieces.at(1));
    if (!isColumn(object, pieces.at(0)))
        return modalRefusal(Err::WrongRequest());
    const int fieldId = pieces.at(0).toInt();
    QSqlQuery query(db());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT DISTINCT f%2 FROM t%1 ORDER BY f%2 COLLATE LOCALE ASC")
                        .arg(object->id)
                        .arg(fieldId)))
        return modalRefusal(Err::ReadData());
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return modalAnswer(Enums::RSC_Autofit,
                       QString::number(fieldId) + Str::Sep3() + values.join(Str::Sep4()));
}
