#pragma once

#include <QWidget>

class MainWindow;

// The main window's central widget; it paints the window background.
class CentralWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CentralWidget(QWidget *parent = nullptr);

    void SetMainWindow(MainWindow *window) { m_window = window; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MainWindow *m_window = nullptr;
};
