#include "designer/pagegroup.h"
#include "ui_pagegroup.h"

#include "core/translator.h"
#include "designer/smartplaintextedit.h"
#include "model/omgroupfield.h"
#include "widgets/ctrlcolor.h"

pageGroup::pageGroup(QWidget *parent) : pageField(Enums::FT_Group, parent), ui(new Ui::pageGroup)
{
    ui->setupUi(this);
    color = new ctrlColor(this, true);
    ui->gl_Group->addWidget(color, 1, 1);
    const QString always = Translator::Tr(
        QStringLiteral("if there is no condition, the background is always applied"));
    const QString conditions = Translator::Tr(QStringLiteral("[Field]=Value, [Field]=Value, ..."));
    bgEditor = new SmartPlainTextEdit(QString(), this);
    bgEditor->setObjectName(QStringLiteral("editGroupConditionBg"));
    bgEditor->setToolTip(always);
    bgEditor->setPlaceholderText(always);
    blockEditor = new SmartPlainTextEdit(QString(), this);
    blockEditor->setObjectName(QStringLiteral("editGroupConditionBlock"));
    blockEditor->setPlaceholderText(conditions);
    hideEditor = new SmartPlainTextEdit(QString(), this);
    hideEditor->setObjectName(QStringLiteral("editGroupConditionHide"));
    hideEditor->setPlaceholderText(conditions);
    ui->gl_Group->addWidget(bgEditor, 3, 1);
    ui->gl_Group->addWidget(blockEditor, 4, 1);
    ui->gl_Group->addWidget(hideEditor, 5, 1);
    translateTexts();
    commonRows rows;
    rows.name = ui->editGroupName;
    setCommonRows(rows);
    connect(color, &ctrlColor::Color, this, &pageGroup::groupColorChanged);
    connect(bgEditor, &QPlainTextEdit::textChanged, this, &pageGroup::groupConditionBgChanged);
    connect(blockEditor, &QPlainTextEdit::textChanged, this,
            &pageGroup::groupConditionBlockChanged);
    connect(hideEditor, &QPlainTextEdit::textChanged, this, &pageGroup::groupConditionHideChanged);
    setHelperEditors({bgEditor, blockEditor, hideEditor}, HP_Edit);
    updateLabelWidthes(ui->vl_Group);
}

pageGroup::~pageGroup()
{
    delete ui;
}

void pageGroup::Load(omField *field)
{
    auto *group = static_cast<omGroupField *>(field);
    loadCommonTop(field);
    loading = true;
    loadColor(color);
    bgEditor->setPlainText(group->bgCondition);
    blockEditor->setPlainText(group->blockCondition);
    hideEditor->setPlainText(group->hideCondition);
    loading = false;
}

void pageGroup::groupColorChanged(const QString &name)
{
    storeColor(name);
}

void pageGroup::storeCondition(QString &target, const SmartPlainTextEdit *editor) const
{
    if (!loading)
        target = CleanText(editor->toPlainText(), TC_Trimmed);
}

void pageGroup::groupConditionBgChanged()
{
    if (editedField)
        storeCondition(static_cast<omGroupField *>(editedField)->bgCondition, bgEditor);
}

void pageGroup::groupConditionBlockChanged()
{
    if (editedField)
        storeCondition(static_cast<omGroupField *>(editedField)->blockCondition, blockEditor);
}

void pageGroup::groupConditionHideChanged()
{
    if (editedField)
        storeCondition(static_cast<omGroupField *>(editedField)->hideCondition, hideEditor);
}
