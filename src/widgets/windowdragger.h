#pragma once

#include <QPoint>
#include <QWidget>

// The title-bar drag area of the frameless main window.
class WindowDragger : public QWidget
{
    Q_OBJECT
public:
    explicit WindowDragger(QWidget *parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_pressPos;
    bool m_pressed = false;
};
