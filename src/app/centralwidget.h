#pragma once

#include <QWidget>

class QTimer;

// The main window's central widget: paints the interface colour or the background picture
// behind every page. The picture is rebuilt once a series of resizes has settled.
class CentralWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CentralWidget(QWidget *parent = nullptr);

    void SetMainWindow(QWidget *mainWindow) { m_window = mainWindow; }
    // Paints the picture and blur held by the utility singleton, or its colour without one.
    void SetBgImage();
    void SetBgColor();
    // Rebuilds the background 250 ms after the last call.
    void repaintLater();

public slots:
    void timerRepaintReady();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_window = nullptr;
    QTimer *m_timer;
};
