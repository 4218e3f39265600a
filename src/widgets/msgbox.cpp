#include "widgets/msgbox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPixmap>

void MsgBox::msgBox(const QString &title, const QString &text, Enums::MessageType type,
                    QWidget *parent)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (int(type)) {
    case 0:
        box.setIcon(QMessageBox::Critical);
        break;
    case 1:
        box.setIcon(QMessageBox::Warning);
        break;
    case 4:
        box.setIconPixmap(QPixmap(QStringLiteral(":/ctrl/img/ctrl/exclamation.png")));
        break;
    default:
        box.setIcon(QMessageBox::Information);
        break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

int MsgBox::Question(const QString &title, const QString &text, const QString &yes,
                     const QString &no, bool defaultYes, QWidget *parent)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(yes);
    box.button(QMessageBox::No)->setText(no);
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    // Closed any other way (the title bar) counts as the escape button.
    return box.clickedButton() == box.button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::No;
}
