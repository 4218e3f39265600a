#include "projects/modalimport.h"
#include "ui_modalimport.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "projects/projectfolders.h"
#include "widgets/windowhost.h"

#include <QKeySequence>
#include <QRegularExpressionValidator>

modalImport::modalImport(windowHost *window, const QString &version, const QString &fileBaseName,
                         const projectInfo &info, const QStringList &existingNames,
                         const QString &archivePath)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalImport),
      existingNames(existingNames), archivePath(archivePath), info(info)
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    translateUi();
    ui->editName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^|<>=\"&:*?\\\\/]+")), ui->editName));
    connect(ui->editName, &QLineEdit::textChanged, this, &modalImport::nameChanged);
    // A name from the archive is checked like a typed one: the validator only guards typing.
    ui->editName->setText(info.name.isEmpty() ? fileBaseName : info.name);
    ui->editName->setCursorPosition(0);
    nameChanged(ui->editName->text());
    ui->plainTextRemarks->setPlainText(info.remarks);
    ui->editTirnVersion->setText(version);

    ui->tabWidget->setTabIcon(0, QIcon(QStringLiteral(":/ctrl/img/ctrl/import.png")));
    ui->ctrl_Ok->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        ui->tabWidget->setIconSize(useful->IconSize());
        useful->BindShortcut(ui->ctrl_Ok, QKeySequence(Qt::Key_Enter));
        useful->BindShortcut(ui->ctrl_Ok, QKeySequence(Qt::Key_Return));
        useful->AdjustButtons({ui->ctrl_Ok, ui->ctrl_Cancel}, true, false);
    }
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &modalImport::confirm);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &modalImport::cancel);
}

modalImport::~modalImport()
{
    delete ui;
}

void modalImport::translateUi()
{
    setWindowTitle(Translator::Tr(QStringLiteral("Import project")));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Import project")));
    ui->labelName->setText(Translator::Tr(QStringLiteral("Name")));
    ui->labelRemarks->setText(Translator::Tr(QStringLiteral("Remarks")));
    ui->labelTirnVersion->setText(Translator::Tr(QStringLiteral("Tirn version")));
    ui->ctrl_Ok->setText(Translator::Tr(QStringLiteral("Import")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
}

bool modalImport::acceptable(const QString &name) const
{
    int position = 0;
    QString text = name;
    return projectFolders::NameAcceptable(name, existingNames) &&
           ui->editName->validator()->validate(text, position) == QValidator::Acceptable;
}

void modalImport::nameChanged(const QString &name)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->PinkStylesheet(ui->editName, false);
        useful->PinkStylesheet(ui->editName, !acceptable(name.trimmed()));
    }
}

void modalImport::confirm()
{
    const QString name = ui->editName->text().trimmed();
    if (!acceptable(name)) {
        if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
            useful->PinkStylesheet(ui->editName, false);
            useful->PinkStylesheet(ui->editName, true);
        }
        ui->editName->setFocus();
        return;
    }
    info.remarks = ui->plainTextRemarks->toPlainText().trimmed();
    accept();
    emit ImportConfirm(name, info, archivePath);
}

void modalImport::cancel()
{
    emit ImportCancel();
    reject();
}
