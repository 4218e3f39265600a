#pragma once

#include "model/projectinfo.h"

#include "widgets/sizesavingdialog.h"

class windowHost;

namespace Ui {
class modalAbout;
}

// The about box: the program, its release, and the name and remarks of the open project.
class modalAbout : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalAbout(windowHost *window, const projectInfo &project);
    ~modalAbout() override;

    void translateUi();

    // The release date in words of the interface language.
    static QString ReleaseDateText();

private:
    Ui::modalAbout *ui;
};
