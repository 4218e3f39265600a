#pragma once

#include "widgets/sizesavingdialog.h"

#include <QDate>

class windowHost;

namespace Ui {
class modalRecalcToday;
}

// Picks the day that "~today" stands for in a recalculation of the current object; the
// designer does the rest.
class modalRecalcToday : public sizeSavingDialog
{
    Q_OBJECT
public:
    explicit modalRecalcToday(windowHost *window);
    ~modalRecalcToday() override;

signals:
    void SetToday(QDate date);

public slots:
    // Hands the selected day over and closes, whatever the designer does with it.
    void recalcForDate();

private:
    Ui::modalRecalcToday *ui;
};
