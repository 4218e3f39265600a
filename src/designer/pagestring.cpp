#include "designer/pagestring.h"
#include "ui_pagestring.h"

#include "core/str2.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omstringfield.h"

#include <QAbstractItemView>
#include <QButtonGroup>

pageString::pageString(QWidget *parent)
    : pageField(Enums::FT_String, parent), ui(new Ui::pageString)
{
    ui->setupUi(this);
    setupControls();
    translateUi();
    connectSignalsToSlots();
    updateLabelWidthes(ui->vl_String);
}

pageString::~pageString()
{
    delete ui;
}

void pageString::setupControls()
{
    commonRows rows;
    rows.name = ui->editStringName;
    rows.prefix = ui->editStringPrefix;
    rows.display = {{ui->radio_StringDisplayList, Enums::FD_ListAndTab},
                    {ui->radio_StringDisplayTab, Enums::FD_Tab}};
    rows.ownDisplay = true;
    rows.tabs = {ui->radio_StringTab1, ui->radio_StringTab2, ui->radio_StringTab3,
                 ui->radio_StringTab4, ui->radio_StringTab5, ui->radio_StringTab6,
                 ui->radio_StringTab7, ui->radio_StringTab8};
    rows.newLine = ui->radio_StringNewLineYes;
    rows.sameLine = ui->radio_StringNewLineNo;
    rows.tooltip = ui->editStringTooltip;
    rows.filter = {{ui->radio_StringFilterNo, Enums::Filter_No},
                   {ui->radio_StringFilterBelow, Enums::Filter_Below},
                   {ui->radio_StringFilterOnTab, Enums::Filter_Tab}};
    rows.group = ui->boxStringGroup;
    rows.groupSection = {ui->label_StringGroupTitle, ui->label_StringGroup};
    setCommonRows(rows);
    // Each row in a group of its own: auto-exclusive buttons sharing a parent would uncheck
    // each other, so loading one row lost the other's choice.
    MakeChoiceGroup(this, {{ui->radio_StringUniqueApply, 1}, {ui->radio_StringUniqueNo, 0}});
    MakeChoiceGroup(this, {{ui->radio_StringAutofitApply, 1}, {ui->radio_StringAutofitNo, 0}});

    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->InstallWheelEater(ui->vl_String);
    for (QComboBox *box : {ui->boxStringSubtype, ui->boxStringGroup}) {
        box->view()->setTextElideMode(Qt::ElideRight);
        box->setMinimumContentsLength(10);
        box->setMaxVisibleItems(50);
    }
    for (const Enums::StringType kind :
         {Enums::ST_String, Enums::ST_Email, Enums::ST_Web, Enums::ST_Folder, Enums::ST_File,
          Enums::ST_Password, Enums::ST_Map, Enums::ST_Tags})
        ui->boxStringSubtype->addItem(Str2::StringType(kind), int(kind));
    ui->boxStringSubtype->adjustSize();
}

void pageString::translateUi()
{
    translateTexts();
    const QString copyHint = Translator::Tr(QStringLiteral("[Field] or [Object.Field]"));
    ui->editStringCopy->setToolTip(copyHint);
    ui->editStringCopy->setPlaceholderText(copyHint);
}

void pageString::connectSignalsToSlots()
{
    connect(ui->radio_StringDisplayList, &QPushButton::clicked, this,
            &pageString::stringSetDisplayList);
    connect(ui->radio_StringDisplayTab, &QPushButton::clicked, this,
            &pageString::stringSetDisplayTab);
    connect(ui->boxStringSubtype, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageString::stringSubtypeChanged);
    connect(ui->editStringInitial, &QLineEdit::textEdited, this, &pageString::stringInitialEdited);
    connect(ui->editStringMask, &QLineEdit::textEdited, this, &pageString::stringMaskChanged);
    connect(ui->editStringRegex, &QLineEdit::textEdited, this, &pageString::stringRegexChanged);
    for (QPushButton *button : {ui->radio_StringUniqueApply, ui->radio_StringUniqueNo})
        connect(button, &QPushButton::clicked, this, &pageString::stringUniqueChanged);
    for (QPushButton *button : {ui->radio_StringAutofitApply, ui->radio_StringAutofitNo})
        connect(button, &QPushButton::clicked, this, &pageString::stringAutofitChanged);
    connect(ui->spinStringWidth, qOverload<int>(&QSpinBox::valueChanged), this,
            &pageString::stringWidthChanged);
    connect(ui->editStringCopy, &QLineEdit::textEdited, this, &pageString::stringCopyEdited);
    ui->editStringCopy->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->editStringCopy, &QWidget::customContextMenuRequested, this,
            &pageField::editContextMenu);
}

void pageString::Load(omField *field, QStringList)
{
    auto *string = static_cast<omStringField *>(field);
    loadCommonTop(field);
    enableWidthRow(field->display == Enums::FD_ListAndTab);
    loading = true;
    const int kind = ui->boxStringSubtype->findData(string->subtype);
    if (kind >= 0)
        ui->boxStringSubtype->setCurrentIndex(kind);
    ui->editStringInitial->setText(string->initialValue);
    ui->editStringMask->setText(string->mask);
    ui->editStringRegex->setText(string->regex);
    (string->unique ? ui->radio_StringUniqueApply : ui->radio_StringUniqueNo)->setChecked(true);
    loadCommonBottom();
    (string->autofit ? ui->radio_StringAutofitApply : ui->radio_StringAutofitNo)->setChecked(true);
    ui->spinStringWidth->setValue(string->columnWidth);
    ui->editStringCopy->setText(string->copyFrom);
    loading = false;
}

void pageString::enableWidthRow(bool on)
{
    ui->label_StringWidth->setEnabled(on);
    ui->spinStringWidth->setEnabled(on);
    ui->label_StringWidthComment->setEnabled(on);
}

void pageString::stringSetDisplayList()
{
    if (loading || !editedField)
        return;
    editedField->display = Enums::FD_ListAndTab;
    enableWidthRow(true);
}

void pageString::stringSetDisplayTab()
{
    if (loading || !editedField)
        return;
    editedField->display = Enums::FD_Tab;
    // A field shown only on the tab has no list column to size.
    ui->spinStringWidth->setValue(0);
    enableWidthRow(false);
}

void pageString::stringSubtypeChanged(int index)
{
    bool ok = false;
    const int kind = ui->boxStringSubtype->itemData(index).toInt(&ok);
    if (!ok || !editedField)
        return;
    static_cast<omStringField *>(editedField)->subtype = kind;
    const bool on = kind != Enums::ST_Password;
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->label_StringAutofit, ui->radio_StringAutofitApply, ui->radio_StringAutofitNo,
             ui->label_StringFilterTitle, ui->label_StringFilterApply, ui->radio_StringFilterBelow,
             ui->radio_StringFilterOnTab, ui->radio_StringFilterNo})
        widget->setEnabled(on);
}

void pageString::stringInitialEdited(const QString &def)
{
    if (editedField)
        static_cast<omStringField *>(editedField)->initialValue = CleanText(def, TC_Simplified);
}

void pageString::stringMaskChanged(const QString &value)
{
    if (editedField)
        static_cast<omStringField *>(editedField)->mask = value;
}

void pageString::stringRegexChanged(const QString &value)
{
    if (editedField)
        static_cast<omStringField *>(editedField)->regex = value;
}

void pageString::stringUniqueChanged()
{
    if (editedField)
        static_cast<omStringField *>(editedField)->unique =
            ui->radio_StringUniqueApply->isChecked();
}

void pageString::stringAutofitChanged()
{
    if (editedField)
        static_cast<omStringField *>(editedField)->autofit =
            ui->radio_StringAutofitApply->isChecked();
}

void pageString::stringWidthChanged(int w)
{
    if (editedField)
        static_cast<omStringField *>(editedField)->columnWidth = quint16(w);
}

void pageString::stringCopyEdited(const QString &text)
{
    if (editedField)
        static_cast<omStringField *>(editedField)->copyFrom = text;
}
