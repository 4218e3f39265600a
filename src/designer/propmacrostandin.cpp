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
    standInChoices::Captions({{ui->label_Name, "Name"},
                              {ui->label_Active, "Active"},
                              {ui->label_Owner, "Object or form"}});
    ui->btnGoto->setToolTip(Translator::Tr(QStringLiteral("Go to")));
    connect(ui->btnGoto, &QPushButton::clicked, this, [this] {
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
    ui->tabWidget->setTabText(0, standInChoices::MacroKindName(shown->type));
    ui->content->show();
    ui->lineName->setText(shown->PrefixedName());
    ui->lineActive->setText(Str2::YesNo(shown->active, true));
    QString owner;
    if (page) {
        if (const omObject *object = page->FindObj(shown->ownerId))
            owner = object->PrefixedName();
        else if (const omForm *form = page->FindForm(shown->ownerId))
            owner = form->PrefixedName();
    }
    ui->lineOwner->setText(owner);
    ui->btnGoto->setEnabled(!owner.isEmpty());
}

void propMacroStandIn::LoadEmpty()
{
    macro = nullptr;
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Properties")));
    ui->content->hide();
    ui->lineName->clear();
    ui->lineActive->clear();
    ui->lineOwner->clear();
}
