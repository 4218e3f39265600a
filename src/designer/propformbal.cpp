#include "designer/propformbal.h"
#include "ui_propformbal.h"

#include "core/enums.h"
#include "core/translator.h"
#include "model/omformbal.h"
#include "model/omformbalfield.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
struct filterPage
{
    QWidget *page;
    QPushButton *visible;
    QPushButton *hidden;
    QLineEdit *edit;
};
} // namespace

propFormBal::propFormBal(QWidget *parent, sdiObjects *designer, omFormBal *form)
    : propFormPanel(parent, designer, form), ui(new Ui::propFormBal)
{
    ui->setupUi(this);
    setPages(ui->stackedWidget, ui->pageEmpty);
    translateUi();
    connectClicks({ui->radio_StringInFilterVisible, ui->radio_RadioInFilterVisible,
                   ui->radio_ObjInFilterVisible, ui->radio_CompositeInFilterVisible},
                  &propFormBal::fieldSetVisibleFilter);
    connectClicks({ui->radio_StringInFilterHidden, ui->radio_RadioInFilterHidden,
                   ui->radio_ObjInFilterHidden, ui->radio_CompositeInFilterHidden},
                  &propFormBal::fieldSetHiddenFilter);
    connect(ui->editStringFilterInitValue, &QLineEdit::textEdited, this,
            &propFormBal::stringFilterInitialValueEdited);
    connect(ui->editRadioFilterInitValue, &QLineEdit::textEdited, this,
            &propFormBal::radioFilterInitialValueEdited);
    connect(ui->editCompositeFilterInitValue, &QLineEdit::textEdited, this,
            &propFormBal::compositeFilterInitialValueEdited);
    connect(ui->editObjFilterInitValue, &QLineEdit::textEdited, this,
            &propFormBal::objFilterInitialValueEdited);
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
    filterPage shown{nullptr, nullptr, nullptr, nullptr};
    switch (field->type) {
    case Enums::FT_String:
        shown = {ui->pageString, ui->radio_StringInFilterVisible, ui->radio_StringInFilterHidden,
                 ui->editStringFilterInitValue};
        break;
    case Enums::FT_Switch:
        shown = {ui->pageRadio, ui->radio_RadioInFilterVisible, ui->radio_RadioInFilterHidden,
                 ui->editRadioFilterInitValue};
        break;
    case Enums::FT_Object:
        shown = {ui->pageObjLink, ui->radio_ObjInFilterVisible, ui->radio_ObjInFilterHidden,
                 ui->editObjFilterInitValue};
        break;
    case Enums::FT_Composite:
        shown = {ui->pageComposite, ui->radio_CompositeInFilterVisible,
                 ui->radio_CompositeInFilterHidden, ui->editCompositeFilterInitValue};
        break;
    default:
        LoadEmpty();
        return;
    }
    showPage(shown.page);
    CheckRows({nullptr, nullptr, nullptr, shown.visible, nullptr, shown.hidden}, true,
              field->filter);
    // setText does not signal textEdited: loading writes nothing back.
    shown.edit->setText(field->initialFilter);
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
