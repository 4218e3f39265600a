#pragma once

#include <QString>

class omField;
class omObject;
class projectStructure;

// Stored values written as the windows show them: numbers with their field's decimals in the
// system locale, day numbers and "HHmm" times in the user's formats, combinations as lists.
// Links are followed through the structure to the field they show. The main window and the
// request engine both show values through here, so a value reads the same everywhere.
class fieldDisplay
{
public:
    // Without object or field the value comes back unchanged; without a structure links are
    // not followed.
    static QString Format(const projectStructure *structure, const QString &value,
                          const omObject *object, const omField *field, bool zeroAsEmpty,
                          bool removeGroupSeparators);
    // The field a link-to-field field finally shows, following further such fields; null when
    // the field is no such link, a link is missing or the links go round in a circle.
    static omField *InnerField(const projectStructure *structure, const omObject *object,
                               const omField *field);
};
