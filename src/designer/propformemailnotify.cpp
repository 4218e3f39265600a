#include "designer/propformemailnotify.h"
#include "ui_propformemailnotify.h"

#include "core/enums.h"
#include "model/omformemailfield.h"
#include "model/omformemailnotify.h"
#include "model/omformemailobjfield.h"
#include "model/omformemailradiofield.h"
#include "model/omformemailstringfield.h"

#include <QLineEdit>

propFormEmailNotify::propFormEmailNotify(QWidget *parent, sdiObjects *designer,
                                         omFormEmailNotify *form)
    : propFormPanel(parent, designer, form), ui(new Ui::propFormEmailNotify)
{
    ui->setupUi(this);
    setPages(ui->stackedWidget, ui->pageEmpty);
    // No filter on a tab: a filter shown sits below the list.
    addRows(ui->pageString,
            {ui->radio_StringInListShow, ui->radio_StringInListHide, ui->radio_StringInFilterNo,
             ui->radio_StringInFilterVisible, nullptr, ui->radio_StringInFilterHidden});
    addRows(ui->pageRadio,
            {ui->radio_RadioInListShow, ui->radio_RadioInListHide, ui->radio_RadioInFilterNo,
             ui->radio_RadioInFilterVisible, nullptr, ui->radio_RadioInFilterHidden});
    addRows(ui->pageObjLink, {nullptr, nullptr, ui->radio_ObjInFilterNo,
                              ui->radio_ObjInFilterVisible, nullptr, ui->radio_ObjInFilterHidden});
    addRows(ui->pageComposite,
            {nullptr, nullptr, ui->radio_CompositeInFilterNo, ui->radio_CompositeInFilterVisible,
             nullptr, ui->radio_CompositeInFilterHidden});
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
    translateTexts();
    for (QLineEdit *edit : {ui->editStringFilterInitValue, ui->editRadioFilterInitValue,
                            ui->editObjFilterInitValue, ui->editCompositeFilterInitValue})
        translatePlaceholder(edit, PT_Placeholder);
    translatePlaceholder(ui->editObjInitValue, PT_Joined);
}

void propFormEmailNotify::connectSignalsToSlots()
{
    connectRows();
    bindText(ui->editStringFilterInitValue, &omFormEmailStringField::initialFilter);
    bindText(ui->editRadioFilterInitValue, &omFormEmailRadioField::initialFilter);
    bindText(ui->editObjInitValue, &omFormEmailObjField::initialValue);
    bindText(ui->editObjFilterInitValue, &omFormEmailObjField::initialFilter);
}

void propFormEmailNotify::LoadField(omFormEmailField *loaded)
{
    current = loaded;
    if (!loaded) {
        LoadEmpty();
        return;
    }
    // The page is chosen by the field's class, not its number alone: a page only ever
    // edits a field of its own kind. Setting checks and texts signals no edit.
    if (const auto *text = qobject_cast<omFormEmailStringField *>(loaded)) {
        showPage(ui->pageString);
        ui->editStringFilterInitValue->setText(text->initialFilter);
    } else if (const auto *radio = qobject_cast<omFormEmailRadioField *>(loaded)) {
        showPage(ui->pageRadio);
        ui->editRadioFilterInitValue->setText(radio->initialFilter);
    } else if (const auto *link = qobject_cast<omFormEmailObjField *>(loaded)) {
        showPage(ui->pageObjLink);
        ui->editObjInitValue->setText(link->initialValue);
        ui->editObjFilterInitValue->setText(link->initialFilter);
    } else if (loaded->type == Enums::FT_Composite) {
        showPage(ui->pageComposite);
    } else {
        LoadEmpty();
    }
}
