#include "model/omgroupfield.h"

#include <QDomElement>

namespace {

const QLatin1String kColor("col");
const QLatin1String kBg("cnd_bg");
const QLatin1String kBlock("cnd_bl");
const QLatin1String kHide("cnd_hd");

} // namespace

omGroupField::omGroupField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Group;
    display = Enums::FD_Tab;
}

omGroupField::omGroupField(const omGroupField &other)
    : omField(other), color(other.color), bgCondition(other.bgCondition),
      blockCondition(other.blockCondition), hideCondition(other.hideCondition)
{
    resetUnstoredCommon();
}

void omGroupField::LoadJson(const QJsonObject &json)
{
    if (json.contains(kColor))
        color = json.value(kColor).toString();
    if (json.contains(kBg))
        bgCondition = json.value(kBg).toString();
    if (json.contains(kBlock))
        blockCondition = json.value(kBlock).toString();
    if (json.contains(kHide))
        hideCondition = json.value(kHide).toString();
}

QJsonObject omGroupField::ToJsonObject()
{
    QJsonObject json = commonJson(0);
    if (!color.isEmpty())
        json.insert(kColor, color);
    if (!bgCondition.isEmpty())
        json.insert(kBg, bgCondition);
    if (!blockCondition.isEmpty())
        json.insert(kBlock, blockCondition);
    if (!hideCondition.isEmpty())
        json.insert(kHide, hideCondition);
    return json;
}

void omGroupField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(kColor))
        color = e.attribute(kColor);
    if (e.hasAttribute(kBg))
        bgCondition = e.attribute(kBg);
    if (e.hasAttribute(kBlock))
        blockCondition = e.attribute(kBlock);
    if (e.hasAttribute(kHide))
        hideCondition = e.attribute(kHide);
}
