#pragma once

#include "model/projectinfo.h"

#include <QDialog>

namespace Ui {
class modalAbout;
}

// The about box: the program, its release, and the name and remarks of the open project.
class modalAbout : public QDialog
{
    Q_OBJECT
public:
    modalAbout(QWidget *parent, const projectInfo &project);
    ~modalAbout() override;

    void translateUi();

    // The release date in words of the interface language.
    static QString ReleaseDateText();

private:
    Ui::modalAbout *ui;
};
