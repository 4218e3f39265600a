#pragma once

#include "core/enums.h"

#include <QString>

class QWidget;

// Message boxes for dialogs that show a message over themselves; the caller translates.
class MsgBox
{
public:
    static void msgBox(const QString &title, const QString &text, Enums::MessageType type,
                       QWidget *parent);
    // QMessageBox::Yes or QMessageBox::No; Escape and the title bar's close answer No.
    static int Question(const QString &title, const QString &text, const QString &yes,
                        const QString &no, bool defaultYes, QWidget *parent);
};
