// Record-card data read through object links: a field of a linked record, directly or at the
// end of a chain of links, a record found by a field value, and the values that calculation
// and link-to-field fields take from linked records.
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/sqlclause.h"
#include "model/omobject.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace {
constexpr int AreaPieces = 4;
constexpr int ChainPieces = 3;
constexpr int DefaultPieces = 6;
constexpr int ChainDefaultPieces = 4;
// A chain step: an object id and one of its fields.
constexpr int StepParts = 2;
// Where the chain of a link goes when a record has no link.
constexpr int NoRecord = 0;
constexpr int NoRecordDefault = -1;
} // namespace

bool Dera::readField(int objectId, int fieldId, const QVariant &recordId, QString *value)
{
    value->clear();
    // A name the model lacks is read as a record that is not there.
    if (!isColumn(listObject(objectId), fieldId))
        return false;
    QSqlQuery query(db());
    query.setForwardOnly(true);
    const sqlClause select(
        QStringLiteral("SELECT f%2 FROM t%1 WHERE f0==?").arg(objectId).arg(fieldId), {recordId});
    if (!select.prepare(query) || !query.exec() || !query.next())
        return false;
    *value = query.value(0).toString();
    return true;
}

bool Dera::walkChain(const QStringList &steps, const QString &startId, int missingLink,
                     QString *value)
{
    QList<QPair<int, int>> ids;
    for (const QString &step : steps) {
        const QStringList parts = step.split(Str::Sep6(), Qt::SkipEmptyParts);
        if (parts.size() != StepParts)
            return false;
        // An id that is no number names nothing: its read finds no row.
        bool objectOk = false;
        bool fieldOk = false;
        const int objectId = parts.at(0).toInt(&objectOk);
        const int fieldId = parts.at(1).toInt(&fieldOk);
        ids << (objectOk && fieldOk ? qMakePair(objectId, fieldId) : qMakePair(-1, -1));
    }
    QVariant current = sqlClause::RecordKey(startId);
    value->clear();
    for (int i = 0; i < ids.size(); ++i) {
        QString read;
        const bool found = readField(ids.at(i).first, ids.at(i).second, current, &read);
        if (i == ids.size() - 1)
            *value = read;
        else
            current = found ? read.toLongLong() : qlonglong(missingLink);
    }
    return true;
}

QString Dera::loadModalOLArea(const QString &payload)
{
    const QStringList pieces = payload.split(Str::Sep4(), Qt::SkipEmptyParts);
    if (pieces.size() != AreaPieces)
        return modalRefusal(Err::WrongRequest());
    QString value;
    readField(pieces.at(1).toInt(), pieces.at(2).toInt(), pieces.at(3).toLongLong(), &value);
    return modalAnswer(Enums::RSC_LinkArea,
                       QString::number(pieces.at(0).toInt()) + Str::Sep2() + value);
}

QString Dera::loadModalOLArea2(const QString &payload)
{
    return loadModalChain(Enums::RSC_LinkArea2, payload);
}

QString Dera::loadModal_PassParams(const QString &payload)
{
    return loadModalChain(Enums::RSC_PassParams, payload);
}

QString Dera::loadModalChain(Enums::RSubCode subCode, const QString &payload)
{
    const QStringList pieces = payload.split(Str::Sep3(), Qt::SkipEmptyParts);
    if (pieces.size() != ChainPieces)
        return modalRefusal(Err::WrongRequest());
    const QStringList steps = pieces.at(1).split(Str::Sep5(), Qt::SkipEmptyParts);
    if (steps.isEmpty())
        return modalRefusal(Err::ReadData());
    QString value;
    if (!walkChain(steps, pieces.at(2), NoRecord, &value))
        return modalRefusal(Err::WrongRequest());
    return modalAnswer(subCode, QString::number(pieces.at(0).toInt()) + Str::Sep2() + value);
}

QString Dera::loadModalOLDefaults(const QString &payload)
{
    const QStringList pieces = payload.split(Str::Sep3());
    if (pieces.size() != DefaultPieces)
        return modalRefusal(Err::WrongRequest());
    const omObject *object = listObject(pieces.at(1));
    QString value;
    if (isColumn(object, pieces.at(2)) && isColumn(object, pieces.at(3))) {
        // The card doubles the double quotes of the value it compares.
        QString compared = pieces.at(4);
        compared.replace(QStringLiteral("\"\""), Str::DblQuote());
        QSqlQuery query(db());
        query.setForwardOnly(true);
        const sqlClause select(QStringLiteral("SELECT f%2 FROM t%1 WHERE f%3==?")
                                   .arg(object->id)
                                   .arg(pieces.at(2).toInt())
                                   .arg(pieces.at(3).toInt()),
                               {compared});
        if (select.prepare(query) && query.exec() && query.next())
            value = query.value(0).toString();
    }
    return modalAnswer(Enums::RSC_LinkDefault,
                       QStringList{pieces.at(0), value, pieces.at(5)}.join(Str::Sep3()));
}

QString Dera::loadModalOLDefaults2(const QString &payload)
{
    const QStringList pieces = payload.split(Str::Sep3(), Qt::SkipEmptyParts);
    if (pieces.size() != ChainDefaultPieces)
        return modalRefusal(Err::WrongRequest());
    const QStringList steps = pieces.at(0).split(Str::Sep4(), Qt::SkipEmptyParts);
    if (steps.isEmpty())
        return modalRefusal(Err::ReadData());
    QString value;
    if (!walkChain(steps, pieces.at(1), NoRecordDefault, &value))
        return modalRefusal(Err::WrongRequest());
    return modalAnswer(Enums::RSC_LinkDefault2,
                       QStringList{pieces.at(2), value, pieces.at(3)}.join(Str::Sep3()));
}

QString Dera::loadModalFormulas_FieldLink(int subCode, const QString &payload)
{
    const QStringList pieces = payload.split(Str::Sep3(), Qt::SkipEmptyParts);
    bool ok = false;
    const qlonglong recordId = pieces.value(1).toLongLong(&ok);
    if (pieces.size() < 2 || !ok)
        return modalRefusal(Err::WrongRequest());

    struct wanted
    {
        int fieldId;
        QStringList steps;
        QString value;
        bool done;
    };
    QVector<wanted> items;
    for (const QString &piece : pieces.mid(2)) {
        const QStringList parts = piece.split(Str::Sep4(), Qt::SkipEmptyParts);
        if (parts.size() == 2)
            items.append({parts.at(0).toInt(), parts.at(1).split(Str::Sep5(), Qt::SkipEmptyParts),
                          QString(), false});
    }

    // Direct fields of the record itself, by field id; when two name one field the later
    // one is read directly and the earlier one walked.
    QHash<int, int> direct;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).steps.isEmpty()) {
            report(Err::ReadData());
            return QString();
        }
        const QStringList parts = items.at(i).steps.first().split(Str::Sep6(), Qt::SkipEmptyParts);
        bool fieldOk = false;
        const int fieldId = parts.value(1).toInt(&fieldOk);
        if (items.at(i).steps.size() == 1 && parts.size() == StepParts && fieldOk)
            direct.insert(fieldId, i);
    }
    if (!direct.isEmpty()) {
        const omObject *object = listObject(currentObjectId);
        QList<int> positions;
        QStringList columns;
        for (auto it = direct.cbegin(); it != direct.cend(); ++it) {
            items[it.value()].done = true;
            if (isColumn(object, it.key())) {
                positions << it.value();
                columns << QStringLiteral("f%1").arg(it.key());
            }
        }
        QSqlQuery query(db());
        query.setForwardOnly(true);
        const sqlClause select(QStringLiteral("SELECT %2 FROM t%1 WHERE f0==?")
                                   .arg(currentObjectId)
                                   .arg(columns.join(QStringLiteral(", "))),
                               {recordId});
        if (!columns.isEmpty() && select.prepare(query) && query.exec() && query.next()) {
            for (int c = 0; c < positions.size(); ++c)
                items[positions.at(c)].value = query.value(c).toString();
        }
    }
    for (wanted &item : items) {
        if (item.done)
            continue;
        if (!walkChain(item.steps, QString::number(recordId), NoRecord, &item.value)) {
            report(Err::WrongRequest());
            return QString();
        }
    }

    QString data = pieces.at(0);
    for (const wanted &item : qAsConst(items))
        data += Str::Sep3() + QString::number(item.fieldId) + Str::Sep4() + item.value;
    return modalAnswer(subCode, data);
}
