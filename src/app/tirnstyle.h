#pragma once

#include <QColor>
#include <QProxyStyle>

// The platform style with the program's own check marks, drop indicator and tool-button labels.
class TirnStyle : public QProxyStyle
{
    Q_OBJECT
public:
    TirnStyle();

    // The interface colour: the drop indicator is drawn in it.
    void SetColor(const QColor &color) { m_color = color; }
    QColor Color() const { return m_color; }

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

    // Where a tool-button label puts its picture and its text inside the button's rectangle,
    // before the pressed-button shift.
    static void LabelRects(const QRect &button, const QSize &picture, int density,
                           Qt::ToolButtonStyle style, QRect *pictureRect, QRect *textRect);

    // The part of a tool button's rectangle that its label is centred on: the room the style
    // sheet keeps on one side only (beside a menu arrow) is left out; contents is the
    // rectangle inside the button's border and padding.
    static QRect LabelArea(const QRect &button, const QRect &contents);

private:
    void drawToolButtonLabel(const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const;

    QColor m_color;
};
