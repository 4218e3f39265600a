#include "projects/modalremotebase.h"
#include "ui_modalremotebase.h"

#include "core/translator.h"
#include "projects/projectdialogparts.h"
#include "widgets/windowhost.h"

modalRemoteBase::modalRemoteBase(windowHost *window, QWidget *parent,
                                 const QStringList &existingNames, const QString &, bool edit)
    : sizeSavingDialog(parent), ui(new Ui::modalRemoteBase), existingNames(existingNames),
      edit(edit)
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    translateUi();
    ui->editName->setFocus();
    ui->tabWidget->setCurrentIndex(0);
    ui->tabWidget->removeTab(1);

    projectDialogParts::setUpButtons(ui);
    connect(ui->editName, &QLineEdit::textEdited, this, &modalRemoteBase::nameTextEdited);
    projectDialogParts::connectButtons(this, ui);
}

modalRemoteBase::~modalRemoteBase()
{
    delete ui;
}

void modalRemoteBase::translateUi()
{
    setWindowTitle(Translator::Tr(QStringLiteral("Connection to server project")));
    ui->tabWidget->setTabText(ui->tabWidget->indexOf(ui->tabGeneral),
                              Translator::Tr(QStringLiteral("GeneralN")));
    ui->tabWidget->setTabIcon(ui->tabWidget->indexOf(ui->tabGeneral),
                              QIcon(QStringLiteral(":/ctrl/img/ctrl/connect.png")));
    ui->labelProject->setText(Translator::Tr(QStringLiteral("Project")));
    ui->labelLogin->setText(Translator::Tr(QStringLiteral("Login")));
    ui->labelPassword->setText(Translator::Tr(QStringLiteral("Password")));
    projectDialogParts::translatePortPage(ui);
}

void modalRemoteBase::Init(const dbRemote &conn)
{
    ui->editName->setText(conn.name);
    ui->editLogin->setText(conn.login);
    ui->editPassword->setText(conn.password);
    (conn.port == 0 ? ui->ctrl_Random : ui->ctrl_Specified)->setChecked(true);
    portTypeChanged();
    ui->spinPort->setValue(conn.port);
    existingNames.removeOne(conn.name);
    oldName = conn.name;
}

void modalRemoteBase::nameTextEdited(const QString &name)
{
    projectDialogParts::markName(ui, name, existingNames);
}

void modalRemoteBase::portTypeChanged()
{
    projectDialogParts::showPortType(ui);
}

void modalRemoteBase::save()
{
    QString name;
    if (!projectDialogParts::takeName(ui, existingNames, name, mainWindow, this))
        return;
    dbRemote conn;
    conn.name = name;
    conn.login = ui->editLogin->text().trimmed();
    conn.password = ui->editPassword->text();
    conn.port = ui->ctrl_Specified->isChecked() ? ui->spinPort->value() : 0;
    accept();
    emit SaveDbConn(edit, oldName, conn);
}
