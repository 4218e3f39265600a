#include "designer/propformlink.h"
#include "ui_propformlink.h"

#include "core/translator.h"
#include "designer/pagefield.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformlink.h"
#include "model/omformlinkcombifield.h"
#include "model/omformlinkflinkfield.h"
#include "model/omformlinkradiofield.h"
#include "model/omformlinkstringfield.h"
#include "model/omobject.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

propFormLink::propFormLink(QWidget *parent, sdiObjects *designer, omFormLink *form)
    : QWidget(parent), ui(new Ui::propFormLink), designer(designer), form(form)
{
    ui->setupUi(this);
    setupControls();
    translateUi();
    updateLabelWidthes();
    // Last, so that nothing filled above reaches a slot.
    connectSignalsToSlots();
}

propFormLink::~propFormLink()
{
    delete ui;
}

QList<QLayout *> propFormLink::pageLayouts() const
{
    // The search order of the label widths: on equal lengths the first found wins.
    return {ui->vl_String, ui->vl_Text,    ui->vl_Number,    ui->vl_Date, ui->vl_Radio,
            ui->vl_Combi,  ui->vl_ObjLink, ui->vl_Composite, ui->vl_File, ui->vl_Calc};
}

void propFormLink::setupControls()
{
    loading = true;
    for (QComboBox *box : {ui->boxNumber_SumObject, ui->boxComposite_ChildObject}) {
        box->clear();
        box->addItem(QString(), -1);
        for (auto it = childObjects.cbegin(); it != childObjects.cend(); ++it)
            box->addItem(it.key(), it.value()->id);
    }
    loading = false;
    setupPages();
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        for (QLayout *layout : pageLayouts()) {
            if (layout != ui->vl_File)
                useful->InstallWheelEater(layout);
        }
    }
}

void propFormLink::translateUi()
{
    // The placeholders of the initial-value lines and the joining signs stay as stored.
    const QList<QLabel *> signs{ui->labelNumber_Dot, ui->labelNumber_And, ui->labelCalc_And};
    for (QLabel *label : findChildren<QLabel *>()) {
        if (!signs.contains(label))
            label->setText(Translator::Tr(label->text()));
    }
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setText(Translator::Tr(button->text()));
    translatePages();
}

void propFormLink::updateLabelWidthes()
{
    pageField::EqualLabelWidths(pageLayouts());
}

void propFormLink::connectSignalsToSlots()
{
    for (QPushButton *button :
         {ui->btnString_Show, ui->btnText_Show, ui->btnRadio_Show, ui->btnCombi_Show,
          ui->btnFile_Show, ui->btnNumber_Show, ui->btnCalc_Show, ui->btnDate_Show,
          ui->btnObjLink_Show, ui->btnComposite_Show})
        connect(button, &QPushButton::clicked, this, &propFormLink::fieldSetInList);
    for (QPushButton *button :
         {ui->btnString_Hide, ui->btnText_Hide, ui->btnRadio_Hide, ui->btnCombi_Hide,
          ui->btnFile_Hide, ui->btnNumber_Hide, ui->btnCalc_Hide, ui->btnDate_Hide,
          ui->btnObjLink_Hide, ui->btnComposite_Hide})
        connect(button, &QPushButton::clicked, this, &propFormLink::fieldSetHidden);
    for (QPushButton *button :
         {ui->btnString_FilterNo, ui->btnText_FilterNo, ui->btnRadio_FilterNo,
          ui->btnCombi_FilterNo, ui->btnFile_FilterNo, ui->btnComposite_FilterNo})
        connect(button, &QPushButton::clicked, this, &propFormLink::fieldSetNoFilter);
    for (QPushButton *button :
         {ui->btnString_FilterBelow, ui->btnText_FilterBelow, ui->btnRadio_FilterBelow,
          ui->btnCombi_FilterBelow, ui->btnFile_FilterBelow, ui->btnComposite_FilterBelow})
        connect(button, &QPushButton::clicked, this, &propFormLink::fieldSetFilterBelow);
    for (QPushButton *button :
         {ui->btnString_FilterTab, ui->btnText_FilterTab, ui->btnRadio_FilterTab,
          ui->btnCombi_FilterTab, ui->btnFile_FilterTab, ui->btnComposite_FilterTab})
        connect(button, &QPushButton::clicked, this, &propFormLink::fieldSetFilterOnTab);
    for (QPushButton *button : {ui->btnRadio_FilterHidden, ui->btnCombi_FilterHidden})
        connect(button, &QPushButton::clicked, this, &propFormLink::fieldSetHiddenFilter);
    connect(ui->editString_Initial, &QLineEdit::textEdited, this,
            &propFormLink::stringInitialEdited);
    connect(ui->editRadio_Initial, &QLineEdit::textEdited, this,
            &propFormLink::radioFilterInitialEdited);
    connect(ui->editCombi_Initial, &QLineEdit::textEdited, this,
            &propFormLink::combiFilterInitialEdited);
    connect(ui->btnCombi_And, &QPushButton::clicked, this, &propFormLink::combiConditionChanged);
    connect(ui->btnCombi_Or, &QPushButton::clicked, this, &propFormLink::combiConditionChanged);
    connectPages();
}

void propFormLink::SetChildObjects(QMultiMap<QString, omObject *> children)
{
    childObjects = std::move(children);
    setupControls();
}

int propFormLink::CurrentPage() const
{
    return ui->stackedWidget->currentIndex();
}

void propFormLink::LoadEmpty()
{
    ui->stackedWidget->setCurrentIndex(PageEmpty);
}

void propFormLink::LoadField(omFormLinkField *column, bool inner)
{
    current = column;
    if (!column) {
        LoadEmpty();
        return;
    }
    switch (column->type) {
    case Enums::FT_String:
        loadString();
        break;
    case Enums::FT_Text:
        loadText();
        break;
    case Enums::FT_Switch:
        loadRadio();
        break;
    case Enums::FT_Combination:
        loadCombi();
        break;
    case Enums::FT_File:
        loadFile();
        break;
    case Enums::FT_FieldLink:
        loadFieldLink();
        break;
    case Enums::FT_Number:
        loadNumber(inner);
        break;
    case Enums::FT_Calculation:
        loadCalc(inner);
        break;
    case Enums::FT_Date:
        loadDate();
        break;
    case Enums::FT_Object:
        loadObjLink();
        break;
    case Enums::FT_Composite:
        loadComposite();
        break;
    default:
        LoadEmpty();
        break;
    }
}

void propFormLink::loadCommon(int page)
{
    struct pageButtons
    {
        QPushButton *show, *hide, *no, *below, *tab, *hidden;
    };
    pageButtons buttons{};
    switch (page) {
    case PageString:
        buttons = {ui->btnString_Show,        ui->btnString_Hide,      ui->btnString_FilterNo,
                   ui->btnString_FilterBelow, ui->btnString_FilterTab, nullptr};
        break;
    case PageText:
        buttons = {ui->btnText_Show,        ui->btnText_Hide,      ui->btnText_FilterNo,
                   ui->btnText_FilterBelow, ui->btnText_FilterTab, nullptr};
        break;
    case PageRadio:
        buttons = {ui->btnRadio_Show,        ui->btnRadio_Hide,      ui->btnRadio_FilterNo,
                   ui->btnRadio_FilterBelow, ui->btnRadio_FilterTab, ui->btnRadio_FilterHidden};
        break;
    case PageCombi:
        buttons = {ui->btnCombi_Show,        ui->btnCombi_Hide,      ui->btnCombi_FilterNo,
                   ui->btnCombi_FilterBelow, ui->btnCombi_FilterTab, ui->btnCombi_FilterHidden};
        break;
    case PageFile:
        buttons = {ui->btnFile_Show,        ui->btnFile_Hide,      ui->btnFile_FilterNo,
                   ui->btnFile_FilterBelow, ui->btnFile_FilterTab, nullptr};
        break;
    case PageNumber:
        buttons = {ui->btnNumber_Show,        ui->btnNumber_Hide,      ui->btnNumber_FilterNo,
                   ui->btnNumber_FilterBelow, ui->btnNumber_FilterTab, ui->btnNumber_FilterHidden};
        break;
    case PageCalc:
        buttons = {ui->btnCalc_Show,        ui->btnCalc_Hide,      ui->btnCalc_FilterNo,
                   ui->btnCalc_FilterBelow, ui->btnCalc_FilterTab, ui->btnCalc_FilterHidden};
        break;
    case PageDate:
        buttons = {ui->btnDate_Show,        ui->btnDate_Hide,      ui->btnDate_FilterNo,
                   ui->btnDate_FilterBelow, ui->btnDate_FilterTab, ui->btnDate_FilterHidden};
        break;
    case PageObjLink:
        buttons = {ui->btnObjLink_Show,      ui->btnObjLink_Hide,
                   ui->btnObjLink_FilterNo,  ui->btnObjLink_FilterBelow,
                   ui->btnObjLink_FilterTab, ui->btnObjLink_FilterHidden};
        break;
    case PageComposite:
        buttons = {ui->btnComposite_Show,      ui->btnComposite_Hide,
                   ui->btnComposite_FilterNo,  ui->btnComposite_FilterBelow,
                   ui->btnComposite_FilterTab, nullptr};
        break;
    default:
        break;
    }
    ui->stackedWidget->setCurrentIndex(page);
    if (!buttons.show)
        return;
    (current->inList ? buttons.show : buttons.hide)->setChecked(true);
    QPushButton *placement = buttons.no;
    if (current->filter == Enums::Filter_Below)
        placement = buttons.below;
    else if (current->filter == Enums::Filter_Tab)
        placement = buttons.tab;
    else if (current->filter == Enums::Filter_Hidden && buttons.hidden)
        placement = buttons.hidden;
    placement->setChecked(true);
}

void propFormLink::loadString()
{
    loadCommon(PageString);
    ui->editString_Initial->setText(static_cast<omFormLinkStringField *>(current)->initialValue);
}

void propFormLink::loadText()
{
    loadCommon(PageText);
}

void propFormLink::loadFile()
{
    loadCommon(PageFile);
}

void propFormLink::loadRadio()
{
    loadCommon(PageRadio);
    ui->editRadio_Initial->setEnabled(current->filter != Enums::Filter_No);
    ui->editRadio_Initial->setText(
        static_cast<omFormLinkRadioField *>(current)->filterInitialValue);
}

void propFormLink::loadCombi()
{
    loadCommon(PageCombi);
    const auto *combi = static_cast<omFormLinkCombiField *>(current);
    ui->editCombi_Initial->setEnabled(current->filter != Enums::Filter_No);
    (combi->logic ? ui->btnCombi_And : ui->btnCombi_Or)->setChecked(true);
    ui->editCombi_Initial->setText(combi->filterInitialValue);
}

void propFormLink::loadFieldLink()
{
    auto *link = static_cast<omFormLinkFLinkField *>(current);
    if (!link->InnerField()) {
        LoadEmpty();
        return;
    }
    const omObject *object = designer && form ? designer->FindObj(form->objectId) : nullptr;
    const omField *field = omObject::FindField(object, link->id);
    if (field && field->type == Enums::FT_FieldLink)
        LoadField(link->InnerField(), true);
    else
        LoadEmpty();
}

void propFormLink::fieldSetInList()
{
    if (current)
        current->inList = true;
}

void propFormLink::fieldSetHidden()
{
    if (current)
        current->inList = false;
}

void propFormLink::setFilter(int placement)
{
    if (!current)
        return;
    current->filter = placement;
    const bool on = placement != Enums::Filter_No;
    if (current->type == Enums::FT_Switch)
        ui->editRadio_Initial->setEnabled(on);
    else if (current->type == Enums::FT_Combination)
        ui->editCombi_Initial->setEnabled(on);
}

void propFormLink::fieldSetNoFilter()
{
    setFilter(Enums::Filter_No);
}

void propFormLink::fieldSetFilterBelow()
{
    setFilter(Enums::Filter_Below);
}

void propFormLink::fieldSetFilterOnTab()
{
    setFilter(Enums::Filter_Tab);
}

void propFormLink::fieldSetHiddenFilter()
{
    setFilter(Enums::Filter_Hidden);
}

void propFormLink::stringInitialEdited(QString text)
{
    if (auto *column = qobject_cast<omFormLinkStringField *>(current))
        column->initialValue = text;
}

void propFormLink::radioFilterInitialEdited(QString text)
{
    if (auto *column = qobject_cast<omFormLinkRadioField *>(current))
        column->filterInitialValue = text;
}

void propFormLink::combiFilterInitialEdited(QString text)
{
    if (auto *column = qobject_cast<omFormLinkCombiField *>(current))
        column->filterInitialValue = text;
}

void propFormLink::combiConditionChanged()
{
    if (auto *column = qobject_cast<omFormLinkCombiField *>(current))
        column->logic = ui->btnCombi_And->isChecked();
}
