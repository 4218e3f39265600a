#include "designer/modaltemplate.h"
#include "ui_modaltemplate.h"

#include "core/templaterules.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "runtime/templatefile.h"
#include "widgets/windowhost.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QKeySequence>

modalTemplate::modalTemplate(windowHost *window, QString folderName, QString subFolder)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalTemplate),
      folderName(std::move(folderName)), subFolder(std::move(subFolder))
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Content);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    setWindowTitle(Translator::Tr(QStringLiteral("Template")));
    ui->tabTemplate->setTabText(0, Translator::Tr(QStringLiteral("Template")));
    ui->label_Name->setText(Translator::Tr(QStringLiteral("Name")));
    ui->label_Type->setText(Translator::Tr(QStringLiteral("Type")));
    ui->ctrl_Save->setText(Translator::Tr(QStringLiteral("Save")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));

    const QFont font = window ? window->GetFont() : this->font();
    const int side = int(QFontMetrics(font).height() * 0.8);
    ui->boxTemplateType->setIconSize(QSize(side, side));
    ui->editName->setFocus();
    ui->editName->selectAll();

    const QList<templateRules::kind> kinds =
        templateRules::Kinds(window ? window->Office() : officeSuites());
    for (const templateRules::kind &kind : kinds)
        ui->boxTemplateType->addItem(QIcon(kind.icon), kind.product, kind.value);
    if (!kinds.isEmpty())
        ui->boxTemplateType->setCurrentIndex(0);

    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    connect(ui->editName, &QLineEdit::textEdited, this, &modalTemplate::nameEdited);
    connect(ui->boxTemplateType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalTemplate::templateTypeChanged);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalTemplate::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
    }
}

modalTemplate::~modalTemplate()
{
    delete ui;
}

void modalTemplate::Init(const QString &templatePath)
{
    const QFileInfo info(templatePath);
    ui->editName->setText(info.completeBaseName());
    ui->editName->selectAll();
    oldSuffix = info.suffix();
    ui->boxTemplateType->setEnabled(false);
}

bool modalTemplate::renaming() const
{
    return !ui->boxTemplateType->isEnabled();
}

void modalTemplate::nameEdited(QString name)
{
    usefulFunctions::Pink(ui->editName, !templateRules::IsSafeName(name.trimmed()));
}

void modalTemplate::templateTypeChanged()
{
    ui->editName->setFocus();
}

QString modalTemplate::targetFolder() const
{
    if (!mainWindow || !templateFile::IsBaseName(mainWindow->CurrentProject()))
        return QString();
    const QString folder =
        templateFile::Folder(mainWindow->Dir(mainWindow->CurrentProject(), true), folderName, true);
    if (folder.isEmpty() || subFolder.isEmpty())
        return folder;
    const QString sub = templateFile::SubFolder(folder, subFolder);
    return sub.isEmpty() ? folder : sub;
}

void modalTemplate::save()
{
    const QString name = ui->editName->text().trimmed();
    // Beyond an empty name, one that would leave the folder is refused as well.
    if (!templateRules::IsSafeName(name)) {
        usefulFunctions::Pink(ui->editName, true);
        ui->editName->setFocus();
        return;
    }
    QString extension;
    Enums::TemplateType type = Enums::TT_Unknown;
    if (renaming()) {
        extension = QLatin1Char('.') + oldSuffix;
    } else {
        if (ui->boxTemplateType->currentIndex() < 0)
            return;
        const int value = ui->boxTemplateType->currentData().toInt();
        const QList<templateRules::kind> kinds =
            templateRules::Kinds(mainWindow ? mainWindow->Office() : officeSuites());
        for (const templateRules::kind &kind : kinds) {
            if (kind.value == value) {
                extension = kind.extension;
                type = kind.type;
            }
        }
        if (extension.isEmpty())
            return;
    }
    const QString folder = targetFolder();
    const QString path = templateFile::PathIn(folder, name + extension);
    if (path.isEmpty()) {
        if (mainWindow)
            mainWindow->Error(Translator::Tr(QStringLiteral("Cannot create directory")), this);
        return;
    }
    if (QFileInfo::exists(path)) {
        if (mainWindow)
            mainWindow->msgBox(
                Translator::Tr(QStringLiteral("Template with the same name already exists.")),
                Enums::MT_Warning, this);
        return;
    }
    accept();
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (renaming())
        emit RenameTemplate(native);
    else
        emit CreateTemplate(type, native);
}
