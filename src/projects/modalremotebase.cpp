#include "projects/modalremotebase.h"
#include "ui_modalremotebase.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "projects/projectfolders.h"
#include "widgets/windowhost.h"

#include <QKeySequence>

namespace {
const int DefaultPort = 3320;
}

modalRemoteBase::modalRemoteBase(windowHost *window, QWidget *parent,
                                 const QStringList &existingNames, const QString &, bool edit)
    : sizeSavingDialog(parent), ui(new Ui::modalRemoteBase), existingNames(existingNames), edit(edit)
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    translateUi();
    ui->editName->setFocus();
    ui->tabWidget->setCurrentIndex(0);
    ui->tabWidget->removeTab(1);

    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
    connectSignalsToSlots();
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
    const int connection = ui->tabWidget->indexOf(ui->tabConnection);
    if (connection >= 0)
        ui->tabWidget->setTabText(connection, Translator::Tr(QStringLiteral("Connection")));
    ui->labelProject->setText(Translator::Tr(QStringLiteral("Project")));
    ui->labelLogin->setText(Translator::Tr(QStringLiteral("Login")));
    ui->labelPassword->setText(Translator::Tr(QStringLiteral("Password")));
    ui->labelConnect->setText(Translator::Tr(QStringLiteral("Connect to host")));
    ui->labelPort->setText(Translator::Tr(QStringLiteral("Port")));
    ui->labelValue->setText(Translator::Tr(QStringLiteral("Value")));
    ui->ctrl_Random->setText(Translator::Tr(QStringLiteral("random")));
    ui->ctrl_Specified->setText(Translator::Tr(QStringLiteral("specified")));
    ui->ctrl_Save->setText(Translator::Tr(QStringLiteral("Save")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
}

void modalRemoteBase::connectSignalsToSlots()
{
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
    }
    connect(ui->editName, &QLineEdit::textEdited, this, &modalRemoteBase::nameTextEdited);
    connect(ui->ctrl_Random, &QToolButton::clicked, this, &modalRemoteBase::portTypeChanged);
    connect(ui->ctrl_Specified, &QToolButton::clicked, this, &modalRemoteBase::portTypeChanged);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalRemoteBase::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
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
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->PinkStylesheet(ui->editName, !projectFolders::NameAcceptable(name, existingNames));
}

void modalRemoteBase::portTypeChanged()
{
    const bool specified = ui->ctrl_Specified->isChecked();
    ui->labelValue->setEnabled(specified);
    ui->spinPort->setEnabled(specified);
    ui->spinPort->setMinimum(specified ? 1 : 0);
    ui->spinPort->setValue(specified ? DefaultPort : 0);
}

void modalRemoteBase::save()
{
    const QString name = ui->editName->text().trimmed();
    if (!projectFolders::NameAcceptable(name, existingNames)) {
        if (usefulFunctions *useful = usefulFunctions::s_pInstance)
            useful->PinkStylesheet(ui->editName, true);
        ui->editName->setFocus();
        return;
    }
    dbRemote conn;
    conn.name = name;
    conn.login = ui->editLogin->text().trimmed();
    conn.password = ui->editPassword->text();
    conn.port = ui->ctrl_Specified->isChecked() ? ui->spinPort->value() : 0;
    accept();
    emit SaveDbConn(edit, oldName, conn);
}
