#include "runtime/link/chainrequest.h"

#include "core/str.h"
#include "formulas/exporthelper.h"
#include "model/omfield.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omformlinkcompositefield.h"
#include "model/omformlinknumberfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/card/cardrequest.h"
#include "runtime/link/avsublistequal.h"
#include "widgets/windowhost.h"

#include <algorithm>

namespace {
// Links are followed as deep as a formula may follow them.
constexpr unsigned char Depth = 4;
const QString ChildSum = QStringLiteral("1");
const QString LinkedSum = QStringLiteral("2");

QString number(int value)
{
    return QString::number(value);
}

int decimalsOf(const omField *field)
{
    const auto *numeric = dynamic_cast<const omNumberField *>(field);
    return numeric ? numeric->decimals : 0;
}

QList<omFormLink *> listFormsOf(const windowHost *host, int objId)
{
    QList<omFormLink *> forms;
    for (omForm *form : host->GetForms()) {
        if (form && form->type == Enums::FormT_List && form->objectId == objId)
            forms << static_cast<omFormLink *>(form);
    }
    return forms;
}
} // namespace

QStringList chainRequest::SumItems(const windowHost *host, int formObjId, const omObject *saved,
                                   int recId)
{
    QStringList items;
    const omObject *formObject = host ? host->FindObj(formObjId) : nullptr;
    const omObjLinkField *toForm =
        omObject::FindInnerLink(const_cast<omObject *>(saved), formObjId);
    if (!formObject || !toForm)
        return items;
    const QString table = omObject::TableName(saved);
    const QList<omObjLinkField *> links = omObject::FindInnerLinks(saved);
    const bool linkObject = saved->type == Enums::OT_Link;
    if (table.isEmpty() || (linkObject && links.size() != 2))
        return items;

    for (const omFormLink *form : listFormsOf(host, formObjId)) {
        // The object that the saved link object pairs with the form's records on this form.
        int equalObjId = -1;
        const omObjLinkField *toEqual = nullptr;
        const omObjLinkField *other = nullptr;
        if (linkObject) {
            for (const omFormChild *child : form->children) {
                if (child->relation != Enums::Rel_Equal)
                    continue;
                if (child->childObjectId == links.at(0)->objectId ||
                    child->childObjectId == links.at(1)->objectId) {
                    equalObjId = child->childObjectId;
                    const bool first = links.at(0)->objectId == equalObjId;
                    toEqual = links.at(first ? 0 : 1);
                    other = links.at(first ? 1 : 0);
                    break;
                }
            }
        }
        for (const omFormLinkField *column : form->columns) {
            const auto *sum = dynamic_cast<const omFormLinkNumberField *>(column);
            if (!sum || column->type != Enums::FT_Number || sum->sumFid == -1)
                continue;
            const omField *parentField = omObject::FindField(formObject, column->id);
            if (!parentField)
                continue;
            if (sum->sumObjectId == saved->id) {
                items << QStringList{ChildSum,
                                     table,
                                     number(sum->sumFid),
                                     number(toForm->id),
                                     number(formObjId),
                                     number(column->id),
                                     number(recId),
                                     number(decimalsOf(parentField))}
                             .join(Str::Sep2());
            } else if (equalObjId != -1 && sum->sumObjectId == equalObjId) {
                items << QStringList{LinkedSum,           QStringLiteral("t%1").arg(equalObjId),
                                     number(sum->sumFid), table,
                                     number(toEqual->id), number(other->id),
                                     number(formObjId),   number(column->id),
                                     number(recId),       number(decimalsOf(parentField))}
                             .join(Str::Sep2());
            }
        }
    }
    return items;
}

QStringList chainRequest::CompositeItems(const windowHost *host, const omFormLink *form,
                                         const omObject *child, int recId)
{
    QStringList items;
    if (!host || !form || !child)
        return items;
    const omFormChild *entry = form->FindChild(child->id);
    const omObjLinkField *toForm =
        omObject::FindInnerLink(const_cast<omObject *>(child), form->objectId);
    if (!entry || child->type != Enums::OT_List || !toForm)
        return items;
    for (const omFormLinkField *column : form->columns) {
        const auto *composite = dynamic_cast<const omFormLinkCompositeField *>(column);
        if (!composite || column->type != Enums::FT_Composite ||
            composite->childObjectId != child->id || composite->listFormula.isEmpty())
            continue;
        ExportHelper catalogue([host](int id) { return host->FindObj(id); }, nullptr);
        prepareChildExportRequest(&catalogue, host, entry, form->objectId);
        QList<int> positions;
        for (const QString &token : getSearchList(composite->listFormula, true)) {
            // A function call is the formula's own, not a field.
            if (token.contains(QLatin1Char('(')))
                continue;
            const QString name = token.mid(1, token.size() - 2);
            for (auto it = catalogue.names.cbegin(); it != catalogue.names.cend(); ++it) {
                if (it.value() == name && !positions.contains(it.key()))
                    positions << it.key();
            }
        }
        if (positions.isEmpty())
            continue;
        preciseChildHashes(&catalogue, positions);
        QList<int> kept = catalogue.names.keys();
        std::sort(kept.begin(), kept.end());
        QStringList entries{QStringLiteral("-1") + Str::Sep4() + number(child->id) + Str::Sep6() +
                            QStringLiteral("0")};
        for (int position : qAsConst(kept))
            entries << catalogue.names.value(position) + Str::Sep4() +
                           catalogue.paths.value(position);
        items << QStringList{number(child->id),
                             number(toForm->id),
                             number(form->objectId),
                             number(column->id),
                             number(recId),
                             composite->listFormula,
                             entries.join(Str::Sep3()),
                             composite->additionalFormula}
                     .join(Str::Sep2());
    }
    return items;
}

QStringList chainRequest::Unique(const QStringList &items)
{
    QStringList unique;
    for (const QString &item : items) {
        if (!unique.contains(item))
            unique << item;
    }
    return unique;
}

void chainRequest::prepareChildExportRequest(ExportHelper *catalogue, const windowHost *host,
                                             const omFormChild *child, int formObjId)
{
    catalogue->Clear();
    if (!host || !child)
        return;
    const omObject *source = child->relation == Enums::Rel_Equal
                                 ? avSublistEqual::LinkObject(host, formObjId, child->childObjectId)
                                 : host->FindObj(child->childObjectId);
    if (!source)
        return;
    for (omField *field : source->fields)
        catalogue->processField4Export(source->id, field, QString(), QString(), -1, false, Depth,
                                       {Enums::FT_FieldLink});
}

void chainRequest::preciseChildHashes(ExportHelper *catalogue, const QList<int> &positions)
{
    const QList<int> all = catalogue->names.keys();
    for (int position : all) {
        if (positions.contains(position))
            continue;
        catalogue->names.remove(position);
        catalogue->fields.remove(position);
        catalogue->ids.remove(position);
        catalogue->paths.remove(position);
    }
}

QStringList chainRequest::getSearchList(const QString &formula, bool brackets)
{
    QStringList tokens;
    int from = 0;
    while (true) {
        const int open = formula.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        const int close = formula.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        const QString token = brackets ? formula.mid(open, close - open + 1)
                                       : formula.mid(open + 1, close - open - 1);
        if (!tokens.contains(token))
            tokens << token;
        from = close + 1;
    }
    return tokens;
}

QString chainRequest::BackLinks(const windowHost *host, int objId)
{
    QStringList backLinks;
    if (const omObject *object = host ? host->FindObj(objId) : nullptr) {
        for (const omField *field : object->fields) {
            const auto *link = dynamic_cast<const omObjLinkField *>(field);
            if (link && field->type == Enums::FT_Object && link->backLinkFid != -1)
                backLinks << QStringLiteral("%1:%2:-1").arg(link->objectId).arg(link->backLinkFid);
        }
    }
    return backLinks.join(Str::Semicolon());
}

QString chainRequest::Delete(const windowHost *host, const omFormLink *form, int recId,
                             const QString &recordKey)
{
    if (!host || !form)
        return QString();
    const int formObjId = form->objectId;
    QStringList rows;
    for (const omFormChild *child : form->children) {
        QString table;
        const omObjLinkField *link = nullptr;
        if (child->relation == Enums::Rel_Subordinated) {
            omObject *childObject = host->FindObj(child->childObjectId);
            link = omObject::FindInnerLink(childObject, formObjId);
            table = QStringLiteral("t%1").arg(child->childObjectId);
        } else if (child->relation == Enums::Rel_Equal) {
            omObject *linkObject =
                avSublistEqual::LinkObject(host, formObjId, child->childObjectId);
            if (omObject::FindInnerLinks(linkObject).size() == 2) {
                link = omObject::FindInnerLink(linkObject, formObjId);
                table = omObject::TableName(linkObject);
            }
        }
        if (link && !table.isEmpty())
            rows << QStringList{table, number(link->id), number(recId)}.join(Str::Sep4());
    }
    return DeleteRecord(host, formObjId, recId, recordKey, rows.join(Str::Sep3()));
}

QString chainRequest::DeleteRecord(const windowHost *host, int objId, int recId,
                                   const QString &recordKey, const QString &childRows)
{
    return QStringList{number(objId), QStringLiteral("t%1").arg(objId), number(recId),
                       BackLinks(host, objId), recordKey, childRows}
        .join(Str::Sep2());
}

QString chainRequest::EqualLink(const omObject *linkObject, int formObjId, int otherObjId,
                                int formRecId, int chosenRecId, const QString &displayName)
{
    // The object with the smaller id has the first column; equal ids give the form the second.
    const int formColumn = formObjId < otherObjId ? 1 : 2;
    const int otherColumn = formColumn == 1 ? 2 : 1;
    const QString items = cardRequest::SaveItems(
        {{formColumn, number(formRecId)}, {otherColumn, number(chosenRecId)}});
    return cardRequest::Save(
        linkObject->id,
        QStringLiteral("t%1_%2").arg(qMin(formObjId, otherObjId)).arg(qMax(formObjId, otherObjId)),
        items, {}, displayName, -1);
}

QString chainRequest::DeleteSub(const omObject *object, int rowId, const QString &recordKey)
{
    return QStringList{number(object->id), omObject::TableName(object), number(rowId), recordKey}
        .join(Str::Sep2());
}
