#include "model/omformbal.h"

#include "core/translator.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalfield.h"
#include "model/omformbalobj.h"

#include <QDomElement>
#include <QJsonArray>

namespace {

// The headers and their defaults, translated into the current language when used: a header
// equal to its default is not stored, so it follows the interface language.
struct Header
{
    const char *key;
    const char *defaultText;
    QString omFormBal::*member;
};

// translator keys: 2
const Header headers[] = {
    {"oh", "Operation", &omFormBal::operationHeader}, {"dh", "Date", &omFormBal::dateHeader},
    {"ih", "Income", &omFormBal::incomeHeader},       {"eh", "Expense", &omFormBal::expenseHeader},
    {"bh", "Balance", &omFormBal::balanceHeader},
};

struct Flag
{
    const char *key;
    bool omFormBal::*member;
};

const Flag flags[] = {
    {"ov", &omFormBal::operationShown},
    {"dsa", &omFormBal::datesAscending},
    {"bv", &omFormBal::amountsShown},
};

QString defaultHeader(const Header &header)
{
    return Translator::Tr(QString::fromLatin1(header.defaultText));
}

// The field id and type of an extra-column or filter element; false when the element lacks
// "t" or either is -1.
bool idAndType(const QJsonObject &element, int *id, int *type)
{
    if (!element.contains(QLatin1String("t")))
        return false;
    *id = element.contains(QLatin1String("id")) ? element.value(QLatin1String("id")).toInt() : -1;
    *type = element.value(QLatin1String("t")).toInt();
    return *id != -1 && *type != -1;
}

int intAttribute(const QDomElement &e, const QString &name)
{
    return e.hasAttribute(name) ? e.attribute(name).toInt() : -1;
}

} // namespace

omFormBal::omFormBal() : omFormBal(1, QString(), -1) {}

omFormBal::omFormBal(int id, const QString &name, int objectId)
    : omForm(Enums::FormT_Balance, id, name, objectId)
{
    for (const Header &header : headers)
        this->*header.member = defaultHeader(header);
}

omFormBal::omFormBal(const omFormBal &other) : omForm(other)
{
    copyOwn(other);
}

omFormBal &omFormBal::operator=(const omFormBal &other)
{
    omForm::operator=(other);
    copyOwn(other);
    return *this;
}

omFormBal::~omFormBal() = default;

void omFormBal::copyOwn(const omFormBal &other)
{
    for (const Header &header : headers)
        this->*header.member = other.*header.member;
    for (const Flag &flag : flags)
        this->*flag.member = other.*flag.member;
    nextExtraId = other.nextExtraId;
    extraFields = other.extraFields;
    balObjects = other.balObjects;
    filterFields = other.filterFields;
}

void omFormBal::LoadJson(const QJsonObject &json)
{
    loadBaseJson(json, BK_HideRecordCount);
    for (const Flag &flag : flags)
        this->*flag.member = json.contains(QLatin1String(flag.key));
    for (const Header &header : headers) {
        const QLatin1String key(header.key);
        this->*header.member =
            json.contains(key) ? json.value(key).toString() : defaultHeader(header);
    }
    // Without the next extra-column id the element is not one the system wrote whole.
    const QJsonObject extras = json.value(QLatin1String("FF")).toObject();
    if (!extras.contains(QLatin1String("nid")))
        return;
    nextExtraId = extras.value(QLatin1String("nid")).toInt();

    const QJsonArray columns = extras.value(QLatin1String("FL")).toArray();
    for (const QJsonValue &value : columns) {
        const QJsonObject element = value.toObject();
        int fid, fieldType;
        if (!idAndType(element, &fid, &fieldType))
            continue;
        extraFields.append(QSharedPointer<omFormBalExtraField>::create(
            Enums::FieldType(fieldType), fid, element.value(QLatin1String("h")).toString()));
    }

    const QJsonArray objects = json.value(QLatin1String("BOO")).toArray();
    for (const QJsonValue &value : objects) {
        auto balObject = QSharedPointer<omFormBalObj>::create();
        if (balObject->LoadJson(value.toObject()))
            balObjects.append(balObject);
    }

    const QJsonArray filters = json.value(QLatin1String("FIF")).toArray();
    for (const QJsonValue &value : filters) {
        const QJsonObject element = value.toObject();
        int fid, fieldType;
        if (!idAndType(element, &fid, &fieldType))
            continue;
        QSharedPointer<omFormBalField> field(
            omFormBalField::createField(Enums::FormFieldType(fieldType), fid));
        if (!field)
            continue;
        field->LoadJson(element);
        filterFields.append(field);
    }
}

QJsonObject omFormBal::ToJsonObject()
{
    QJsonObject json = baseJson(BK_Object | BK_HideRecordCount);
    for (const Flag &flag : flags) {
        if (this->*flag.member)
            json.insert(QLatin1String(flag.key), 1);
    }
    for (const Header &header : headers) {
        if (this->*header.member != defaultHeader(header))
            json.insert(QLatin1String(header.key), this->*header.member);
    }
    QJsonArray columns;
    for (const auto &column : qAsConst(extraFields))
        columns.append(column->ToJsonObject());
    json.insert(QLatin1String("FF"),
                QJsonObject{{QLatin1String("nid"), nextExtraId}, {QLatin1String("FL"), columns}});
    QJsonArray objects;
    for (const auto &balObject : qAsConst(balObjects))
        objects.append(balObject->ToJsonObject());
    json.insert(QLatin1String("BOO"), objects);
    QJsonArray filters;
    for (const auto &field : qAsConst(filterFields))
        filters.append(field->ToJsonObject());
    json.insert(QLatin1String("FIF"), filters);
    return json;
}

void omFormBal::Load(QDomNode *node)
{
    if (!node)
        return;
    loadBaseXml(node, BK_HideRecordCount);
    const QDomElement e = node->toElement();
    for (const Flag &flag : flags)
        this->*flag.member = e.hasAttribute(QString::fromLatin1(flag.key));
    for (const Header &header : headers) {
        const QString key = QString::fromLatin1(header.key);
        this->*header.member = e.hasAttribute(key) ? e.attribute(key) : defaultHeader(header);
    }

    const QDomElement extras = e.firstChildElement(QStringLiteral("FF"));
    if (!extras.isNull()) {
        if (!extras.hasAttribute(QStringLiteral("nid")))
            return;
        nextExtraId = extras.attribute(QStringLiteral("nid")).toInt();
        for (QDomElement c = extras.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            const int fid = intAttribute(c, QStringLiteral("id"));
            const int fieldType = intAttribute(c, QStringLiteral("t"));
            if (fid != -1 && fieldType != -1)
                extraFields.append(QSharedPointer<omFormBalExtraField>::create(
                    Enums::FieldType(fieldType), fid, c.attribute(QStringLiteral("h"))));
        }
    }

    const QDomElement objects = e.firstChildElement(QStringLiteral("BOO"));
    for (QDomElement c = objects.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        auto balObject = QSharedPointer<omFormBalObj>::create();
        if (balObject->Load(&c))
            balObjects.append(balObject);
    }

    const QDomElement filters = e.firstChildElement(QStringLiteral("FIF"));
    for (QDomElement c = filters.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const int fieldType = intAttribute(c, QStringLiteral("t"));
        if (fieldType == -1)
            continue;
        QSharedPointer<omFormBalField> field(omFormBalField::createField(
            Enums::FormFieldType(fieldType), intAttribute(c, QStringLiteral("id"))));
        if (!field)
            continue;
        field->Load(&c);
        filterFields.append(field);
    }
}

omFormBalObj *omFormBal::GetBalObject(int index) const
{
    return index >= 0 && index < balObjects.size() ? balObjects.at(index).data() : nullptr;
}

omFormBalExtraField *omFormBal::FindExtraField(int id) const
{
    for (const auto &column : extraFields) {
        if (column->id == id)
            return column.data();
    }
    return nullptr;
}

omFormBalField *omFormBal::FindFilterField(int id) const
{
    for (const auto &field : filterFields) {
        if (field->id == id)
            return field.data();
    }
    return nullptr;
}

bool omFormBal::ContainsObjId(int objectId) const
{
    for (const auto &balObject : balObjects) {
        if (balObject->objectId == objectId)
            return true;
    }
    return false;
}
