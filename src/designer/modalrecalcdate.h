#pragma once

#include "widgets/sizesavingdialog.h"

#include <QDate>

class windowHost;

namespace Ui {
class modalRecalcDate;
}

// Asks for the date that "~today" stands for in a recalculation.
class modalRecalcDate : public sizeSavingDialog
{
    Q_OBJECT
public:
    explicit modalRecalcDate(windowHost *window);
    ~modalRecalcDate() override;

    QDate Date() const;

signals:
    void SetToday(QDate date);

private slots:
    void choose();

private:
    Ui::modalRecalcDate *ui;
};
