#include "networkui/modallogin.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "ui_modallogin.h"
#include "widgets/windowhost.h"

#include <QIcon>
#include <QKeySequence>

modalLogin::modalLogin(windowHost *mainWindow, const QString &projectName, const QString &login)
    : sizeSavingDialog(mainWindow ? mainWindow->HostWidget() : nullptr), ui(new Ui_modalLogin)
{
    ui->setupUi(this);
    setMW(mainWindow);
    readSize(mainWindow ? mainWindow->GetSavedFormSize(objectName()) : QSize(),
             Enums::DRM_Content);
    setWindowTitle(Translator::Tr(QStringLiteral("Connection to server project")) +
                   QStringLiteral(": ") + projectName);
    if (!login.isEmpty()) {
        ui->editLogin->setText(login);
        ui->editPassword->setFocus();
        ui->editPassword->setCursorPosition(0);
    }
    translateUi();
    ui->ctrl_Ok->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = uSingleton<usefulFunctions>::s_pInstance) {
        useful->AdjustButtons({ui->ctrl_Ok, ui->ctrl_Cancel}, true, false);
        useful->BindShortcut(ui->ctrl_Ok, QKeySequence(Qt::Key_Enter));
        useful->BindShortcut(ui->ctrl_Ok, QKeySequence(Qt::Key_Return));
    }
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &modalLogin::enterClicked);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalLogin::~modalLogin()
{
    delete ui;
}

void modalLogin::translateUi()
{
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Authorization")));
    ui->label_Name->setText(Translator::Tr(QStringLiteral("Login")));
    ui->label_Pass->setText(Translator::Tr(QStringLiteral("Password")));
    ui->ctrl_Ok->setText(Translator::Tr(QStringLiteral("Enter")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
}

void modalLogin::enterClicked()
{
    accept();
    emit Login(ui->editLogin->text().trimmed(), ui->editPassword->text().trimmed());
}
