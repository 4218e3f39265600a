#include "app/conturedlabel.h"

#include <QPainter>
#include <QPainterPath>

void ConturedLabel::paintEvent(QPaintEvent *)
{
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics metrics(bold);
    const QString line = text();
    const int x = width() / 2 - metrics.horizontalAdvance(line) / 2;
    const int y = height() / 2 + metrics.height() / 2 - 6;

    QPainterPath path;
    path.addText(x, y, bold, line);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.strokePath(path, QPen(QColor(QStringLiteral("#66cccccc")), 4, Qt::SolidLine,
                                  Qt::SquareCap, Qt::BevelJoin));
    painter.fillPath(path, Qt::black);
}
