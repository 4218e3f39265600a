#include "runtime/listrequest.h"

#include "core/str.h"

namespace {
// The filter key that moves the page onto a record.
constexpr int PositionKey = 100;
} // namespace

QString listRequest::Columns(int objId, const QStringList &columns, const QStringList &extra)
{
    QStringList all{QString::number(objId) + Str::Sep5() + QStringLiteral("0")};
    all << columns << extra;
    return all.join(Str::Sep3());
}

QString listRequest::ListPart(int objId, const QString &table, const QString &columns,
                              const QString &filter, const QString &paging, const QString &sort)
{
    return QStringList{
        QString::number(objId), QStringLiteral("L"), table, columns, filter, paging, sort}
        .join(Str::Sep2());
}

QString listRequest::FilterString(const QStringList &entries, int rIdToSel)
{
    QStringList items = entries;
    if (rIdToSel != -1)
        items << PositionItem(rIdToSel);
    return items.join(Str::Sep3());
}

QString listRequest::PositionItem(int recId)
{
    return QString::number(PositionKey) + Str::Sep4() + QString::number(recId) + Str::Sep5() +
           QStringLiteral("-1");
}

QString listRequest::HintRequest(int objId, int fieldId, int recId)
{
    return QStringList{QString::number(objId), QString::number(fieldId), QString::number(recId)}
        .join(Str::Sep2());
}

bool listRequest::HintAnswer(const QString &answer, int *objId, QString *text)
{
    const QStringList parts = answer.split(Str::Sep2());
    if (parts.size() != 2)
        return false;
    *objId = parts.at(0).toInt();
    *text = parts.at(1);
    return true;
}
