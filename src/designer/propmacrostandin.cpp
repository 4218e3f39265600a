#include "designer/propmacrostandin.h"
#include "ui_propmacrostandin.h"

#include "core/str2.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "designer/standinchoices.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omoperation.h"

propMacroStandIn::propMacroStandIn(sdiObjects *page)
    : QWidget(page), ui(new Ui::propMacroStandIn), page(page)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("macroPanel"));
    standInChoices::Captions({{ui->label_MacroName, "Name"},
                              {ui->label_MacroActive, "Active"},
                              {ui->label_MacroOwner, "Object or form"}});
    ui->tabWidget_Macro->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/macro.png")));
    ui->btnMacroGoto->setToolTip(Translator::Tr(QStringLiteral("Go to")));
    connect(ui->btnMacroGoto, &QPushButton::clicked, this, [this] {
        if (macro)
            emit GotoObjForm(macro->ownerId);
    });
    LoadEmpty();
}

propMacroStandIn::~propMacroStandIn()
{
    delete ui;
}

void propMacroStandIn::LoadMacro(omOperation *shown)
{
    if (!shown) {
        LoadEmpty();
        return;
    }
    macro = shown;
    ui->tabWidget_Macro->setTabText(0, standInChoices::MacroKindName(shown->type));
    ui->macroContent->show();
    ui->line_MacroName->setText(shown->PrefixedName());
    ui->line_MacroActive->setText(Str2::YesNo(shown->active, true));
    QString owner;
    if (page) {
        if (const omObject *object = page->FindObj(shown->ownerId))
            owner = object->PrefixedName();
        else if (const omForm *form = page->FindForm(shown->ownerId))
            owner = form->PrefixedName();
    }
    ui->line_MacroOwner->setText(owner);
    ui->btnMacroGoto->setEnabled(!owner.isEmpty());
}

void propMacroStandIn::LoadEmpty()
{
    macro = nullptr;
    ui->tabWidget_Macro->setTabText(0, Translator::Tr(QStringLiteral("Properties")));
    ui->macroContent->hide();
    ui->line_MacroName->clear();
    ui->line_MacroActive->clear();
    ui->line_MacroOwner->clear();
}
