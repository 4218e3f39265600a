#pragma once

#include <QSize>
#include <QString>

// Keeps the background picture the user chose in the pictures folder ("wp"): by name when it
// is already there, else as a copy, scaled down to the screen when it is larger. The file is
// written under a temporary name and renamed over the old one only when it is complete, so a
// failure leaves the old picture as it was.
class wallpaperStore
{
public:
    // `chosen`: full path of the picture; `folder`: the pictures folder, made when missing;
    // `screen`: the available screen area. True with the stored file name in `name`; false
    // with the reason in `error`.
    static bool Store(const QString &chosen, const QString &folder, const QSize &screen,
                      QString *name, QString *error);
};
