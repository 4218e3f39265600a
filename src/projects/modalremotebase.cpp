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
    projectDialogParts::removePortPage(ui);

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
    projectDialogParts::translatePages(ui, this, QStringLiteral("Connection to server project"),
                                       QStringLiteral("GeneralN"),
                                       QStringLiteral(":/ctrl/img/ctrl/connect.png"));
    ui->labelProject->setText(Translator::Tr(QStringLiteral("Project")));
    ui->labelLogin->setText(Translator::Tr(QStringLiteral("Login")));
    ui->editLogin->setToolTip(
        Translator::Tr(QStringLiteral("Identifies the user in the project manager")));
    ui->labelPassword->setText(Translator::Tr(QStringLiteral("Password")));
}

void modalRemoteBase::Init(const dbRemote &conn)
{
    ui->editName->setText(conn.name);
    ui->editLogin->setText(conn.login);
    ui->editPassword->setText(conn.password);
    projectDialogParts::showPort(ui, conn.port);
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
    conn.port = projectDialogParts::port(ui);
    accept();
    emit SaveDbConn(edit, oldName, conn);
}
