#include "model/omformresnumericfield.h"

#include <QDomElement>

namespace {

struct Condition
{
    const char *operatorKey;
    const char *valueKey;
    int &op;
    int &value;
};

} // namespace

omFormResNumericField::omFormResNumericField(Enums::FormFieldType type, int id)
    : omFormResField(type)
{
    this->id = id;
}

omFormResNumericField::omFormResNumericField(const omFormResNumericField &other)
    : omFormResField(other), total(other.total), filterCond1(other.filterCond1),
      filterValue1(other.filterValue1), filterCond2(other.filterCond2),
      filterValue2(other.filterValue2)
{}

void omFormResNumericField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    total = json.value(QLatin1String("tot")).toInt(Enums::TV_None);
    if (filter == Enums::Filter_No)
        return;
    const Condition conditions[] = {{"fini1_t", "fini1_v", filterCond1, filterValue1},
                                    {"fini2_t", "fini2_v", filterCond2, filterValue2}};
    for (const Condition &c : conditions) {
        if (!json.contains(QLatin1String(c.operatorKey)))
            continue;
        c.op = json.value(QLatin1String(c.operatorKey)).toInt();
        c.value = json.value(QLatin1String(c.valueKey)).toInt();
    }
}

QJsonObject omFormResNumericField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (filter != Enums::Filter_No) {
        // A value kept without an operator waits for the next operator the user chooses.
        if (filterCond1 != Enums::Op_None || filterValue1 != 0) {
            json.insert(QLatin1String("fini1_t"), filterCond1);
            json.insert(QLatin1String("fini1_v"), filterValue1);
        }
        if (filterCond2 != Enums::Op_None || filterValue2 != 0) {
            json.insert(QLatin1String("fini2_t"), filterCond2);
            json.insert(QLatin1String("fini2_v"), filterValue2);
        }
    }
    if (total != Enums::TV_None)
        json.insert(QLatin1String("tot"), total);
    return json;
}

void omFormResNumericField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    total = e.attribute(QStringLiteral("tot")).toInt();
    if (filter == Enums::Filter_No)
        return;
    const Condition conditions[] = {{"fini1_t", "fini1_v", filterCond1, filterValue1},
                                    {"fini2_t", "fini2_v", filterCond2, filterValue2}};
    for (const Condition &c : conditions) {
        if (!e.hasAttribute(QLatin1String(c.operatorKey)))
            continue;
        c.op = e.attribute(QLatin1String(c.operatorKey)).toInt();
        c.value = e.attribute(QLatin1String(c.valueKey)).toInt();
    }
}
