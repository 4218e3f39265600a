#include "designer/propformemailnotify.h"
#include "ui_propformemailnotify.h"

#include "core/enums.h"
#include "core/translator.h"
#include "model/omformemailfield.h"
#include "model/omformemailobjfield.h"
#include "model/omformemailradiofield.h"
#include "model/omformemailstringfield.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
void checkEmailFilter(int filter, QPushButton *no, QPushButton *visible, QPushButton *hidden)
{
    if (filter == Enums::Filter_Below)
        visible->setChecked(true);
    else if (filter == Enums::Filter_Hidden)
        hidden->setChecked(true);
    else
        no->setChecked(true);
}
} // namespace

propFormEmailNotify::propFormEmailNotify(QWidget *parent, sdiObjects *designer,
                                         omFormEmailNotify *form)
    : QWidget(parent), ui(new Ui::propFormEmailNotify), designer(designer), form(form)
{
    ui->setupUi(this);
    // A Composite form field keeps no initial value: its page offers the filter alone.
    ui->labelCompositeInitialFilter->hide();
    ui->editCompositeFilterInitValue->hide();
    translateUi();
    connectSignalsToSlots();
}

propFormEmailNotify::~propFormEmailNotify()
{
    delete ui;
}

void propFormEmailNotify::translateUi()
{
    for (QLabel *label :
         {ui->labelStringInList, ui->labelStringInFilter, ui->labelStringFilterInitValue,
          ui->labelRadioInList, ui->labelRadioInFilter, ui->labelRadioInitialFilter,
          ui->labelObjWhenCreating, ui->labelObjInitValue, ui->labelObjInFilter,
          ui->labelObjFilterInitValue, ui->labelCompositeInFilter,
          ui->labelCompositeInitialFilter})
        label->setText(Translator::Tr(label->text()));
    for (QPushButton *button :
         {ui->radio_StringInListShow, ui->radio_StringInListHide, ui->radio_StringInFilterNo,
          ui->radio_StringInFilterVisible, ui->radio_StringInFilterHidden,
          ui->radio_RadioInListShow, ui->radio_RadioInListHide, ui->radio_RadioInFilterNo,
          ui->radio_RadioInFilterVisible, ui->radio_RadioInFilterHidden, ui->radio_ObjInFilterNo,
          ui->radio_ObjInFilterVisible, ui->radio_ObjInFilterHidden,
          ui->radio_CompositeInFilterNo, ui->radio_CompositeInFilterVisible,
          ui->radio_CompositeInFilterHidden})
        button->setText(Translator::Tr(button->text()));
    for (QLineEdit *edit :
         {ui->editStringFilterInitValue, ui->editRadioFilterInitValue, ui->editObjInitValue,
          ui->editObjFilterInitValue, ui->editCompositeFilterInitValue}) {
        if (edit->placeholderText().isEmpty())
            continue;
        const QString text = Translator::Tr(edit->placeholderText());
        const QString tip = Translator::Tr(edit->toolTip());
        edit->setPlaceholderText(text);
        edit->setToolTip(edit == ui->editObjInitValue ? text + QStringLiteral("<br/>") + tip
                                                      : text);
    }
}

void propFormEmailNotify::connectSignalsToSlots()
{
    for (QPushButton *button : {ui->radio_StringInListShow, ui->radio_RadioInListShow})
        connect(button, &QPushButton::clicked, this, &propFormEmailNotify::fieldSetInList);
    for (QPushButton *button : {ui->radio_StringInListHide, ui->radio_RadioInListHide})
        connect(button, &QPushButton::clicked, this, &propFormEmailNotify::fieldSetHidden);
    for (QPushButton *button : {ui->radio_StringInFilterNo, ui->radio_RadioInFilterNo,
                                ui->radio_ObjInFilterNo, ui->radio_CompositeInFilterNo})
        connect(button, &QPushButton::clicked, this, &propFormEmailNotify::fieldSetNoFilter);
    for (QPushButton *button : {ui->radio_StringInFilterVisible, ui->radio_RadioInFilterVisible,
                                ui->radio_ObjInFilterVisible, ui->radio_CompositeInFilterVisible})
        connect(button, &QPushButton::clicked, this, &propFormEmailNotify::fieldSetVisibleFilter);
    for (QPushButton *button : {ui->radio_StringInFilterHidden, ui->radio_RadioInFilterHidden,
                                ui->radio_ObjInFilterHidden, ui->radio_CompositeInFilterHidden})
        connect(button, &QPushButton::clicked, this, &propFormEmailNotify::fieldSetHiddenFilter);
    connect(ui->editStringFilterInitValue, &QLineEdit::textEdited, this,
            &propFormEmailNotify::stringFilterInitialValueEdited);
    connect(ui->editRadioFilterInitValue, &QLineEdit::textEdited, this,
            &propFormEmailNotify::radioFilterInitialValueEdited);
    connect(ui->editObjInitValue, &QLineEdit::textEdited, this,
            &propFormEmailNotify::objInitialValueEdited);
    connect(ui->editObjFilterInitValue, &QLineEdit::textEdited, this,
            &propFormEmailNotify::objFilterInitialValueEdited);
    connect(ui->editCompositeFilterInitValue, &QLineEdit::textEdited, this,
            &propFormEmailNotify::compositeFilterInitialValueEdited);
}

void propFormEmailNotify::LoadField(omFormEmailField *loaded)
{
    field = loaded;
    if (!field) {
        LoadEmpty();
        return;
    }
    // The page is chosen by the field's class, not its number alone: a page only ever
    // edits a field of its own kind. Setting checks and texts signals no edit.
    if (qobject_cast<omFormEmailStringField *>(field))
        loadString();
    else if (qobject_cast<omFormEmailRadioField *>(field))
        loadRadio();
    else if (qobject_cast<omFormEmailObjField *>(field))
        loadObjLink();
    else if (field->type == Enums::FT_Composite)
        loadComposite();
    else
        ui->stackedWidget->setCurrentWidget(ui->pageEmpty);
}

void propFormEmailNotify::LoadEmpty()
{
    ui->stackedWidget->setCurrentWidget(ui->pageEmpty);
}

void propFormEmailNotify::loadString()
{
    ui->stackedWidget->setCurrentWidget(ui->pageString);
    (field->inList ? ui->radio_StringInListShow : ui->radio_StringInListHide)->setChecked(true);
    checkEmailFilter(field->filter, ui->radio_StringInFilterNo, ui->radio_StringInFilterVisible,
                ui->radio_StringInFilterHidden);
    ui->editStringFilterInitValue->setText(
        static_cast<omFormEmailStringField *>(field)->initialFilter);
}

void propFormEmailNotify::loadRadio()
{
    ui->stackedWidget->setCurrentWidget(ui->pageRadio);
    (field->inList ? ui->radio_RadioInListShow : ui->radio_RadioInListHide)->setChecked(true);
    checkEmailFilter(field->filter, ui->radio_RadioInFilterNo, ui->radio_RadioInFilterVisible,
                ui->radio_RadioInFilterHidden);
    ui->editRadioFilterInitValue->setText(
        static_cast<omFormEmailRadioField *>(field)->initialFilter);
}

void propFormEmailNotify::loadObjLink()
{
    ui->stackedWidget->setCurrentWidget(ui->pageObjLink);
    checkEmailFilter(field->filter, ui->radio_ObjInFilterNo, ui->radio_ObjInFilterVisible,
                ui->radio_ObjInFilterHidden);
    const auto *link = static_cast<omFormEmailObjField *>(field);
    ui->editObjInitValue->setText(link->initialValue);
    ui->editObjFilterInitValue->setText(link->initialFilter);
}

void propFormEmailNotify::loadComposite()
{
    ui->stackedWidget->setCurrentWidget(ui->pageComposite);
    checkEmailFilter(field->filter, ui->radio_CompositeInFilterNo, ui->radio_CompositeInFilterVisible,
                ui->radio_CompositeInFilterHidden);
}

void propFormEmailNotify::fieldSetInList()
{
    if (field)
        field->inList = true;
}

void propFormEmailNotify::fieldSetHidden()
{
    if (field)
        field->inList = false;
}

void propFormEmailNotify::setFilter(int filter)
{
    if (field)
        field->filter = filter;
}

void propFormEmailNotify::fieldSetNoFilter()
{
    setFilter(Enums::Filter_No);
}

void propFormEmailNotify::fieldSetVisibleFilter()
{
    setFilter(Enums::Filter_Below);
}

void propFormEmailNotify::fieldSetHiddenFilter()
{
    setFilter(Enums::Filter_Hidden);
}

void propFormEmailNotify::stringFilterInitialValueEdited(QString initial)
{
    if (auto *text = qobject_cast<omFormEmailStringField *>(field))
        text->initialFilter = initial;
}

void propFormEmailNotify::radioFilterInitialValueEdited(QString initial)
{
    if (auto *radio = qobject_cast<omFormEmailRadioField *>(field))
        radio->initialFilter = initial;
}

void propFormEmailNotify::objInitialValueEdited(QString initial)
{
    if (auto *link = qobject_cast<omFormEmailObjField *>(field))
        link->initialValue = initial;
}

void propFormEmailNotify::objFilterInitialValueEdited(QString initial)
{
    if (auto *link = qobject_cast<omFormEmailObjField *>(field))
        link->initialFilter = initial;
}

void propFormEmailNotify::compositeFilterInitialValueEdited(QString)
{
    // A Composite form field has no initial value to keep.
}
