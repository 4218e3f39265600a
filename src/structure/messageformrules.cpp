#include "structure/messageformrules.h"

#include "core/translator.h"
#include "engine/projectstructure.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

bool messageFormRules::HtmlSourceFits(const QString &source)
{
    return source.trimmed().size() < HtmlSourceLimit;
}

QList<QPair<QString, QString>> messageFormRules::ResourcePictures(const QString &source,
                                                                  const QString &folder)
{
    QList<QPair<QString, QString>> pictures;
    QDomDocument document;
    if (!document.setContent(source))
        return pictures;
    const QDir dir(folder);
    const QDomNodeList images = document.elementsByTagName(QStringLiteral("img"));
    for (int i = 0; i < images.size(); ++i) {
        const QDomElement image = images.at(i).toElement();
        if (!image.hasAttribute(QStringLiteral("src")))
            continue;
        const QString value = image.attribute(QStringLiteral("src"));
        // Only the last part of a path or address names the file; it cannot leave the folder.
        const QString name = QFileInfo(value).fileName();
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QFileInfo file(dir.filePath(name));
        if (file.isFile())
            pictures.append({value, file.filePath()});
    }
    return pictures;
}

QList<const omField *> messageFormRules::GatewayFields(const projectStructure &structure,
                                                       const omObject *recipient)
{
    QList<const omField *> offered;
    if (!recipient)
        return offered;
    const QString name = Translator::Tr(QStringLiteral("Name"));
    const QString parameters = Translator::Tr(QStringLiteral("Parameters"));
    for (const omField *field : recipient->fields) {
        if (field->type != Enums::FT_Object)
            continue;
        const omObject *gateway =
            structure.FindObj(static_cast<const omObjLinkField *>(field)->objectId);
        if (gateway && omObject::FindFieldByPrefixedName(gateway, name) &&
            omObject::FindFieldByPrefixedName(gateway, parameters))
            offered.append(field);
    }
    return offered;
}
