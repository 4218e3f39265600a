#include "designer/pageexecute.h"
#include "ui_pageexecute.h"

#include "core/translator.h"
#include "model/omexecfield.h"

pageExecute::pageExecute(QWidget *parent)
    : pageField(Enums::FT_Executable, parent), ui(new Ui::pageExecute)
{
    ui->setupUi(this);
    setupControls();
    translateTexts();
    updateLabelWidthes(ui->vl_Execute);
    connectSignalsToSlots();
}

pageExecute::~pageExecute()
{
    delete ui;
}

void pageExecute::setupControls()
{
    commonRows rows;
    rows.name = ui->editExecuteName;
    rows.prefix = ui->editExecutePrefix;
    rows.tabs = {ui->radio_ExecuteTab1, ui->radio_ExecuteTab2, ui->radio_ExecuteTab3,
                 ui->radio_ExecuteTab4, ui->radio_ExecuteTab5, ui->radio_ExecuteTab6,
                 ui->radio_ExecuteTab7, ui->radio_ExecuteTab8};
    rows.newLine = ui->radio_ExecuteNewLineYes;
    rows.sameLine = ui->radio_ExecuteNewLineNo;
    rows.group = ui->boxExecuteGroup;
    rows.groupSection = {ui->label_ExecuteGroupTitle, ui->label_ExecuteGroup};
    setCommonRows(rows);
    setupInnerLayout(ui->vl_Execute);
    ui->boxExecuteMode->addItem(Translator::Tr(QStringLiteral("all")), int(Enums2::EM_All));
    ui->boxExecuteMode->addItem(Translator::Tr(QStringLiteral("previous succeeded")),
                                int(Enums2::EM_PrevSucceeded));
    ui->boxExecuteMode->addItem(Translator::Tr(QStringLiteral("previous failed")),
                                int(Enums2::EM_PrevFailed));
}

void pageExecute::connectSignalsToSlots()
{
    connect(ui->radio_ExecuteConsoleVisible, &QPushButton::clicked, this,
            &pageExecute::execSetConsoleShow);
    connect(ui->radio_ExecuteConsoleHide, &QPushButton::clicked, this,
            &pageExecute::execSetConsoleHide);
    connect(ui->spinExecuteLineCount, qOverload<int>(&QSpinBox::valueChanged), this,
            &pageExecute::execLineCountChanged);
    connect(ui->boxExecuteMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageExecute::execModeChanged);
}

void pageExecute::Load(omField *field, QStringList)
{
    auto *exec = static_cast<omExecField *>(field);
    loadCommonTop(field);
    loading = true;
    (exec->console ? ui->radio_ExecuteConsoleVisible : ui->radio_ExecuteConsoleHide)
        ->setChecked(true);
    ui->spinExecuteLineCount->setValue(exec->lineCount);
    const int mode = ui->boxExecuteMode->findData(exec->mode);
    if (mode >= 0)
        ui->boxExecuteMode->setCurrentIndex(mode);
    loadCommonBottom();
    loading = false;
}

void pageExecute::execSetConsoleShow()
{
    if (!loading && editedField)
        static_cast<omExecField *>(editedField)->console = true;
}

void pageExecute::execSetConsoleHide()
{
    if (!loading && editedField)
        static_cast<omExecField *>(editedField)->console = false;
}

void pageExecute::execLineCountChanged(int count)
{
    if (!loading && editedField)
        static_cast<omExecField *>(editedField)->lineCount = count;
}

void pageExecute::execModeChanged(int idx)
{
    if (loading || !editedField)
        return;
    bool ok = false;
    const int mode = ui->boxExecuteMode->itemData(idx).toInt(&ok);
    if (ok)
        static_cast<omExecField *>(editedField)->mode = mode;
}
