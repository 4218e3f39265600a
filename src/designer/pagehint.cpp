#include "designer/pagehint.h"
#include "ui_pagehint.h"

#include "designer/smartplaintextedit.h"
#include "model/omhintfield.h"

pageHint::pageHint(QWidget *parent) : pageField(Enums::FT_Hint, parent), ui(new Ui::pageHint)
{
    ui->setupUi(this);
    commonRows rows;
    rows.name = ui->editHintName;
    rows.prefix = ui->editHintPrefix;
    setCommonRows(rows);
    formulaEditor = new SmartPlainTextEdit(QString(), this);
    formulaEditor->setObjectName(QStringLiteral("editHintFormula"));
    ui->gl_Hint->addWidget(formulaEditor, 1, 1);
    translateTexts();
    connect(formulaEditor, &QPlainTextEdit::textChanged, this, &pageHint::hintFormulaChanged);
    setHelperEditors({formulaEditor}, HP_Edit);
    updateLabelWidthes(ui->vl_Hint);
}

pageHint::~pageHint()
{
    delete ui;
}

void pageHint::Load(omField *field)
{
    loadCommonTop(field);
    loading = true;
    formulaEditor->setPlainText(static_cast<omHintField *>(field)->formula);
    loading = false;
}

void pageHint::hintFormulaChanged()
{
    if (loading || !editedField)
        return;
    static_cast<omHintField *>(editedField)->formula =
        CleanText(formulaEditor->toPlainText(), TC_Formula);
}
