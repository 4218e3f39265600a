#include "runtime/ctrlfilterbal.h"
#include "ui_ctrlfilterbal.h"

#include "core/filterstring.h"
#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformbal.h"
#include "model/omformbalfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omradiofield.h"
#include "runtime/filtercontrols.h"
#include "widgets/ctrlfilterstringtags.h"
#include "widgets/ctrlobjset.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

ctrlFilterBal::ctrlFilterBal(windowHost *window, const omFormBal *form, Enums::FilterType placement,
                             bool withHidden)
    : filterPanel(window), ui(new Ui_ctrlFilterBal)
{
    ui->setupUi(this);
    // Return applies when it is let go, and the edit still sees it.
    applyKeyEvent = QEvent::KeyRelease;
    object = window && form ? window->FindObj(form->objectId) : nullptr;
    setUpButtons(ui->btn_Apply, ui->btn_Clear);

    if (object) {
        for (const auto &balField : form->filterFields) {
            omField *field = omObject::FindField(object, balField->id);
            if (!field)
                continue;
            if (balField->filter == placement ||
                (withHidden && balField->filter == Enums::Filter_Hidden))
                addFieldToFilter(balField->id, balField.data(), field, field->name);
        }
    }
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->InstallWheelEater(ui->filterLayout);

    // Presets of object links wait for the host's request 8.
    if (valueRequests.isEmpty())
        CollectFilters(false);
}

ctrlFilterBal::~ctrlFilterBal()
{
    delete ui;
}

bool ctrlFilterBal::IsEmpty(bool layoutOnly) const
{
    return layoutOnly ? shownRows == 0 : fields.isEmpty();
}

void ctrlFilterBal::addFieldToFilter(int fid, omFormBalField *balField, omField *field,
                                     const QString &caption)
{
    QWidget *control = nullptr;
    switch (balField->type) {
    case Enums::FT_String:
    case Enums::FT_Composite:
        control = textControl(this, fid, field, object, field->name);
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setText(presetText(balField->initialFilter));
        break;
    case Enums::FT_Switch:
        if (auto *radio = dynamic_cast<omRadioField *>(field)) {
            QComboBox *box = filterControls::SwitchBox(mainWindow, radio, this);
            filterControls::SelectPreset(box, balField->initialFilter);
            control = box;
        }
        break;
    case Enums::FT_Object: {
        const auto *link = dynamic_cast<const omObjLinkField *>(field);
        if (!link || link->objectId == -1)
            return;
        control = createFilterObj(fid, link->objectId, balField->initialFilter);
        break;
    }
    default:
        break;
    }
    if (!control)
        return;
    balFields.insert(fid, balField);
    fields.insert(fid, field);
    controls.insert(fid, control);
    auto *label = new QLabel(caption, this);
    ui->filterLayout->addRow(label, control);
    if (balField->filter == Enums::Filter_Hidden) {
        control->hide();
        label->hide();
    } else {
        ++shownRows;
    }
}

QString ctrlFilterBal::presetText(const QString &initial) const
{
    QString text = initial;
    if (text.contains(Str::TildaUser(), Qt::CaseInsensitive) &&
        !filterString::PutUserData(&text,
                                   mainWindow ? mainWindow->UserData() : QHash<QString, QString>()))
        text.clear();
    return text;
}

QWidget *ctrlFilterBal::createFilterObj(int fid, int linkedObjId, const QString &initial)
{
    const omObject *linked = mainWindow ? mainWindow->FindObj(linkedObjId) : nullptr;
    ctrlObjSet *link = objectControl(this, fid, linked);
    if (!linked || initial.isEmpty())
        return link;
    QString text = initial;
    if (text.contains(Str::TildaUser(), Qt::CaseInsensitive) &&
        !filterString::PutUserData(&text, mainWindow->UserData()))
        return link;
    link->SetDisplayName(text);
    // An empty text names no record: there is nothing to look up; a text that would break
    // the request cannot be looked up.
    if (text.isEmpty() || filterString::HoldsSeparator(text))
        return link;
    // Quotes doubled after the user's data went in, as the engine reads a quoted literal.
    valueRequests << filterString::ValueRequest(fid, linkedObjId, omObject::GetFirstFid(linked),
                                                text);
    return link;
}

void ctrlFilterBal::CollectFilters(bool signal)
{
    filter = filterControls::Collect(controls.keys(), fields, [this](int fid) {
        return filterControls::ValueOf(controls.value(fid));
    });
    if (signal)
        emit FilterChanged();
    emit ApplyClicked();
}

void ctrlFilterBal::btnApplyClicked()
{
    if (refuseSeparators())
        CollectFilters(true);
}

void ctrlFilterBal::btnClearClicked()
{
    // Hidden rows are the form's fixed filters: they stay in force.
    for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
        const omFormBalField *balField = balFields.value(it.key());
        if (!balField || balField->filter != Enums::Filter_Hidden)
            filterControls::Clear(it.value());
    }
}
