#pragma once

class QComboBox;

// Combo boxes whose entries carry ids as user-role data, as the designer's choice boxes do.
class idBox
{
public:
    idBox() = delete;

    // The id of the entry at index, of the current entry; -1 for none or an entry without one.
    static int At(const QComboBox *box, int index);
    static int Current(const QComboBox *box);
    // Makes the entry with the id current when there is one; otherwise the choice stays.
    static void SelectIfPresent(QComboBox *box, int id);
};
