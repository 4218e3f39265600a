#include "model/omoperationdadatainn.h"

#include <QDomElement>

namespace {

struct ResultKey
{
    const char *key;
    int omOperationDadataINN::*member;
};

const ResultKey resultKeys[] = {
    {"r_sn", &omOperationDadataINN::shortNameFid},
    {"r_fn", &omOperationDadataINN::fullNameFid},
    {"r_short", &omOperationDadataINN::bareNameFid},
    {"r_lfs", &omOperationDadataINN::legalFormFid},
    {"r_kpp", &omOperationDadataINN::kppFid},
    {"r_ogrn", &omOperationDadataINN::ogrnFid},
    {"r_ad", &omOperationDadataINN::addressFid},
    {"r_ad_pc", &omOperationDadataINN::postalCodeFid},
    {"r_per", &omOperationDadataINN::managerFid},
    {"r_pos", &omOperationDadataINN::managerPostFid},
};

} // namespace

omOperationDadataINN::omOperationDadataINN() : omOperation(-1, QString())
{
    type = Enums::MacroT_Organization;
}

omOperationDadataINN::omOperationDadataINN(const omOperationDadataINN &other) : omOperation(other)
{
    *this = other;
}

omOperationDadataINN &omOperationDadataINN::operator=(const omOperationDadataINN &other)
{
    omOperation::operator=(other);
    sourceFid = other.sourceFid;
    apiKey = other.apiKey;
    secretKey = other.secretKey;
    for (const ResultKey &r : resultKeys)
        this->*r.member = other.*r.member;
    notify = other.notify;
    return *this;
}

omOperationDadataINN omOperationDadataINN::Copy(const omOperationDadataINN &source)
{
    return omOperationDadataINN(source);
}

void omOperationDadataINN::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (json.contains(QLatin1String("sfid")))
        sourceFid = json.value(QLatin1String("sfid")).toInt();
    if (json.contains(QLatin1String("notif")))
        notify = json.value(QLatin1String("notif")).toInt();
    if (json.contains(QLatin1String("apik")))
        apiKey = json.value(QLatin1String("apik")).toString();
    if (json.contains(QLatin1String("seck")))
        secretKey = json.value(QLatin1String("seck")).toString();
    for (const ResultKey &r : resultKeys) {
        const QLatin1String key(r.key);
        if (json.contains(key))
            this->*r.member = json.value(key).toInt();
    }
}

QJsonObject omOperationDadataINN::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    json.insert(QLatin1String("sfid"), sourceFid);
    json.insert(QLatin1String("notif"), notify);
    if (!apiKey.isEmpty())
        json.insert(QLatin1String("apik"), apiKey);
    if (!secretKey.isEmpty())
        json.insert(QLatin1String("seck"), secretKey);
    for (const ResultKey &r : resultKeys) {
        if (this->*r.member != -1)
            json.insert(QLatin1String(r.key), this->*r.member);
    }
    return json;
}

void omOperationDadataINN::Load(QDomNode *node)
{
    const QDomElement e = loadCommonXml(node, true, false);
    if (e.isNull())
        return;
    if (e.hasAttribute(QStringLiteral("sfid")))
        sourceFid = e.attribute(QStringLiteral("sfid")).toInt();
    apiKey = e.attribute(QStringLiteral("apik"));
    secretKey = e.attribute(QStringLiteral("seck"));
    // The older structure kept the bare short name under "r_sn"; it had no legal form,
    // short suggestion name or postal code.
    const ResultKey olderKeys[] = {
        {"r_sn", &omOperationDadataINN::bareNameFid},
        {"r_fn", &omOperationDadataINN::fullNameFid},
        {"r_kpp", &omOperationDadataINN::kppFid},
        {"r_ogrn", &omOperationDadataINN::ogrnFid},
        {"r_ad", &omOperationDadataINN::addressFid},
        {"r_per", &omOperationDadataINN::managerFid},
        {"r_pos", &omOperationDadataINN::managerPostFid},
    };
    for (const ResultKey &r : olderKeys) {
        const QString key = QString::fromLatin1(r.key);
        if (e.hasAttribute(key))
            this->*r.member = e.attribute(key).toInt();
    }
    if (e.hasAttribute(QStringLiteral("notif")))
        notify = e.attribute(QStringLiteral("notif")).toInt();
}
