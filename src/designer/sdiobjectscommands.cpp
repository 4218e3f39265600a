// Creating and changing objects and forms through their editor dialogs, and keeping the
// database and the structure file in step with them.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include "core/logger.h"
#include "core/translator.h"
#include "designer/modalobjlist.h"
#include "structure/deletionguards.h"
#include "structure/newobjecttable.h"
#include "structure/ordermove.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "storage/db.h"
#include "widgets/modalnewobjform.h"
#include "widgets/windowhost.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>

void sdiObjects::openDesignerDialog(QDialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        dialog->setStyleSheet(useful->StyleSheet());
    dialogOpen = true;
    connect(dialog, &QDialog::finished, this, [this] { dialogOpen = false; });
    m_window->RegisterDialog(dialog);
    dialog->open();
}

void sdiObjects::writeAdminLog(const QString &message) const
{
    if (m_window->LogUserOn() && logger::instance())
        logger::instance()->WriteAdminLog(message);
}

void sdiObjects::btnCreateClicked()
{
    if (dialogOpen)
        return;
    // The system object does not count: forms need an object of the user's.
    const bool noObjects = std::none_of(objList.cbegin(), objList.cend(),
                                        [](const omObject *o) { return o->id != 0; });
    auto *chooser = new modalNewObjForm(m_window, noObjects);
    connect(chooser, &QDialog::accepted, this, [this, chooser] {
        const int kind = chooser->kind;
        const Enums::FormType type = chooser->formType;
        const bool table = chooser->tableView;
        // The next editor opens once the chooser has gone.
        QMetaObject::invokeMethod(
            this,
            [this, kind, type, table] {
                if (kind == 1)
                    createObjList();
                else
                    createForm(type, table);
            },
            Qt::QueuedConnection);
    });
    openDesignerDialog(chooser);
}

void sdiObjects::createObjList()
{
    auto *editor = new modalObjList(this, getExistingOFNames(), true);
    connect(editor, &modalObjList::SaveObject, this,
            [this, editor](const omObject &obj, const QString &lastFieldName) {
                if (saveObj(obj, lastFieldName))
                    editor->ObjectTaken();
            });
    openDesignerDialog(editor);
}

bool sdiObjects::saveObj(const omObject &obj, QString lastFieldName)
{
    QSqlDatabase *db = m_window->GetDB(true);
    if (!db)
        return false;
    auto object = std::make_unique<omObject>(obj);
    // A table left by an earlier creation holding records keeps them: the object moves past.
    if (newObjectTable::UsableId(*db, obj.id) != obj.id) {
        object->id = newObjectTable::UsableId(*db, qMax(nextOFId, obj.id + 1));
        nextOFId = object->id + 1;
    }
    const QString error = newObjectTable::Create(db, *object);
    if (!error.isEmpty()) {
        m_window->Error(error, this);
        return false;
    }

    selectedFieldName = lastFieldName;
    omObject *stored = object.release();
    AddObject(stored);
    ofOrder.append(stored->id);
    ui->listObjForm->clearSelection();
    addObjItem(stored, true);
    ui->listObjForm->scrollToItem(findListWidgetItem(ui->listObjForm, stored->id));

    // Unwritten, the structure still holds the object: the next save writes it.
    if (!saveStructure())
        ReportSaveFailure();
    writeAdminLog(QStringLiteral("Create object"));
    return true;
}

void sdiObjects::editOF()
{
    if (dialogOpen)
        return;
    omObject *obj = FindObj(selectedOFId);
    if (!obj) {
        if (const omForm *form = FindForm(selectedOFId))
            editForm(form);
        return;
    }
    auto *editor = new modalObjList(this, getExistingOFNames(), false);
    connect(editor, &modalObjList::SaveObject, this,
            [this, editor](const omObject &obj, const QString &lastFieldName) {
                if (saveEditedObj(obj, lastFieldName))
                    editor->ObjectTaken();
            });
    editor->Init(*obj, selectedFieldName);
    openDesignerDialog(editor);
}

bool sdiObjects::renameElementFolder(const QString &from, const QString &to)
{
    if (from == to)
        return true;
    const QString project = projectFolder(m_window->CurrentProject());
    const QString source = deletionGuards::ElementFolder(project, from);
    if (source.isEmpty() || !QFileInfo(source).isDir())
        return true;
    const QString target = deletionGuards::ElementFolder(project, to);
    return !target.isEmpty() && !QFileInfo::exists(target) && QDir().rename(source, target);
}

bool sdiObjects::saveEditedObj(const omObject &obj, QString lastFieldName)
{
    omObject *old = FindObj(obj.id);
    if (!old)
        return false;
    const QString oldName = old->PrefixedName();
    const QString newName = obj.PrefixedName();
    if (!renameElementFolder(oldName, newName)) {
        m_window->Error(Translator::Tr(QStringLiteral(
                            "Cannot rename object. Maybe some of its templates are opened.")),
                        this);
        return false;
    }

    QStringList columns;
    QStringList names;
    for (const omField *field : qAsConst(old->fields)) {
        if (field->id != 0 && !omObject::FindField(&obj, field->id)) {
            columns << QStringLiteral("f%1").arg(field->id);
            names << field->PrefixedName();
        }
    }
    if (!names.isEmpty() &&
        m_window->Question(Translator::Tr(QStringLiteral("Field deletion")),
                           Translator::Tr(QStringLiteral("Fields <b>%1</b> will be deleted. "
                                                         "Continue?"))
                               .arg(names.join(QStringLiteral(", ")).toHtmlEscaped()),
                           Translator::Tr(QStringLiteral("Yes")),
                           Translator::Tr(QStringLiteral("No")), true, this) != QMessageBox::Yes) {
        renameElementFolder(newName, oldName);
        return false;
    }

    auto *stored = new omObject(obj);
    ReplaceObject(old, stored);
    const bool saved = saveStructure();
    if (saved) {
        // Columns change only once the file that describes them is written.
        if (QSqlDatabase *db = m_window->GetDB(true)) {
            QString error = DB::AddColumns(db, stored);
            if (!error.isEmpty())
                m_window->Error(error, this);
            // A link object's columns live in the table named after its two ends.
            const QString table = omObject::TableName(old);
            if (!columns.isEmpty() && !table.isEmpty()) {
                error = DB::DeleteColumns(db, table, columns);
                if (!error.isEmpty() && m_window->LogOn() && logger::instance())
                    logger::instance()->Write(QStringLiteral("Delete columns failed.") + error);
            }
        }
    } else {
        ReplaceObject(stored, old);
        renameElementFolder(newName, oldName);
        ReportSaveFailure();
    }

    // The list shows what the structure now holds.
    const omObject *current = FindObj(obj.id);
    if (QListWidgetItem *item = findListWidgetItem(ui->listObjForm, obj.id)) {
        item->setText(current->PrefixedName());
        ui->listObjForm->clearSelection();
        ui->listObjForm->setCurrentItem(item);
        item->setSelected(true);
    }
    ui->listFields->clearSelection();
    if (!current->fields.isEmpty()) {
        selectedFieldName = lastFieldName;
        const QList<QListWidgetItem *> matches =
            ui->listFields->findItems(lastFieldName, Qt::MatchExactly);
        QListWidgetItem *field = matches.isEmpty() ? ui->listFields->item(0) : matches.first();
        if (field) {
            ui->listFields->setCurrentItem(field);
            field->setSelected(true);
        }
    }
    writeAdminLog(QStringLiteral("Edit object"));
    return saved;
}

void sdiObjects::deleteOFClicked()
{
    const QList<QListWidgetItem *> selected = ui->listObjForm->selectedItems();
    if (selected.isEmpty())
        return;
    selectedOFId = selected.first()->data(Qt::UserRole).toInt();
    deleteOF();
}

bool sdiObjects::confirmDeletion(const QString &title, const QString &text)
{
    return m_window->Question(title, text, Translator::Tr(QStringLiteral("Yes")),
                              Translator::Tr(QStringLiteral("No")), false,
                              this) == QMessageBox::Yes;
}

bool sdiObjects::validateObjDeletion(omObject *obj)
{
    const deletionGuards::refusal refusal = deletionGuards::ObjectInUse(*this, obj);
    if (refusal.text.isEmpty())
        return true;
    if (refusal.box)
        QMessageBox::critical(this, Translator::Tr(QStringLiteral("Object deletion")),
                              refusal.text);
    else
        m_window->Error(refusal.text, this);
    return false;
}

bool sdiObjects::validateFormDeletion(omForm *form)
{
    const deletionGuards::refusal refusal = deletionGuards::FormInUse(*this, form);
    if (refusal.text.isEmpty())
        return true;
    m_window->Error(refusal.text, this);
    return false;
}

bool sdiObjects::removeElement(int id, const std::function<void()> &takeOff,
                               const std::function<void()> &putBack)
{
    const int orderAt = ofOrder.indexOf(id);
    takeOff();
    if (orderAt >= 0)
        ofOrder.removeAt(orderAt);
    // The file is written before anything irreversible happens, so that a failed save
    // leaves file, table and folder as they were.
    if (!saveStructure()) {
        putBack();
        if (orderAt >= 0)
            ofOrder.insert(orderAt, id);
        ReportSaveFailure();
        return false;
    }
    selectedOFId = -1;
    delete findListWidgetItem(ui->listObjForm, id);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listObjForm);
    if (ui->listObjForm->count() > 0) {
        QListWidgetItem *last = ui->listObjForm->item(ui->listObjForm->count() - 1);
        ui->listObjForm->setCurrentItem(last);
        last->setSelected(true);
    } else {
        clearOFDetail();
    }
    return true;
}

void sdiObjects::deleteOF()
{
    const QString folder = projectFolder(m_window->CurrentProject());
    QString prefixedName;
    if (omObject *obj = FindObj(selectedOFId)) {
        prefixedName = obj->PrefixedName();
        if (!confirmDeletion(Translator::Tr(QStringLiteral("Object deletion")),
                             Translator::Tr(QStringLiteral("Delete object <b>%1</b>?"))
                                 .arg(prefixedName.toHtmlEscaped())) ||
            !validateObjDeletion(obj))
            return;
        const int at = objList.indexOf(obj);
        const bool removed = removeElement(
            obj->id, [this, obj] { RemoveObject(obj); }, [this, obj, at] { AddObject(obj, at); });
        writeAdminLog(QStringLiteral("Delete object"));
        if (!removed)
            return;
        // A link object with broken ends names no table.
        const QString table = omObject::TableName(obj);
        QSqlDatabase *db = m_window->GetDB(true);
        if (db && !table.isEmpty()) {
            const QString error = DB::DeleteTable(db, table);
            if (!error.isEmpty())
                m_window->Error(error, this);
        }
    } else if (omForm *form = FindForm(selectedOFId)) {
        prefixedName = form->PrefixedName();
        if (!validateFormDeletion(form) ||
            !confirmDeletion(Translator::Tr(QStringLiteral("Form deletion")),
                             Translator::Tr(QStringLiteral("Delete form <b>%1</b>?"))
                                 .arg(prefixedName.toHtmlEscaped())))
            return;
        const int at = formList.indexOf(form);
        const bool removed = removeElement(
            form->id, [this, form] { RemoveForm(form); }, [this, form, at] { AddForm(form, at); });
        writeAdminLog(QStringLiteral("Delete form"));
        if (!removed)
            return;
    } else {
        return;
    }
    const QString elementFolder = deletionGuards::ElementFolder(folder, prefixedName);
    QDir dir(elementFolder);
    if (elementFolder.isEmpty() || !dir.exists())
        return;
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (!useful || !useful->MoveFolderToRecycleBin(dir))
        m_window->msgBox(Translator::Tr(QStringLiteral("The folder of <b>%1</b> could not be moved "
                                                       "to the trash. It stays in %2"))
                             .arg(prefixedName.toHtmlEscaped(),
                                  QDir::toNativeSeparators(elementFolder).toHtmlEscaped()),
                         Enums::MT_Warning);
}

void sdiObjects::moveObjForm(int row)
{
    QListWidget *list = ui->listObjForm;
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    const int from = list->row(selected.first());
    if (from == row || row < 0 || row > list->count() || list->count() < 2)
        return;
    const int id = selected.first()->data(Qt::UserRole).toInt();
    if (!FindObj(id) && !FindForm(id))
        return;
    // The list may show only some elements: the order moves by the ids the user sees.
    const bool toEnd = row == list->count();
    const int targetId = list->item(toEnd ? row - 1 : row)->data(Qt::UserRole).toInt();
    if (!orderMove::Move(ofOrder, id, targetId, toEnd))
        return;

    refillingLists = true;
    QListWidgetItem *item = list->takeItem(from);
    list->insertItem(from < row ? row - 1 : row, item);
    refillingLists = false;
    list->clearSelection();
    list->setCurrentItem(item);
    item->setSelected(true);

    list->setAcceptDrops(false);
    if (!saveStructure())
        ReportSaveFailure();
    list->setAcceptDrops(true);
}
