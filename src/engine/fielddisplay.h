#pragma once

#include <QString>

class omField;
class omObject;
class projectStructure;

// Stored values written as the windows show them: numbers with their field's decimals in the
// system locale, day numbers and "HHmm" times in the user's formats, combinations as lists.
// Links are followed through the structure to the field they show.
class fieldDisplay
{
public:
    // Without object or field the value comes back unchanged.
    static QString Format(const projectStructure *structure, const QString &value,
                          const omObject *object, const omField *field, bool zeroAsEmpty,
                          bool noGroupSeparators);
};
