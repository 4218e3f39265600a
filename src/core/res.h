#pragma once

#include "core/enums.h"

#include <QString>

// Icon resource paths by kind.
class Res
{
public:
    static QString ObjIcon(Enums::ObjectType type);
    static QString FormIcon(Enums::FormType type, bool table);
    static QString UserWorkIcon(Enums::WorkType type);
    static QString FieldIcon(Enums::FieldType type);
    static QString TemplateIconByExtension(const QString &extension, bool libreOffice);
    static QString SortIcon(bool ascending);
    static QString DelIcon() { return QStringLiteral(":/tool/img/tool/cancel.png"); }
    static QString IconYes() { return QStringLiteral(":/ctrl/img/ctrl/ok.png"); }
    // Picture shown for a missing file.
    static QString NoFile() { return QStringLiteral(":/img/img/nofile.png"); }
};
