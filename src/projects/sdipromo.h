#pragma once

#include <QWidget>

class QTextBrowser;
class windowHost;

// The start page.
class sdiPromo : public QWidget
{
    Q_OBJECT
public:
    explicit sdiPromo(windowHost *window, QWidget *parent = nullptr);

    void SetTirnPromo();
    void SetCustomPromo(const QString &html);

private:
    windowHost *m_window;
    QTextBrowser *m_view;
};
