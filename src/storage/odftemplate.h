#pragma once

#include "core/enums.h"

#include <QString>

// A new, empty document template of the OpenDocument family: a Writer (".ott") or Calc
// (".ots") template that the suite opens as it is.
class odfTemplate
{
public:
    // Whether the kind can be written here.
    static bool CanWrite(Enums::TemplateType type);
    // Writes the template at the path, which must not exist yet; false when the kind cannot
    // be written here or the file cannot be made (nothing is left behind then).
    static bool Write(const QString &path, Enums::TemplateType type);
};
