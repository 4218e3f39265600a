#include "model/omformresfield.h"

#include "model/omformrescalcfield.h"
#include "model/omformrescombifield.h"
#include "model/omformrescompositefield.h"
#include "model/omformresdatefield.h"
#include "model/omformresflinkfield.h"
#include "model/omformresnumberfield.h"
#include "model/omformresobjfield.h"
#include "model/omformresradiofield.h"
#include "model/omformresstringfield.h"

#include <QDomElement>

namespace {

// A copy made by the kind's copy constructor when the field really is of that kind.
template <class Field> omFormResField *copyAs(const omFormResField *field)
{
    const auto *source = qobject_cast<const Field *>(field);
    return source ? new Field(*source) : nullptr;
}

} // namespace

omFormResField::omFormResField() = default;

omFormResField::omFormResField(Enums::FormFieldType type) : type(type) {}

omFormResField::omFormResField(const omFormResField &other)
    : QObject(), id(other.id), type(other.type), inList(other.inList), filter(other.filter)
{}

omFormResField::~omFormResField() = default;

void omFormResField::LoadJson(const QJsonObject &) {}

QJsonObject omFormResField::ToJsonObject()
{
    return QJsonObject();
}

void omFormResField::Load(QDomNode *) {}

omFormResField *omFormResField::createField(Enums::FormFieldType type, int id)
{
    switch (type) {
    case Enums::FT_String:
        return new omFormResStringField(id);
    case Enums::FT_Number:
        return new omFormResNumberField(id);
    case Enums::FT_Date:
        return new omFormResDateField(id);
    case Enums::FT_Switch:
        return new omFormResRadioField(id);
    case Enums::FT_Composite:
        return new omFormResCompositeField(id);
    case Enums::FT_Object:
        return new omFormResObjField(id);
    case Enums::FT_Combination:
        return new omFormResCombiField(id);
    case Enums::FT_Calculation:
        return new omFormResCalcField(id);
    case Enums::FT_FieldLink:
        return new omFormResFLinkField(id);
    default:
        return nullptr;
    }
}

omFormResField *omFormResField::Copy(const omFormResField *field)
{
    if (!field)
        return nullptr;
    switch (field->type) {
    case Enums::FT_String:
        return copyAs<omFormResStringField>(field);
    case Enums::FT_Number:
        return copyAs<omFormResNumberField>(field);
    case Enums::FT_Date:
        return copyAs<omFormResDateField>(field);
    case Enums::FT_Switch:
        return copyAs<omFormResRadioField>(field);
    case Enums::FT_Composite:
        return copyAs<omFormResCompositeField>(field);
    case Enums::FT_Object:
        return copyAs<omFormResObjField>(field);
    case Enums::FT_Combination:
        return copyAs<omFormResCombiField>(field);
    case Enums::FT_Calculation:
        return copyAs<omFormResCalcField>(field);
    case Enums::FT_FieldLink:
        return copyAs<omFormResFLinkField>(field);
    default:
        return nullptr;
    }
}

QJsonObject omFormResField::commonJson(bool withFilter) const
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("t"), int(type));
    if (inList)
        json.insert(QLatin1String("l"), 1);
    if (withFilter && filter != Enums::Filter_No)
        json.insert(QLatin1String("f"), filter);
    return json;
}

void omFormResField::loadCommonJson(const QJsonObject &json, bool withFilter)
{
    inList = json.contains(QLatin1String("l"));
    if (withFilter && json.contains(QLatin1String("f")))
        filter = json.value(QLatin1String("f")).toInt();
}

void omFormResField::loadCommonXml(const QDomElement &e, bool withFilter)
{
    inList = e.hasAttribute(QStringLiteral("l"));
    if (withFilter && e.hasAttribute(QStringLiteral("f")))
        filter = e.attribute(QStringLiteral("f")).toInt();
}

void omFormResField::writeFilterValue(QJsonObject &json, const QString &value) const
{
    if (filter != Enums::Filter_No && !value.isEmpty())
        json.insert(QLatin1String("fini"), value);
}

void omFormResField::readFilterValue(const QJsonObject &json, QString &value) const
{
    if (filter != Enums::Filter_No && json.contains(QLatin1String("fini")))
        value = json.value(QLatin1String("fini")).toString();
}

void omFormResField::readFilterValue(const QDomElement &e, QString &value) const
{
    if (filter != Enums::Filter_No && e.hasAttribute(QStringLiteral("fini")))
        value = e.attribute(QStringLiteral("fini"));
}
