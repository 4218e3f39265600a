#pragma once

#include <QSize>
#include <QTabWidget>

class QVBoxLayout;

// Holds a filter panel as the one tab "Filter" of a tab widget.
class tabFilter : public QTabWidget
{
    Q_OBJECT
public:
    tabFilter(QSize iconSize, QWidget *parent);

    void AddCtrlFilter(QWidget *filter);
    int GetTabBarHeight() const;

private:
    QVBoxLayout *layout;
};
