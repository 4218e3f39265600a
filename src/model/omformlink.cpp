#include "model/omformlink.h"

#include "model/omformchild.h"
#include "model/omformlinkfield.h"
#include "model/omformlinkflinkfield.h"
#include "model/omhelpers.h"

#include <QDomElement>
#include <QJsonArray>

namespace {

int intAttribute(const QDomElement &e, const QString &name)
{
    return e.hasAttribute(name) ? e.attribute(name).toInt() : -1;
}

} // namespace

omFormLink::omFormLink() : omFormLink(1, QString(), -1) {}

omFormLink::omFormLink(int id, const QString &name, int objectId)
    : omForm(Enums::FormT_List, id, name, objectId)
{}

omFormLink::omFormLink(const omFormLink &other) : omForm(other)
{
    copyOwn(other);
}

omFormLink &omFormLink::operator=(const omFormLink &other)
{
    if (this != &other) {
        omForm::operator=(other);
        deleteElements();
        copyOwn(other);
    }
    return *this;
}

omFormLink::~omFormLink()
{
    deleteElements();
}

omFormLink omFormLink::Copy(const omFormLink &source)
{
    return omFormLink(source);
}

void omFormLink::copyOwn(const omFormLink &other)
{
    view = other.view;
    columns.clear();
    for (const omFormLinkField *column : other.columns) {
        if (omFormLinkField *copy = omFormLinkField::Copy(column))
            columns.append(copy);
    }
    buttons = other.buttons;
    tabs = other.tabs;
    editTabs = other.editTabs;
    templateFolder = other.templateFolder;
    children.clear();
    for (const omFormChild *child : other.children)
        children.append(new omFormChild(*child));
    tableType = other.tableType;
    columnFid = other.columnFid;
    rowFid = other.rowFid;
    valueFid = other.valueFid;
    sortColumnsAscending = other.sortColumnsAscending;
    sortRowsAscending = other.sortRowsAscending;
    showEmptyColumns = other.showEmptyColumns;
    showEmptyRows = other.showEmptyRows;
    groupValues = other.groupValues;
}

void omFormLink::deleteElements()
{
    qDeleteAll(columns);
    columns.clear();
    qDeleteAll(children);
    children.clear();
}

void omFormLink::LoadJson(const QJsonObject &json)
{
    loadBaseJson(json, BK_HideRecordCount | BK_InMenu);
    if (json.contains(QLatin1String("tsd")))
        templateFolder = json.value(QLatin1String("tsd")).toString();
    sortColumnsAscending = json.contains(QLatin1String("sc"));
    sortRowsAscending = json.contains(QLatin1String("sr"));
    showEmptyColumns = json.contains(QLatin1String("ec"));
    showEmptyRows = json.contains(QLatin1String("er"));
    groupValues = json.contains(QLatin1String("gv"));
    if (json.contains(QLatin1String("btn")))
        buttons = omHelpers::SplitButtons(json.value(QLatin1String("btn")).toString());
    if (json.contains(QLatin1String("etabs")))
        editTabs = omHelpers::SplitInts(json.value(QLatin1String("etabs")).toString(), true);
    if (json.contains(QLatin1String("tabs")))
        tabs = omHelpers::SplitInts(json.value(QLatin1String("tabs")).toString(), true);
    const struct
    {
        const char *key;
        int &value;
    } ints[] = {{"view", view},
                {"tt", tableType},
                {"cfid", columnFid},
                {"rfid", rowFid},
                {"vfid", valueFid}};
    for (const auto &entry : ints) {
        if (json.contains(QLatin1String(entry.key)))
            entry.value = json.value(QLatin1String(entry.key)).toInt();
    }

    // A list form is never saved without columns; child lists count only with them.
    const QJsonArray elements = json.value(QLatin1String("FF")).toArray();
    if (elements.isEmpty())
        return;
    for (const QJsonValue &value : elements) {
        const QJsonObject element = value.toObject();
        const auto intOf = [&element](const char *key) {
            const QLatin1String name(key);
            return element.contains(name) ? element.value(name).toInt() : -1;
        };
        omFormLinkField *column =
            omFormLinkFLinkField::createElementField(intOf("t"), intOf("id"), intOf("it"));
        if (!column)
            continue;
        column->LoadJson(element);
        columns.append(column);
    }
    const QJsonArray childElements = json.value(QLatin1String("CC")).toArray();
    for (const QJsonValue &value : childElements) {
        auto *child = new omFormChild();
        child->LoadJson(value.toObject());
        children.append(child);
    }
}

QJsonObject omFormLink::ToJsonObject()
{
    QJsonObject json = baseJson(BK_Object | BK_HideRecordCount | BK_InMenu);
    json.insert(QLatin1String("btn"), omHelpers::JoinButtons(buttons));
    json.insert(QLatin1String("etabs"), omHelpers::JoinInts(editTabs));
    json.insert(QLatin1String("tabs"), omHelpers::JoinInts(tabs));
    if (!templateFolder.isEmpty())
        json.insert(QLatin1String("tsd"), templateFolder);
    json.insert(QLatin1String("view"), view);
    json.insert(QLatin1String("tt"), tableType);
    if (columnFid != -1)
        json.insert(QLatin1String("cfid"), columnFid);
    if (rowFid != -1)
        json.insert(QLatin1String("rfid"), rowFid);
    if (valueFid != -1)
        json.insert(QLatin1String("vfid"), valueFid);
    if (sortColumnsAscending)
        json.insert(QLatin1String("sc"), true);
    if (sortRowsAscending)
        json.insert(QLatin1String("sr"), true);
    if (showEmptyColumns)
        json.insert(QLatin1String("ec"), true);
    if (showEmptyRows)
        json.insert(QLatin1String("er"), true);
    if (groupValues)
        json.insert(QLatin1String("gv"), true);

    if (!columns.isEmpty()) {
        // A list without its first column would show no record; a Link-to-field column
        // writes the flag of its inner column, so that one is marked too.
        omFormLinkField *first = columns.first();
        first->inList = true;
        if (auto *link = qobject_cast<omFormLinkFLinkField *>(first)) {
            if (link->InnerField())
                link->InnerField()->inList = true;
        }
    }
    QJsonArray elements;
    for (omFormLinkField *column : qAsConst(columns))
        elements.append(column->ToJsonObject());
    json.insert(QLatin1String("FF"), elements);
    if (!children.isEmpty()) {
        QJsonArray childElements;
        for (const omFormChild *child : qAsConst(children))
            childElements.append(child->ToJsonObject());
        json.insert(QLatin1String("CC"), childElements);
    }
    return json;
}

void omFormLink::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadBaseXml(node, BK_HideRecordCount | BK_InMenu);
    if (e.hasAttribute(QStringLiteral("tsd")))
        templateFolder = e.attribute(QStringLiteral("tsd"));
    sortColumnsAscending = e.hasAttribute(QStringLiteral("sc"));
    sortRowsAscending = e.hasAttribute(QStringLiteral("sr"));
    showEmptyColumns = e.hasAttribute(QStringLiteral("ec"));
    showEmptyRows = e.hasAttribute(QStringLiteral("er"));
    groupValues = e.hasAttribute(QStringLiteral("gv"));
    if (e.hasAttribute(QStringLiteral("btn")))
        buttons = omHelpers::SplitButtons(e.attribute(QStringLiteral("btn")));
    if (e.hasAttribute(QStringLiteral("etabs")))
        editTabs = omHelpers::SplitInts(e.attribute(QStringLiteral("etabs")), true);
    if (e.hasAttribute(QStringLiteral("tabs")))
        tabs = omHelpers::SplitInts(e.attribute(QStringLiteral("tabs")), true);
    const struct
    {
        const char *key;
        int &value;
    } ints[] = {{"view", view},
                {"tt", tableType},
                {"cfid", columnFid},
                {"rfid", rowFid},
                {"vfid", valueFid}};
    for (const auto &entry : ints) {
        const QString name = QLatin1String(entry.key);
        if (e.hasAttribute(name))
            entry.value = e.attribute(name).toInt();
    }

    const QDomElement columnsElement = e.firstChildElement(QStringLiteral("FF"));
    if (columnsElement.isNull())
        return;
    for (QDomElement c = columnsElement.firstChildElement(); !c.isNull();
         c = c.nextSiblingElement()) {
        omFormLinkField *column = omFormLinkFLinkField::createElementField(
            intAttribute(c, QStringLiteral("t")), intAttribute(c, QStringLiteral("id")),
            intAttribute(c, QStringLiteral("it")));
        if (!column)
            continue;
        column->Load(&c);
        columns.append(column);
    }
    const QDomElement childrenElement = e.firstChildElement(QStringLiteral("CC"));
    for (QDomElement c = childrenElement.firstChildElement(); !c.isNull();
         c = c.nextSiblingElement()) {
        auto *child = new omFormChild();
        child->Load(&c);
        children.append(child);
    }
}

omFormLinkField *omFormLink::FindField(const omFormLink *form, int fid)
{
    return form ? omFormField::firstWithId<omFormLinkField>(form->columns, fid) : nullptr;
}

QList<omFormLinkField *> omFormLink::FindFieldsByType(const omFormLink *form,
                                                      Enums::FormFieldType type)
{
    return form ? omFormField::allOfType<omFormLinkField>(form->columns, type)
                : QList<omFormLinkField *>();
}

omFormChild *omFormLink::FindChild(int childObjectId) const
{
    for (omFormChild *child : children) {
        if (child->childObjectId == childObjectId)
            return child;
    }
    return nullptr;
}
