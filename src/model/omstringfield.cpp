#include "model/omstringfield.h"

#include "model/omhelpers.h"

#include "core/str2.h"

#include <QDomElement>

omStringField::omStringField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_String;
}

omStringField::omStringField(const omStringField &other)
    : omField(other), initialValue(other.initialValue), subtype(other.subtype), mask(other.mask),
      regex(other.regex), unique(other.unique), autofit(other.autofit),
      columnWidth(other.columnWidth), copyFrom(other.copyFrom)
{}

void omStringField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("def")))
        initialValue = json.value(QLatin1String("def")).toString();
    if (json.contains(QLatin1String("sub")))
        subtype = json.value(QLatin1String("sub")).toInt();
    if (subtype != Enums::ST_Text) {
        if (json.contains(QLatin1String("mask")))
            mask = json.value(QLatin1String("mask")).toString();
        if (json.contains(QLatin1String("regex")))
            regex = json.value(QLatin1String("regex")).toString();
        unique = json.contains(QLatin1String("unq"));
        if (subtype != Enums::ST_Password)
            autofit = json.contains(QLatin1String("afit"));
    }
    if (json.contains(QLatin1String("cw")))
        columnWidth = quint16(json.value(QLatin1String("cw")).toInt());
    if (subtype != Enums::ST_Password && json.contains(QLatin1String("f")))
        filter = json.value(QLatin1String("f")).toInt();
    if (json.contains(QLatin1String("copy")))
        copyFrom = json.value(QLatin1String("copy")).toString();
}

QJsonObject omStringField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group | CK_Tip | CK_SameLine |
                                  (subtype != Enums::ST_Password ? CK_Filter : 0));
    json.insert(QLatin1String("sub"), subtype);
    if (!initialValue.isEmpty())
        json.insert(QLatin1String("def"), initialValue);
    if (subtype != Enums::ST_Text) {
        if (subtype != Enums::ST_Password && autofit)
            json.insert(QLatin1String("afit"), true);
        if (!mask.isEmpty())
            json.insert(QLatin1String("mask"), mask);
        if (!regex.isEmpty())
            json.insert(QLatin1String("regex"), regex);
        if (unique)
            json.insert(QLatin1String("unq"), QStringLiteral("1"));
    }
    if (columnWidth != 0)
        json.insert(QLatin1String("cw"), int(columnWidth));
    if (!copyFrom.isEmpty())
        json.insert(QLatin1String("copy"), copyFrom);
    return json;
}

void omStringField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("def")))
        initialValue = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("def")));
    if (e.hasAttribute(QStringLiteral("sub")))
        subtype = e.attribute(QStringLiteral("sub")).toInt();
    if (subtype != Enums::ST_Text) {
        // The older structure always kept masks and patterns Base64-encoded.
        if (e.hasAttribute(QStringLiteral("mask")))
            mask = Str2::FromBase64(e.attribute(QStringLiteral("mask")));
        if (e.hasAttribute(QStringLiteral("regex")))
            regex = Str2::FromBase64(e.attribute(QStringLiteral("regex")));
        unique = e.hasAttribute(QStringLiteral("unq"));
        if (subtype != Enums::ST_Password)
            autofit = e.hasAttribute(QStringLiteral("afit"));
    }
    if (e.hasAttribute(QStringLiteral("cw")))
        columnWidth = e.attribute(QStringLiteral("cw")).toUShort();
    if (subtype != Enums::ST_Password && e.hasAttribute(QStringLiteral("f")))
        filter = e.attribute(QStringLiteral("f")).toInt();
    if (e.hasAttribute(QStringLiteral("copy")))
        copyFrom = e.attribute(QStringLiteral("copy"));
}

bool omStringField::IsPassword(const omField *field)
{
    return field && field->type == Enums::FT_String &&
           static_cast<const omStringField *>(field)->subtype == Enums::ST_Password;
}
