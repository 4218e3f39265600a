#pragma once

#include <QStringList>
#include <QWidget>

class QTabWidget;

// The project resources page: the string constants and the project pictures, one tab each.
class sdiResources : public QWidget
{
    Q_OBJECT
public:
    explicit sdiResources(QWidget *parent = nullptr);

    // Shows the string-constants tab (true) or the pictures tab (false).
    void Init(bool strings);

signals:
    void ConstChanged();
    // The lower-cased base names of pictures that were changed, added or deleted.
    void ResourceChanged(QStringList names);

private:
    QTabWidget *m_tabs;
};
