#include "designer/propformbal.h"
#include "ui_propformbal.h"

#include "core/enums.h"
#include "core/translator.h"
#include "model/omformbal.h"
#include "model/omformbalfield.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    QWidget *page = nullptr;
    QLineEdit *edit = nullptr;
    switch (field->type) {
    case Enums::FT_String:
        page = ui->pageString;
        edit = ui->editStringFilterInitValue;
        break;
    case Enums::FT_Switch:
        page = ui->pageRadio;
        edit = ui->editRadioFilterInitValue;
        break;
    case Enums::FT_Object:
        page = ui->pageObjLink;
        edit = ui->editObjFilterInitValue;
        break;
    case Enums::FT_Composite:
        page = ui->pageComposite;
        edit = ui->editCompositeFilterInitValue;
        break;
    default:
        LoadEmpty();
        return;
    }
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
