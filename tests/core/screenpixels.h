#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

// What the screen shows of a window after its pending repaints, not a fresh rendering of it.
inline QImage shownOnScreen(QWidget &window)
{
    QCoreApplication::sendPostedEvents();
    window.repaint();
    return window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
}

// The largest difference of one colour channel between two pictures (256 when their sizes
// differ): pictures composed in another order round differently.
inline int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column)
            largest = std::max({largest, std::abs(qRed(p[column]) - qRed(q[column])),
                                std::abs(qGreen(p[column]) - qGreen(q[column])),
                                std::abs(qBlue(p[column]) - qBlue(q[column])),
                                std::abs(qAlpha(p[column]) - qAlpha(q[column]))});
    }
    return largest;
}
