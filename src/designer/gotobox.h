#pragma once

class QComboBox;
class omObject;
class structureStore;

// The entries of a go-to choice: the forms of an object, in the designer's order, then the
// object itself, each with its id as user-role data. Forms and objects share one id space.
class gotoBox
{
public:
    gotoBox() = delete;

    // Appends the entries for target; tableIcons: a list form shown as a table gets the table
    // form icon.
    static void Append(QComboBox *box, const structureStore &store, const omObject &target,
                       bool tableIcons);
};
