#pragma once

#include "core/journalrecord.h"
#include "widgets/sizesavingdialog.h"

class Ui_modalNetworkJournal;
class windowHost;

// Shows a copy of the change journal, newest change first; it changes nothing.
class modalNetworkJournal : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalNetworkJournal(const changeJournal &journal, windowHost *mainWindow);
    ~modalNetworkJournal() override;

    void translateUi();

private:
    Ui_modalNetworkJournal *ui;
};
