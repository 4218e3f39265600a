#include "model/omformsms.h"

#include <QDomElement>

namespace {

struct Key
{
    const char *key;
    int omFormSMS::*member;
};

// The keys of the recipient object's fields come after "roid" and only with it.
const Key leadingKeys[] = {{"ttf", &omFormSMS::templateFid}};
const Key recipientKeys[] = {{"rpfid", &omFormSMS::phoneFid}, {"rgfid", &omFormSMS::gatewayFid}};
const Key serviceKeys[] = {{"textFid", &omFormSMS::textFid},
                           {"dateFid", &omFormSMS::dateFid},
                           {"timeFid", &omFormSMS::timeFid},
                           {"resFid", &omFormSMS::resultFid}};

} // namespace

omFormSMS::omFormSMS() : omFormSMS(1, QString(), -1) {}

omFormSMS::omFormSMS(int id, const QString &name, int objectId)
    : omForm(Enums::FormT_SMS, id, name, objectId)
{}

omFormSMS::omFormSMS(const omFormSMS &other) : omForm(other)
{
    *this = other;
}

omFormSMS &omFormSMS::operator=(const omFormSMS &other)
{
    omForm::operator=(other);
    templateFid = other.templateFid;
    recipientObjectId = other.recipientObjectId;
    phoneFid = other.phoneFid;
    gatewayFid = other.gatewayFid;
    textFid = other.textFid;
    dateFid = other.dateFid;
    timeFid = other.timeFid;
    resultFid = other.resultFid;
    return *this;
}

void omFormSMS::LoadJson(const QJsonObject &json)
{
    loadBaseJson(json, BK_Object);
    const auto read = [&](const Key &k) {
        const QLatin1String key(k.key);
        if (json.contains(key))
            this->*k.member = json.value(key).toInt();
    };
    for (const Key &k : leadingKeys)
        read(k);
    if (json.contains(QLatin1String("roid"))) {
        recipientObjectId = json.value(QLatin1String("roid")).toInt();
        for (const Key &k : recipientKeys)
            read(k);
    }
    for (const Key &k : serviceKeys)
        read(k);
}

QJsonObject omFormSMS::ToJsonObject()
{
    QJsonObject json = baseJson(BK_Object);
    const auto write = [&](const Key &k) {
        if (this->*k.member != -1)
            json.insert(QLatin1String(k.key), this->*k.member);
    };
    for (const Key &k : leadingKeys)
        write(k);
    if (recipientObjectId != -1) {
        json.insert(QLatin1String("roid"), recipientObjectId);
        for (const Key &k : recipientKeys)
            write(k);
    }
    for (const Key &k : serviceKeys)
        write(k);
    return json;
}

void omFormSMS::Load(QDomNode *node)
{
    if (!node)
        return;
    loadBaseXml(node, BK_Object);
    const QDomElement e = node->toElement();
    const auto read = [&](const Key &k) {
        const QString key = QString::fromLatin1(k.key);
        if (e.hasAttribute(key))
            this->*k.member = e.attribute(key).toInt();
    };
    for (const Key &k : leadingKeys)
        read(k);
    if (e.hasAttribute(QStringLiteral("roid"))) {
        recipientObjectId = e.attribute(QStringLiteral("roid")).toInt();
        for (const Key &k : recipientKeys)
            read(k);
    }
    for (const Key &k : serviceKeys)
        read(k);
}
