#include "widgets/modalnewprojectconn.h"
#include "ui_modalnewprojectconn.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"

modalNewProjectConn::modalNewProjectConn(QWidget *parent)
    : QDialog(parent), ui(new Ui::modalNewProjectConn)
{
    ui->setupUi(this);
    setWindowTitle(Translator::Tr(QStringLiteral("Create")));
    ui->ctrl_NewProject->setText(Translator::Tr(QStringLiteral("Local project")));
    ui->ctrl_NewProject->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/local.png")));
    ui->ctrl_NewConnection->setText(Translator::Tr(QStringLiteral("Connection to server project")));
    ui->ctrl_NewConnection->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/connect.png")));
    for (QToolButton *button : {ui->ctrl_NewProject, ui->ctrl_NewConnection})
        button->setAccessibleName(QStringLiteral("menu"));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->ctrl_NewProject, ui->ctrl_NewConnection}, true, false);
    ui->ctrl_NewProject->setFocus();

    connect(ui->ctrl_NewProject, &QToolButton::clicked, this, [this] {
        accept();
        emit NewProject();
    });
    connect(ui->ctrl_NewConnection, &QToolButton::clicked, this, [this] {
        accept();
        emit NewConnection();
    });
}

modalNewProjectConn::~modalNewProjectConn()
{
    delete ui;
}
