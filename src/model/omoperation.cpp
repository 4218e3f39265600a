#include "model/omoperation.h"

#include "model/omhelpers.h"
#include "model/omoperationcase.h"
#include "model/omoperationdadatainn.h"
#include "model/omoperationdocument.h"
#include "model/omoperationprevrecdata.h"
#include "model/omoperationrunmacro.h"
#include "model/omoperationsetvalue.h"
#include "model/omoperationurlencode.h"

#include <QDomElement>

namespace {

template <class Kind> omOperation *copyOf(const omOperation *source)
{
    const auto *macro = dynamic_cast<const Kind *>(source);
    return macro ? new Kind(*macro) : nullptr;
}

} // namespace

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
    case Enums::MacroT_SetValue:
        return new omOperationSetValue();
    case Enums::MacroT_RunMacro:
        return new omOperationRunMacro();
    case Enums::MacroT_Document:
        return new omOperationDocument();
    case Enums::MacroT_Declension:
        return new omOperationCase();
    case Enums::MacroT_Organization:
        return new omOperationDadataINN();
    case Enums::MacroT_PrevValue:
        return new omOperationPrevRecData();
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
    case Enums::MacroT_SetValue:
        return copyOf<omOperationSetValue>(source);
    case Enums::MacroT_RunMacro:
        return copyOf<omOperationRunMacro>(source);
    case Enums::MacroT_Document:
        return copyOf<omOperationDocument>(source);
    case Enums::MacroT_Declension:
        return copyOf<omOperationCase>(source);
    case Enums::MacroT_Organization:
        return copyOf<omOperationDadataINN>(source);
    case Enums::MacroT_PrevValue:
        return copyOf<omOperationPrevRecData>(source);
    case Enums::MacroT_UrlEncode:
        return copyOf<omOperationUrlEncode>(source);
    default:
        return nullptr;
    }
}

QString omOperation::MaskedSecret(const QString &secret)
{
    if (secret.isEmpty())
        return QString();
    // A fixed run of dots hides the length; the last characters of a long key let the user
    // tell two keys apart without revealing either.
    const QString dots(8, QChar(0x2022));
    return secret.size() >= 16 ? dots + secret.right(4) : dots;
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

QDomElement omOperation::loadCommonXml(QDomNode *node, bool withExecType, bool withTabs)
{
    if (!node)
        return QDomElement();
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("id")))
        id = e.attribute(QStringLiteral("id")).toInt();
    if (e.hasAttribute(QStringLiteral("n")))
        name = e.attribute(QStringLiteral("n"));
    if (e.hasAttribute(QStringLiteral("pr")))
        prefix = e.attribute(QStringLiteral("pr"));
    if (e.hasAttribute(QStringLiteral("a")))
        active = e.attribute(QStringLiteral("a")).toInt() != 0;
    if (withExecType)
        execType = Enums::MacroExecType(e.attribute(QStringLiteral("et")).toInt());
    ownerId = e.attribute(QStringLiteral("ofid")).toInt();
    if (withTabs && e.hasAttribute(QStringLiteral("tabs")))
        tabs.append(omHelpers::SplitInts(e.attribute(QStringLiteral("tabs")), true));
    return e;
}
