#include "model/omformhtml.h"

#include "model/omhelpers.h"

#include <QDomElement>

omFormHtml::omFormHtml() : omFormHtml(1, QString()) {}

omFormHtml::omFormHtml(int id, const QString &name) : omForm(Enums::FormT_Html, id, name, -1) {}

omFormHtml::omFormHtml(const omFormHtml &other)
    : omForm(other), view(other.view), source(other.source)
{}

omFormHtml &omFormHtml::operator=(const omFormHtml &other)
{
    omForm::operator=(other);
    view = other.view;
    source = other.source;
    return *this;
}

void omFormHtml::LoadJson(const QJsonObject &json)
{
    loadBaseJson(json, 0);
    if (json.contains(QLatin1String("src")))
        source = json.value(QLatin1String("src")).toString();
    if (json.contains(QLatin1String("v")))
        view = json.value(QLatin1String("v")).toInt();
}

QJsonObject omFormHtml::ToJsonObject()
{
    QJsonObject json = baseJson(0);
    json.insert(QLatin1String("v"), view);
    if (!source.isEmpty())
        json.insert(QLatin1String("src"), source);
    return json;
}

void omFormHtml::Load(QDomNode *node)
{
    if (!node)
        return;
    loadBaseXml(node, 0);
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("src")))
        source = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("src")));
}
