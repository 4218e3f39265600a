#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QWidget>

// What a button shows over its window, read from the window's own drawing.

// The button as it shows over its window, its edge left out.
inline QImage seenFace(QWidget *button)
{
    QWidget *window = button->window();
    const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
    return window->grab(place.adjusted(3, 3, -3, -3)).toImage();
}

// The lightness of the button's face: the commonest of its pixels, its edge left out.
inline int faceLightness(QWidget *button)
{
    const QImage face = seenFace(button);
    QHash<int, int> counts;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            ++counts[QColor(face.pixel(x, y)).lightness()];
    int commonest = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(commonest))
            commonest = it.key();
    return commonest;
}

// The darkest pixel of the button, its edge left out: the picture or the text.
inline int darkest(QWidget *button)
{
    const QImage face = seenFace(button);
    int least = 255;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            least = qMin(least, QColor(face.pixel(x, y)).lightness());
    return least;
}
