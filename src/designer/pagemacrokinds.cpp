#include "designer/pagemacrokinds.h"
#include "ui_pagemacroprevrecdata.h"
#include "ui_pagemacrorunmacro.h"
#include "ui_pagemacrourlencode.h"

pageMacroRunMacro::pageMacroRunMacro(QWidget *parent)
    : pageMacro(parent), ui(new Ui::pageMacroRunMacro)
{
    ui->setupUi(this);
    frameWidgets widgets = frameOf(ui);
    setupFrame(widgets);
}

pageMacroRunMacro::~pageMacroRunMacro()
{
    delete ui;
}

pageMacroPrevRecData::pageMacroPrevRecData(QWidget *parent)
    : pageMacro(parent), ui(new Ui::pageMacroPrevRecData)
{
    ui->setupUi(this);
    frameWidgets widgets = frameOf(ui);
    widgets.gotoOwner = ui->goto_ObjForm;
    setupFrame(widgets);
}

pageMacroPrevRecData::~pageMacroPrevRecData()
{
    delete ui;
}

pageMacroUrlEncode::pageMacroUrlEncode(QWidget *parent)
    : pageMacro(parent), ui(new Ui::pageMacroUrlEncode)
{
    ui->setupUi(this);
    frameWidgets widgets = frameOf(ui);
    setupFrame(widgets);
}

pageMacroUrlEncode::~pageMacroUrlEncode()
{
    delete ui;
}

void pageMacroRunMacro::Load(omOperation *macro, omObject *object, omForm *form,
                             const QString &runName)
{
    Q_UNUSED(runName)
    pageMacro::Load(macro, object, form);
}
