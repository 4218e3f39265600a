#include "designer/modalmacrostandin.h"
#include "ui_modalmacrostandin.h"

#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "designer/standinchoices.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "model/omoperationcase.h"
#include "widgets/windowhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

modalMacroStandIn::modalMacroStandIn(sdiObjects *page, Enums::MacroType type,
                                     const QStringList &names, QLocale::Language lang)
    : sizeSavingDialog(page && page->m_window ? page->m_window->HostWidget() : nullptr),
      ui(new Ui::modalMacroStandIn), page(page), names(names), macro(omOperation::createMacro(type))
{
    ui->setupUi(this);
    const QString name = EditorName(type);
    standInChoices::Frame(this, page ? page->m_window : nullptr, name.toLatin1().constData(),
                          "Operation", ui->ctrl_Save, ui->ctrl_Cancel);
    setWindowTitle(standInChoices::MacroKindName(type));
    standInChoices::Captions({{ui->label_Prefix, "Prefix"},
                              {ui->label_Name, "Name"},
                              {ui->label_Owner, "Object or form"}});
    ui->checkActive->setText(Translator::Tr(QStringLiteral("Active")));
    if (auto *declension = dynamic_cast<omOperationCase *>(macro.get())) {
        if (lang != QLocale::AnyLanguage)
            declension->language = lang;
    }
    ui->comboOwner->addItem(QString(), -1);
    if (page) {
        for (const int id : qAsConst(page->ofOrder)) {
            if (const omObject *object = page->FindObj(id))
                ui->comboOwner->addItem(object->PrefixedName(), id);
            else if (const omForm *form = page->FindForm(id))
                ui->comboOwner->addItem(form->PrefixedName(), id);
        }
    }
    if (macro)
        ui->checkActive->setChecked(macro->active);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalMacroStandIn::save);
}

modalMacroStandIn::~modalMacroStandIn()
{
    delete ui;
}

QString modalMacroStandIn::EditorName(int type)
{
    switch (type) {
    case Enums::MacroT_SetValue:
        return QStringLiteral("modalMacroSetValue");
    case Enums::MacroT_RunMacro:
        return QStringLiteral("modalMacroRunMacro");
    case Enums::MacroT_Declension:
        return QStringLiteral("modalMacroCase");
    case Enums::MacroT_Organization:
        return QStringLiteral("modalMacroDadataINN");
    case Enums::MacroT_PrevValue:
        return QStringLiteral("modalMacroPrevRecData");
    case Enums::MacroT_UrlEncode:
        return QStringLiteral("modalMacroUrlEncoding");
    default:
        return QString();
    }
}

void modalMacroStandIn::Init(const omOperation *stored, bool editing, bool copy)
{
    if (!stored)
        return;
    std::unique_ptr<omOperation> loaded(omOperation::createMacro(stored));
    if (!loaded)
        return;
    macro = std::move(loaded);
    edit = editing && !copy;
    ui->editPrefix->setText(macro->prefix);
    ui->editName->setText(macro->name);
    ui->checkActive->setChecked(macro->active);
    standInChoices::Choose(ui->comboOwner, macro->ownerId);
    // A copy is a new operation: its own name is free to take.
    if (edit)
        names.removeAll(macro->PrefixedName());
}

void modalMacroStandIn::save()
{
    if (!macro)
        return;
    const QString prefix = ui->editPrefix->text().trimmed();
    const QString name = ui->editName->text().trimmed();
    const int owner = standInChoices::Chosen(ui->comboOwner);
    const bool badName = name.isEmpty() || names.contains(prefix + name);
    standInChoices::Mark(ui->editName, badName);
    standInChoices::Mark(ui->comboOwner, owner < 0);
    if (badName || owner < 0)
        return;
    macro->prefix = prefix;
    macro->name = name;
    macro->active = ui->checkActive->isChecked();
    macro->ownerId = owner;
    if (!edit && page)
        macro->id = page->nextMacroId++;
    emit SaveMacro(macro.get(), edit);
    accept();
}
