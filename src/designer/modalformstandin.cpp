#include "designer/modalformstandin.h"
#include "ui_modalformstandin.h"

#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "structure/formcopy.h"
#include "formulas/usefulfunctions.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "widgets/windowhost.h"

#include <QKeySequence>

namespace {
const char *editorName(Enums::FormType type)
{
    switch (type) {
    case Enums::FormT_Balance:
        return "modalBalanceForm";
    case Enums::FormT_Html:
        return "modalHtmlForm";
    case Enums::FormT_SMS:
        return "modalSMSForm";
    case Enums::FormT_EmailNotify:
        return "modalEmailNotifyForm";
    default:
        // List and result forms have editors of their own.
        break;
    }
    return "modalFormStandIn";
}

// translator keys
QString title(Enums::FormType type)
{
    switch (type) {
    case Enums::FormT_Balance:
        return QStringLiteral("Form of balance");
    case Enums::FormT_Html:
        return QStringLiteral("HTML form");
    case Enums::FormT_SMS:
        return QStringLiteral("SMS-mailing form");
    case Enums::FormT_EmailNotify:
        return QStringLiteral("Email notify form");
    default:
        break;
    }
    return QStringLiteral("Form");
}

void markWrong(QWidget *widget, bool wrong)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->PinkStylesheet(widget, wrong);
}
} // namespace

modalFormStandIn::modalFormStandIn(sdiObjects *page, Enums::FormType type, QStringList existing,
                                   bool edit, bool copy)
    : sizeSavingDialog(page && page->m_window ? page->m_window->HostWidget() : nullptr),
      ui(new Ui::modalFormStandIn), page(page), existing(std::move(existing)), edit(edit),
      copy(copy), form(omForm::createForm(type, -1, QString(), -1))
{
    ui->setupUi(this);
    setObjectName(QString::fromLatin1(editorName(type)));
    windowHost *window = page ? page->m_window : nullptr;
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Content);
    setWindowTitle(Translator::Tr(title(type)));
    ui->label_Prefix->setText(Translator::Tr(QStringLiteral("Prefix")));
    ui->label_Name->setText(Translator::Tr(QStringLiteral("Name")));
    ui->label_Object->setText(Translator::Tr(QStringLiteral("Object")));
    ui->label_Recipient->setText(Translator::Tr(QStringLiteral("Recipients")));
    ui->ctrl_Save->setText(Translator::Tr(QStringLiteral("Save")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));

    // An HTML form has no object; only an SMS-mailing form has recipients.
    const bool withObject = type != Enums::FormT_Html;
    const bool withRecipient = type == Enums::FormT_SMS;
    ui->label_Object->setVisible(withObject);
    ui->comboObject->setVisible(withObject);
    ui->label_Recipient->setVisible(withRecipient);
    ui->comboRecipient->setVisible(withRecipient);
    fillObjects(ui->comboObject);
    fillObjects(ui->comboRecipient);
    // The columns of a stored form belong to its object.
    ui->comboObject->setEnabled(!edit);

    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalFormStandIn::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(ui->ctrl_Save, QKeySequence::Save);
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
    }
}

modalFormStandIn::~modalFormStandIn()
{
    delete ui;
}

void modalFormStandIn::fillObjects(QComboBox *box)
{
    box->addItem(QString(), -1);
    if (!page)
        return;
    for (const int id : qAsConst(page->ofOrder)) {
        const omObject *object = page->FindObj(id);
        // The system object and link objects carry no forms of their own.
        if (object && object->id != 0 && object->type != Enums::OT_Link)
            box->addItem(object->PrefixedName(), object->id);
    }
}

void modalFormStandIn::choose(QComboBox *box, int objectId)
{
    int index = box->findData(objectId);
    // A stored form keeps its object even where a new one could not choose it.
    const omObject *object = index < 0 && page ? page->FindObj(objectId) : nullptr;
    if (object) {
        box->addItem(object->PrefixedName(), object->id);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index < 0 ? 0 : index);
}

void modalFormStandIn::Init(const omForm &source, const QString &field)
{
    omForm *working = formCopy::Of(&source);
    if (!working || working->type != form->type) {
        delete working;
        return;
    }
    form.reset(working);
    fieldName = field;
    if (edit)
        existing.removeAll(form->PrefixedName());
    ui->editPrefix->setText(form->prefix);
    ui->editName->setText(copy ? form->name + QLatin1Char(' ') +
                                     Translator::Tr(QStringLiteral("- copy"))
                               : form->name);
    choose(ui->comboObject, form->objectId);
    if (const auto *sms = dynamic_cast<const omFormSMS *>(form.get()))
        choose(ui->comboRecipient, sms->recipientObjectId);
}

void modalFormStandIn::save()
{
    const QString name = ui->editName->text().trimmed();
    const QString prefix = ui->editPrefix->text();
    const bool wrongName = name.isEmpty() || existing.contains(prefix + name);
    markWrong(ui->editName, wrongName);
    const int objectId = ui->comboObject->currentData().toInt();
    const bool wrongObject = ui->comboObject->isVisibleTo(this) && objectId < 0;
    markWrong(ui->comboObject, wrongObject);
    const int recipientId = ui->comboRecipient->currentData().toInt();
    const bool wrongRecipient = ui->comboRecipient->isVisibleTo(this) && recipientId < 0;
    markWrong(ui->comboRecipient, wrongRecipient);
    if (wrongName || wrongObject || wrongRecipient)
        return;

    form->name = name;
    form->prefix = prefix;
    if (form->type != Enums::FormT_Html)
        form->objectId = objectId;
    if (auto *sms = dynamic_cast<omFormSMS *>(form.get()))
        sms->recipientObjectId = recipientId;
    // An id once taken is never given back, even when the page refuses the form.
    if (!edit && page) {
        form->id = page->nextOFId++;
        edit = true;
    }
    emit SaveForm(form.get(), fieldName);
    accept();
}
