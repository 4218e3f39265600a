#include "engine/deletionquestion.h"

#include "core/enums.h"
#include "core/str.h"
#include "core/translator.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

bool deletionQuestion::TakenAlong(const omObjLinkField *link)
{
    return link && link->type == Enums::FT_Object && link->innerLink;
}

QList<const omObject *> deletionQuestion::ObjectsTakenAlong(const QList<omObject *> &objects,
                                                            int objectId)
{
    QList<const omObject *> reached;
    QSet<int> seen;
    QList<int> pending{objectId};
    for (int next = 0; next < pending.size(); ++next) {
        const int owner = pending.at(next);
        for (const omObject *holder : objects) {
            // An object without a table holds no records.
            if (!holder || seen.contains(holder->id) || omObject::TableName(holder).isEmpty())
                continue;
            const QList<omObjLinkField *> links = holder->FindLinksToObject(owner);
            if (std::none_of(links.cbegin(), links.cend(), &deletionQuestion::TakenAlong))
                continue;
            seen.insert(holder->id);
            reached.append(holder);
            pending.append(holder->id);
        }
    }
    return reached;
}

QString deletionQuestion::Text(const QList<omObject *> &objects, int objectId, bool warnReferences)
{
    QStringList lines;
    if (warnReferences)
        lines << Translator::Tr(QStringLiteral(
            "Warning: all references on deleted record from other objects will be lost."));
    const QStringList names = takenAlongNames(objects, objectId);
    if (!names.isEmpty())
        lines << Translator::Tr(
                     QStringLiteral(
                         "Records of %1 that belong to this record will be deleted with it."))
                     .arg(names.join(QStringLiteral(", ")));
    lines << Translator::Tr(QStringLiteral("Delete record?"));
    return lines.join(Str::NewLine());
}

QString deletionQuestion::ListedText(const QList<omObject *> &objects, int objectId)
{
    QStringList lines;
    const QStringList names = takenAlongNames(objects, objectId);
    if (!names.isEmpty())
        lines << Translator::Tr(
                     QStringLiteral(
                         "Records of %1 that belong to these records will be deleted with them."))
                     .arg(names.join(QStringLiteral(", ")));
    lines << Translator::Tr(
        QStringLiteral("All object records matching filter will be deleted. Continue?"));
    return lines.join(Str::NewLine());
}

QStringList deletionQuestion::takenAlongNames(const QList<omObject *> &objects, int objectId)
{
    QStringList names;
    for (const omObject *object : ObjectsTakenAlong(objects, objectId))
        names << QStringLiteral("\"%1\"").arg(object->name);
    return names;
}
