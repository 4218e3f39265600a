#pragma once

#include "designer/pagefield.h"

namespace Ui {
class pageExecute;
}

// The property page of Executable fields: whether the command runs with a console, the
// height of its text box and how its lines are chained.
class pageExecute : public pageField
{
    Q_OBJECT
public:
    explicit pageExecute(QWidget *parent);
    ~pageExecute() override;

    void Load(omField *field, QStringList detailTabs);

public slots:
    void execSetConsoleShow();
    void execSetConsoleHide();
    void execLineCountChanged(int count);
    void execModeChanged(int idx);

private:
    void setupControls();
    void connectSignalsToSlots();

    Ui::pageExecute *ui;
};
