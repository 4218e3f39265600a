#include "projects/modalownbase.h"
#include "ui_modalownbase.h"

#include "core/translator.h"
#include "projects/projectdialogparts.h"
#include "widgets/windowhost.h"

modalOwnBase::modalOwnBase(windowHost *window, QWidget *parent, const QStringList &existingNames,
                           bool edit)
    : sizeSavingDialog(parent), ui(new Ui::modalOwnBase), existingNames(existingNames), edit(edit)
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    translateUi();
    ui->tabGeneral->adjustSize();
    ui->tabWidget->adjustSize();
    setMinimumHeight(ui->tabWidget->height());

    projectDialogParts::removePortPage(ui);

    connect(ui->editName, &QLineEdit::textEdited, this, &modalOwnBase::nameEdited);
    connect(ui->ctrl_Single, &QPushButton::clicked, this, &modalOwnBase::typeChanged);
    connect(ui->ctrl_Multi, &QPushButton::clicked, this, &modalOwnBase::typeChanged);
    projectDialogParts::connectButtons(this, ui);

    projectDialogParts::setUpButtons(ui);

    ui->editName->setFocus();
    ui->labelServerNote->hide();
}

modalOwnBase::~modalOwnBase()
{
    delete ui;
}

void modalOwnBase::translateUi()
{
    projectDialogParts::translatePages(ui, this, QStringLiteral("Project properties"),
                                       QStringLiteral("Project properties"),
                                       QStringLiteral(":/ctrl/img/ctrl/local.png"));
    ui->labelName->setText(Translator::Tr(QStringLiteral("Name")));
    ui->labelType->setText(Translator::Tr(QStringLiteral("Type")));
    ui->labelOnPage->setText(Translator::Tr(QStringLiteral("On page")));
    ui->labelRecords->setText(Translator::Tr(QStringLiteral("records")));
    ui->labelArchive->setText(Translator::Tr(QStringLiteral("Autoarchive")));
    ui->labelServerNote->setText(
        Translator::Tr(QStringLiteral("Server mode settings are located in the Manager.")));
    ui->ctrl_Single->setText(Translator::Tr(QStringLiteral("single-user")));
    ui->ctrl_Multi->setText(Translator::Tr(QStringLiteral("multi-user")));
    // translator keys
    static const char *const archive[] = {"no", "daily", "weekly", "monthly"};
    for (int i = 0; i < ui->comboArchive->count() && i < 4; ++i) {
        ui->comboArchive->setItemData(i, i);
        ui->comboArchive->setItemText(i, Translator::Tr(QLatin1String(archive[i])));
    }
}

void modalOwnBase::Init(const dbOwn &base)
{
    ui->editName->setText(base.name);
    (base.type == 2 ? ui->ctrl_Multi : ui->ctrl_Single)->setChecked(true);
    typeChanged();
    ui->spinPage->setValue(base.pageSize);
    const int archive = ui->comboArchive->findData(base.autoArchive);
    if (archive >= 0)
        ui->comboArchive->setCurrentIndex(archive);
    existingNames.removeOne(base.name);
    oldName = base.name;
    projectDialogParts::showPort(ui, base.port);
}

void modalOwnBase::nameEdited(const QString &name)
{
    projectDialogParts::markName(ui, name, existingNames);
}

void modalOwnBase::typeChanged()
{
    const bool multi = ui->ctrl_Multi->isChecked();
    if (multi && ui->comboArchive->currentData().toInt() == 0)
        ui->comboArchive->setCurrentIndex(ui->comboArchive->findData(2));
    ui->labelServerNote->setVisible(multi);
}

void modalOwnBase::portTypeChanged()
{
    projectDialogParts::showPortType(ui);
}

void modalOwnBase::save()
{
    QString name;
    if (!projectDialogParts::takeName(ui, existingNames, name, mainWindow, this))
        return;
    dbOwn base;
    base.name = name;
    base.pageSize = ui->spinPage->value();
    base.autoArchive = ui->comboArchive->currentData().toInt();
    base.type = ui->ctrl_Multi->isChecked() ? 2 : 1;
    base.port = projectDialogParts::port(ui);
    accept();
    emit SaveDb(edit, oldName, base);
}
