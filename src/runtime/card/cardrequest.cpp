#include "runtime/card/cardrequest.h"

#include "core/enums.h"
#include "core/str.h"

namespace {
QString number(int value)
{
    return QString::number(value);
}
} // namespace

QString cardRequest::Frame(int objId, const QString &table, int subCode, const QString &payload)
{
    return QStringList{number(objId), table, number(subCode), payload}.join(Str::Sep2());
}

QString cardRequest::Lock(int objId, const QString &table, int recId)
{
    return Frame(objId, table, Enums::RSC_Lock, number(objId) + Str::Sep3() + number(recId));
}

QString cardRequest::Values(int objId, const QString &table, int subCode, int recId,
                            const QList<int> &fieldIds)
{
    QStringList payload{number(recId)};
    for (int id : fieldIds)
        payload << number(id);
    return Frame(objId, table, subCode, payload.join(Str::Sep3()));
}

QString cardRequest::Autogen(int objId, const QString &table, int fieldId, int kind, int decimals,
                             int dependencyId)
{
    QStringList payload{number(fieldId), number(kind), number(decimals)};
    if (dependencyId != -1)
        payload << number(dependencyId) << QStringLiteral("#depFieldRecId#");
    return Frame(objId, table, Enums::RSC_Autogen, payload.join(Str::Sep4()));
}

QString cardRequest::LinkArea(int objId, const QString &table, const QString &displayPath,
                              int recId)
{
    return Frame(objId, table, Enums::RSC_LinkArea2, displayPath + Str::Sep3() + number(recId));
}

QString cardRequest::ParentDisplay(int parentObjId, int linkId, int firstFieldId, int parentRecId)
{
    const QStringList payload{number(linkId),      number(parentObjId), number(firstFieldId),
                              QStringLiteral("0"), number(parentRecId), QStringLiteral("0")};
    return Frame(parentObjId, QStringLiteral("t%1").arg(parentObjId), Enums::RSC_LinkDefault,
                 payload.join(Str::Sep3()));
}

QString cardRequest::LinkDefault(int linkId, int linkedObjId, int firstFieldId, const QString &text)
{
    const QStringList payload{number(linkId),       number(linkedObjId), QStringLiteral("0"),
                              number(firstFieldId), QuoteValue(text),    QStringLiteral("1")};
    return Frame(linkedObjId, QStringLiteral("t%1").arg(linkedObjId), Enums::RSC_LinkDefault,
                 payload.join(Str::Sep3()));
}

QString cardRequest::ParentDisplayByPath(int parentObjId, const QStringList &pathParts,
                                         int parentRecId, int linkId)
{
    const QStringList payload{pathParts.join(Str::Sep4()), number(parentRecId), number(linkId),
                              QStringLiteral("0")};
    return Frame(parentObjId, QStringLiteral("t%1").arg(parentObjId), Enums::RSC_LinkDefault2,
                 payload.join(Str::Sep3()));
}

QString cardRequest::PassParams(int objId, const QString &table, int linkId, const QString &steps)
{
    return Frame(
        objId, table, Enums::RSC_PassParams,
        QStringList{number(linkId), steps, QStringLiteral("#objLinkRecId#")}.join(Str::Sep3()));
}

QString cardRequest::Unique(int objId, const QString &table, int recId, const QList<item> &values)
{
    QStringList payload{number(recId)};
    for (const item &value : values) {
        if (!value.second.isEmpty())
            payload << number(value.first) + Str::Sep4() + value.second;
    }
    return Frame(objId, table, Enums::RSC_Unique, payload.join(Str::Sep3()));
}

QString cardRequest::QuoteValue(const QString &value)
{
    QString quoted = value;
    quoted.replace(Str::DblQuote(), Str::DblQuote() + Str::DblQuote());
    return quoted;
}

QString cardRequest::SaveItems(const QList<item> &values)
{
    QStringList items;
    for (const item &value : values)
        items << Str::FMT3().arg(Str::Sep4(), number(value.first), QuoteValue(value.second));
    return items.join(Str::Sep3());
}

QString cardRequest::BackLink(int linkedObjId, int backLinkFid, int recId, bool cleared)
{
    return QStringLiteral("%2%1%3%1%4%1%5")
        .arg(Str::Colon(), number(linkedObjId), number(backLinkFid), number(recId),
             cleared ? QStringLiteral("1") : QStringLiteral("0"));
}

QString cardRequest::Save(int objId, const QString &table, const QString &items,
                          const QStringList &backLinks, const QString &recordKey, int editRecId)
{
    QStringList fields{number(objId), table, items, backLinks.join(Str::Semicolon()), recordKey};
    if (editRecId != -1)
        fields << number(editRecId);
    return fields.join(Str::Sep2());
}

QString cardRequest::Unlock(int objId, int recId)
{
    return number(objId) + Str::Sep2() + number(recId);
}

bool cardRequest::HoldsSeparator(const QString &value)
{
    return value.contains(QStringLiteral("||"));
}
