#include "model/omformbalextrafield.h"

omFormBalExtraField::omFormBalExtraField(Enums::FieldType type, int id, const QString &header)
    : id(id), type(type), header(header)
{}

void omFormBalExtraField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("id")))
        id = json.value(QLatin1String("id")).toInt();
    if (json.contains(QLatin1String("t")))
        type = Enums::FieldType(json.value(QLatin1String("t")).toInt());
    if (json.contains(QLatin1String("h")))
        header = json.value(QLatin1String("h")).toString();
}

QJsonObject omFormBalExtraField::ToJsonObject() const
{
    return QJsonObject{
        {QLatin1String("id"), id}, {QLatin1String("t"), int(type)}, {QLatin1String("h"), header}};
}

void omFormBalExtraField::Load(QDomNode *) {}
