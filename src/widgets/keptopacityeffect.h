#pragma once

#include <QGraphicsOpacityEffect>
#include <QImage>

// An opacity effect for a widget that covers its whole window and changes its opacity in many
// small steps. Qt's own effect draws the widget into a new picture of its size for every step
// (and files each one in the shared pixmap cache, pushing out what the styles keep there);
// this one draws it into one picture kept for the steps, dropped when the widget hides.
class KeptOpacityEffect : public QGraphicsOpacityEffect
{
public:
    // Takes the widget's effect over.
    explicit KeptOpacityEffect(QWidget *widget);

protected:
    void draw(QPainter *painter) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    QImage m_picture;
};
