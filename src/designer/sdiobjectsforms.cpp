// Creating, changing and copying forms through their editor dialogs, and the link object
// that a new SMS-mailing form records its messages in.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include "core/res.h"
#include "core/translator.h"
#include "designer/modalbalanceform.h"
#include "designer/modalemailnotifyform.h"
#include "designer/modalhtmlform.h"
#include "designer/modallinkform.h"
#include "designer/modalresultform.h"
#include "designer/modalsmsform.h"
#include "structure/formcopy.h"
#include "structure/newobjecttable.h"
#include "structure/smslinkobject.h"
#include "model/omform.h"
#include "model/omformbal.h"
#include "model/omformemailnotify.h"
#include "model/omformlink.h"
#include "model/omformhtml.h"
#include "model/omformres.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "storage/db.h"
#include "widgets/windowhost.h"

#include <QListWidget>
#include <QSqlDatabase>

#include <memory>

namespace {
bool tableView(const omForm *form)
{
    const auto *link = dynamic_cast<const omFormLink *>(form);
    return link && link->view == 2;
}
} // namespace

modalHtmlForm *sdiObjects::makeHtmlFormEditor(bool edit)
{
    auto *editor = new modalHtmlForm(this, getExistingOFNames(), edit);
    if (edit)
        connect(editor, &modalHtmlForm::SaveForm, this,
                qOverload<omForm *>(&sdiObjects::saveEditedForm));
    else
        connect(editor, &modalHtmlForm::SaveForm, this, qOverload<omForm *>(&sdiObjects::saveForm));
    return editor;
}

modalSMSForm *sdiObjects::makeSMSFormEditor(bool edit)
{
    auto *editor = new modalSMSForm(this, getExistingOFNames(), edit);
    if (edit)
        connect(editor, &modalSMSForm::SaveForm, this,
                qOverload<omForm *>(&sdiObjects::saveEditedForm));
    else
        connect(editor, &modalSMSForm::SaveForm, this, qOverload<omForm *>(&sdiObjects::saveForm));
    return editor;
}

modalLinkForm *sdiObjects::makeLinkFormEditor(bool edit, bool copy, bool table)
{
    auto *editor = new modalLinkForm(this, getExistingOFNames(), edit, copy, table);
    if (edit)
        connect(editor, &modalLinkForm::SaveForm, this,
                qOverload<omForm *, const QString &>(&sdiObjects::saveEditedForm));
    else
        connect(editor, &modalLinkForm::SaveForm, this,
                qOverload<omForm *, const QString &>(&sdiObjects::saveForm));
    return editor;
}

modalBalanceForm *sdiObjects::makeBalanceFormEditor(bool edit)
{
    auto *editor = new modalBalanceForm(this, getExistingOFNames(), edit);
    if (edit)
        connect(editor, &modalBalanceForm::SaveForm, this,
                qOverload<omForm *, const QString &>(&sdiObjects::saveEditedForm));
    else
        connect(editor, &modalBalanceForm::SaveForm, this,
                qOverload<omForm *, const QString &>(&sdiObjects::saveForm));
    return editor;
}

modalEmailNotifyForm *sdiObjects::makeEmailFormEditor(bool edit, bool copy)
{
    auto *editor = new modalEmailNotifyForm(this, getExistingOFNames(), edit, copy);
    if (edit)
        connect(editor, &modalEmailNotifyForm::SaveForm, this,
                qOverload<omForm *, const QString &>(&sdiObjects::saveEditedForm));
    else
        connect(editor, &modalEmailNotifyForm::SaveForm, this,
                qOverload<omForm *, const QString &>(&sdiObjects::saveForm));
    return editor;
}

modalResultForm *sdiObjects::makeResultFormEditor(bool edit, bool copy)
{
    auto *editor = new modalResultForm(this, getExistingOFNames(), edit, copy);
    if (edit)
        connect(editor, &modalResultForm::SaveForm, this,
                qOverload<omForm *, const QString &>(&sdiObjects::saveEditedForm));
    else
        connect(editor, &modalResultForm::SaveForm, this,
                qOverload<omForm *, const QString &>(&sdiObjects::saveForm));
    return editor;
}

void sdiObjects::createForm(Enums::FormType formType, bool fT_LinkTable)
{
    switch (formType) {
    case Enums::FormT_List:
        createLinkForm(fT_LinkTable);
        break;
    case Enums::FormT_Result:
        createResultForm();
        break;
    case Enums::FormT_Balance:
        createBalanceForm();
        break;
    case Enums::FormT_Html:
        createHtmlForm();
        break;
    case Enums::FormT_SMS:
        createSMSForm();
        break;
    case Enums::FormT_EmailNotify:
        createEmailNotifyForm();
        break;
    }
}

void sdiObjects::createLinkForm(bool table)
{
    if (!dialogOpen)
        openDesignerDialog(makeLinkFormEditor(false, false, table));
}

void sdiObjects::createResultForm()
{
    if (!dialogOpen)
        openDesignerDialog(makeResultFormEditor(false, false));
}

void sdiObjects::createBalanceForm()
{
    if (!dialogOpen)
        openDesignerDialog(makeBalanceFormEditor(false));
}

void sdiObjects::createHtmlForm()
{
    if (!dialogOpen)
        openDesignerDialog(makeHtmlFormEditor(false));
}

void sdiObjects::createSMSForm()
{
    if (!dialogOpen)
        openDesignerDialog(makeSMSFormEditor(false));
}

void sdiObjects::createEmailNotifyForm()
{
    if (!dialogOpen)
        openDesignerDialog(makeEmailFormEditor(false, false));
}

void sdiObjects::editForm(const omForm *form)
{
    if (form->type < Enums::FormT_List || form->type > Enums::FormT_EmailNotify)
        return;
    if (form->type == Enums::FormT_List) {
        modalLinkForm *editor = makeLinkFormEditor(true, false, tableView(form));
        editor->Init(*static_cast<const omFormLink *>(form), selectedFieldName);
        openDesignerDialog(editor);
        return;
    }
    if (const auto *result = dynamic_cast<const omFormRes *>(form)) {
        modalResultForm *editor = makeResultFormEditor(true, false);
        editor->Init(*result, selectedFieldName);
        openDesignerDialog(editor);
        return;
    }
    if (const auto *balance = dynamic_cast<const omFormBal *>(form)) {
        modalBalanceForm *editor = makeBalanceFormEditor(true);
        editor->Init(*balance, selectedFieldName);
        openDesignerDialog(editor);
        return;
    }
    if (const auto *email = dynamic_cast<const omFormEmailNotify *>(form)) {
        modalEmailNotifyForm *editor = makeEmailFormEditor(true, false);
        editor->Init(*email, selectedFieldName);
        openDesignerDialog(editor);
        return;
    }
    if (const auto *html = dynamic_cast<const omFormHtml *>(form)) {
        modalHtmlForm *editor = makeHtmlFormEditor(true);
        editor->Init(*html);
        openDesignerDialog(editor);
        return;
    }
    if (const auto *sms = dynamic_cast<const omFormSMS *>(form)) {
        modalSMSForm *editor = makeSMSFormEditor(true);
        editor->Init(*sms);
        openDesignerDialog(editor);
    }
}

void sdiObjects::copyForm()
{
    if (dialogOpen)
        return;
    const omForm *form = FindForm(selectedOFId);
    // Balance, HTML and SMS-mailing forms are not copied.
    if (!form || (form->type != Enums::FormT_List && form->type != Enums::FormT_Result &&
                  form->type != Enums::FormT_EmailNotify))
        return;
    if (form->type == Enums::FormT_List) {
        modalLinkForm *editor = makeLinkFormEditor(false, true, tableView(form));
        editor->Init(*static_cast<const omFormLink *>(form), selectedFieldName);
        openDesignerDialog(editor);
        return;
    }
    if (const auto *result = dynamic_cast<const omFormRes *>(form)) {
        modalResultForm *editor = makeResultFormEditor(false, true);
        editor->Init(*result, selectedFieldName);
        openDesignerDialog(editor);
        return;
    }
    if (const auto *email = dynamic_cast<const omFormEmailNotify *>(form)) {
        modalEmailNotifyForm *editor = makeEmailFormEditor(false, true);
        editor->Init(*email, selectedFieldName);
        openDesignerDialog(editor);
    }
}

void sdiObjects::saveForm(omForm *form)
{
    saveForm(form, QString());
}

void sdiObjects::saveForm(omForm *form, const QString &lastFieldName)
{
    omForm *stored = formCopy::Of(form);
    if (!stored)
        return;
    // A mailing form without the link object it needs would refuse to work: nothing is added.
    if (stored->type == Enums::FormT_SMS &&
        !saveFormSMSSystemObj(static_cast<omFormSMS *>(stored))) {
        delete stored;
        return;
    }
    AddForm(stored);
    ofOrder.append(stored->id);
    selectedFieldName = lastFieldName;
    ui->listObjForm->clearSelection();
    addFormItem(stored->id, stored->type, tableView(stored), stored->PrefixedName(), true);
    ui->listObjForm->scrollToItem(findListWidgetItem(ui->listObjForm, stored->id));

    if (!saveStructure())
        ReportSaveFailure();
    writeAdminLog(QStringLiteral("Create form"));
}

bool sdiObjects::saveFormSMSSystemObj(omFormSMS *form)
{
    std::unique_ptr<omObject> link = smsLinkObject::Make(*this, *form);
    if (!link) {
        omObject *existing = FindLinkObj(qMin(form->objectId, form->recipientObjectId),
                                         qMax(form->objectId, form->recipientObjectId));
        return !existing || attachSMSLinkObject(form, existing);
    }
    QSqlDatabase *db = m_window->GetDB(true);
    if (!db)
        return false;
    const QString table = omObject::TableName(link.get());
    const bool existed = db->tables().contains(table);
    const int first = qMin(form->objectId, form->recipientObjectId);
    const int second = qMax(form->objectId, form->recipientObjectId);
    QString error = newObjectTable::CreateLink(db, first, second);
    if (error.isEmpty()) {
        // A link object without its service columns would fail every message it records.
        error = DB::AddColumns(db, link.get());
        if (!error.isEmpty() && !existed)
            DB::DeleteTable(db, table);
    }
    if (!error.isEmpty()) {
        m_window->Error(error, this);
        return false;
    }

    link->id = nextOFId++;
    smsLinkObject::Attach(*form);
    omObject *stored = link.release();
    AddObject(stored);
    ofOrder.append(stored->id);
    addObjItem(stored, false);
    return true;
}

bool sdiObjects::attachSMSLinkObject(omFormSMS *form, omObject *link)
{
    // The fields the link object lacks join it only once their columns exist.
    auto completed = std::make_unique<omObject>(*link);
    if (smsLinkObject::AttachExisting(*completed, *form) == 0)
        return true;
    QSqlDatabase *db = m_window->GetDB(true);
    if (!db)
        return false;
    const QString error = DB::AddColumns(db, completed.get());
    if (!error.isEmpty()) {
        m_window->Error(error, this);
        return false;
    }
    ReplaceObject(link, completed.release());
    return true;
}

void sdiObjects::saveEditedForm(omForm *form)
{
    saveEditedForm(form, QString());
}

void sdiObjects::saveEditedForm(omForm *form, const QString &lastFieldName)
{
    omForm *old = form ? FindForm(form->id) : nullptr;
    omForm *stored = old ? formCopy::Of(form) : nullptr;
    if (!stored)
        return;
    if (!renameElementFolder(old->PrefixedName(), stored->PrefixedName())) {
        delete stored;
        m_window->Error(Translator::Tr(QStringLiteral(
                            "Cannot rename form. Maybe some of its templates are opened.")),
                        this);
        return;
    }
    ReplaceForm(old, stored);
    // The changed form stays in memory when the file cannot be written: the next save
    // writes it, and its folder already bears the new name.
    if (!saveStructure())
        ReportSaveFailure();

    if (QListWidgetItem *item = findListWidgetItem(ui->listObjForm, stored->id)) {
        item->setText(stored->PrefixedName());
        item->setIcon(QIcon(Res::FormIcon(stored->type, tableView(stored))));
    }
    if (selectedOFId == stored->id)
        selectedOFChanged();

    QListWidget *columns = nullptr;
    switch (stored->type) {
    case Enums::FormT_List:
        columns = ui->listFormLink_FieldsList;
        break;
    case Enums::FormT_Result:
        columns = ui->listFormResult_FieldsList;
        break;
    case Enums::FormT_Balance:
        columns = ui->listFormBal_FiltersList;
        break;
    case Enums::FormT_EmailNotify:
        columns = ui->listFormEmailNotify_FieldsList;
        break;
    default:
        break;
    }
    if (columns && columns->count() > 0) {
        columns->clearSelection();
        selectedFieldName = lastFieldName;
        const QList<QListWidgetItem *> matches = columns->findItems(lastFieldName, Qt::MatchExactly);
        QListWidgetItem *item = matches.isEmpty() ? columns->item(0) : matches.first();
        columns->setCurrentItem(item);
        item->setSelected(true);
    }
    writeAdminLog(QStringLiteral("Edit form"));
}
