#include "projects/modalexport.h"
#include "ui_modalexport.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "structure/projectarchive.h"
#include "widgets/msgbox.h"
#include "widgets/windowhost.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpressionValidator>

modalExport::modalExport(const QString &name, const projectInfo &info, windowHost *window)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalExport),
      name(name)
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    translateUi();
    setupControls();
    // The characters a file name or the list's texts cannot carry.
    ui->editName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^|<>=\"&:;*?\\\\/]+")), ui->editName));
    connect(ui->editPath, &QLineEdit::textChanged, this, &modalExport::pathChanged);
    this->info = info;
    const QString folder = window ? window->LastFolder() : QString();
    ui->editPath->setText(QDir(folder).filePath(name + QStringLiteral(".tbase")));
    ui->editPath->setCursorPosition(0);
    if (info.name.isEmpty()) {
        ui->editName->setText(name);
    } else {
        ui->editName->setText(info.name);
        ui->plainTextRemarks->setPlainText(info.remarks);
    }
    connect(ui->goto_Tree, &QToolButton::clicked, this, &modalExport::pathClicked);
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &modalExport::exportClicked);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalExport::~modalExport()
{
    delete ui;
}

void modalExport::translateUi()
{
    setWindowTitle(Translator::Tr(QStringLiteral("Export project")));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Export project")));
    ui->labelName->setText(Translator::Tr(QStringLiteral("Name")));
    ui->labelPath->setText(Translator::Tr(QStringLiteral("Path")));
    ui->labelFiles->setText(Translator::Tr(QStringLiteral("File archive")));
    ui->labelRemarks->setText(Translator::Tr(QStringLiteral("Remarks")));
    ui->radio_FilesYes->setText(Translator::Tr(QStringLiteral("yes")));
    ui->radio_FilesNo->setText(Translator::Tr(QStringLiteral("no")));
    ui->ctrl_Ok->setText(Translator::Tr(QStringLiteral("Export")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
}

void modalExport::setupControls()
{
    ui->tabWidget->setTabIcon(0, QIcon(QStringLiteral(":/ctrl/img/ctrl/export.png")));
    ui->goto_Tree->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/folder.png")));
    const QIcon help(QStringLiteral(":/tool/img/tool/help.png"));
    for (QToolButton *button : {ui->btnName_Help, ui->btnName_Help_2, ui->btnFiles_Help,
                                ui->btnFiles_Help_2})
        button->setIcon(help);
    ui->btnName_Help->setToolTip(Translator::Tr(
        QStringLiteral("The name of the project archive. It may differ from the archive's file "
                       "name and names the project when it is imported.")));
    ui->btnName_Help_2->setToolTip(
        Translator::Tr(QStringLiteral("Where the archive is written and its file name.")));
    ui->btnFiles_Help_2->setToolTip(Translator::Tr(
        QStringLiteral("Remarks on the project archive, shown when it is imported.")));
    ui->btnFiles_Help->setToolTip(Translator::Tr(
        QStringLiteral("Also makes an archive of the attached files, beside it under the same "
                       "name with the extension .tfiles.")));
    ui->ctrl_Ok->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        ui->tabWidget->setIconSize(useful->IconSize());
        useful->AdjustButtons({ui->ctrl_Ok, ui->ctrl_Cancel}, true, false);
    }
}

void modalExport::pathChanged(const QString &path)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->YellowSs(ui->editPath, false);
        useful->YellowSs(ui->editPath, path.trimmed().isEmpty() || QFileInfo::exists(path));
    }
}

void modalExport::pathClicked()
{
    const QString path = QFileDialog::getSaveFileName(
        this, Translator::Tr(QStringLiteral("Choose a file")), ui->editPath->text(),
        QStringLiteral("Tirn project (*.%1)").arg(QStringLiteral("tbase")), nullptr,
        QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    if (mainWindow)
        mainWindow->SetLastFolder(QFileInfo(path).absolutePath());
    ui->editPath->setText(path);
    ui->editPath->setCursorPosition(0);
}

void modalExport::exportClicked()
{
    const QString archiveName = ui->editName->text().trimmed();
    const QString path = ui->editPath->text();
    if (archiveName.isEmpty() || path.isEmpty())
        return;
    if (QFileInfo::exists(path) &&
        MsgBox::Question(Translator::Tr(QStringLiteral("Confirmation")),
                         Translator::Tr(QStringLiteral("Replace existing file?")),
                         Translator::Tr(QStringLiteral("Replace")),
                         Translator::Tr(QStringLiteral("Cancel")), true,
                         this) != QMessageBox::Yes)
        return;
    const QString remarks =
        ui->plainTextRemarks->toPlainText().trimmed().remove(QLatin1Char('&'));
    const bool archiveFiles = ui->radio_FilesYes->isChecked();
    accept();
    emit Export(projectInfo(archiveName, path, projectArchive::Version(), remarks), archiveFiles);
}
