#include "app/windowgeometry.h"

namespace windowGeometry {
QRect Restored(const QRect &normal, const QRect &screen)
{
    if (normal.right() < normal.left() || normal.bottom() < normal.top())
        return normal;
    QRect result = normal;
    if (result.width() > screen.width())
        result.setRight(result.left() + screen.width() - 11);
    if (result.height() > screen.height())
        result.setBottom(result.top() + screen.height() - 11);
    // Whatever was remembered, the window comes back where it can be reached.
    if (result.right() > screen.right())
        result.moveRight(screen.right());
    if (result.bottom() > screen.bottom())
        result.moveBottom(screen.bottom());
    if (result.left() < screen.left())
        result.moveLeft(screen.left());
    if (result.top() < screen.top())
        result.moveTop(screen.top());
    return result;
}

QRect First(const QRect &screen)
{
    QRect result(0, 0, screen.width() * 19 / 20, screen.height() * 11 / 12);
    result.moveCenter(screen.center());
    return result;
}

int ScreenIndex(const QRect &window, const QList<QRect> &screens)
{
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i).contains(window.center()))
            return i;
    }
    int best = 0;
    qint64 bestArea = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect common = screens.at(i).intersected(window);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    return best;
}

int ProgramNamePointSize(int fontSize)
{
    if (fontSize <= 8)
        return fontSize - 1;
    if (fontSize <= 13)
        return fontSize - 2;
    return fontSize - 4;
}

QList<int> DefaultSplitterSizes(int windowWidth)
{
    const int sixth = windowWidth / 6;
    return {sixth, 6 * sixth};
}

int NavigationMargin(int density)
{
    return density <= 2 ? 2 : density - 1;
}

int NavigationWidth(int widestButton)
{
    return widestButton > 1000 ? 500 : widestButton;
}
} // namespace windowGeometry
