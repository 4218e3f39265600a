#include "model/omobject.h"

#include "model/omfield.h"
#include "model/omhelpers.h"

#include <QDomElement>
#include <QJsonArray>

omObject::omObject(int id, const QString &name, int nextFieldId)
    : id(id == -1 ? 1 : id), name(name), nextFieldId(nextFieldId == -1 ? 1 : nextFieldId)
{}

omObject::omObject(const omObject &other) : QObject()
{
    copyMembers(other);
}

omObject &omObject::operator=(const omObject &other)
{
    if (this != &other) {
        deleteFields();
        copyMembers(other);
    }
    return *this;
}

omObject::omObject(omObject &&other) noexcept : QObject()
{
    *this = std::move(other);
}

omObject &omObject::operator=(omObject &&other) noexcept
{
    if (this == &other)
        return *this;
    deleteFields();
    id = other.id;
    name = std::move(other.name);
    type = other.type;
    fields = std::move(other.fields);
    fieldIds = std::move(other.fieldIds);
    other.fields.clear();
    other.fieldIds.clear();
    nextFieldId = other.nextFieldId;
    sortField = other.sortField;
    sortAscending = other.sortAscending;
    sortField2 = other.sortField2;
    sortAscending2 = other.sortAscending2;
    inMenu = other.inMenu;
    prefix = std::move(other.prefix);
    group = std::move(other.group);
    detailTabs = std::move(other.detailTabs);
    initialRecords = std::move(other.initialRecords);
    return *this;
}

omObject::~omObject()
{
    deleteFields();
}

void omObject::copyMembers(const omObject &other)
{
    id = other.id;
    name = other.name;
    type = other.type;
    fields.clear();
    fieldIds.clear();
    for (const omField *field : other.fields) {
        if (omField *copy = omField::createFieldCopy(field))
            AppendField(copy);
    }
    nextFieldId = other.nextFieldId;
    sortField = other.sortField;
    sortAscending = other.sortAscending;
    sortField2 = other.sortField2;
    sortAscending2 = other.sortAscending2;
    inMenu = other.inMenu;
    prefix = other.prefix;
    group = other.group;
    detailTabs = other.detailTabs;
    initialRecords = other.initialRecords;
}

void omObject::deleteFields()
{
    qDeleteAll(fields);
    fields.clear();
    fieldIds.clear();
}

void omObject::AppendField(omField *field)
{
    if (!field)
        return;
    fields.append(field);
    fieldIds.append(field->id);
}

bool omObject::RemoveField(int fid)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i)->id == fid) {
            delete fields.takeAt(i);
            RebuildFieldIds();
            return true;
        }
    }
    return false;
}

void omObject::RebuildFieldIds()
{
    fieldIds.clear();
    for (const omField *field : qAsConst(fields))
        fieldIds.append(field->id);
}

QJsonObject omObject::ToJsonObject()
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("n"), name);
    json.insert(QLatin1String("t"), type);
    json.insert(QLatin1String("lp"), inMenu);
    if (!detailTabs.isEmpty())
        json.insert(QLatin1String("t_d"), detailTabs);
    if (!prefix.isEmpty())
        json.insert(QLatin1String("pr"), prefix);
    if (!group.isEmpty())
        json.insert(QLatin1String("g"), group);
    if (sortField != -1) {
        json.insert(QLatin1String("sf"), sortField);
        if (sortAscending)
            json.insert(QLatin1String("s"), true);
        if (sortField2 != -1) {
            json.insert(QLatin1String("sf2"), sortField2);
            if (sortAscending2)
                json.insert(QLatin1String("s2"), true);
        }
    }

    // The field that represents a record must show in lists.
    if (omField *first = GetFirstField(this)) {
        if (omField::CanBeInList(first->type))
            first->display = Enums::FD_ListAndTab;
    }
    QJsonArray fieldArray;
    for (omField *field : qAsConst(fields))
        fieldArray.append(field->ToJsonObject());
    QJsonObject ff;
    ff.insert(QLatin1String("nid"), nextFieldId);
    ff.insert(QLatin1String("FL"), fieldArray);
    json.insert(QLatin1String("FF"), ff);

    if (!initialRecords.isEmpty()) {
        QJsonArray records;
        for (const QHash<int, QString> &record : qAsConst(initialRecords)) {
            QJsonArray entries;
            for (auto it = record.cbegin(); it != record.cend(); ++it) {
                QJsonObject entry;
                entry.insert(QLatin1String("fid"), it.key());
                entry.insert(QLatin1String("val"), it.value());
                entries.append(entry);
            }
            records.append(entries);
        }
        json.insert(QLatin1String("IR"), records);
    }
    return json;
}

void omObject::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("id")))
        id = json.value(QLatin1String("id")).toInt();
    if (json.contains(QLatin1String("t")))
        type = json.value(QLatin1String("t")).toInt();
    if (json.contains(QLatin1String("sf")))
        sortField = json.value(QLatin1String("sf")).toInt();
    if (json.contains(QLatin1String("sf2")))
        sortField2 = json.value(QLatin1String("sf2")).toInt();
    name = json.value(QLatin1String("n")).toString();
    detailTabs = json.value(QLatin1String("t_d")).toString();
    prefix = json.value(QLatin1String("pr")).toString();
    group = json.value(QLatin1String("g")).toString();
    sortAscending = json.contains(QLatin1String("s"));
    sortAscending2 = json.contains(QLatin1String("s2"));
    if (json.contains(QLatin1String("lp")))
        inMenu = json.value(QLatin1String("lp")).toBool();

    const QJsonObject ff = json.value(QLatin1String("FF")).toObject();
    if (ff.isEmpty() || !ff.contains(QLatin1String("nid")))
        return;
    nextFieldId = ff.value(QLatin1String("nid")).toInt();

    const QJsonArray fieldArray = ff.value(QLatin1String("FL")).toArray();
    if (fieldArray.isEmpty())
        return;
    for (const QJsonValue &value : fieldArray) {
        const QJsonObject element = value.toObject();
        if (!element.contains(QLatin1String("id")))
            continue;
        int fieldType = element.value(QLatin1String("t")).toInt();
        if (fieldType == Enums::FT_String && element.contains(QLatin1String("sub")) &&
            element.value(QLatin1String("sub")).toInt() == Enums::ST_Text)
            fieldType = Enums::FT_Text;
        omField *field = omField::createField(Enums::FieldType(fieldType),
                                              element.value(QLatin1String("id")).toInt(),
                                              element.value(QLatin1String("n")).toString());
        if (!field)
            continue;
        field->LoadCommon(element);
        field->LoadJson(element);
        AppendField(field);
    }

    const QJsonArray records = json.value(QLatin1String("IR")).toArray();
    for (const QJsonValue &recordValue : records) {
        QHash<int, QString> record;
        const QJsonArray entries = recordValue.toArray();
        for (const QJsonValue &entryValue : entries) {
            const QJsonObject entry = entryValue.toObject();
            const int fid = entry.value(QLatin1String("fid")).toInt(-1);
            if (fid != -1)
                record.insert(fid, entry.value(QLatin1String("val")).toString());
        }
        initialRecords.append(record);
    }
}

void omObject::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("id")))
        id = e.attribute(QStringLiteral("id")).toInt();
    if (e.hasAttribute(QStringLiteral("sf")))
        sortField = e.attribute(QStringLiteral("sf")).toInt();
    if (e.hasAttribute(QStringLiteral("sf2")))
        sortField2 = e.attribute(QStringLiteral("sf2")).toInt();
    if (e.hasAttribute(QStringLiteral("n")))
        name = e.attribute(QStringLiteral("n"));
    if (e.hasAttribute(QStringLiteral("t_d")))
        detailTabs = e.attribute(QStringLiteral("t_d"));
    if (e.hasAttribute(QStringLiteral("pr")))
        prefix = e.attribute(QStringLiteral("pr"));
    if (e.hasAttribute(QStringLiteral("g")))
        group = e.attribute(QStringLiteral("g"));
    if (e.hasAttribute(QStringLiteral("t")))
        type = e.attribute(QStringLiteral("t")).toInt();
    else
        type = e.hasAttribute(QStringLiteral("eq_link")) ? Enums::OT_Link : Enums::OT_List;
    sortAscending = e.hasAttribute(QStringLiteral("s"));
    sortAscending2 = e.hasAttribute(QStringLiteral("s2"));
    if (e.hasAttribute(QStringLiteral("lp")))
        inMenu = e.attribute(QStringLiteral("lp")).toInt() != 0;

    const QDomElement ff = e.firstChildElement(QStringLiteral("FF"));
    if (ff.isNull() || !ff.hasAttribute(QStringLiteral("nid")))
        return;
    nextFieldId = ff.attribute(QStringLiteral("nid")).toInt();
    for (QDomNode child = ff.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement element = child.toElement();
        if (!element.hasAttribute(QStringLiteral("t")) ||
            !element.hasAttribute(QStringLiteral("id")))
            continue;
        int fieldType = element.attribute(QStringLiteral("t")).toInt();
        if (fieldType == Enums::FT_String &&
            element.attribute(QStringLiteral("sub")).toInt() == Enums::ST_Text)
            fieldType = Enums::FT_Text;
        omField *field = omField::createField(Enums::FieldType(fieldType),
                                              element.attribute(QStringLiteral("id")).toInt(),
                                              element.attribute(QStringLiteral("n")));
        if (!field)
            continue;
        field->tab = element.attribute(QStringLiteral("tab")).toInt();
        field->LoadCommon(&child);
        field->Load(&child);
        AppendField(field);
    }

    const QDomElement ir = e.firstChildElement(QStringLiteral("IR"));
    for (QDomNode child = ir.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement element = child.toElement();
        if (!element.hasAttribute(QStringLiteral("v")))
            continue;
        const QString text = omHelpers::DecodedIfBase64(element.attribute(QStringLiteral("v")));
        QHash<int, QString> record;
        const QStringList parts = text.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            const int colon = part.indexOf(QLatin1Char(':'));
            if (colon < 0)
                continue;
            bool ok = false;
            const int fid = part.left(colon).toInt(&ok);
            if (ok)
                record.insert(fid, part.mid(colon + 1));
        }
        initialRecords.append(record);
    }
}
