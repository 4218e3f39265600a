#include "model/omfield.h"

#include "model/omcalcfield.h"
#include "model/omcombifield.h"
#include "model/omcompositefield.h"
#include "model/omconditionfield.h"
#include "model/omdatefield.h"
#include "model/omexecfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omfilefield.h"
#include "model/omgroupfield.h"
#include "model/omhintfield.h"
#include "model/omlabelfield.h"
#include "model/omnumberfield.h"
#include "model/omobjlinkfield.h"
#include "model/ompaintfield.h"
#include "model/omperiodfield.h"
#include "model/omradiofield.h"
#include "model/omsmsfield.h"
#include "model/omstringfield.h"
#include "model/omtextfield.h"
#include "model/omtimefield.h"

#include "core/str2.h"

#include <QDomElement>

namespace {

enum Capability : unsigned {
    DB = 1 << 0,
    Export = 1 << 1,
    List = 1 << 2,
    Table = 1 << 3,
    Detail = 1 << 4,
    Sort = 1 << 5,
    Import = 1 << 6,
    CalcFormula = 1 << 7,
    Group = 1 << 8,
    Focus = 1 << 9,
    FieldLink = 1 << 10,
    ResultCondition = 1 << 11,
};

struct TypeCapabilities
{
    int type;
    unsigned caps;
};

constexpr TypeCapabilities kCapabilities[] = {
    {Enums::FT_String, DB | Export | List | Table | Detail | Sort | Import | Group | Focus |
                           FieldLink | ResultCondition},
    {Enums::FT_Number, DB | Export | List | Table | Detail | Sort | Import | CalcFormula | Group |
                           Focus | FieldLink | ResultCondition},
    {Enums::FT_Date, DB | Export | List | Table | Detail | Sort | Import | CalcFormula | Group |
                         Focus | FieldLink | ResultCondition},
    {Enums::FT_Text, DB | Export | List | Detail | Import | Group | Focus | FieldLink},
    {Enums::FT_Time,
     DB | Export | List | Table | Detail | Sort | Import | CalcFormula | Group | Focus | FieldLink},
    {Enums::FT_Switch,
     DB | Export | List | Table | Detail | Sort | Import | Group | FieldLink | ResultCondition},
    {Enums::FT_Composite,
     DB | Export | List | Table | Detail | Sort | Group | FieldLink | ResultCondition},
    {Enums::FT_Object, DB | Export | List | Table | Detail | Sort | Import | CalcFormula | Group |
                           FieldLink | ResultCondition},
    {Enums::FT_Label, Detail | Group},
    {Enums::FT_Combination, DB | Export | List | Table | Detail | Import | Group | FieldLink},
    {Enums::FT_File, DB | Export | List | Detail | Sort},
    {Enums::FT_Paint, 0},
    {Enums::FT_Calculation,
     DB | Export | List | Table | Detail | Sort | CalcFormula | Group | FieldLink},
    {Enums::FT_Period, DB | Export | List | Table | Detail | Group | FieldLink},
    {Enums::FT_FieldLink, Export | List | Table | Detail | Group | FieldLink},
    {Enums::FT_SMS, Table | Detail | Group | FieldLink},
    {Enums::FT_Executable, DB | Export | List | Table | Detail | Group | FieldLink},
    {Enums::FT_Hint, List},
    {Enums::FT_Condition, 0},
    {Enums::FT_Group, 0},
};

// Numbers that name no field type.
constexpr unsigned kUnknownCapabilities = DB | Export | List | Table | Detail | Group | FieldLink;

bool has(int type, unsigned capability)
{
    for (const TypeCapabilities &entry : kCapabilities) {
        if (entry.type == type)
            return (entry.caps & capability) != 0;
    }
    return (kUnknownCapabilities & capability) != 0;
}

} // namespace

omField::omField() = default;

omField::omField(int id, const QString &name) : id(id), name(name) {}

omField::omField(const omField &other)
    : QObject(), id(other.id), name(other.name), prefix(other.prefix), type(other.type),
      display(other.display), tab(other.tab), tooltip(other.tooltip), sameLine(other.sameLine),
      filter(other.filter), group(other.group)
{}

omField::~omField() = default;

void omField::LoadJson(const QJsonObject &) {}

QJsonObject omField::ToJsonObject()
{
    return QJsonObject();
}

void omField::Load(QDomNode *) {}

omField *omField::createField(Enums::FieldType type, int id, const QString &name)
{
    switch (type) {
    case Enums::FT_String:
        return new omStringField(id, name);
    case Enums::FT_Number:
        return new omNumberField(id, name);
    case Enums::FT_Date:
        return new omDateField(id, name);
    case Enums::FT_Text:
        return new omTextField(id, name);
    case Enums::FT_Time:
        return new omTimeField(id, name);
    case Enums::FT_Switch:
        return new omRadioField(id, name);
    case Enums::FT_Composite:
        return new omCompositeField(id, name);
    case Enums::FT_Object:
        return new omObjLinkField(id, name);
    case Enums::FT_Label:
        return new omLabelField(id, name);
    case Enums::FT_Combination:
        return new omCombiField(id, name);
    case Enums::FT_File:
        return new omFileField(id, name);
    case Enums::FT_Paint:
        return new omPaintField(id, name);
    case Enums::FT_Calculation:
        return new omCalcField(id, name);
    case Enums::FT_Period:
        return new omPeriodField(id, name);
    case Enums::FT_FieldLink:
        return new omFieldLinkField(id, name);
    case Enums::FT_SMS:
        return new omSMSField(id, name);
    case Enums::FT_Executable:
        return new omExecField(id, name);
    case Enums::FT_Hint:
        return new omHintField(id, name);
    case Enums::FT_Condition:
        return new omConditionField(id, name);
    case Enums::FT_Group:
        return new omGroupField(id, name);
    }
    return nullptr;
}

namespace {

template <class T> omField *copyAs(const omField *field)
{
    const T *source = dynamic_cast<const T *>(field);
    return source ? new T(*source) : nullptr;
}

} // namespace

omField *omField::createFieldCopy(const omField *field)
{
    if (!field)
        return nullptr;
    switch (field->type) {
    case Enums::FT_String:
        return copyAs<omStringField>(field);
    case Enums::FT_Number:
        return copyAs<omNumberField>(field);
    case Enums::FT_Date:
        return copyAs<omDateField>(field);
    case Enums::FT_Text:
        return copyAs<omTextField>(field);
    case Enums::FT_Time:
        return copyAs<omTimeField>(field);
    case Enums::FT_Switch:
        return copyAs<omRadioField>(field);
    case Enums::FT_Composite:
        return copyAs<omCompositeField>(field);
    case Enums::FT_Object:
        return copyAs<omObjLinkField>(field);
    case Enums::FT_Label:
        return copyAs<omLabelField>(field);
    case Enums::FT_Combination:
        return copyAs<omCombiField>(field);
    case Enums::FT_File:
        return copyAs<omFileField>(field);
    case Enums::FT_Paint:
        return copyAs<omPaintField>(field);
    case Enums::FT_Calculation:
        return copyAs<omCalcField>(field);
    case Enums::FT_Period:
        return copyAs<omPeriodField>(field);
    case Enums::FT_FieldLink:
        return copyAs<omFieldLinkField>(field);
    case Enums::FT_SMS:
        return copyAs<omSMSField>(field);
    case Enums::FT_Executable:
        return copyAs<omExecField>(field);
    case Enums::FT_Hint:
        return copyAs<omHintField>(field);
    case Enums::FT_Condition:
        return copyAs<omConditionField>(field);
    case Enums::FT_Group:
        return copyAs<omGroupField>(field);
    }
    return nullptr;
}

void omField::LoadCommon(const QJsonObject &json)
{
    display =
        json.contains(QLatin1String("d")) ? json.value(QLatin1String("d")).toInt() : Enums::FD_Tab;
    tab = json.contains(QLatin1String("tab")) ? json.value(QLatin1String("tab")).toInt() : 0;
    prefix = json.value(QLatin1String("pr")).toString();
    group = json.contains(QLatin1String("gr")) ? json.value(QLatin1String("gr")).toInt() : -1;
    if (json.contains(QLatin1String("tip")))
        tooltip = json.value(QLatin1String("tip")).toString();
    sameLine = json.contains(QLatin1String("sl"));
    if (json.contains(QLatin1String("f")))
        filter = json.value(QLatin1String("f")).toInt();
}

void omField::LoadCommon(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    display = e.hasAttribute(QStringLiteral("d")) ? e.attribute(QStringLiteral("d")).toInt()
                                                  : Enums::FD_Tab;
    tab = e.hasAttribute(QStringLiteral("tab")) ? e.attribute(QStringLiteral("tab")).toInt() : 0;
    if (e.hasAttribute(QStringLiteral("f")))
        filter = e.attribute(QStringLiteral("f")).toInt();
    prefix = e.attribute(QStringLiteral("pr"));
    group = e.hasAttribute(QStringLiteral("gr")) ? e.attribute(QStringLiteral("gr")).toInt() : -1;
    const QString tip = e.attribute(QStringLiteral("tip"));
    tooltip = Str2::IsBase64(tip) ? Str2::FromBase64(tip) : tip;
    sameLine = e.hasAttribute(QStringLiteral("sl"));
}

QJsonObject omField::commonJson(int keys)
{
    name.replace(QLatin1Char('"'), QLatin1String("''"));
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("t"), int(type));
    json.insert(QLatin1String("d"), display);
    json.insert(QLatin1String("tab"), tab);
    json.insert(QLatin1String("n"), name);
    if (!prefix.isEmpty())
        json.insert(QLatin1String("pr"), prefix);
    if ((keys & CK_Group) && group != -1)
        json.insert(QLatin1String("gr"), group);
    if ((keys & CK_Tip) && !tooltip.isEmpty())
        json.insert(QLatin1String("tip"), tooltip);
    if ((keys & CK_SameLine) && sameLine)
        json.insert(QLatin1String("sl"), true);
    if ((keys & CK_Filter) && filter != Enums::Filter_No)
        json.insert(QLatin1String("f"), filter);
    return json;
}

void omField::resetUnstoredCommon()
{
    tooltip.clear();
    sameLine = false;
    filter = Enums::Filter_No;
    group = -1;
}

bool omField::IsDBField(Enums::FieldType type)
{
    return has(type, DB);
}

bool omField::CanBeExported(Enums::FieldType type)
{
    return has(type, Export);
}

bool omField::CanBeInList(Enums::FieldType type)
{
    return has(type, List);
}

bool omField::CanBeInTable(Enums::FieldType type)
{
    return has(type, Table);
}

bool omField::CanBeInDetail(Enums::FieldType type)
{
    return has(type, Detail);
}

bool omField::CanBeSortField(Enums::FieldType type)
{
    return has(type, Sort);
}

bool omField::CanBeImported(Enums::FieldType type)
{
    return has(type, Import);
}

bool omField::CanBeInCalcFormula(Enums::FieldType type)
{
    return has(type, CalcFormula);
}

bool omField::CanBeInGroup(Enums::FieldType type)
{
    return has(type, Group);
}

bool omField::CanHaveFocus(Enums::FieldType type)
{
    return has(type, Focus);
}

bool omField::CanBeFieldLinkField() const
{
    return has(type, FieldLink);
}

bool omField::CanBeInResultCondition() const
{
    return has(type, ResultCondition);
}

bool omField::StretchField(const omField *field, bool inCard)
{
    if (!field)
        return false;
    switch (field->type) {
    case Enums::FT_String:
    case Enums::FT_Text:
    case Enums::FT_Composite:
    case Enums::FT_Object:
    case Enums::FT_Combination:
    case Enums::FT_File:
    case Enums::FT_Period:
    case Enums::FT_SMS:
    case Enums::FT_Executable:
        return true;
    case Enums::FT_Switch: {
        const auto *radio = dynamic_cast<const omRadioField *>(field);
        if (!radio)
            return false;
        return inCard ? radio->view == Enums2::RV_List : !radio->sameLine;
    }
    default:
        return false;
    }
}

bool omField::IsText(const omField *field)
{
    if (const auto *text = dynamic_cast<const omTextField *>(field))
        return text->lineCount == 0;
    if (const auto *exec = dynamic_cast<const omExecField *>(field))
        return exec->lineCount == 0;
    return false;
}

bool omField::IsInnerLink(const omField *field)
{
    const auto *link = dynamic_cast<const omObjLinkField *>(field);
    return link && link->innerLink;
}

bool omField::CanBeColorField(const omField *field)
{
    if (!field)
        return false;
    switch (field->type) {
    case Enums::FT_Number:
    case Enums::FT_Switch:
    case Enums::FT_Composite:
    case Enums::FT_Object:
        return true;
    case Enums::FT_Calculation: {
        const auto *calc = dynamic_cast<const omCalcField *>(field);
        return calc && calc->resultType == Enums2::CR_Number;
    }
    default:
        return false;
    }
}
