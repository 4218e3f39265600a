#include "widgets/modalconst.h"
#include "ui_modalconst.h"

#include "widgets/windowhost.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"

#include <QKeySequence>
#include <QRegExpValidator>

modalConst::modalConst(windowHost *window)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalConst)
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Content);
    auto *validator = new QRegExpValidator(QRegExp(QStringLiteral("([^<>()&]+$)")), this);
    ui->editName->setValidator(validator);
    ui->editValue->setValidator(validator);
    setWindowTitle(Translator::Tr(QStringLiteral("Constant")));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Constant")));
    ui->label_Name->setText(Translator::Tr(QStringLiteral("Name")));
    ui->label_Value->setText(Translator::Tr(QStringLiteral("Value")));
    ui->ctrl_Save->setText(Translator::Tr(QStringLiteral("Save")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
    }
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalConst::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalConst::~modalConst()
{
    delete ui;
}

void modalConst::Init(QString name, QString value)
{
    oldName = name;
    ui->editName->setText(name);
    ui->editValue->setText(value);
}

void modalConst::save()
{
    const QString quote = QStringLiteral("\"");
    const QString apostrophes = QStringLiteral("''");
    emit SaveConst(ui->editName->text().replace(quote, apostrophes),
                   ui->editValue->text().replace(quote, apostrophes), oldName);
    accept();
}
