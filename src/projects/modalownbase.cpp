#include "projects/modalownbase.h"
#include "ui_modalownbase.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "projects/projectfolders.h"
#include "widgets/windowhost.h"

#include <QKeySequence>

namespace {
const int DefaultPort = 3320;
}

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

    ui->tabWidget->removeTab(ui->tabWidget->indexOf(ui->tabConnection));
    ui->tabWidget->setCurrentIndex(0);

    connect(ui->editName, &QLineEdit::textEdited, this, &modalOwnBase::nameEdited);
    connect(ui->ctrl_Single, &QPushButton::clicked, this, &modalOwnBase::typeChanged);
    connect(ui->ctrl_Multi, &QPushButton::clicked, this, &modalOwnBase::typeChanged);
    connect(ui->ctrl_Random, &QPushButton::clicked, this, &modalOwnBase::portTypeChanged);
    connect(ui->ctrl_Specified, &QPushButton::clicked, this, &modalOwnBase::portTypeChanged);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalOwnBase::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);

    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
    }

    ui->editName->setFocus();
    ui->labelServerNote->hide();
}

modalOwnBase::~modalOwnBase()
{
    delete ui;
}

void modalOwnBase::translateUi()
{
    setWindowTitle(Translator::Tr(QStringLiteral("Project properties")));
    ui->tabWidget->setTabText(ui->tabWidget->indexOf(ui->tabGeneral),
                              Translator::Tr(QStringLiteral("Project properties")));
    ui->tabWidget->setTabIcon(ui->tabWidget->indexOf(ui->tabGeneral),
                              QIcon(QStringLiteral(":/ctrl/img/ctrl/local.png")));
    const int connection = ui->tabWidget->indexOf(ui->tabConnection);
    if (connection >= 0)
        ui->tabWidget->setTabText(connection, Translator::Tr(QStringLiteral("Connection")));
    ui->labelName->setText(Translator::Tr(QStringLiteral("Name")));
    ui->labelType->setText(Translator::Tr(QStringLiteral("Type")));
    ui->labelOnPage->setText(Translator::Tr(QStringLiteral("On page")));
    ui->labelRecords->setText(Translator::Tr(QStringLiteral("records")));
    ui->labelArchive->setText(Translator::Tr(QStringLiteral("Autoarchive")));
    ui->labelServerNote->setText(
        Translator::Tr(QStringLiteral("Server mode settings are located in the Manager.")));
    ui->labelConnect->setText(Translator::Tr(QStringLiteral("Connect to host")));
    ui->labelPort->setText(Translator::Tr(QStringLiteral("Port")));
    ui->labelValue->setText(Translator::Tr(QStringLiteral("Value")));
    ui->ctrl_Single->setText(Translator::Tr(QStringLiteral("single-user")));
    ui->ctrl_Multi->setText(Translator::Tr(QStringLiteral("multi-user")));
    ui->ctrl_Random->setText(Translator::Tr(QStringLiteral("random")));
    ui->ctrl_Specified->setText(Translator::Tr(QStringLiteral("specified")));
    ui->ctrl_Save->setText(Translator::Tr(QStringLiteral("Save")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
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
    (base.port == 0 ? ui->ctrl_Random : ui->ctrl_Specified)->setChecked(true);
    portTypeChanged();
    ui->spinPort->setValue(base.port);
}

void modalOwnBase::nameEdited(const QString &name)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->PinkStylesheet(ui->editName, !projectFolders::NameAcceptable(name, existingNames));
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
    const bool specified = ui->ctrl_Specified->isChecked();
    ui->labelValue->setEnabled(specified);
    ui->spinPort->setEnabled(specified);
    ui->spinPort->setMinimum(specified ? 1 : 0);
    ui->spinPort->setValue(specified ? DefaultPort : 0);
}

void modalOwnBase::save()
{
    const QString name = ui->editName->text().trimmed();
    if (!projectFolders::NameAcceptable(name, existingNames)) {
        if (usefulFunctions *useful = usefulFunctions::s_pInstance)
            useful->PinkStylesheet(ui->editName, true);
        ui->editName->setFocus();
        return;
    }
    dbOwn base;
    base.name = name;
    base.pageSize = ui->spinPage->value();
    base.autoArchive = ui->comboArchive->currentData().toInt();
    base.type = ui->ctrl_Multi->isChecked() ? 2 : 1;
    base.port = ui->ctrl_Specified->isChecked() ? ui->spinPort->value() : 0;
    accept();
    emit SaveDb(edit, oldName, base);
}
