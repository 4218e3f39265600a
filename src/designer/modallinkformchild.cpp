#include "designer/modallinkformchild.h"
#include "ui_modallinkformchild.h"

#include "core/translator.h"
#include "designer/gotobox.h"
#include "designer/idbox.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "widgets/windowhost.h"

#include <QKeySequence>

#include <algorithm>

modalLinkFormChild::modalLinkFormChild(sdiObjects *designer, omFormLink *form, bool edit,
                                       QStringList tabNames, QList<int> childObjectIds)
    : sizeSavingDialog(designer && designer->m_window ? designer->m_window->HostWidget() : nullptr),
      ui(new Ui::modalLinkFormChild), designer(designer), formObjectId(form ? form->objectId : -1),
      edit(edit), form(form), created(std::make_unique<omFormChild>()), child(created.get()),
      names(std::move(tabNames))
{
    ui->setupUi(this);
    windowHost *window = designer ? designer->m_window : nullptr;
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Content);
    translateUi();

    ui->tabWidget->setCurrentWidget(ui->tab_General);
    // The dependency lists are kept and saved, but not shown.
    ui->tabWidget->removeTab(ui->tabWidget->indexOf(ui->tab_Dependency));
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);

    const omObject *formObject = designer ? designer->FindObj(formObjectId) : nullptr;
    if (!formObject) {
        // Without the form's object no tab can be linked to it.
        ui->ctrl_Save->setEnabled(false);
        return;
    }
    ui->comboLevel1->addItem(formObject->PrefixedName());
    if (edit) {
        ui->comboObject->setEnabled(false);
        ui->btnSubordinated->setEnabled(false);
        ui->btnEqual->setEnabled(false);
    } else {
        ui->comboObject->addItem(QString(), -1);
        QList<const omObject *> candidates;
        const omObject *system = nullptr;
        for (const omObject *object : designer->Objects()) {
            if (object->id == 0)
                system = object;
            else if (object->id != formObjectId && object->type != Enums::OT_Link &&
                     !childObjectIds.contains(object->id))
                candidates << object;
        }
        std::stable_sort(
            candidates.begin(), candidates.end(), [](const omObject *a, const omObject *b) {
                return a->PrefixedName().compare(b->PrefixedName(), Qt::CaseInsensitive) < 0;
            });
        for (const omObject *object : qAsConst(candidates))
            ui->comboObject->addItem(object->PrefixedName(), object->id);
        // A second tab on the same object could not be told apart from the first.
        if (system && !childObjectIds.contains(0))
            ui->comboObject->addItem(system->name, 0);
    }

    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    ui->tabWidget->setTabIcon(0, QIcon(QStringLiteral(":/ctrl/img/ctrl/obj_list.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        ui->tabWidget->setIconSize(useful->IconSize());
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence::Save);
    }
    connect(ui->editName, &QLineEdit::textEdited, this, &modalLinkFormChild::nameEdited);
    connect(ui->comboObject, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkFormChild::objectChanged);
    connect(ui->btnSubordinated, &QPushButton::clicked, this, &modalLinkFormChild::relationChanged);
    connect(ui->btnEqual, &QPushButton::clicked, this, &modalLinkFormChild::relationChanged);
    connect(ui->comboLevel3, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkFormChild::depObjChanged);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalLinkFormChild::save);
}

modalLinkFormChild::~modalLinkFormChild()
{
    delete ui;
}

void modalLinkFormChild::translateUi()
{
    setWindowTitle(Translator::Tr(windowTitle()));
    for (QLabel *label : findChildren<QLabel *>())
        label->setText(Translator::Tr(label->text()));
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        button->setText(Translator::Tr(button->text()));
    for (QFrame *frame : {ui->frame_Relation, ui->frame_Control})
        frame->setToolTip(Translator::Tr(frame->toolTip()));
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        ui->tabWidget->setTabText(i, Translator::Tr(ui->tabWidget->tabText(i)));
}

int modalLinkFormChild::chosenObjectId() const
{
    return idBox::Current(ui->comboObject);
}

void modalLinkFormChild::Init(omFormChild *stored, omObject *object)
{
    if (!stored || !object)
        return;
    child = stored;
    created.reset();
    ui->editName->setText(child->name);
    names.removeOne(child->name);
    // The only entry becomes current, which fills the go-to and dependency lists.
    ui->comboObject->addItem(object->PrefixedName(), object->id);
    if (child->relation == Enums::Rel_Subordinated)
        ui->btnSubordinated->setChecked(true);
    else if (child->relation == Enums::Rel_Equal)
        ui->btnEqual->setChecked(true);
    (child->manageRecords ? ui->btnAllowed : ui->btnForbidden)->setChecked(true);
    idBox::SelectIfPresent(ui->comboLevel3, child->dependObjectId3);
    idBox::SelectIfPresent(ui->comboLevel2, child->dependObjectId2);
    idBox::SelectIfPresent(ui->comboDataFrom, child->dataObjectId);
}

void modalLinkFormChild::objectChanged()
{
    usefulFunctions::Pink(ui->comboObject, false);
    updateGoto();
    updateDependencies();
    if (!ui->comboObject->currentText().isEmpty() && ui->editName->text().isEmpty()) {
        if (const omObject *object = designer->FindObj(chosenObjectId()))
            ui->editName->setText(object->name);
    }
}

void modalLinkFormChild::updateGoto()
{
    ui->comboGoto->clear();
    const int id = chosenObjectId();
    const omObject *object = id > 0 ? designer->FindObj(id) : nullptr;
    if (!object)
        return;
    ui->comboGoto->addItem(QString(), -1);
    gotoBox::Append(ui->comboGoto, *designer, *object, false);
    idBox::SelectIfPresent(ui->comboGoto, child->gotoId);
}

void modalLinkFormChild::updateDependencies()
{
    const int id = chosenObjectId();
    const omObject *object = id == -1 ? nullptr : designer->FindObj(id);
    if (!object)
        return;
    refilling = true;
    ui->comboLevel3->clear();
    ui->comboLevel3->addItem(QString(), -1);
    for (const omField *field : omObject::FindFieldsByType(object, Enums::FT_Object)) {
        const auto *link = static_cast<const omObjLinkField *>(field);
        if (const omObject *target = designer->FindObj(link->objectId))
            ui->comboLevel3->addItem(target->PrefixedName(), target->id);
    }
    ui->comboLevel2->clear();
    ui->comboLevel2->addItem(QString(), -1);
    if (form) {
        for (const omFormChild *tab : qAsConst(form->children)) {
            const omObject *other =
                tab && tab->childObjectId != id ? designer->FindObj(tab->childObjectId) : nullptr;
            if (other)
                ui->comboLevel2->addItem(other->PrefixedName(), other->id);
        }
    }
    refilling = false;
}

void modalLinkFormChild::depObjChanged()
{
    if (refilling)
        return;
    ui->comboDataFrom->clear();
    ui->comboDataFrom->addItem(QString(), -1);
    const int id = chosenObjectId();
    const int third = idBox::Current(ui->comboLevel3);
    if (id == -1 || third == -1)
        return;
    for (const omObject *object : designer->Objects()) {
        if (object->id != id && !object->FindLinksToObject(third).isEmpty())
            ui->comboDataFrom->addItem(object->PrefixedName(), object->id);
    }
}

void modalLinkFormChild::nameEdited(QString text)
{
    const QString name = text.trimmed();
    usefulFunctions::Pink(ui->editName, name.isEmpty() || names.contains(name));
}

void modalLinkFormChild::relationChanged()
{
    // The dependency page is not in the tab strip, so this changes nothing visible.
    ui->tabWidget->setTabEnabled(1, ui->btnEqual->isChecked());
}

void modalLinkFormChild::save()
{
    const QString name = ui->editName->text().trimmed();
    if (name.isEmpty() || names.contains(name)) {
        usefulFunctions::Pink(ui->editName, true);
        return;
    }
    const int objectId = chosenObjectId();
    if (objectId == -1) {
        usefulFunctions::Pink(ui->comboObject, true);
        return;
    }
    const bool subordinated = ui->btnSubordinated->isChecked();
    if (subordinated && (formObjectId == 0 || objectId == 0)) {
        if (mainWindow)
            mainWindow->Error(
                Translator::Tr(QStringLiteral("Error")),
                Translator::Tr(QStringLiteral("System object can only be used in equal link.")),
                this);
        return;
    }
    child->name = name;
    if (!edit)
        child->childObjectId = objectId;
    child->relation = subordinated ? Enums::Rel_Subordinated : Enums::Rel_Equal;
    child->manageRecords = ui->btnAllowed->isChecked();
    child->gotoId = ui->comboGoto->currentText().isEmpty() ? -1 : idBox::Current(ui->comboGoto);
    child->dependObjectId3 = idBox::Current(ui->comboLevel3);
    child->dependObjectId2 = idBox::Current(ui->comboLevel2);
    child->dataObjectId = idBox::Current(ui->comboDataFrom);
    omFormChild *handed = child;
    created.release();
    emit SaveFormChild(handed, edit);
    accept();
}
