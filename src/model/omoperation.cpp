#include "model/omoperation.h"

#include "model/omhelpers.h"
#include "model/omoperationurlencode.h"

omOperation::omOperation(int id, const QString &name) : id(id == -1 ? 1 : id), name(name) {}

omOperation::omOperation(const omOperation &other)
    : QObject(), id(other.id), type(other.type), name(other.name), prefix(other.prefix),
      active(other.active), execType(other.execType), ownerId(other.ownerId), tabs(other.tabs)
{}

omOperation &omOperation::operator=(const omOperation &other)
{
    id = other.id;
    type = other.type;
    name = other.name;
    prefix = other.prefix;
    active = other.active;
    execType = other.execType;
    ownerId = other.ownerId;
    tabs = other.tabs;
    return *this;
}

omOperation::~omOperation() = default;

void omOperation::LoadJson(const QJsonObject &) {}

QJsonObject omOperation::ToJsonObject()
{
    return QJsonObject();
}

void omOperation::Load(QDomNode *) {}

omOperation *omOperation::createMacro(Enums::MacroType type)
{
    switch (type) {
    case Enums::MacroT_UrlEncode:
        return new omOperationUrlEncode();
    default:
        return nullptr;
    }
}

omOperation *omOperation::createMacro(const omOperation *source)
{
    if (!source)
        return nullptr;
    switch (source->type) {
    case Enums::MacroT_UrlEncode: {
        const auto *macro = dynamic_cast<const omOperationUrlEncode *>(source);
        return macro ? new omOperationUrlEncode(*macro) : nullptr;
    }
    default:
        return nullptr;
    }
}

QJsonObject omOperation::commonJson(bool withExecType) const
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("n"), name);
    json.insert(QLatin1String("t"), int(type));
    if (!prefix.isEmpty())
        json.insert(QLatin1String("pr"), prefix);
    if (active)
        json.insert(QLatin1String("a"), 1);
    json.insert(QLatin1String("tabs"), omHelpers::JoinInts(tabs));
    json.insert(QLatin1String("ofid"), ownerId);
    if (withExecType)
        json.insert(QLatin1String("et"), int(execType));
    return json;
}

void omOperation::loadCommonJson(const QJsonObject &json, bool withExecType)
{
    if (json.contains(QLatin1String("id")))
        id = json.value(QLatin1String("id")).toInt();
    name = json.value(QLatin1String("n")).toString();
    if (json.contains(QLatin1String("pr")))
        prefix = json.value(QLatin1String("pr")).toString();
    active = json.contains(QLatin1String("a"));
    if (json.contains(QLatin1String("tabs")))
        tabs.append(omHelpers::SplitInts(json.value(QLatin1String("tabs")).toString(), true));
    if (json.contains(QLatin1String("ofid")))
        ownerId = json.value(QLatin1String("ofid")).toInt();
    if (withExecType && json.contains(QLatin1String("et")))
        execType = Enums::MacroExecType(json.value(QLatin1String("et")).toInt());
}
