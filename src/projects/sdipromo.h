#pragma once

#include <QWidget>

class MainWindow;
class QTextBrowser;

// The start page.
class sdiPromo : public QWidget
{
    Q_OBJECT
public:
    explicit sdiPromo(MainWindow *window, QWidget *parent = nullptr);

    void SetTirnPromo();
    void SetCustomPromo(const QString &html);

private:
    MainWindow *m_window;
    QTextBrowser *m_view;
};
