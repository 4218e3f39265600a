#include "designer/pagecondition.h"
#include "ui_pagecondition.h"

#include "core/enums2.h"
#include "core/translator.h"
#include "designer/smartplaintextedit.h"
#include "model/omconditionfield.h"

#include <algorithm>

pageCondition::pageCondition(QWidget *parent)
    : pageField(Enums::FT_Condition, parent), ui(new Ui::pageCondition)
{
    ui->setupUi(this);
    setupControls();
    translateTexts();
    connectSignalsToSlots();
    updateLabelWidthes(ui->vl_Condition);
}

pageCondition::~pageCondition()
{
    delete ui;
}

void pageCondition::setupControls()
{
    commonRows rows;
    rows.name = ui->editConditionName;
    setCommonRows(rows);
    setupInnerLayout(ui->vl_Condition);
    ui->boxConditionExecute->clear();
    ui->boxConditionExecute->addItem(Translator::Tr(QStringLiteral("Assign value to field")),
                                     Enums2::CE_Assign);
    ui->boxConditionExecute->addItem(Translator::Tr(QStringLiteral("Block saving of the record")),
                                     Enums2::CE_Block);
    ui->boxConditionExecute->addItem(Translator::Tr(QStringLiteral("Message when saving")),
                                     Enums2::CE_Message);
    ui->stackedWidget_ConditionExecType->setCurrentIndex(0);
    conditionEditor = new SmartPlainTextEdit(QString(), this);
    conditionEditor->setObjectName(QStringLiteral("editConditionCondition"));
    conditionEditor->setToolTip(Translator::Tr(QStringLiteral("comma separated (logical AND)")));
    conditionEditor->setPlaceholderText(
        Translator::Tr(QStringLiteral("[Field]=Value, [Field]=Value, ...")));
    ui->gl_Condition->addWidget(conditionEditor, 2, 1);
    ui->editConditionField->setPlaceholderText(QStringLiteral("[Field]"));
    ui->editConditionValue->setPlaceholderText(QStringLiteral("value / [field]"));
    messageEditor = new SmartPlainTextEdit(QString(), this);
    messageEditor->setObjectName(QStringLiteral("editConditionMessage"));
    ui->gl_pageBlockClose->addWidget(messageEditor, 0, 1);
}

void pageCondition::connectSignalsToSlots()
{
    connect(ui->radio_ConditionActiveNo, &QPushButton::clicked, this,
            &pageCondition::conditionSetInactive);
    connect(ui->radio_ConditionActiveYes, &QPushButton::clicked, this,
            &pageCondition::conditionSetActive);
    connect(conditionEditor, &QPlainTextEdit::textChanged, this,
            &pageCondition::conditionConditionChanged);
    connect(ui->boxConditionExecute, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageCondition::conditionExecuteChanged);
    connect(ui->editConditionField, &QLineEdit::textEdited, this,
            &pageCondition::conditionAssignToEdited);
    connect(ui->editConditionValue, &QLineEdit::textEdited, this,
            &pageCondition::conditionAssignValueEdited);
    connect(messageEditor, &QPlainTextEdit::textChanged, this,
            &pageCondition::conditionMessageChanged);
    // The message editor keeps its ordinary menu.
    const QList<QWidget *> helped{conditionEditor, ui->editConditionField, ui->editConditionValue};
    for (QWidget *editor : helped) {
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(editor, &QWidget::customContextMenuRequested, this, &pageField::editContextMenu);
    }
}

void pageCondition::Load(omField *field)
{
    auto *condition = static_cast<omConditionField *>(field);
    loadCommonTop(field);
    loading = true;
    if (condition->active)
        ui->radio_ConditionActiveYes->setChecked(true);
    else
        ui->radio_ConditionActiveNo->setChecked(true);
    conditionEditor->setPlainText(condition->condition);
    const int kind = ui->boxConditionExecute->findData(condition->execution);
    if (kind >= 0)
        ui->boxConditionExecute->setCurrentIndex(kind);
    ui->editConditionField->setText(condition->assignTo);
    ui->editConditionValue->setText(condition->assignValue);
    messageEditor->setPlainText(condition->message);
    loading = false;
    fixConditionLabelWidthes();
}

void pageCondition::fixConditionLabelWidthes()
{
    // Before the page shows, the labels have no width of their own yet.
    if (!ui->label_ConditionName->isVisible())
        return;
    const int width =
        std::max({ui->label_ConditionName->width(), ui->label_ConditionActive->width(),
                  ui->label_ConditionCondition->width(), ui->label_ConditionExecute->width()});
    ui->label_ConditionField->setFixedWidth(width);
    ui->label_ConditionMessage->setFixedWidth(width);
}

void pageCondition::conditionSetInactive()
{
    if (!loading && editedField)
        static_cast<omConditionField *>(editedField)->active = false;
}

void pageCondition::conditionSetActive()
{
    if (!loading && editedField)
        static_cast<omConditionField *>(editedField)->active = true;
}

void pageCondition::conditionConditionChanged()
{
    if (!loading && editedField)
        static_cast<omConditionField *>(editedField)->condition =
            CleanText(conditionEditor->toPlainText(), TC_Trimmed);
}

void pageCondition::conditionExecuteChanged(int index)
{
    ui->stackedWidget_ConditionExecType->setCurrentIndex(index == 0 ? 0 : 1);
    fixConditionLabelWidthes();
    if (!loading && editedField)
        static_cast<omConditionField *>(editedField)->execution =
            ui->boxConditionExecute->currentData().toInt();
}

void pageCondition::conditionAssignToEdited()
{
    if (!loading && editedField)
        static_cast<omConditionField *>(editedField)->assignTo =
            CleanText(ui->editConditionField->text(), TC_Trimmed);
}

void pageCondition::conditionAssignValueEdited()
{
    if (!loading && editedField)
        static_cast<omConditionField *>(editedField)->assignValue =
            CleanText(ui->editConditionValue->text(), TC_Trimmed);
}

void pageCondition::conditionMessageChanged()
{
    if (!loading && editedField)
        static_cast<omConditionField *>(editedField)->message =
            CleanText(messageEditor->toPlainText(), TC_Trimmed);
}
