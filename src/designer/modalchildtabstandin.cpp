#include "designer/modalchildtabstandin.h"
#include "ui_modalchildtabstandin.h"

#include "core/str.h"
#include "core/str2.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "designer/standinchoices.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "widgets/windowhost.h"

#include <algorithm>

modalChildTabStandIn::modalChildTabStandIn(sdiObjects *page, omFormLink *form, bool edit,
                                           QStringList names, QList<int> usedIds)
    : sizeSavingDialog(page && page->m_window ? page->m_window->HostWidget() : nullptr),
      ui(new Ui::modalChildTabStandIn), page(page), form(form), edit(edit), names(std::move(names)),
      created(std::make_unique<omFormChild>()), tab(created.get())
{
    ui->setupUi(this);
    standInChoices::Frame(this, page ? page->m_window : nullptr, "modalLinkFormChild",
                          "Child object", ui->ctrl_Save, ui->ctrl_Cancel);
    standInChoices::Captions({{ui->label_Name, "Name"},
                              {ui->label_Object, "Object"},
                              {ui->label_Relation, "Relation"},
                              {ui->label_Control, "Control"},
                              {ui->label_Goto, "Go to"},
                              {ui->label_Depend, "Object of 2nd level"}});
    ui->comboRelation->addItem(Str2::FormRelation(Enums::Rel_Subordinated),
                               int(Enums::Rel_Subordinated));
    ui->comboRelation->addItem(Str2::FormRelation(Enums::Rel_Equal), int(Enums::Rel_Equal));
    ui->checkControl->setText(Translator::Tr(QStringLiteral("allowed")));

    // Every object but the system object, the form's own, link objects and those with a tab
    // already, by name; the system object last.
    ui->comboObject->addItem(QString(), -1);
    QList<const omObject *> objects;
    const omObject *system = nullptr;
    if (page) {
        for (const omObject *object : qAsConst(page->objList)) {
            if (object->id == 0)
                system = object;
            else if ((!form || object->id != form->objectId) && object->type != Enums::OT_Link &&
                     !usedIds.contains(object->id))
                objects << object;
        }
    }
    std::sort(objects.begin(), objects.end(), [](const omObject *a, const omObject *b) {
        return a->PrefixedName().compare(b->PrefixedName(), Qt::CaseInsensitive) < 0;
    });
    for (const omObject *object : qAsConst(objects))
        ui->comboObject->addItem(object->PrefixedName(), object->id);
    if (system && !usedIds.contains(0))
        ui->comboObject->addItem(Str::AllObjectsAndForms(), 0);

    // A tab may depend on the list of another tab of the form.
    ui->comboDepend->addItem(QString(), -1);
    if (form && page) {
        for (const omFormChild *other : qAsConst(form->children)) {
            const omObject *object = other ? page->FindObj(other->childObjectId) : nullptr;
            if (object && object->id != 0)
                ui->comboDepend->addItem(object->PrefixedName(), object->id);
        }
    }
    fillGoto(-1);
    connect(ui->comboObject, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &modalChildTabStandIn::objectChosen);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalChildTabStandIn::save);
}

modalChildTabStandIn::~modalChildTabStandIn()
{
    delete ui;
}

void modalChildTabStandIn::fillGoto(int objectId)
{
    ui->comboGoto->clear();
    ui->comboGoto->addItem(QString(), -1);
    const omObject *object = page && objectId > 0 ? page->FindObj(objectId) : nullptr;
    if (!object)
        return;
    const QList<omForm *> forms = page->FindObjForms(objectId);
    for (const omForm *each : forms)
        ui->comboGoto->addItem(each->PrefixedName(), each->id);
    ui->comboGoto->addItem(object->PrefixedName(), object->id);
}

void modalChildTabStandIn::objectChosen()
{
    const int id = standInChoices::Chosen(ui->comboObject);
    fillGoto(id);
    const omObject *object = page && id >= 0 ? page->FindObj(id) : nullptr;
    if (object && ui->editName->text().trimmed().isEmpty())
        ui->editName->setText(id == 0 ? Str::AllObjectsAndForms() : object->name);
}

void modalChildTabStandIn::Init(omFormChild *stored, omObject *child)
{
    if (!stored || !child)
        return;
    tab = stored;
    created.reset();
    names.removeAll(tab->name);
    ui->comboObject->blockSignals(true);
    ui->comboObject->clear();
    ui->comboObject->addItem(child->id == 0 ? Str::AllObjectsAndForms() : child->PrefixedName(),
                             child->id);
    ui->comboObject->setEnabled(false);
    ui->comboObject->blockSignals(false);
    fillGoto(child->id);
    // A tab does not depend on its own list.
    const int own = ui->comboDepend->findData(child->id);
    if (own > 0)
        ui->comboDepend->removeItem(own);
    ui->editName->setText(tab->name);
    standInChoices::Choose(ui->comboRelation, tab->relation);
    // The relation of a stored tab decides its links; it is not changed here.
    ui->comboRelation->setEnabled(false);
    ui->checkControl->setChecked(tab->manageRecords);
    standInChoices::Choose(ui->comboGoto, tab->gotoId);
    standInChoices::Choose(ui->comboDepend, tab->dependObjectId2);
    ui->comboDepend->setEnabled(tab->relation != Enums::Rel_Equal);
}

void modalChildTabStandIn::save()
{
    const QString name = ui->editName->text().trimmed();
    const bool wrongName = name.isEmpty() || names.contains(name);
    standInChoices::Mark(ui->editName, wrongName);
    const int objectId = standInChoices::Chosen(ui->comboObject);
    standInChoices::Mark(ui->comboObject, objectId < 0);
    if (wrongName || objectId < 0)
        return;
    const int relation = ui->comboRelation->currentData().toInt();
    if (relation == Enums::Rel_Subordinated && (objectId == 0 || (form && form->objectId == 0))) {
        if (page && page->m_window)
            page->m_window->Error(
                Translator::Tr(QStringLiteral("System object can only be used in equal link.")),
                this);
        return;
    }
    tab->name = name;
    if (!edit)
        tab->childObjectId = objectId;
    tab->relation = relation;
    tab->manageRecords = ui->checkControl->isChecked();
    tab->gotoId = standInChoices::Chosen(ui->comboGoto);
    tab->dependObjectId2 = standInChoices::Chosen(ui->comboDepend);
    omFormChild *handed = tab;
    created.release();
    emit SaveFormChild(handed, edit);
    accept();
}
