#include "designer/pagetime.h"
#include "ui_pagetime.h"

#include "core/str.h"
#include "designer/smartplaintextedit.h"
#include "structure/valuelistparser.h"
#include "formulas/usefulfunctions.h"
#include "model/omtimefield.h"

#include <QButtonGroup>
#include <QRegExpValidator>
#include <QRegularExpression>

namespace {
const QString ListHint = QStringLiteral("09:00, 10:00, ...");
}

pageTime::pageTime(QWidget *parent) : pageField(Enums::FT_Time, parent), ui(new Ui::pageTime)
{
    ui->setupUi(this);
    setupControls();
    translateUi();
    updateLabelWidthes(ui->vl_Time);
    connectSignalsToSlots();
}

pageTime::~pageTime()
{
    delete ui;
}

QTime pageTime::ReadInitial(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-2]?[0-9])[: ]([0-5]?[0-9])$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return QTime();
    return QTime(match.captured(1).toInt(), match.captured(2).toInt());
}

void pageTime::setupControls()
{
    commonRows rows;
    rows.name = ui->editTimeName;
    rows.prefix = ui->editTimePrefix;
    rows.display = {{ui->radio_TimeDisplayList, Enums::FD_ListAndTab},
                    {ui->radio_TimeDisplayTab, Enums::FD_Tab}};
    rows.tabs = {ui->radio_TimeTab1, ui->radio_TimeTab2, ui->radio_TimeTab3, ui->radio_TimeTab4,
                 ui->radio_TimeTab5, ui->radio_TimeTab6, ui->radio_TimeTab7, ui->radio_TimeTab8};
    rows.newLine = ui->radio_TimeNewLineYes;
    rows.sameLine = ui->radio_TimeNewLineNo;
    rows.tooltip = ui->editTimeTooltip;
    rows.group = ui->boxTimeGroup;
    rows.groupSection = {ui->label_TimeGroupTitle, ui->label_TimeGroup};
    setCommonRows(rows);
    ui->editTimeInitial->setFixedWidth(ui->editTimeMax->sizeHint().width());
    ui->gl_widgetInitial_Time->setAlignment(ui->editTimeInitial, Qt::AlignLeft);
    ui->editTimeInitial->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("[0-2]{0,1}[0-9]{1}[: ]{1}[0-5]{0,1}[0-9]{1}")), this));
    setupInnerLayout(ui->vl_Time);
    for (const char *minutes : {"5", "10", "15", "20", "30", "60"})
        ui->boxTimeInterval->addItem(QString::fromLatin1(minutes));
    listEditor = new SmartPlainTextEdit(QString(), this);
    listEditor->setToolTip(ListHint);
    listEditor->setPlaceholderText(ListHint);
    ui->gl_Time->addWidget(listEditor, 8, 1);
    viewGroup = MakeChoiceGroup(this, {{ui->radio_TimeViewValue, Enums2::TimeV_Value},
                                       {ui->radio_TimeViewString, Enums2::TimeV_String},
                                       {ui->radio_TimeViewInterval, Enums2::TimeV_Interval},
                                       {ui->radio_TimeViewList, Enums2::TimeV_List}});
}

void pageTime::translateUi()
{
    translateTexts();
    setupCopyEdit(ui->editTimeCopy);
}

void pageTime::connectSignalsToSlots()
{
    connect(ui->radio_TimeViewValue, &QPushButton::clicked, this, &pageTime::timeSetViewValue);
    connect(ui->radio_TimeViewString, &QPushButton::clicked, this, &pageTime::timeSetViewString);
    connect(ui->radio_TimeViewInterval, &QPushButton::clicked, this,
            &pageTime::timeSetViewInterval);
    connect(ui->radio_TimeViewList, &QPushButton::clicked, this, &pageTime::timeSetViewList);
    connect(ui->editTimeMin, &QTimeEdit::timeChanged, this, &pageTime::timeMinChanged);
    connect(ui->editTimeMax, &QTimeEdit::timeChanged, this, &pageTime::timeMaxChanged);
    connect(ui->boxTimeInterval, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageTime::timeIntervalChanged);
    connect(listEditor, &QPlainTextEdit::textChanged, this, &pageTime::timeListChanged);
    connect(ui->editTimeInitial, &QLineEdit::textEdited, this, &pageTime::timeInitialEdited);
    connect(ui->editTimeCopy, &QLineEdit::textEdited, this, &pageTime::timeCopyEdited);
}

void pageTime::enableRows(int view)
{
    const bool interval = view == Enums2::TimeV_Interval;
    const bool list = view == Enums2::TimeV_List;
    ui->labelTimeInterval->setEnabled(interval);
    ui->boxTimeInterval->setEnabled(interval);
    ui->labelTimeList->setEnabled(list);
    listEditor->setEnabled(list);
    ui->labelTimeMin->setEnabled(!list);
    ui->frameTimeMinMax->setEnabled(!list);
}

void pageTime::Load(omField *field, QStringList)
{
    auto *time = static_cast<omTimeField *>(field);
    loadCommonTop(field);
    loading = true;
    CheckChoice(viewGroup, time->view);
    enableRows(time->view);
    const int step = ui->boxTimeInterval->findText(QString::number(time->interval));
    ui->boxTimeInterval->setCurrentIndex(step >= 0 ? step : 0);
    // A stored text that is no time leaves the edit at its own time.
    if (time->minimum.isValid())
        ui->editTimeMin->setTime(time->minimum);
    if (time->maximum.isValid())
        ui->editTimeMax->setTime(time->maximum);
    ui->editTimeInitial->setText(time->initialValue);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->PinkStylesheet(ui->editTimeInitial, !time->initialValue.isEmpty() &&
                                                        !ReadInitial(time->initialValue).isValid());
    ui->editTimeCopy->setText(time->copyFrom);
    listEditor->setPlainText(time->list.join(QStringLiteral(", ")));
    loadCommonBottom();
    loading = false;
}

void pageTime::setView(int view)
{
    if (!editedField)
        return;
    static_cast<omTimeField *>(editedField)->view = view;
    enableRows(view);
}

void pageTime::timeSetViewValue()
{
    setView(Enums2::TimeV_Value);
}

void pageTime::timeSetViewString()
{
    setView(Enums2::TimeV_String);
}

void pageTime::timeSetViewInterval()
{
    setView(Enums2::TimeV_Interval);
}

void pageTime::timeSetViewList()
{
    setView(Enums2::TimeV_List);
}

void pageTime::timeMinChanged(const QTime &time)
{
    if (!loading && editedField)
        static_cast<omTimeField *>(editedField)->minimum = time;
}

void pageTime::timeMaxChanged(const QTime &time)
{
    if (!loading && editedField)
        static_cast<omTimeField *>(editedField)->maximum = time;
}

void pageTime::timeInitialEdited(const QString &initial)
{
    if (!editedField)
        return;
    // Only a complete time of the day is kept: the record card would not read "25:30" or
    // "9:" and start the field empty.
    const QTime time = ReadInitial(initial);
    const bool good = initial.isEmpty() || time.isValid();
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->PinkStylesheet(ui->editTimeInitial, !good);
    if (good)
        static_cast<omTimeField *>(editedField)->initialValue =
            initial.isEmpty() ? QString() : time.toString(Str::TimeFormatHM());
}

void pageTime::timeCopyEdited(const QString &value)
{
    if (editedField)
        static_cast<omTimeField *>(editedField)->copyFrom = value;
}

void pageTime::timeIntervalChanged(int)
{
    if (!loading && editedField)
        static_cast<omTimeField *>(editedField)->interval =
            ui->boxTimeInterval->currentText().toInt();
}

void pageTime::timeListChanged()
{
    if (!loading && editedField)
        static_cast<omTimeField *>(editedField)->list =
            valueListParser::Parse(listEditor->toPlainText(), valueListParser::TimeListRules());
}
