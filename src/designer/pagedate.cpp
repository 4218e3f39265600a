#include "designer/pagedate.h"
#include "ui_pagedate.h"

#include "model/omdatefield.h"

#include <QButtonGroup>

pageDate::pageDate(QWidget *parent) : pageField(Enums::FT_Date, parent), ui(new Ui::pageDate)
{
    ui->setupUi(this);
    setupControls();
    translateUi();
    updateLabelWidthes(ui->vl_Date);
    connectSignalsToSlots();
}

pageDate::~pageDate()
{
    delete ui;
}

void pageDate::setupControls()
{
    commonRows rows;
    rows.name = ui->editDateName;
    rows.prefix = ui->editDatePrefix;
    rows.display = {{ui->radio_DateDisplayList, Enums::FD_ListAndTab},
                    {ui->radio_DateDisplayTab, Enums::FD_Tab}};
    rows.tabs = {ui->radio_DateTab1, ui->radio_DateTab2, ui->radio_DateTab3, ui->radio_DateTab4,
                 ui->radio_DateTab5, ui->radio_DateTab6, ui->radio_DateTab7, ui->radio_DateTab8};
    rows.newLine = ui->radio_DateNewLineYes;
    rows.sameLine = ui->radio_DateNewLineNo;
    rows.tooltip = ui->editDateTooltip;
    rows.filter = {{ui->radio_DateFilterNo, Enums::Filter_No},
                   {ui->radio_DateFilterBelow, Enums::Filter_Below},
                   {ui->radio_DateFilterOnTab, Enums::Filter_Tab}};
    rows.group = ui->boxDateGroup;
    rows.groupSection = {ui->label_DateGroupTitle, ui->label_DateGroup};
    setCommonRows(rows);
    setupInnerLayout(ui->vl_Date);
    viewGroup = MakeChoiceGroup(this, {{ui->radio_DateViewCalendar, Enums2::DV_Calendar},
                                       {ui->radio_DateViewString, Enums2::DV_String}});
}

void pageDate::translateUi()
{
    translateTexts();
    setupCopyEdit(ui->editDateCopy);
}

void pageDate::connectSignalsToSlots()
{
    connect(ui->radio_DateViewCalendar, &QPushButton::clicked, this,
            &pageDate::dateSetViewCalendar);
    connect(ui->radio_DateViewString, &QPushButton::clicked, this, &pageDate::dateSetViewString);
    connect(ui->editDateCopy, &QLineEdit::textEdited, this, &pageDate::dateCopyEdited);
}

void pageDate::Load(omField *field, QStringList)
{
    auto *date = static_cast<omDateField *>(field);
    loadCommonTop(field);
    loading = true;
    CheckChoice(viewGroup, date->view);
    ui->editDateCopy->setText(date->copyFrom);
    loadCommonBottom();
    loading = false;
}

void pageDate::dateSetViewCalendar()
{
    if (editedField)
        static_cast<omDateField *>(editedField)->view = Enums2::DV_Calendar;
}

void pageDate::dateSetViewString()
{
    if (editedField)
        static_cast<omDateField *>(editedField)->view = Enums2::DV_String;
}

void pageDate::dateCopyEdited(const QString &value)
{
    if (editedField)
        static_cast<omDateField *>(editedField)->copyFrom = CleanText(value, TC_Simplified);
}
