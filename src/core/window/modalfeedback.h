#pragma once

#include <QDialog>

namespace Ui {
class modalFeedback;
}
class MainWindow;

// A message to the program's support, handed to the desktop's mail client.
class modalFeedback : public QDialog
{
    Q_OBJECT
public:
    explicit modalFeedback(MainWindow *window);
    ~modalFeedback() override;

    void done(int result) override;

private slots:
    void makeEmail();

private:
    Ui::modalFeedback *ui;
    MainWindow *m_window;
};
