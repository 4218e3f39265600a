#include "runtime/card/cardmacros.h"

#include "core/str.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QJsonObject objectOf(const QString &text, bool *ok)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    *ok = error.error == QJsonParseError::NoError && document.isObject();
    return document.object();
}

QString path(const QJsonObject &from, const QStringList &keys)
{
    QJsonObject at = from;
    for (int i = 0; i < keys.size() - 1; ++i)
        at = at.value(keys.at(i)).toObject();
    return at.value(keys.last()).toString();
}
} // namespace

QString cardMacros::PrevValueQuery(int objectId, const QString &tableName, int recordId,
                                   int sourceFid, int resultFid, int depFid,
                                   const QString &depValue)
{
    QJsonObject query{{QStringLiteral("type"), 6},
                      {QStringLiteral("oid"), objectId},
                      {QStringLiteral("tname"), tableName},
                      {QStringLiteral("recId"), recordId},
                      {QStringLiteral("sourceFid"), sourceFid},
                      {QStringLiteral("resultFid"), resultFid}};
    if (depFid != -1) {
        query.insert(QStringLiteral("depFid"), depFid);
        query.insert(QStringLiteral("depFidVal"),
                     depValue.isEmpty() ? QStringLiteral("-1") : depValue);
    }
    return QString::fromUtf8(QJsonDocument(query).toJson(QJsonDocument::Compact));
}

QList<cardMacros::queryAnswer> cardMacros::PrevValueAnswers(const QString &text)
{
    QList<queryAnswer> answers;
    for (const QString &part : text.split(Str::Sep1())) {
        bool ok = false;
        const QJsonObject object = objectOf(part, &ok);
        if (object.contains(QStringLiteral("error"))) {
            queryAnswer failed;
            failed.error = object.value(QStringLiteral("error")).toString();
            answers << failed;
            break;
        }
        if (!object.contains(QStringLiteral("value")) ||
            !object.contains(QStringLiteral("resultFid")))
            continue;
        queryAnswer answer;
        answer.resultFid = object.value(QStringLiteral("resultFid")).toVariant().toInt();
        answer.value = object.value(QStringLiteral("value")).toString();
        answers << answer;
    }
    return answers;
}

QString cardMacros::SetValueText(QString value, const QHash<QString, QString> &named)
{
    if (!value.contains(QLatin1Char('[')))
        return value;
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        value.replace(QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
    return value;
}

cardMacros::declension cardMacros::ReadDeclension(const QString &answer, const QString &key,
                                                  QString *text)
{
    bool ok = false;
    const QJsonObject object = objectOf(answer, &ok);
    if (!ok) {
        *text = answer;
        return Failed;
    }
    if (object.contains(QStringLiteral("code"))) {
        *text = object.value(QStringLiteral("message")).toString();
        return Failed;
    }
    const QJsonValue value = object.value(key);
    *text = value.toString();
    return value.isNull() ? Missing : Declined;
}

QStringList cardMacros::CompanyKeys()
{
    return {QStringLiteral("r_sn"),  QStringLiteral("r_fn"),    QStringLiteral("r_short"),
            QStringLiteral("r_lfs"), QStringLiteral("r_kpp"),   QStringLiteral("r_ogrn"),
            QStringLiteral("r_ad"),  QStringLiteral("r_ad_pc"), QStringLiteral("r_per"),
            QStringLiteral("r_pos")};
}

QHash<QString, QString> cardMacros::CompanyValues(const QString &answer)
{
    bool ok = false;
    const QJsonArray found = objectOf(answer, &ok).value(QStringLiteral("suggestions")).toArray();
    if (found.isEmpty())
        return {};
    const QJsonObject first = found.first().toObject();
    const QJsonObject data = first.value(QStringLiteral("data")).toObject();
    return {{QStringLiteral("r_sn"), first.value(QStringLiteral("value")).toString()},
            {QStringLiteral("r_fn"), path(data, {"name", "full_with_opf"})},
            {QStringLiteral("r_short"), path(data, {"name", "short"})},
            {QStringLiteral("r_lfs"), path(data, {"opf", "short"})},
            {QStringLiteral("r_kpp"), path(data, {"kpp"})},
            {QStringLiteral("r_ogrn"), path(data, {"ogrn"})},
            {QStringLiteral("r_ad"), path(data, {"address", "value"})},
            {QStringLiteral("r_ad_pc"), path(data, {"address", "data", "postal_code"})},
            {QStringLiteral("r_per"), path(data, {"management", "name"})},
            {QStringLiteral("r_pos"), path(data, {"management", "post"})}};
}

bool cardMacros::IsJsonObject(const QString &text)
{
    bool ok = false;
    objectOf(text, &ok);
    return ok;
}
