#include "widgets/modalname.h"
#include "ui_modalname.h"

#include "widgets/windowhost.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"

#include <QKeySequence>

namespace {
// The name also names attached files and template folders.
bool fitsAFile(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}
} // namespace

modalName::modalName(windowHost *window, QStringList taken)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalName), taken(std::move(taken))
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Content);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    setWindowTitle(Translator::Tr(QStringLiteral("Name")));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Name")));
    ui->label_Name->setText(Translator::Tr(QStringLiteral("Name")));
    ui->ctrl_Save->setText(Translator::Tr(QStringLiteral("Save")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    connect(ui->editName, &QLineEdit::textEdited, this, &modalName::nameEdited);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalName::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
    }
}

modalName::~modalName()
{
    delete ui;
}

void modalName::Init(QString name, QString key)
{
    this->key = key;
    ui->editName->setText(name);
    ui->editName->setFocus();
    ui->editName->selectAll();
}

bool modalName::IsAcceptable(const QString &name, const QStringList &taken)
{
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && !taken.contains(trimmed) && fitsAFile(trimmed);
}

void modalName::nameEdited(QString name)
{
    const bool wrong = name.trimmed().isEmpty() || taken.contains(name) ||
                       !fitsAFile(name.trimmed()) || (nameRule && !nameRule(name.trimmed()));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->PinkStylesheet(ui->editName, wrong);
}

void modalName::save()
{
    const QString name = ui->editName->text().trimmed();
    if (!IsAcceptable(name, taken) || (nameRule && !nameRule(name))) {
        if (usefulFunctions *useful = usefulFunctions::s_pInstance)
            useful->PinkStylesheet(ui->editName, true);
        ui->editName->setFocus();
        return;
    }
    accept();
    emit NewName(name, key);
}
