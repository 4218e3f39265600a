#include "model/omformres.h"

#include "model/omformresfield.h"
#include "model/omformresflinkfield.h"
#include "model/omformrespostcalc.h"
#include "model/omformresresfield.h"
#include "model/omhelpers.h"

#include <QDomElement>
#include <QJsonArray>

omFormRes::omFormRes() : omFormRes(1, QString(), -1) {}

omFormRes::omFormRes(int id, const QString &name, int objectId)
    : omForm(Enums::FormT_Result, id, name, objectId)
{}

omFormRes::omFormRes(const omFormRes &other) : omForm(other)
{
    copyOwn(other);
}

omFormRes &omFormRes::operator=(const omFormRes &other)
{
    if (this != &other) {
        omForm::operator=(other);
        copyOwn(other);
    }
    return *this;
}

omFormRes::~omFormRes() = default;

void omFormRes::copyOwn(const omFormRes &other)
{
    fields = other.fields;
    buttons = other.buttons;
    editTabs = other.editTabs;
    nextResFieldId = other.nextResFieldId;
    resFields = other.resFields;
    resultType = other.resultType;
    postCondition = other.postCondition;
    postCalcs = other.postCalcs;
}

omFormRes omFormRes::Copy(const omFormRes &source)
{
    omFormRes copy;
    copy.type = source.type;
    copy.nextResFieldId = source.nextResFieldId;
    copy.id = source.id;
    copy.name = source.name;
    copy.objectId = source.objectId;
    copy.prefix = source.prefix;
    copy.group = source.group;
    for (const QSharedPointer<omFormResField> &field : source.fields) {
        if (omFormResField *fieldCopy = omFormResField::Copy(field.data()))
            copy.fields.append(QSharedPointer<omFormResField>(fieldCopy));
    }
    copy.buttons = source.buttons;
    copy.editTabs = source.editTabs;
    for (const QSharedPointer<omFormResResField> &column : source.resFields)
        copy.resFields.append(
            QSharedPointer<omFormResResField>::create(omFormResResField::Copy(*column)));
    copy.resultType = source.resultType;
    copy.postCondition = source.postCondition;
    copy.hideRecordCount = source.hideRecordCount;
    for (const QSharedPointer<omFormResPostCalc> &calc : source.postCalcs)
        copy.postCalcs.append(QSharedPointer<omFormResPostCalc>::create(*calc));
    return copy;
}

void omFormRes::LoadJson(const QJsonObject &json)
{
    loadBaseJson(json, BK_HideRecordCount);
    if (json.contains(QLatin1String("btn")))
        buttons += omHelpers::SplitButtons(json.value(QLatin1String("btn")).toString());
    if (json.contains(QLatin1String("etabs")))
        editTabs += omHelpers::SplitInts(json.value(QLatin1String("etabs")).toString(), true);

    // A form without fields of its object still has its result columns.
    const QJsonArray elements = json.value(QLatin1String("FF")).toArray();
    for (const QJsonValue &value : elements) {
        const QJsonObject element = value.toObject();
        const auto intOf = [&element](const char *key) {
            const QLatin1String name(key);
            return element.contains(name) ? element.value(name).toInt() : -1;
        };
        omFormResField *field =
            omFormResFLinkField::createElementField(intOf("t"), intOf("id"), intOf("it"));
        if (!field)
            continue;
        field->LoadJson(element);
        fields.append(QSharedPointer<omFormResField>(field));
    }

    const QJsonObject results = json.value(QLatin1String("RF")).toObject();
    if (!results.contains(QLatin1String("nrfid")))
        return;
    nextResFieldId = results.value(QLatin1String("nrfid")).toInt();
    if (results.contains(QLatin1String("rt")))
        resultType = results.value(QLatin1String("rt")).toInt();
    if (results.contains(QLatin1String("pcf")))
        postCondition = results.value(QLatin1String("pcf")).toString();
    const QJsonArray columns = results.value(QLatin1String("RL")).toArray();
    for (const QJsonValue &value : columns) {
        auto column = QSharedPointer<omFormResResField>::create();
        if (column->LoadJson(value.toObject()))
            resFields.append(column);
    }
    repairResFieldIds();
    raiseNextResFieldId();

    const QJsonArray calcs = json.value(QLatin1String("PC")).toArray();
    for (const QJsonValue &value : calcs) {
        auto calc = QSharedPointer<omFormResPostCalc>::create();
        if (calc->LoadJson(value.toObject()))
            postCalcs.append(calc);
    }
}

QJsonObject omFormRes::ToJsonObject()
{
    QJsonObject json = baseJson(BK_Object | BK_HideRecordCount);
    json.insert(QLatin1String("btn"), omHelpers::JoinButtons(buttons));
    json.insert(QLatin1String("etabs"), omHelpers::JoinInts(editTabs));
    QJsonArray elements;
    for (const QSharedPointer<omFormResField> &field : qAsConst(fields))
        elements.append(field->ToJsonObject());
    json.insert(QLatin1String("FF"), elements);

    QJsonObject results;
    results.insert(QLatin1String("nrfid"), nextResFieldId);
    results.insert(QLatin1String("rt"), resultType);
    if (!postCondition.isEmpty())
        results.insert(QLatin1String("pcf"), postCondition);
    QJsonArray columns;
    for (const QSharedPointer<omFormResResField> &column : qAsConst(resFields))
        columns.append(column->ToJsonObject());
    results.insert(QLatin1String("RL"), columns);
    json.insert(QLatin1String("RF"), results);

    QJsonArray calcs;
    for (const QSharedPointer<omFormResPostCalc> &calc : qAsConst(postCalcs))
        calcs.append(calc->ToJsonObject());
    json.insert(QLatin1String("PC"), calcs);
    return json;
}

void omFormRes::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadBaseXml(node, BK_HideRecordCount);
    if (e.hasAttribute(QStringLiteral("btn")))
        buttons += omHelpers::SplitButtons(e.attribute(QStringLiteral("btn")));
    if (e.hasAttribute(QStringLiteral("etabs")))
        editTabs += omHelpers::SplitInts(e.attribute(QStringLiteral("etabs")), true);

    const QDomElement fieldsElement = e.firstChildElement(QStringLiteral("FF"));
    if (fieldsElement.isNull())
        return;
    for (QDomNode child = fieldsElement.firstChild(); !child.isNull();
         child = child.nextSibling()) {
        const QDomElement element = child.toElement();
        const auto intOf = [&element](const char *key) {
            const QString name = QLatin1String(key);
            return element.hasAttribute(name) ? element.attribute(name).toInt() : -1;
        };
        omFormResField *field =
            omFormResFLinkField::createElementField(intOf("t"), intOf("id"), intOf("it"));
        if (!field)
            continue;
        field->Load(&child);
        fields.append(QSharedPointer<omFormResField>(field));
    }

    const QDomElement results = e.firstChildElement(QStringLiteral("RF"));
    if (!results.hasAttribute(QStringLiteral("nrfid")))
        return;
    nextResFieldId = results.attribute(QStringLiteral("nrfid")).toInt();
    if (results.hasAttribute(QStringLiteral("rt")))
        resultType = results.attribute(QStringLiteral("rt")).toInt();
    if (results.hasAttribute(QStringLiteral("pcf")))
        postCondition = omHelpers::DecodedIfBase64(results.attribute(QStringLiteral("pcf")));
    for (QDomNode child = results.firstChild(); !child.isNull(); child = child.nextSibling()) {
        auto column = QSharedPointer<omFormResResField>::create();
        if (column->Load(&child))
            resFields.append(column);
    }
    raiseNextResFieldId();

    const QDomElement calcs = e.firstChildElement(QStringLiteral("PC"));
    for (QDomNode child = calcs.firstChild(); !child.isNull(); child = child.nextSibling()) {
        auto calc = QSharedPointer<omFormResPostCalc>::create();
        if (calc->Load(&child))
            postCalcs.append(calc);
    }
}

void omFormRes::repairResFieldIds()
{
    const bool storedAsDefault = nextResFieldId == 1;
    int highest = nextResFieldId;
    QList<int> visited;
    for (const QSharedPointer<omFormResResField> &column : qAsConst(resFields)) {
        if (visited.contains(column->id))
            column->id = getUniqueResFieldId();
        visited.append(column->id);
        highest = qMax(highest, column->id);
    }
    if (storedAsDefault)
        nextResFieldId = highest + 1;
}

void omFormRes::raiseNextResFieldId()
{
    for (const QSharedPointer<omFormResResField> &column : qAsConst(resFields))
        nextResFieldId = qMax(nextResFieldId, column->id + 1);
}
