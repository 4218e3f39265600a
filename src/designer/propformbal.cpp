#include "designer/propformbal.h"
#include "ui_propformbal.h"

#include "core/enums.h"
#include "model/omformbal.h"
#include "model/omformbalfield.h"

#include <QLineEdit>

propFormBal::propFormBal(QWidget *parent, sdiObjects *designer, omFormBal *form)
    : propFormPanel(parent, designer, form), ui(new Ui::propFormBal)
{
    ui->setupUi(this);
    setPages(ui->stackedWidget, ui->pageEmpty);
    // The filter is shown below the list or hidden; there is no "no filter".
    addRows(ui->pageString, {nullptr, nullptr, nullptr, ui->radio_StringInFilterVisible, nullptr,
                             ui->radio_StringInFilterHidden});
    addRows(ui->pageRadio, {nullptr, nullptr, nullptr, ui->radio_RadioInFilterVisible, nullptr,
                            ui->radio_RadioInFilterHidden});
    addRows(ui->pageObjLink, {nullptr, nullptr, nullptr, ui->radio_ObjInFilterVisible, nullptr,
                              ui->radio_ObjInFilterHidden});
    addRows(ui->pageComposite, {nullptr, nullptr, nullptr, ui->radio_CompositeInFilterVisible,
                                nullptr, ui->radio_CompositeInFilterHidden});
    translateUi();
    connectRows();
    for (QLineEdit *line : {ui->editStringFilterInitValue, ui->editRadioFilterInitValue,
                            ui->editCompositeFilterInitValue, ui->editObjFilterInitValue})
        connect(line, &QLineEdit::textEdited, this, &propFormBal::setInitial);
}

propFormBal::~propFormBal()
{
    delete ui;
}

void propFormBal::translateUi()
{
    translateTexts();
    for (QLineEdit *edit : {ui->editStringFilterInitValue, ui->editRadioFilterInitValue,
                            ui->editObjFilterInitValue, ui->editCompositeFilterInitValue})
        translatePlaceholder(edit, PT_Placeholder);
}

void propFormBal::LoadField(omFormBalField *loaded)
{
    field = loaded;
    if (!field) {
        LoadEmpty();
        return;
    }
    // Each kind's page and the line of its filter's initial value.
    const QHash<int, QPair<QWidget *, QLineEdit *>> pages{
        {Enums::FT_String, {ui->pageString, ui->editStringFilterInitValue}},
        {Enums::FT_Switch, {ui->pageRadio, ui->editRadioFilterInitValue}},
        {Enums::FT_Object, {ui->pageObjLink, ui->editObjFilterInitValue}},
        {Enums::FT_Composite, {ui->pageComposite, ui->editCompositeFilterInitValue}}};
    if (!pages.contains(field->type)) {
        LoadEmpty();
        return;
    }
    QWidget *page = pages.value(field->type).first;
    QLineEdit *edit = pages.value(field->type).second;
    showPage(page);
    checkPageRows(page, true, field->filter);
    // setText does not signal textEdited: loading writes nothing back.
    edit->setText(field->initialFilter);
}

void propFormBal::fieldSetVisibleFilter()
{
    placeFilter(Enums::Filter_Below);
}

void propFormBal::placeFilter(int placement)
{
    if (field)
        field->filter = placement;
}

void propFormBal::setInitial(const QString &initial)
{
    if (field)
        field->initialFilter = initial;
}

void propFormBal::stringFilterInitialValueEdited(QString initial)
{
    setInitial(initial);
}

void propFormBal::radioFilterInitialValueEdited(QString initial)
{
    setInitial(initial);
}

void propFormBal::compositeFilterInitialValueEdited(QString initial)
{
    setInitial(initial);
}

void propFormBal::objFilterInitialValueEdited(QString initial)
{
    setInitial(initial);
}
