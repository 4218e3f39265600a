#include "model/omformbalfield.h"

#include "model/omformbalcompositefield.h"
#include "model/omformbalobjfield.h"
#include "model/omformbalradiofield.h"
#include "model/omformbalstringfield.h"
#include "model/omhelpers.h"

#include <QDomElement>

omFormBalField::omFormBalField(Enums::FormFieldType type) : type(type) {}

omFormBalField::~omFormBalField() = default;

void omFormBalField::LoadJson(const QJsonObject &) {}

QJsonObject omFormBalField::ToJsonObject()
{
    return QJsonObject();
}

void omFormBalField::Load(QDomNode *) {}

omFormBalField *omFormBalField::createField(Enums::FormFieldType type, int id)
{
    switch (type) {
    case Enums::FT_String:
        return new omFormBalStringField(id);
    case Enums::FT_Switch:
        return new omFormBalRadioField(id);
    case Enums::FT_Composite:
        return new omFormBalCompositeField(id);
    case Enums::FT_Object:
        return new omFormBalObjField(id);
    default:
        return nullptr;
    }
}

QJsonObject omFormBalField::commonJson() const
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("t"), int(type));
    // Written even when 0: a missing "f" reads as the default, below the list.
    json.insert(QLatin1String("f"), filter);
    if (filter != Enums::Filter_No && !initialFilter.isEmpty())
        json.insert(QLatin1String("fini"), initialFilter);
    return json;
}

void omFormBalField::loadCommonJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("f")))
        filter = json.value(QLatin1String("f")).toInt();
    if (filter != Enums::Filter_No && json.contains(QLatin1String("fini")))
        initialFilter = json.value(QLatin1String("fini")).toString();
}

QDomElement omFormBalField::loadCommonXml(QDomNode *node)
{
    if (!node)
        return QDomElement();
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("f")))
        filter = e.attribute(QStringLiteral("f")).toInt();
    if (filter != Enums::Filter_No && e.hasAttribute(QStringLiteral("fini")))
        initialFilter = e.attribute(QStringLiteral("fini"));
    return e;
}

void omFormBalField::loadUserReference(const QDomElement &e)
{
    const QString user = e.attribute(QStringLiteral("fini_usr"));
    if (!user.isEmpty() && !user.startsWith(QLatin1Char('[')))
        initialFilter = omHelpers::UserReference(user);
}
