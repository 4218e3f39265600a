#pragma once

#include "widgets/sizesavingdialog.h"

namespace Ui {
class modalFeedback;
}
class MainWindow;

// A message to the program's support, handed to the desktop's mail client.
class modalFeedback : public sizeSavingDialog
{
    Q_OBJECT
public:
    explicit modalFeedback(MainWindow *window);
    ~modalFeedback() override;

private slots:
    void makeEmail();

private:
    Ui::modalFeedback *ui;
};
