#pragma once

#include <QString>

// The application style sheet.
class Style
{
public:
    // The two light colours are the interface colour mixed with white.
    static QString GlobalStyle(const QString &fontFamily, int fontSize, const QString &color,
                               int fontHeight, int density, const QString &lightColor1,
                               const QString &lightColor2);
};
