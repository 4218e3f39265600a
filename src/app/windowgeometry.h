#pragma once

#include <QList>
#include <QRect>

// The arithmetic of the frameless main window's own geometry and of its title bar and
// navigation pane, kept free of widgets.
namespace windowGeometry {
// The geometry a window restored to `normal` takes on a screen whose available area is
// `screen`: a window larger than the area is cut to the area less 10 pixels, and a window
// that would stand partly off the area is moved inside it, keeping its size. An invalid
// normal geometry is returned as it is.
QRect Restored(const QRect &normal, const QRect &screen);

// The geometry of a window that has none remembered, on a screen whose available area is
// `screen`: most of the area, centred in it, so that the designer's panes show whole.
QRect First(const QRect &screen);

// The screen a window belongs to: the one that holds its centre, else the one it overlaps
// most; 0 when it overlaps none.
int ScreenIndex(const QRect &window, const QList<QRect> &screens);

// Point size of the program name in the title bar for the interface font size.
int ProgramNamePointSize(int fontSize);

// Sizes of the navigation and page panes of the main splitter when no layout is remembered.
QList<int> DefaultSplitterSizes(int windowWidth);

// What the navigation pane adds to the widest button's height for its minimum width.
int NavigationMargin(int density);

// The navigation width value for the widest navigation button.
int NavigationWidth(int widestButton);
} // namespace windowGeometry
