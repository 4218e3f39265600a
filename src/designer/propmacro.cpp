#include "designer/propmacro.h"
#include "ui_propmacro.h"

#include "core/str2.h"
#include "core/translator.h"
#include "designer/pagemacrocase.h"
#include "designer/pagemacrodadatainn.h"
#include "designer/pagemacrokinds.h"
#include "designer/pagemacromakedoc.h"
#include "designer/pagemacrosetvalue.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "model/omoperationrunmacro.h"

#include <QTabWidget>
#include <QVBoxLayout>

propMacro::propMacro(sdiObjects *designer)
    : QWidget(designer), ui(new Ui::propMacro), designer(designer)
{
    ui->setupUi(this);
    macro = nullptr;
    ui->tabMacros->setTabText(0, Translator::Tr(QStringLiteral("Operations")));
    ui->tabMacros->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/detail.png")));
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        ui->tabMacros->setIconSize(useful->IconSize());
}

propMacro::~propMacro()
{
    delete ui;
}

namespace {
// Deletes the page the tab shows.
void clearMacroTab(QVBoxLayout *layout)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->ClearLayout(layout);
        return;
    }
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}
} // namespace

void propMacro::LoadEmpty()
{
    ui->tabMacros->setTabText(0, Translator::Tr(QStringLiteral("Properties")));
    clearMacroTab(ui->vl_Macro);
    macro = nullptr;
}

void propMacro::LoadMacro(omOperation *shown)
{
    if (!shown) {
        LoadEmpty();
        return;
    }
    macro = shown;
    clearMacroTab(ui->vl_Macro);
    ui->tabMacros->setTabText(0, Str2::MacroTypeName(shown->type));
    switch (shown->type) {
    case Enums::MacroT_SetValue:
        loadMacroSetValue();
        break;
    case Enums::MacroT_RunMacro:
        loadMacroRunMacro();
        break;
    case Enums::MacroT_Document:
        loadMacroMakeDocument();
        break;
    case Enums::MacroT_Declension:
        loadMacroCase();
        break;
    case Enums::MacroT_Organization:
        loadMacroDadataINN();
        break;
    case Enums::MacroT_PrevValue:
        loadMacroPrevRecData();
        break;
    case Enums::MacroT_UrlEncode:
        loadMacroUrlEncode();
        break;
    default:
        break;
    }
}

void propMacro::showPage(pageMacro *page)
{
    connect(page, &pageMacro::gotoObjFormClicked, this, &propMacro::gotoObjFormClicked);
    ui->vl_Macro->addWidget(page);
    omForm *form = designer ? designer->FindForm(macro->ownerId) : nullptr;
    omObject *object =
        designer ? designer->FindObj(form ? form->objectId : macro->ownerId) : nullptr;
    page->Load(macro, object, form);
}

void propMacro::loadMacroSetValue()
{
    showPage(new pageMacroSetValue(this));
}

void propMacro::loadMacroRunMacro()
{
    auto *page = new pageMacroRunMacro(this);
    connect(page, &pageMacro::gotoObjFormClicked, this, &propMacro::gotoObjFormClicked);
    ui->vl_Macro->addWidget(page);
    omForm *form = designer ? designer->FindForm(macro->ownerId) : nullptr;
    omObject *object =
        designer ? designer->FindObj(form ? form->objectId : macro->ownerId) : nullptr;
    QString runName;
    if (const auto *run = dynamic_cast<const omOperationRunMacro *>(macro))
        if (const omOperation *target = designer ? designer->FindOperation(run->macroId) : nullptr)
            runName = target->PrefixedName();
    page->Load(macro, object, form, runName);
}

void propMacro::loadMacroMakeDocument()
{
    showPage(new pageMacroMakeDoc(this));
}

void propMacro::loadMacroCase()
{
    showPage(new pageMacroCase(this));
}

void propMacro::loadMacroDadataINN()
{
    showPage(new pageMacroDadataINN(this));
}

void propMacro::loadMacroPrevRecData()
{
    showPage(new pageMacroPrevRecData(this));
}

void propMacro::loadMacroUrlEncode()
{
    showPage(new pageMacroUrlEncode(this));
}

void propMacro::gotoObjFormClicked()
{
    if (macro)
        emit GotoObjForm(macro->ownerId);
}
