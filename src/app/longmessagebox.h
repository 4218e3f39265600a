#pragma once

#include <QDialog>

namespace Ui {
class longMessageBox;
}

// Shows a text too long for a message box in a scrollable read-only area, with a button that
// copies it.
class longMessageBox : public QDialog
{
    Q_OBJECT
public:
    longMessageBox(const QString &title, const QString &text, bool html, QWidget *parent = nullptr);
    ~longMessageBox() override;

public slots:
    // Puts the plain text, without markup, on the clipboard.
    void copyToClipboard();

private:
    Ui::longMessageBox *ui;
};
