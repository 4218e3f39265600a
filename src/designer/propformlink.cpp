#include "designer/propformlink.h"
#include "ui_propformlink.h"

#include "designer/pagefield.h"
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
    : propFormListPanel(parent, designer, form), ui(new Ui::propFormLink)
{
    ui->setupUi(this);
    addPages();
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
    // The joining signs read the same in every language.
    translateTexts({ui->labelNumber_Dot, ui->labelNumber_And, ui->labelCalc_And});
    translatePages();
}

void propFormLink::updateLabelWidthes()
{
    pageField::EqualLabelWidths(pageLayouts());
}

void propFormLink::connectSignalsToSlots()
{
    connectRows();
    connect(ui->editString_Initial, &QLineEdit::textEdited, this,
            &propFormLink::stringInitialEdited);
    setFilterText(Enums::FT_Switch, ui->editRadio_Initial,
                  &omFormLinkRadioField::filterInitialValue);
    setFilterText(Enums::FT_Combination, ui->editCombi_Initial,
                  &omFormLinkCombiField::filterInitialValue);
    connectClicks({ui->btnCombi_And, ui->btnCombi_Or}, &propFormLink::combiConditionChanged);
    connectPages();
}

void propFormLink::SetChildObjects(QMultiMap<QString, omObject *> children)
{
    childObjects = std::move(children);
    setupControls();
}

omFormLinkField *propFormLink::CurrentColumn() const
{
    return static_cast<omFormLinkField *>(current);
}

void propFormLink::LoadField(omFormLinkField *column, bool inner)
{
    innerColumn = inner;
    showField(column);
}

void propFormLink::addPages()
{
    setPages(ui->stackedWidget, ui->page_Empty);
    addPage(Enums::FT_String, ui->page_String,
            {ui->btnString_Show, ui->btnString_Hide, ui->btnString_FilterNo,
             ui->btnString_FilterBelow, ui->btnString_FilterTab, nullptr},
            [this] { loadString(); });
    addPage(Enums::FT_Text, ui->page_Text,
            {ui->btnText_Show, ui->btnText_Hide, ui->btnText_FilterNo, ui->btnText_FilterBelow,
             ui->btnText_FilterTab, nullptr});
    addPage(Enums::FT_Switch, ui->page_Radio,
            {ui->btnRadio_Show, ui->btnRadio_Hide, ui->btnRadio_FilterNo, ui->btnRadio_FilterBelow,
             ui->btnRadio_FilterTab, ui->btnRadio_FilterHidden},
            [this] { loadFilterText(Enums::FT_Switch); });
    addPage(Enums::FT_Combination, ui->page_Combi,
            {ui->btnCombi_Show, ui->btnCombi_Hide, ui->btnCombi_FilterNo, ui->btnCombi_FilterBelow,
             ui->btnCombi_FilterTab, ui->btnCombi_FilterHidden},
            [this] { loadCombi(); });
    addPage(Enums::FT_File, ui->page_File,
            {ui->btnFile_Show, ui->btnFile_Hide, ui->btnFile_FilterNo, ui->btnFile_FilterBelow,
             ui->btnFile_FilterTab, nullptr});
    addPage(Enums::FT_FieldLink, nullptr, {}, [this] { loadFieldLink(); });
    addPage(Enums::FT_Number, ui->page_Number,
            {ui->btnNumber_Show, ui->btnNumber_Hide, ui->btnNumber_FilterNo,
             ui->btnNumber_FilterBelow, ui->btnNumber_FilterTab, ui->btnNumber_FilterHidden, true},
            [this] { loadNumber(); });
    addPage(Enums::FT_Calculation, ui->page_Calc,
            {ui->btnCalc_Show, ui->btnCalc_Hide, ui->btnCalc_FilterNo, ui->btnCalc_FilterBelow,
             ui->btnCalc_FilterTab, ui->btnCalc_FilterHidden, true},
            [this] { loadCalc(); });
    addPage(Enums::FT_Date, ui->page_Date,
            {ui->btnDate_Show, ui->btnDate_Hide, ui->btnDate_FilterNo, ui->btnDate_FilterBelow,
             ui->btnDate_FilterTab, ui->btnDate_FilterHidden, true},
            [this] { loadDate(); });
    addPage(Enums::FT_Object, ui->page_ObjLink,
            {ui->btnObjLink_Show, ui->btnObjLink_Hide, ui->btnObjLink_FilterNo,
             ui->btnObjLink_FilterBelow, ui->btnObjLink_FilterTab, ui->btnObjLink_FilterHidden,
             true},
            [this] { loadObjLink(); });
    addPage(Enums::FT_Composite, ui->page_Composite,
            {ui->btnComposite_Show, ui->btnComposite_Hide, ui->btnComposite_FilterNo,
             ui->btnComposite_FilterBelow, ui->btnComposite_FilterTab, nullptr},
            [this] { loadComposite(); });
    addFilterLine(Enums::FT_Switch, ui->editRadio_Initial);
    addFilterLine(Enums::FT_Combination, ui->editCombi_Initial);
}

void propFormLink::loadString()
{
    ui->editString_Initial->setText(static_cast<omFormLinkStringField *>(current)->initialValue);
}

void propFormLink::loadCombi()
{
    const auto *combi = static_cast<omFormLinkCombiField *>(current);
    (combi->logic ? ui->btnCombi_And : ui->btnCombi_Or)->setChecked(true);
    loadFilterText(Enums::FT_Combination);
}

void propFormLink::loadFieldLink()
{
    omFormLinkField *inner = static_cast<omFormLinkFLinkField *>(current)->InnerField();
    if (showsInner(inner))
        LoadField(inner, true);
    else
        LoadEmpty();
}

void propFormLink::stringInitialEdited(QString text)
{
    if (auto *column = qobject_cast<omFormLinkStringField *>(current))
        column->initialValue = text;
}

void propFormLink::combiConditionChanged()
{
    if (auto *column = qobject_cast<omFormLinkCombiField *>(current))
        column->logic = ui->btnCombi_And->isChecked();
}
