#include "model/omtextfield.h"

#include "model/omhelpers.h"

#include <QDomElement>

omTextField::omTextField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Text;
}

omTextField::omTextField(const omTextField &other)
    : omField(other), initialValue(other.initialValue), lineCount(other.lineCount),
      copyFrom(other.copyFrom)
{}

void omTextField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("def")))
        initialValue = json.value(QLatin1String("def")).toString();
    if (json.contains(QLatin1String("lc")))
        lineCount = json.value(QLatin1String("lc")).toInt();
    if (json.contains(QLatin1String("copy")))
        copyFrom = json.value(QLatin1String("copy")).toString();
}

QJsonObject omTextField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group | CK_Tip | CK_SameLine | CK_Filter);
    if (!initialValue.isEmpty())
        json.insert(QLatin1String("def"), initialValue);
    if (lineCount != 0)
        json.insert(QLatin1String("lc"), lineCount);
    if (!copyFrom.isEmpty())
        json.insert(QLatin1String("copy"), copyFrom);
    return json;
}

void omTextField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("def")))
        initialValue = e.attribute(QStringLiteral("def"));
    if (e.hasAttribute(QStringLiteral("lc")))
        lineCount = e.attribute(QStringLiteral("lc")).toInt();
    if (e.hasAttribute(QStringLiteral("copy")))
        copyFrom = e.attribute(QStringLiteral("copy"));
    initialValue = omHelpers::DecodedIfBase64(initialValue);
}
