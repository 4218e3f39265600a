#include "model/omform.h"

#include "model/omformbal.h"
#include "model/omformemailnotify.h"
#include "model/omformhtml.h"
#include "model/omformlink.h"
#include "model/omformres.h"
#include "model/omformsms.h"

#include <QDomElement>

omForm::omForm() = default;

omForm::omForm(Enums::FormType type, int id, const QString &name, int objectId)
    : type(type), id(id == -1 ? 1 : id), name(name), objectId(objectId)
{}

omForm::omForm(const omForm &other)
    : QObject(), type(other.type), id(other.id), name(other.name), objectId(other.objectId),
      prefix(other.prefix), group(other.group), hideRecordCount(other.hideRecordCount),
      inMenu(other.inMenu)
{}

omForm &omForm::operator=(const omForm &other)
{
    type = other.type;
    id = other.id;
    name = other.name;
    objectId = other.objectId;
    prefix = other.prefix;
    group = other.group;
    hideRecordCount = other.hideRecordCount;
    inMenu = other.inMenu;
    return *this;
}

omForm::~omForm() = default;

void omForm::LoadJson(const QJsonObject &) {}

QJsonObject omForm::ToJsonObject()
{
    return QJsonObject();
}

void omForm::Load(QDomNode *) {}

omForm *omForm::createForm(Enums::FormType type, int id, const QString &name, int objectId)
{
    switch (type) {
    case Enums::FormT_List:
        return new omFormLink(id, name, objectId);
    case Enums::FormT_Result:
        return new omFormRes(id, name, objectId);
    case Enums::FormT_Balance:
        return new omFormBal(id, name, objectId);
    case Enums::FormT_Html:
        return new omFormHtml(id, name);
    case Enums::FormT_SMS:
        return new omFormSMS(id, name, objectId);
    case Enums::FormT_EmailNotify:
        return new omFormEmailNotify(id, name, objectId);
    }
    return nullptr;
}

QJsonObject omForm::baseJson(int keys) const
{
    QJsonObject json;
    json.insert(QLatin1String("t"), int(type));
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("n"), name);
    if (keys & BK_Object)
        json.insert(QLatin1String("oid"), objectId);
    if (!prefix.isEmpty())
        json.insert(QLatin1String("pr"), prefix);
    if (!group.isEmpty())
        json.insert(QLatin1String("g"), group);
    if ((keys & BK_HideRecordCount) && hideRecordCount)
        json.insert(QLatin1String("hrc"), 1);
    if (keys & BK_InMenu)
        json.insert(QLatin1String("lp"), inMenu);
    return json;
}

void omForm::loadBaseJson(const QJsonObject &json, int keys)
{
    if (json.contains(QLatin1String("pr")))
        prefix = json.value(QLatin1String("pr")).toString();
    if (json.contains(QLatin1String("g")))
        group = json.value(QLatin1String("g")).toString();
    if (keys & BK_HideRecordCount)
        hideRecordCount = json.contains(QLatin1String("hrc"));
    if ((keys & BK_InMenu) && json.contains(QLatin1String("lp")))
        inMenu = json.value(QLatin1String("lp")).toBool();
}

void omForm::loadBaseXml(QDomNode *node, int keys)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("pr")))
        prefix = e.attribute(QStringLiteral("pr"));
    if (e.hasAttribute(QStringLiteral("g")))
        group = e.attribute(QStringLiteral("g"));
    if (keys & BK_HideRecordCount)
        hideRecordCount = e.hasAttribute(QStringLiteral("hrc"));
    if ((keys & BK_InMenu) && e.hasAttribute(QStringLiteral("lp")))
        inMenu = e.attribute(QStringLiteral("lp")).toInt() != 0;
}
