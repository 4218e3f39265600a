#include "model/omoperationdocument.h"

#include <QDomElement>

omOperationDocument::omOperationDocument() : omOperation(-1, QString())
{
    type = Enums::MacroT_Document;
    execType = Enums::MET_ManualView;
}

omOperationDocument::omOperationDocument(const omOperationDocument &other)
    : omOperation(other), templateName(other.templateName), print(other.print)
{}

omOperationDocument &omOperationDocument::operator=(const omOperationDocument &other)
{
    omOperation::operator=(other);
    templateName = other.templateName;
    print = other.print;
    return *this;
}

omOperationDocument omOperationDocument::Copy(const omOperationDocument &source)
{
    return omOperationDocument(source);
}

void omOperationDocument::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, false);
    if (json.contains(QLatin1String("tmpl")))
        templateName = json.value(QLatin1String("tmpl")).toString();
    // A flag counts by its presence, whatever its value.
    if (json.contains(QLatin1String("p")))
        print = true;
}

QJsonObject omOperationDocument::ToJsonObject()
{
    QJsonObject json = commonJson(false);
    if (!templateName.isEmpty())
        json.insert(QLatin1String("tmpl"), templateName);
    if (print)
        json.insert(QLatin1String("p"), 1);
    return json;
}

void omOperationDocument::Load(QDomNode *node)
{
    const QDomElement e = loadCommonXml(node, false, true);
    if (e.isNull())
        return;
    templateName = e.attribute(QStringLiteral("tmpl"));
    print = e.hasAttribute(QStringLiteral("p"));
}
