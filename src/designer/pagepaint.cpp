#include "designer/pagepaint.h"
#include "ui_pagepaint.h"

#include "designer/smartplaintextedit.h"
#include "model/ompaintfield.h"
#include "widgets/ctrlcolor.h"

pagePaint::pagePaint(QWidget *parent) : pageField(Enums::FT_Paint, parent), ui(new Ui::pagePaint)
{
    ui->setupUi(this);
    color = new ctrlColor(this, true);
    color->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    ui->gl_Paint->addWidget(color, 1, 1);
    conditionEditor = new SmartPlainTextEdit(QString(), this);
    conditionEditor->setObjectName(QStringLiteral("editPaintCondition"));
    ui->gl_Paint->addWidget(conditionEditor, 2, 1);
    translateTexts();
    commonRows rows;
    rows.name = ui->editPaintName;
    setCommonRows(rows);
    connect(color, &ctrlColor::Color, this, &pagePaint::paintColorChanged);
    connect(conditionEditor, &QPlainTextEdit::textChanged, this, &pagePaint::paintConditionChanged);
    setHelperEditors({conditionEditor}, HP_Edit);
    updateLabelWidthes(ui->vl_Paint);
}

pagePaint::~pagePaint()
{
    delete ui;
}

void pagePaint::Load(omField *field)
{
    // The name edit keeps out of the keyboard focus here.
    editedField = field;
    ui->editPaintName->setText(field->name);
    loading = true;
    loadColor(color);
    conditionEditor->setPlainText(static_cast<omPaintField *>(field)->conditions);
    loading = false;
}

void pagePaint::paintColorChanged(const QString &name)
{
    storeColor(name);
}

void pagePaint::paintConditionChanged()
{
    if (loading || !editedField)
        return;
    // Unlike the formula editors, the condition keeps its "&".
    static_cast<omPaintField *>(editedField)->conditions =
        CleanText(conditionEditor->toPlainText(), TC_Trimmed);
}
