#pragma once

#include <QSize>
#include <QTextBrowser>

// A read-only text browser whose size hints its creator sets.
class SmartTextBrowser : public QTextBrowser
{
public:
    explicit SmartTextBrowser(QWidget *parent);

    QSize sizeHint() const override { return hint; }
    QSize minimumSizeHint() const override { return minHint; }

    QSize hint{-1, -1};
    QSize minHint{-1, -1};
};
