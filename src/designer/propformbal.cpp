#include "designer/propformbal.h"
#include "ui_propformbal.h"

#include "core/enums.h"
#include "core/translator.h"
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
    : QWidget(parent), ui(new Ui::propFormBal), designer(designer), form(form)
{
    ui->setupUi(this);
    translateUi();
    for (QPushButton *button : {ui->radio_StringInFilterVisible, ui->radio_RadioInFilterVisible,
                                ui->radio_ObjInFilterVisible, ui->radio_CompositeInFilterVisible})
        connect(button, &QPushButton::clicked, this, &propFormBal::fieldSetVisibleFilter);
    for (QPushButton *button : {ui->radio_StringInFilterHidden, ui->radio_RadioInFilterHidden,
                                ui->radio_ObjInFilterHidden, ui->radio_CompositeInFilterHidden})
        connect(button, &QPushButton::clicked, this, &propFormBal::fieldSetHiddenFilter);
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
    for (QLabel *label :
         {ui->labelStringInFilter, ui->labelStringFilterInitValue, ui->labelRadioInFilter,
          ui->labelRadioInitialFilter, ui->labelObjInFilter, ui->labelObjFilterInitValue,
          ui->labelCompositeInFilter, ui->labelCompositeInitialFilter})
        label->setText(Translator::Tr(label->text()));
    for (QPushButton *button :
         {ui->radio_StringInFilterVisible, ui->radio_StringInFilterHidden,
          ui->radio_RadioInFilterVisible, ui->radio_RadioInFilterHidden,
          ui->radio_ObjInFilterVisible, ui->radio_ObjInFilterHidden,
          ui->radio_CompositeInFilterVisible, ui->radio_CompositeInFilterHidden})
        button->setText(Translator::Tr(button->text()));
    for (QLineEdit *edit : {ui->editStringFilterInitValue, ui->editRadioFilterInitValue,
                            ui->editObjFilterInitValue, ui->editCompositeFilterInitValue}) {
        if (edit->placeholderText().isEmpty())
            continue;
        const QString text = Translator::Tr(edit->placeholderText());
        edit->setPlaceholderText(text);
        edit->setToolTip(text);
    }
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
        ui->stackedWidget->setCurrentWidget(ui->pageEmpty);
        return;
    }
    ui->stackedWidget->setCurrentWidget(shown.page);
    if (field->filter == Enums::Filter_Below)
        shown.visible->setChecked(true);
    else if (field->filter == Enums::Filter_Hidden)
        shown.hidden->setChecked(true);
    // setText does not signal textEdited: loading writes nothing back.
    shown.edit->setText(field->initialFilter);
}

void propFormBal::LoadEmpty()
{
    ui->stackedWidget->setCurrentWidget(ui->pageEmpty);
}

void propFormBal::fieldSetVisibleFilter()
{
    if (field)
        field->filter = Enums::Filter_Below;
}

void propFormBal::fieldSetHiddenFilter()
{
    if (field)
        field->filter = Enums::Filter_Hidden;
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
