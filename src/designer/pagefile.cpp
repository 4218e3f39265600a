#include "designer/pagefile.h"
#include "ui_pagefile.h"

#include "model/omfield.h"

pageFile::pageFile(QWidget *parent) : pageField(Enums::FT_File, parent), ui(new Ui::pageFile)
{
    ui->setupUi(this);
    setupControls();
    translateTexts();
    updateLabelWidthes(ui->vl_File);
}

pageFile::~pageFile()
{
    delete ui;
}

void pageFile::setupControls()
{
    commonRows rows;
    rows.name = ui->editFileName;
    rows.prefix = ui->editFilePrefix;
    rows.display = {{ui->radio_FileDisplayList, Enums::FD_ListAndTab},
                    {ui->radio_FileDisplayTab, Enums::FD_Tab}};
    rows.tabs = {ui->radio_FileTab1, ui->radio_FileTab2, ui->radio_FileTab3, ui->radio_FileTab4,
                 ui->radio_FileTab5, ui->radio_FileTab6, ui->radio_FileTab7, ui->radio_FileTab8};
    rows.newLine = ui->radio_FileNewLineYes;
    rows.sameLine = ui->radio_FileNewLineNo;
    rows.filter = {{ui->radio_FileFilterNo, Enums::Filter_No},
                   {ui->radio_FileFilterBelow, Enums::Filter_Below},
                   {ui->radio_FileFilterOnTab, Enums::Filter_Tab}};
    setCommonRows(rows);
}

void pageFile::Load(omField *field, QStringList detailTabs)
{
    loadCommonTop(field);
    CheckChoice(filterGroup, field->filter);
    setTabTooltips(detailTabs);
}
