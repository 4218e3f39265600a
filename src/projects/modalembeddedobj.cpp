#include "projects/modalembeddedobj.h"
#include "ui_modalembeddedobj.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "widgets/windowhost.h"

#include <QIcon>
#include <QKeySequence>

modalEmbeddedObj::modalEmbeddedObj(windowHost *window, const QString &name,
                                   const QHash<QString, omObject *> &catalogue)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalEmbeddedObj),
      m_window(window), m_catalogue(catalogue)
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Content);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    setWindowTitle(Translator::Tr(QStringLiteral("Embedded object")));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Embedded object")));
    ui->label_Name->setText(Translator::Tr(QStringLiteral("Object name")));
    ui->ctrl_Ok->setText(Translator::Tr(QStringLiteral("Add")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    ui->label_Comment->hide();
    ui->editName->setText(name);
    nameEdited(name);
    ui->ctrl_Ok->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->ctrl_Ok, ui->ctrl_Cancel}, true, false);
    ui->ctrl_Ok->setShortcut(QKeySequence::Save);
    connect(ui->editName, &QLineEdit::textEdited, this, &modalEmbeddedObj::nameEdited);
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &modalEmbeddedObj::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalEmbeddedObj::~modalEmbeddedObj()
{
    delete ui;
}

void modalEmbeddedObj::nameEdited(const QString &text)
{
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    ui->label_Comment->clear();
    if (text.trimmed().isEmpty()) {
        if (useful)
            useful->PinkStylesheet(ui->editName, true);
        return;
    }
    const bool exists = m_window && m_window->FindObjByName(text, true);
    if (useful) {
        useful->PinkStylesheet(ui->editName, false);
        useful->YellowSs(ui->editName, exists);
    }
    if (exists) {
        ui->label_Comment->setText(Translator::Tr(QStringLiteral(
            "The object with this name exists. Only not existing records will be added.")));
        ui->label_Comment->show();
        ui->label_Comment->adjustSize();
    } else {
        ui->label_Comment->hide();
    }
}

void modalEmbeddedObj::save()
{
    const QString name = ui->editName->text().trimmed();
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (name.isEmpty()) {
        if (useful)
            useful->PinkStylesheet(ui->editName, true);
        ui->editName->setFocus();
        return;
    }
    if (m_window && m_window->FindObjByName(name, true)) {
        const QString mismatch = validateObjStructure();
        if (!mismatch.isEmpty()) {
            if (useful) {
                useful->YellowSs(ui->editName, false);
                useful->PinkStylesheet(ui->editName, true);
            }
            ui->label_Comment->setText(
                Translator::Tr(QStringLiteral("Structure mismatch in object")) +
                QStringLiteral(":<br/>") + mismatch.toHtmlEscaped());
            ui->label_Comment->show();
            ui->label_Comment->adjustSize();
            return;
        }
    }
    accept();
    emit AddObject(name);
}

QString modalEmbeddedObj::validateObjStructure()
{
    const QString name = ui->editName->text().trimmed();
    const omObject *source = m_catalogue.value(name);
    if (!source)
        return name;
    const omObject *target = m_window ? m_window->FindObjByName(name, true) : nullptr;
    for (const omField *field : source->fields) {
        const omField *own =
            target ? omObject::FindFieldByPrefixedName(target, field->PrefixedName()) : nullptr;
        if (!own || own->type != field->type)
            return field->PrefixedName();
    }
    return QString();
}
