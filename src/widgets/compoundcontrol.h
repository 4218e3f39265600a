#pragma once

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// The row of a compound control (colour, file, go-to, time, path, search): a first control and
// a button at its end, side by side without gaps. The style sheet finds the two by their
// accessible names "first" and "last", and draws the button from its accessible description.
class compoundControl
{
public:
    // A line edit named editName for the first place of owner's row.
    static QLineEdit *LineEdit(QWidget *owner, const QString &editName);
    // Lays out owner's row in a layout "horizontalLayout": first, then a new end button named
    // buttonName that takes no focus, then, with stretch, empty room.
    static QPushButton *Row(QWidget *owner, QWidget *first, const QString &buttonName,
                            const QString &description, bool stretch = false);
};
