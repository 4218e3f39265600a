#include "model/omexecfield.h"

#include <QDomElement>

omExecField::omExecField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Executable;
    display = Enums::FD_Tab;
}

omExecField::omExecField(const omExecField &other)
    : omField(other), console(other.console), lineCount(other.lineCount), mode(other.mode)
{}

void omExecField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("lc")))
        lineCount = json.value(QLatin1String("lc")).toInt();
    console = json.contains(QLatin1String("cons"));
    if (json.contains(QLatin1String("mode")))
        mode = json.value(QLatin1String("mode")).toInt();
}

QJsonObject omExecField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group | CK_SameLine);
    if (lineCount != 0)
        json.insert(QLatin1String("lc"), lineCount);
    if (console)
        json.insert(QLatin1String("cons"), 1);
    json.insert(QLatin1String("mode"), mode);
    return json;
}

void omExecField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("lc")))
        lineCount = e.attribute(QStringLiteral("lc")).toInt();
    console = e.hasAttribute(QStringLiteral("cons"));
    if (e.hasAttribute(QStringLiteral("mode")))
        mode = e.attribute(QStringLiteral("mode")).toInt();
}
