#pragma once

#include <QString>

// A value a record card hands through the record picker to the picker's filter panel, matched
// by name against a filter field's incoming parameter name.
struct passParam
{
    QString name;
    // The sending card field's type: Switch, Object or Link to field.
    int type = 0;
    // A Switch variant's text, an Object field's display text, or in local work the display
    // text, "##", the linked object's id, "##", the linked record's id.
    QString value;
};
