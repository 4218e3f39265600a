// Composite fields of parent records rebuilt from their child records (code 34): a row
// template filled once per child record, the copies joined, the end trimmed by the tail
// template, and the text stored in the parent record.
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/sqlclause.h"
#include "model/omobject.h"
#include "storage/transactionguard.h"

#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {
// Fields of one sub-request; fields after these are not read.
constexpr int CompositeFields = 8;
constexpr int CompositeStepParts = 2;
// Child records the row buffer is first made for.
constexpr int ExpectedChildren = 256;

struct item
{
    QString name;
    QStringList steps;
    int directField = -1;
};

// A child value as the template shows it: a floating-point number with six significant
// digits in the system locale, without group separators or trailing zeros.
QString childText(const QVariant &value)
{
    if (value.type() != QVariant::Double)
        return value.toString();
    const QLocale locale = QLocale::system();
    QString text = locale.toString(value.toDouble(), 'g', 6);
    text.remove(locale.groupSeparator());
    if (text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(','))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    return text;
}

// "[Del(n)]suffix": the last n characters go, then the suffix is appended.
void applyTail(const QString &tail, QString *result)
{
    const int open = tail.indexOf(QLatin1Char('('));
    const int close = tail.lastIndexOf(QLatin1Char(')'));
    if (open != 4 || close < 0 || tail.mid(1, 4) != QLatin1String("Del("))
        return;
    const int count = qAbs(tail.mid(open + 1, close - open - 1).toInt());
    result->chop(count);
    const int bracket = tail.indexOf(QLatin1Char(']'), close);
    if (bracket >= 0)
        result->append(tail.mid(bracket + 1));
}
} // namespace

void Dera::CompositeByChild(const QByteArray &data)
{
    const QStringList requests = QString::fromUtf8(data).split(Str::Sep1(), Qt::SkipEmptyParts);
    // A parent whose text could not be rebuilt keeps its old text; the others are still
    // rebuilt, and the answer tells of the first failure.
    QString failure;
    for (const QString &request : requests) {
        const QStringList fields = request.split(Str::Sep2());
        if (fields.size() < CompositeFields) {
            answer(Enums::RC_CalcFailed, Err::WrongRequest());
            return;
        }
        QString problem;
        if (!composeFromChildren(fields, &problem)) {
            answer(Enums::RC_CalcFailed, problem);
            return;
        }
        if (failure.isEmpty())
            failure = problem;
    }
    if (failure.isEmpty())
        answer(Enums::RC_CompositeFromChildren, QString());
    else
        answer(Enums::RC_CalcFailed, failure);
}

// False when the request is malformed and must end; a read or write that fails leaves the
// parent unchanged and puts its message into *failure.
bool Dera::composeFromChildren(const QStringList &fields, QString *failure)
{
    const omObject *child = listObject(fields.at(0));
    const omObject *parent = listObject(fields.at(2));
    if (!isColumn(child, fields.at(1)) || !isColumn(parent, fields.at(3))) {
        *failure = Err::WrongRequest();
        return false;
    }
    const int childId = child->id;

    // Names in the order they first come; a repeated name takes the later chain.
    QList<item> items;
    const QStringList pieces = fields.at(6).split(Str::Sep3(), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const QStringList parts = piece.split(Str::Sep4(), Qt::SkipEmptyParts);
        if (parts.size() != 2)
            continue;
        const QStringList steps = parts.at(1).split(Str::Sep5(), Qt::SkipEmptyParts);
        auto it = std::find_if(items.begin(), items.end(),
                               [&](const item &known) { return known.name == parts.at(0); });
        if (it == items.end())
            items.append({parts.at(0), steps, -1});
        else
            it->steps = steps;
    }
    QList<QList<QPair<int, int>>> chains;
    QStringList columns{sqlClause::Column(QStringLiteral("t%1").arg(childId), 0)};
    QList<int> directItems;
    for (item &one : items) {
        QList<QPair<int, int>> chain;
        for (const QString &step : qAsConst(one.steps)) {
            const QStringList parts = step.split(Str::Sep6(), Qt::SkipEmptyParts);
            if (parts.size() != CompositeStepParts) {
                *failure = one.steps.size() == 1 ? Err::WrongRequest() : Err::ReadData();
                return false;
            }
            bool objectOk = false;
            bool fieldOk = false;
            chain.append({parts.at(0).toInt(&objectOk), parts.at(1).toInt(&fieldOk)});
            if (!objectOk || !fieldOk) {
                *failure = Err::WrongRequest();
                return false;
            }
        }
        // A direct field is the child's own; its object id is not read.
        const bool known =
            chain.size() == 1
                ? isColumn(child, chain.first().second)
                : std::all_of(chain.cbegin(), chain.cend(), [this](const QPair<int, int> &step) {
                      return isColumn(listObject(step.first), step.second);
                  });
        if (!known) {
            *failure = Err::WrongRequest();
            return false;
        }
        if (chain.size() == 1) {
            one.directField = chain.first().second;
            directItems << chains.size();
            columns << sqlClause::Column(QStringLiteral("t%1").arg(childId), one.directField);
        }
        chains << chain;
    }

    // One read for the direct fields of every child; the child's id comes first, whatever the
    // items, since longer chains start from it.
    const QString &parentRecord = fields.at(4);
    QSqlQuery query(db());
    query.setForwardOnly(true);
    const sqlClause select(QStringLiteral("SELECT %2 FROM t%1 WHERE f%3==?")
                               .arg(childId)
                               .arg(columns.join(QStringLiteral(", ")))
                               .arg(fields.at(1).toInt()),
                           {sqlClause::RecordKey(parentRecord)});
    if (!select.prepare(query) || !query.exec()) {
        *failure = Err::ReadData();
        return true;
    }
    QStringList childIds;
    QVector<QStringList> values;
    childIds.reserve(ExpectedChildren);
    values.reserve(ExpectedChildren);
    while (query.next()) {
        childIds << query.value(0).toString();
        QStringList row = QVector<QString>(items.size()).toList();
        for (int c = 0; c < directItems.size(); ++c)
            row[directItems.at(c)] = childText(query.value(c + 1));
        values << row;
    }
    query.finish();

    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).directField >= 0)
            continue;
        QStringList current = childIds;
        for (const auto &step : chains.at(i)) {
            QHash<QString, QString> found;
            if (!lookupValues(db(), QStringLiteral("t%1").arg(step.first), step.second, current,
                              &found)) {
                *failure = Err::ReadData();
                return true;
            }
            for (QString &id : current)
                id = found.value(id);
        }
        for (int r = 0; r < values.size(); ++r)
            values[r][i] = current.at(r);
    }

    QString result;
    for (const QStringList &row : qAsConst(values)) {
        QString copy = fields.at(5);
        for (int i = 0; i < items.size(); ++i) {
            // The id item only supplies the child records.
            if (items.at(i).directField != 0)
                copy.replace(QLatin1Char('[') + items.at(i).name + QLatin1Char(']'), row.at(i));
        }
        result += copy;
    }
    applyTail(fields.at(7), &result);

    TransactionGuard write(db());
    const sqlClause update(QStringLiteral("UPDATE t%1 SET f%2=? WHERE f0==?")
                               .arg(parent->id)
                               .arg(fields.at(3).toInt()),
                           {result, sqlClause::RecordKey(parentRecord)});
    if (!write.isActive() || !update.prepare(query) || !query.exec() || !write.commit())
        *failure = Err::WriteData();
    return true;
}
