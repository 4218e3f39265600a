#pragma once

#include <QObject>

class MainWindow;

// Keeps list views from reacting to keys and the mouse while the main window's progress
// overlay is shown, so that no click starts a second operation in the middle of the first.
class eventEater : public QObject
{
    Q_OBJECT
public:
    explicit eventEater(MainWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainWindow *m_window;
};
