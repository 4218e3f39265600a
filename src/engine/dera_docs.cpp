// Data of office documents: the values of chosen fields of one record (15), of the records of a
// list (16) or of a child list (17), and of several single records at once (18).
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/linkwalk.h"
#include "engine/projectstructure.h"
#include "engine/sqlclause.h"
#include "model/omobject.h"
#include "model/omstringfield.h"

#include <QMap>
#include <QSqlQuery>
#include <QVariant>

namespace {
constexpr int OneRecordFields = 4;
constexpr int ListFields = 4;
constexpr int ChildListFields = 5;
constexpr int FilterPartFields = 3;

// One step of a path: an object id and one of its fields, as the request wrote them.
struct pathStep
{
    QString objectId;
    QString fieldId;
};
using fieldPaths = QMap<int, QList<pathStep>>;

enum class pathsRead { Ok, BadDirectStep, BadChainStep };

// Items "key||,path" joined by "||:"; a path is steps "object||+field" joined by "||.". An item
// that is not two non-empty pieces is left out; of two items with one key the later counts.
pathsRead readPaths(const QString &text, fieldPaths *paths)
{
    const QStringList items = text.split(Str::Sep3());
    for (const QString &item : items) {
        const QStringList pieces = item.split(Str::Sep4());
        if (pieces.size() != 2 || pieces.at(0).isEmpty() || pieces.at(1).isEmpty())
            continue;
        QList<pathStep> steps;
        const QStringList texts = pieces.at(1).split(Str::Sep5(), Qt::SkipEmptyParts);
        for (const QString &stepText : texts) {
            const QStringList parts = stepText.split(Str::Sep6());
            if (parts.size() != 2)
                return texts.size() == 1 ? pathsRead::BadDirectStep : pathsRead::BadChainStep;
            steps << pathStep{parts.at(0), parts.at(1)};
        }
        paths->insert(pieces.at(0).toInt(), steps);
    }
    return pathsRead::Ok;
}

// Paths that end at a Password field lose their steps, so their values stay empty: a document
// never shows a password, of the record itself or of a linked one. A path of one step reads
// the list's own object.
void withoutPasswords(const projectStructure *structure, const omObject *own, fieldPaths *paths)
{
    for (auto it = paths->begin(); it != paths->end(); ++it) {
        if (it.value().isEmpty())
            continue;
        const pathStep &last = it.value().last();
        const omObject *holder =
            it.value().size() == 1
                ? own
                : (structure ? structure->FindObj(last.objectId.toInt()) : nullptr);
        if (omStringField::IsPassword(omObject::FindField(holder, last.fieldId.toInt())))
            it.value().clear();
    }
}

QString item(int key, const QString &value)
{
    return Str::FMT3().arg(Str::Sep4(), QString::number(key), value);
}
} // namespace

// The values of one record; false when the request was refused and answered.
bool Dera::officeRecord(const QString &objectId, const QString &recordId, const QString &list,
                        QString *answerItems)
{
    fieldPaths paths;
    if (readPaths(list, &paths) != pathsRead::Ok) {
        answer(Enums::RC_OfficeFailed, QString::number(Enums::RC_OfficeFailed));
        return false;
    }
    const omObject *object = listObject(objectId);
    withoutPasswords(m_structure, object, &paths);
    bool recordOk = false;
    const qlonglong record = recordId.toLongLong(&recordOk);

    QMap<int, QString> values;
    QList<int> directKeys;
    QStringList names;
    bool directKnown = object && recordOk;
    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        values.insert(it.key(), QString());
        if (it.value().size() != 1)
            continue;
        // Names the model lacks would make the statement fail: the values then stay empty.
        directKnown = directKnown && isColumn(object, it.value().first().fieldId);
        directKeys << it.key();
        names << QStringLiteral("f%1").arg(it.value().first().fieldId.toInt());
    }
    QSqlQuery query(db());
    query.setForwardOnly(true);
    if (!directKeys.isEmpty() && directKnown &&
        query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE f0==?")
                          .arg(names.join(Str::CommaSpace()), omObject::TableName(object)))) {
        query.addBindValue(record);
        if (query.exec() && query.next()) {
            for (int i = 0; i < directKeys.size(); ++i)
                values[directKeys.at(i)] = query.value(i).toString();
        }
    }

    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        if (it.value().size() < 2)
            continue;
        QList<linkWalk::step> steps;
        for (const pathStep &step : it.value()) {
            const omObject *stepObject = listObject(step.objectId);
            if (!isColumn(stepObject, step.fieldId)) {
                steps.clear();
                break;
            }
            steps << linkWalk::step{omObject::TableName(stepObject), step.fieldId.toInt()};
        }
        QStringList walked{QString::number(record)};
        if (recordOk && !steps.isEmpty() && linkWalk::follow(db(), steps, &walked))
            values[it.key()] = walked.first();
    }

    QStringList items;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        items << item(it.key(), it.value());
    *answerItems = items.join(Str::Sep3());
    return true;
}

// The values of the records of a list; false when the request was refused and answered.
bool Dera::officeList(const QString &objectId, const QString &table, const QString &list,
                      const QString &filter, const QString &sort, bool child, QString *answerItems)
{
    fieldPaths paths;
    const pathsRead read = readPaths(list, &paths);
    if (read != pathsRead::Ok) {
        answer(Enums::RC_OfficeFailed, read == pathsRead::BadDirectStep
                                           ? QString::number(Enums::RC_OfficeFailed)
                                           : Err::ReadData());
        return false;
    }
    const omObject *object = tableObject(table);
    int positionFlag = -1;
    int positionRecordId = -1;
    sqlClause condition;
    sqlClause tail;
    if (!object || !processFilters(filter, &positionFlag, &positionRecordId, table, &condition) ||
        !getWhereOrderByStr(table, sort, condition.prefixed(QStringLiteral(" WHERE ")), &tail)) {
        answer(Enums::RC_OfficeFailed, Err::WrongRequest());
        return false;
    }
    withoutPasswords(m_structure, object, &paths);

    // The id item: the last that reads the record id; else the first item.
    int idKey = paths.isEmpty() ? 0 : paths.firstKey();
    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        if (it.value().size() == 1 && it.value().first().fieldId == QLatin1String("0"))
            idKey = it.key();
    }

    QList<int> directKeys;
    QStringList names{sqlClause::Column(table, 0)};
    bool directKnown = true;
    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        if (it.value().size() != 1)
            continue;
        directKnown = directKnown && isColumn(object, it.value().first().fieldId);
        directKeys << it.key();
        names << sqlClause::Column(table, it.value().first().fieldId.toInt());
    }
    QMap<int, QStringList> values;
    for (auto it = paths.cbegin(); it != paths.cend(); ++it)
        values.insert(it.key(), QStringList());
    int records = 0;
    QSqlQuery query(db());
    query.setForwardOnly(true);
    sqlClause select(QStringLiteral("SELECT %1 FROM %2").arg(names.join(Str::CommaSpace()), table));
    select += tail;
    if (directKnown && select.prepare(query) && query.exec()) {
        while (query.next()) {
            ++records;
            for (int i = 0; i < directKeys.size(); ++i)
                values[directKeys.at(i)] << query.value(i + 1).toString();
        }
    }
    if (child && records == 0) {
        *answerItems = QString();
        return true;
    }
    for (auto it = values.begin(); it != values.end(); ++it) {
        while (it.value().size() < records)
            it.value() << QString();
    }

    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        if (it.value().size() < 2 || it.key() == idKey)
            continue;
        QList<linkWalk::step> steps;
        for (const pathStep &step : it.value()) {
            // A child list's own object is read through the table the request names.
            const omObject *stepObject = child && step.objectId.toInt() == objectId.toInt()
                                             ? object
                                             : listObject(step.objectId);
            if (!isColumn(stepObject, step.fieldId)) {
                steps.clear();
                break;
            }
            steps << linkWalk::step{omObject::TableName(stepObject), step.fieldId.toInt()};
        }
        QStringList walked = values.value(idKey);
        if (!steps.isEmpty() && linkWalk::follow(db(), steps, &walked))
            values[it.key()] = walked;
    }

    QStringList items;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key() != idKey)
            items << item(it.key(), it.value().join(Str::Sep5()));
    }
    *answerItems = items.join(Str::Sep3());
    return true;
}

void Dera::ExportOffice(const QByteArray &data)
{
    const QStringList fields = QString::fromUtf8(data).split(Str::Sep2());
    if (fields.size() < OneRecordFields) {
        answer(Enums::RC_OfficeFailed, Err::WrongRequest());
        return;
    }
    QString items;
    if (officeRecord(fields.at(0), fields.at(1), fields.at(3), &items))
        answer(Enums::RC_Office, fields.at(2) + Str::Sep2() + items);
}

void Dera::ExportOfficeList(const QByteArray &data)
{
    const QStringList fields = QString::fromUtf8(data).split(Str::Sep2());
    if (fields.size() < ListFields) {
        answer(Enums::RC_OfficeFailed, Err::WrongRequest());
        return;
    }
    QString items;
    if (officeList(fields.at(0), QLatin1Char('t') + fields.at(0), fields.at(1), fields.at(2),
                   fields.at(3), false, &items))
        answer(Enums::RC_OfficeList, items);
}

void Dera::ExportOfficeChildList(const QByteArray &data)
{
    const QStringList fields = QString::fromUtf8(data).split(Str::Sep2());
    if (fields.size() < ChildListFields) {
        answer(Enums::RC_OfficeFailed, Err::WrongRequest());
        return;
    }
    QString items;
    if (officeList(fields.at(0), fields.at(1), fields.at(2), fields.at(3), fields.at(4), true,
                   &items))
        answer(Enums::RC_OfficeChildList, items);
}

void Dera::ExportOfficeFilters(const QByteArray &data)
{
    const QStringList parts = QString::fromUtf8(data).split(Str::Sep1(), Qt::SkipEmptyParts);
    QStringList answers;
    for (const QString &part : parts) {
        const QStringList fields = part.split(Str::Sep2());
        if (fields.size() < FilterPartFields) {
            answer(Enums::RC_OfficeFailed, Err::WrongRequest());
            return;
        }
        QString items;
        if (!officeRecord(fields.at(0), fields.at(1), fields.at(2), &items))
            return;
        answers << items;
    }
    answer(Enums::RC_OfficeFilter, answers.join(Str::Sep1()));
}
