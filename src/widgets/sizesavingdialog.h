#pragma once

#include "core/enums.h"

#include <QDialog>
#include <QSize>

class QScrollArea;
class windowHost;

// The base of the program's dialogs: a title bar without buttons, a first size and place
// relative to the main window, and a size remembered per dialog kind (its object name) in the
// open project, stored however the dialog finishes.
class sizeSavingDialog : public QDialog
{
    Q_OBJECT
public:
    explicit sizeSavingDialog(QWidget *parent);

    // Called by the subclass after its form is built and before readSize.
    void setMW(windowHost *window);
    // Gives the dialog the remembered size (0 x 0: none), or a first size by the mode placed
    // centred over the main window.
    void readSize(QSize saved, Enums::DialogResizeMode mode);
    // Grows or shrinks the height to the content of the scroll area plus extra, at most 80 %
    // of the main window's height; full takes that largest height at once.
    void AdjustContentHeight(QWidget *content, QScrollArea *scroll, int extra, bool full);
    // Runs the dialog modally with the application style sheet.
    int Show();
    // Shows the dialog window-modal with the application style sheet and returns at once; its
    // end comes through finished. Nobody waits inside a nested event loop, so a dialog opened
    // from an answer does not hold up the requests that follow.
    void Open();

    // Set by readSize when it applies a remembered size.
    bool sizeRestored = false;

public slots:
    void adjustSlot();
    void writeSize();

protected:
    windowHost *mainWindow = nullptr;

private:
    void applyStyleSheet();
};
