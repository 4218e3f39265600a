#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The progress overlay laid over the main window during long work.
class panelProgress : public QWidget
{
    Q_OBJECT
public:
    explicit panelProgress(QWidget *parent = nullptr);

    void SetTitle(const QString &title);

signals:
    void Cancel();

private:
    QLabel *m_title;
    QPushButton *m_cancel;
};
