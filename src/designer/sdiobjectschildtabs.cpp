// The child tabs of a list form on the designer page: adding and editing them through their
// dialog, the links and link objects they need, deleting, moving and the property rows.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include "core/str.h"
#include "core/str2.h"
#include "core/translator.h"
#include "designer/fielddetail.h"
#include "designer/modallinkformchild.h"
#include "formulas/usefulfunctions.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "storage/db.h"
#include "structure/childtablinks.h"
#include "structure/newobjecttable.h"
#include "widgets/contextmenu.h"
#include "widgets/windowhost.h"

#include <QGridLayout>
#include <QListWidget>
#include <QToolButton>

namespace {
// A form holds no more tabs than this.
const int MaxChildTabs = 64;

using trKeys::trKey;

int selectedChildId(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
}
} // namespace

omFormLink *sdiObjects::currentListForm() const
{
    omForm *form = FindForm(selectedOFId);
    return form && form->type == Enums::FormT_List ? dynamic_cast<omFormLink *>(form) : nullptr;
}

void sdiObjects::tabFormLinkClicked(int index)
{
    if (index >= 0 && index < ui->stackedWidget_FormLink->count())
        ui->stackedWidget_FormLink->setCurrentIndex(index);
}

void sdiObjects::addFormLinkChild()
{
    omFormLink *form = currentListForm();
    if (!form || dialogOpen)
        return;
    QStringList names;
    QList<int> ids;
    for (const omFormChild *tab : qAsConst(form->children)) {
        if (tab) {
            names << tab->name;
            ids << tab->childObjectId;
        }
    }
    auto *dialog = new modalLinkFormChild(this, form, false, names, ids);
    connect(dialog, &modalLinkFormChild::SaveFormChild, this, &sdiObjects::saveFormLinkChild);
    openDesignerDialog(dialog);
}

void sdiObjects::editFormLinkChild()
{
    omFormLink *form = currentListForm();
    if (!form || dialogOpen)
        return;
    const int id = selectedChildId(ui->listFormLink_Children);
    omObject *child = id == -1 ? nullptr : FindObj(id);
    omFormChild *tab = child ? form->FindChild(id) : nullptr;
    if (!tab)
        return;
    QStringList names;
    for (const omFormChild *each : qAsConst(form->children)) {
        if (each)
            names << each->name;
    }
    auto *dialog = new modalLinkFormChild(this, form, true, names, {});
    dialog->Init(tab, child);
    connect(dialog, &modalLinkFormChild::SaveFormChild, this, &sdiObjects::saveFormLinkChild);
    openDesignerDialog(dialog);
}

bool sdiObjects::addLinkField(omObject *object, std::unique_ptr<omObjLinkField> link)
{
    QSqlDatabase *db = m_window->GetDB(true);
    if (!db)
        return false;
    // A field without its column would break every read of the object's table.
    const QString error = DB::AddColumn(db, object->id, link->id, Enums::FT_Object);
    if (!error.isEmpty()) {
        m_window->Error(error, this);
        return false;
    }
    object->AppendField(link.release());
    ++object->nextFieldId;
    return true;
}

bool sdiObjects::addDependencyLink(omObject *child, const omFormChild &tab)
{
    if (tab.dependObjectId2 == -1 || !child->FindLinksToObject(tab.dependObjectId2).isEmpty())
        return true;
    const omObject *second = FindObj(tab.dependObjectId2);
    return second && addLinkField(child, childTabLinks::DependencyLink(*child, *second));
}

bool sdiObjects::addLinkObject(int first, int second)
{
    std::unique_ptr<omObject> link = childTabLinks::LinkObject(*this, first, second);
    if (!link)
        return true;
    QSqlDatabase *db = m_window->GetDB(true);
    if (!db)
        return false;
    // A link object without its table makes the next load refuse the project.
    const QString error = newObjectTable::CreateLink(db, first, second);
    if (!error.isEmpty()) {
        m_window->Error(error, this);
        return false;
    }
    link->id = nextOFId++;
    omObject *stored = link.release();
    AddObject(stored);
    ofOrder.append(stored->id);
    addObjItem(stored, false);
    return true;
}

void sdiObjects::saveFormLinkChild(omFormChild *tab, bool edit)
{
    // A new tab passes to the page; one that is not stored goes.
    std::unique_ptr<omFormChild> handed(edit ? nullptr : tab);
    omFormLink *form = currentListForm();
    if (!form || !tab)
        return;
    omObject *child = FindObj(tab->childObjectId);
    if (edit) {
        omFormChild *stored = form->FindChild(tab->childObjectId);
        if (!stored || !child || !addDependencyLink(child, *tab))
            return;
        if (stored != tab) {
            form->children.replace(form->children.indexOf(stored), tab);
            delete stored;
        }
    } else {
        omObject *formObject = FindObj(form->objectId);
        const bool linked =
            tab->relation == Enums::Rel_Subordinated || tab->relation == Enums::Rel_Equal;
        if (linked && (!formObject || !child))
            return;
        if (tab->relation == Enums::Rel_Subordinated) {
            std::unique_ptr<omObjLinkField> inner = childTabLinks::InnerLink(*child, *formObject);
            if ((inner && !addLinkField(child, std::move(inner))) ||
                !addDependencyLink(child, *tab))
                return;
        } else if (tab->relation == Enums::Rel_Equal && !addLinkObject(formObject->id, child->id)) {
            return;
        }
        form->children.append(handed.release());
    }
    if (!saveStructure()) {
        ReportSaveFailure();
        return;
    }
    showFormLinkChildren(form, tab->childObjectId);
}

void sdiObjects::deleteFormLinkChild()
{
    omFormLink *form = currentListForm();
    const int id = selectedChildId(ui->listFormLink_Children);
    const omFormChild *tab = form && id != -1 ? form->FindChild(id) : nullptr;
    if (!tab)
        return;
    if (!confirmDeletion(trKey("Child object deletion"),
                         trKey("Delete child object <b>%1</b>?").arg(tab->name)))
        return;
    // The structure may have changed while the question was open.
    form = currentListForm();
    omFormChild *gone = form ? form->FindChild(id) : nullptr;
    if (!gone)
        return;
    form->children.removeOne(gone);
    delete gone;
    if (!saveStructure()) {
        ReportSaveFailure();
        return;
    }
    showFormLinkChildren(form, -1);
}

void sdiObjects::moveFormLinkChild(int step)
{
    omFormLink *form = currentListForm();
    QListWidget *list = ui->listFormLink_Children;
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (!form || selected.isEmpty())
        return;
    const int row = list->row(selected.first());
    const int target = row + step;
    if (target < 0 || target >= list->count() || target >= form->children.size())
        return;
    form->children.move(row, target);
    if (!saveStructure()) {
        // The list shows the order in memory, and the file keeps the old one.
        form->children.move(target, row);
        ReportSaveFailure();
        return;
    }
    list->clearSelection();
    QListWidgetItem *item = list->takeItem(row);
    list->insertItem(target, item);
    list->setCurrentItem(item);
    item->setSelected(true);
}

void sdiObjects::moveFormLinkChildUp()
{
    moveFormLinkChild(-1);
}

void sdiObjects::moveFormLinkChildDown()
{
    moveFormLinkChild(1);
}

void sdiObjects::showFormLinkChildren(omFormLink *form, int childObjectId)
{
    QListWidget *list = ui->listFormLink_Children;
    list->clear();
    if (!form)
        return;
    btnChildAdd->setEnabled(form->children.size() < MaxChildTabs);
    bool first = true;
    for (const omFormChild *tab : qAsConst(form->children)) {
        if (!tab)
            continue;
        auto *item = new QListWidgetItem(tab->name, list);
        item->setData(Qt::UserRole, tab->childObjectId);
        if (childObjectId == -1 ? first : tab->childObjectId == childObjectId) {
            list->setCurrentItem(item);
            item->setSelected(true);
        }
        first = false;
    }
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(list);
}

void sdiObjects::selectedFormLinkChildChanged()
{
    QGridLayout *grid = ui->gridFormLink_ChildProp;
    clearGridLayout(grid);
    const int id = selectedChildId(ui->listFormLink_Children);
    omFormLink *form = selectedOFId == -1 || ui->listFormLink_Children->selectedItems().isEmpty()
                           ? nullptr
                           : dynamic_cast<omFormLink *>(FindForm(selectedOFId));
    const omFormChild *tab = form ? form->FindChild(id) : nullptr;
    if (!tab)
        return;
    const omObject *child = FindObj(tab->childObjectId);
    QString objectText = child ? child->PrefixedName() : QString();
    if (tab->childObjectId == 0)
        objectText = Str::AllObjectsAndForms();
    QString gotoText;
    if (tab->gotoId != -1) {
        if (const omForm *target = FindForm(tab->gotoId))
            gotoText = target->PrefixedName();
        else if (const omObject *target = FindObj(tab->gotoId))
            gotoText = target->PrefixedName();
    }
    const auto line = [](const char *caption, const QString &value) {
        return detailRow::Make(detailRow::Line, trKey(caption), value);
    };
    placeRows(grid, -1,
              {line("Name", tab->name),
               detailRow::Make(detailRow::Jump, trKey("Object"), objectText, tab->childObjectId),
               line("Relation", Str2::FormRelation(Enums::FormRelation(tab->relation))),
               line("Control", trKey(tab->manageRecords ? "allowed" : "forbidden")),
               line("Go to", gotoText)});
    addBottomSpacer(grid, 5);
}

void sdiObjects::formLinkChildContextMenu(const QPoint &pos)
{
    auto *list = qobject_cast<QListWidget *>(sender());
    if (!list)
        list = ui->listFormLink_Children;
    const QListWidgetItem *item = list->itemAt(pos);
    omFormLink *form = currentListForm();
    const int id = item ? item->data(Qt::UserRole).toInt() : -1;
    if (!form || id == -1 || !form->FindChild(id))
        return;
    menuFormLinkChildren->popup(list->viewport()->mapToGlobal(pos));
}
