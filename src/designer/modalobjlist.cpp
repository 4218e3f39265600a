#include "designer/modalobjlist.h"
#include "ui_modalobjlist.h"

#include "core/translator.h"
#include "designer/propfield.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QKeySequence>

namespace {
void markWrong(QWidget *edit, bool wrong)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->PinkStylesheet(edit, wrong);
}
} // namespace

modalObjList::modalObjList(sdiObjects *page, QStringList existing, bool isNew, bool)
    : sizeSavingDialog(page && page->m_window ? page->m_window->HostWidget() : nullptr),
      ui(new Ui::modalObjList), page(page), existing(std::move(existing)), isNew(isNew),
      object(0, QString(), 1)
{
    ui->setupUi(this);
    panel = new propField(this, page, &object);
    ui->gl_Work->addWidget(panel, 5, 0, 1, 3);
    connect(panel, &propField::NameEdited, this, &modalObjList::fieldNameEdited);
    connect(ui->listFields, &QListWidget::currentItemChanged, this, &modalObjList::fieldSelected);
    windowHost *window = page ? page->m_window : nullptr;
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Content);
    setWindowTitle(Translator::Tr(QStringLiteral("Object")));
    ui->label_Prefix->setText(Translator::Tr(QStringLiteral("Prefix")));
    ui->label_Name->setText(Translator::Tr(QStringLiteral("Name")));
    ui->ctrl_AddField->setText(Translator::Tr(QStringLiteral("Add field")));
    ui->ctrl_DeleteField->setText(Translator::Tr(QStringLiteral("Delete field")));
    ui->ctrl_AddField->setToolTip(ui->ctrl_AddField->text());
    ui->ctrl_DeleteField->setToolTip(ui->ctrl_DeleteField->text());
    ui->ctrl_Save->setText(Translator::Tr(QStringLiteral("Save")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    ui->ctrl_AddField->setIcon(QIcon(QStringLiteral(":/tool/img/tool/plus.png")));
    ui->ctrl_DeleteField->setIcon(QIcon(QStringLiteral(":/tool/img/tool/minus.png")));
    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    ui->comboFieldType->addItem(Translator::Tr(QStringLiteral("String")), Enums::FT_String);
    ui->comboFieldType->addItem(Translator::Tr(QStringLiteral("Number")), Enums::FT_Number);
    ui->comboFieldType->addItem(Translator::Tr(QStringLiteral("Date")), Enums::FT_Date);
    ui->comboFieldType->addItem(Translator::Tr(QStringLiteral("Text")), Enums::FT_Text);

    connect(ui->ctrl_AddField, &QToolButton::clicked, this, &modalObjList::addField);
    connect(ui->ctrl_DeleteField, &QToolButton::clicked, this, &modalObjList::deleteField);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalObjList::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(ui->ctrl_Save, QKeySequence::Save);
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
    }
}

modalObjList::~modalObjList()
{
    delete ui;
}

void modalObjList::Init(const omObject &source, const QString &fieldName)
{
    // The panel lets go of a field before the field goes.
    panel->LoadField(nullptr);
    object = source;
    panel->SetObject(&object);
    existing.removeAll(object.PrefixedName());
    ui->editPrefix->setText(object.prefix);
    ui->editName->setText(object.name);
    fillFields(fieldName);
}

void modalObjList::fillFields(const QString &current)
{
    panel->LoadField(nullptr);
    ui->listFields->clear();
    for (const omField *field : qAsConst(object.fields)) {
        auto *item = new QListWidgetItem(field->PrefixedName(), ui->listFields);
        item->setData(Qt::UserRole, field->id);
        if (field->PrefixedName() == current)
            ui->listFields->setCurrentItem(item);
    }
    if (!ui->listFields->currentItem() && ui->listFields->count() > 0)
        ui->listFields->setCurrentRow(0);
}

void modalObjList::fieldSelected()
{
    const QListWidgetItem *item = ui->listFields->currentItem();
    omField *field =
        item ? omObject::FindField(&object, item->data(Qt::UserRole).toInt()) : nullptr;
    if (field)
        panel->LoadField(field);
    else
        panel->LoadEmpty();
}

void modalObjList::fieldNameEdited(int, QString, QString newName)
{
    if (QListWidgetItem *item = ui->listFields->currentItem())
        item->setText(newName);
}

void modalObjList::addField()
{
    QString name = ui->editFieldName->text().trimmed();
    if (name.isEmpty())
        name = panel->GetUniqueName(Translator::Tr(QStringLiteral("Field")));
    const bool taken = omObject::FindFieldByPrefixedName(&object, name) != nullptr;
    markWrong(ui->editFieldName, taken);
    if (taken)
        return;
    const auto type = Enums::FieldType(ui->comboFieldType->currentData().toInt());
    omField *field = omField::createField(type, object.nextFieldId, name);
    if (!field)
        return;
    ++object.nextFieldId;
    object.AppendField(field);
    ui->editFieldName->clear();
    fillFields(name);
}

void modalObjList::deleteField()
{
    const QListWidgetItem *item = ui->listFields->currentItem();
    if (!item)
        return;
    panel->LoadField(nullptr);
    object.RemoveField(item->data(Qt::UserRole).toInt());
    fillFields(QString());
}

void modalObjList::save()
{
    for (const omField *field : qAsConst(object.fields)) {
        if (field->name.isEmpty()) {
            if (mainWindow)
                mainWindow->Error(
                    Translator::Tr(QStringLiteral("The object contains an empty field names.")),
                    this);
            return;
        }
    }
    const QString name = ui->editName->text().trimmed();
    const QString prefix = ui->editPrefix->text();
    const bool wrong = name.isEmpty() || existing.contains(prefix + name);
    markWrong(ui->editName, wrong);
    if (wrong)
        return;
    object.name = name;
    object.prefix = prefix;
    // An id once taken is never given back, even when the page refuses the object.
    if (isNew && page) {
        object.id = page->nextOFId++;
        isNew = false;
    }
    const QListWidgetItem *current = ui->listFields->currentItem();
    emit SaveObject(object, current ? current->text() : QString());
    accept();
}
