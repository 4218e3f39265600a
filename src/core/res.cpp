#include "core/res.h"

QString Res::ObjIcon(Enums::ObjectType type)
{
    switch (type) {
    case Enums::OT_List:
        return QStringLiteral(":/ctrl/img/ctrl/obj_list.png");
    case Enums::OT_Link:
        return QStringLiteral(":/ctrl/img/ctrl/obj_link.png");
    default:
        return QString();
    }
}

QString Res::FormIcon(Enums::FormType type, bool table)
{
    switch (type) {
    case Enums::FormT_List:
        return table ? QStringLiteral(":/ctrl/img/ctrl/form_table.png")
                     : QStringLiteral(":/ctrl/img/ctrl/form_link.png");
    case Enums::FormT_Result:
        return QStringLiteral(":/ctrl/img/ctrl/form_result.png");
    case Enums::FormT_Balance:
        return QStringLiteral(":/ctrl/img/ctrl/form_balance.png");
    case Enums::FormT_Html:
        return QStringLiteral(":/ctrl/img/ctrl/form_html.png");
    case Enums::FormT_SMS:
        return QStringLiteral(":/ctrl/img/ctrl/form_sms.png");
    case Enums::FormT_EmailNotify:
        return QStringLiteral(":/tool/img/tool/letter.png");
    default:
        return QString();
    }
}

QString Res::UserWorkIcon(Enums::WorkType type)
{
    switch (type) {
    case Enums::WT_Lan:
        return QStringLiteral(":/tool/img/tool/lan.png");
    case Enums::WT_Internet:
        return QStringLiteral(":/tool/img/tool/net.png");
    default:
        return QString();
    }
}

QString Res::FieldIcon(Enums::FieldType type)
{
    const char *name = nullptr;
    switch (type) {
    case Enums::FT_String:
        name = "string";
        break;
    case Enums::FT_Number:
        name = "number";
        break;
    case Enums::FT_Date:
        name = "date";
        break;
    case Enums::FT_Text:
        name = "text";
        break;
    case Enums::FT_Time:
        name = "time";
        break;
    case Enums::FT_Switch:
        name = "radio";
        break;
    case Enums::FT_Composite:
        name = "composite";
        break;
    case Enums::FT_Object:
        name = "object";
        break;
    case Enums::FT_Label:
        name = "label";
        break;
    case Enums::FT_Combination:
        name = "combi";
        break;
    case Enums::FT_File:
        name = "file";
        break;
    case Enums::FT_Paint:
        name = "paint";
        break;
    case Enums::FT_Calculation:
        name = "calc";
        break;
    case Enums::FT_Period:
        name = "period";
        break;
    case Enums::FT_FieldLink:
        name = "field_link";
        break;
    case Enums::FT_SMS:
        name = "sms";
        break;
    case Enums::FT_Executable:
        name = "execute";
        break;
    case Enums::FT_Hint:
        name = "hint";
        break;
    case Enums::FT_Condition:
        name = "condition";
        break;
    case Enums::FT_Group:
        name = "group";
        break;
    }
    if (!name)
        return QString();
    return QStringLiteral(":/field/img/field/%1.png").arg(QLatin1String(name));
}

QString Res::TemplateIconByExtension(const QString &extension, bool libreOffice)
{
    const QString ext = extension.toLower();
    if (ext == QLatin1String("dot"))
        return QStringLiteral(":/img/img/doc/word1.png");
    if (ext == QLatin1String("dotx") || ext == QLatin1String("dotm"))
        return QStringLiteral(":/img/img/doc/word2.png");
    if (ext == QLatin1String("xlt"))
        return QStringLiteral(":/img/img/doc/excel1.png");
    if (ext == QLatin1String("xltx") || ext == QLatin1String("xltm"))
        return QStringLiteral(":/img/img/doc/excel2.png");
    if (ext == QLatin1String("ott"))
        return libreOffice ? QStringLiteral(":/img/img/doc/lo_writer.png")
                           : QStringLiteral(":/img/img/doc/oo_writer.png");
    if (ext == QLatin1String("ots"))
        return libreOffice ? QStringLiteral(":/img/img/doc/lo_calc.png")
                           : QStringLiteral(":/img/img/doc/oo_calc.png");
    if (ext == QLatin1String("oft"))
        return QStringLiteral(":/img/img/doc/outlook2.png");
    return QString();
}

QString Res::SortIcon(bool ascending)
{
    return ascending ? QStringLiteral(":/tool/img/tool/sort_asc.png")
                     : QStringLiteral(":/tool/img/tool/sort_desc.png");
}
