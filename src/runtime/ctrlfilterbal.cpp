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
#include "runtime/formselect.h"
#include "widgets/ctrlfilterstringtags.h"
#include "widgets/ctrlobjset.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {
void pink(QWidget *widget, bool on)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->PinkStylesheet(widget, on);
}
} // namespace

ctrlFilterBal::ctrlFilterBal(windowHost *window, const omFormBal *form, Enums::FilterType placement,
                             bool withHidden)
    : QWidget(window ? window->HostWidget() : nullptr), ui(new Ui_ctrlFilterBal), mainWindow(window)
{
    ui->setupUi(this);
    object = window && form ? window->FindObj(form->objectId) : nullptr;
    filterControls::SetUpButtons(ui->btn_Apply, ui->btn_Clear);
    AdjustButtons();
    connect(ui->btn_Apply, &QToolButton::clicked, this, &ctrlFilterBal::btnApplyClicked);
    connect(ui->btn_Clear, &QToolButton::clicked, this, &ctrlFilterBal::btnClearClicked);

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

void ctrlFilterBal::AdjustButtons()
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->btn_Apply, ui->btn_Clear}, false, false);
}

QString ctrlFilterBal::GetFilterRequest() const
{
    return valueRequests.join(Str::Sep2());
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
        if (filterControls::IsTags(field))
            control = createFilterStringTags(fid, object->id, field->name);
        else
            control = createFilterString(QStringLiteral("filterString_%1").arg(fid),
                                         balField->initialFilter);
        break;
    case Enums::FT_Composite:
        control =
            createFilterString(QStringLiteral("filterString_%1").arg(fid), balField->initialFilter);
        break;
    case Enums::FT_Switch:
        if (auto *radio = dynamic_cast<omRadioField *>(field))
            control = createFilterRadio(radio, balField->initialFilter);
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

QWidget *ctrlFilterBal::createFilterString(const QString &name, const QString &initial)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setClearButtonEnabled(true);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QString text = initial;
    if (text.contains(Str::TildaUser(), Qt::CaseInsensitive) &&
        !filterString::PutUserData(&text,
                                   mainWindow ? mainWindow->UserData() : QHash<QString, QString>()))
        text.clear();
    edit->setText(text);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [edit] { pink(edit, false); });
    return edit;
}

QWidget *ctrlFilterBal::createFilterStringTags(int fid, int objId, const QString &name)
{
    ctrlFilterStringTags *tags = filterControls::TagControl(mainWindow, fid, objId, name);
    connect(tags, &ctrlFilterStringTags::RequestData, this, &ctrlFilterBal::RequestData);
    QLineEdit *edit = tags->LineEdit();
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [edit] { pink(edit, false); });
    return tags;
}

QWidget *ctrlFilterBal::createFilterRadio(omRadioField *field, const QString &initial)
{
    QComboBox *box = filterControls::SwitchBox(mainWindow, field, this);
    filterControls::SelectPreset(box, initial);
    return box;
}

QWidget *ctrlFilterBal::createFilterObj(int fid, int linkedObjId, const QString &initial)
{
    auto *link = new ctrlObjSet(this, fid, true);
    link->setObjectName(QStringLiteral("ctrlObjSet_%1").arg(fid));
    const omObject *linked = mainWindow ? mainWindow->FindObj(linkedObjId) : nullptr;
    if (!linked)
        return link;
    connect(link, &ctrlObjSet::Click, this, &ctrlFilterBal::objFilterClicked);
    if (initial.isEmpty())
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

QString ctrlFilterBal::getFilterValue(int fid) const
{
    const omField *field = fields.value(fid);
    QWidget *control = controls.value(fid);
    if (!field || !control)
        return QString();
    if (auto *tags = qobject_cast<ctrlFilterStringTags *>(control))
        return filterString::TagsValue(filterString::Tags(tags->GetValue()));
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return filterString::TextValue(edit->text());
    if (auto *box = qobject_cast<QComboBox *>(control))
        return box->currentText();
    if (auto *link = qobject_cast<ctrlObjSet *>(control)) {
        if (link->EmptyChosen())
            return QStringLiteral("-1");
        return link->recId != -1 ? QString::number(link->recId) : QString();
    }
    return QString();
}

void ctrlFilterBal::CollectFilters(bool signal)
{
    filter = filterControls::Collect(controls.keys(), fields,
                                     [this](int fid) { return getFilterValue(fid); });
    if (signal)
        emit FilterChanged();
    emit ApplyClicked();
}

void ctrlFilterBal::btnApplyClicked()
{
    QList<QLineEdit *> edits;
    for (QWidget *control : qAsConst(controls)) {
        QLineEdit *edit = qobject_cast<QLineEdit *>(control);
        if (auto *tags = qobject_cast<ctrlFilterStringTags *>(control))
            edit = tags->LineEdit();
        if (edit)
            edits << edit;
    }
    if (!filterControls::RefuseSeparators(edits))
        return;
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

void ctrlFilterBal::setFilterControlValue(int fid, const QString &value)
{
    bool ok = false;
    const int recId = value.toInt(&ok);
    const omField *field = fields.value(fid);
    if (!ok || !field || field->type != Enums::FT_Object)
        return;
    if (auto *link = qobject_cast<ctrlObjSet *>(controls.value(fid)))
        link->recId = recId;
}

void ctrlFilterBal::FillData(const QString &data)
{
    const QList<QPair<int, int>> entries = filterString::FilterDataAnswer(data);
    for (const auto &entry : entries)
        setFilterControlValue(entry.first, QString::number(entry.second));
}

void ctrlFilterBal::TagResponse(const QString &data)
{
    int fid = -1;
    QString tags;
    if (!filterString::TagAnswer(data, &fid, &tags))
        return;
    if (auto *control = qobject_cast<ctrlFilterStringTags *>(controls.value(fid)))
        control->TagsReady(tags);
}

void ctrlFilterBal::objFilterClicked()
{
    auto *link = qobject_cast<ctrlObjSet *>(sender());
    if (!link || !controls.contains(link->fid) || !fields.contains(link->fid))
        return;
    const auto *field = dynamic_cast<const omObjLinkField *>(fields.value(link->fid));
    const omObject *linked = field && mainWindow ? mainWindow->FindObj(field->objectId) : nullptr;
    if (!linked)
        return;
    formSelect *picker =
        formSelect::Create(mainWindow, link->fid, linked, false, link->recId, false);
    connect(picker, &formSelect::SelectOne, this, &ctrlFilterBal::linkObjSelect);
    picker->Open();
}

void ctrlFilterBal::linkObjSelect(int sn, int recId, QString displayName)
{
    filterControls::ShowRecord(controls.value(sn), recId, displayName);
}

bool ctrlFilterBal::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            btnApplyClicked();
    }
    return QWidget::eventFilter(watched, event);
}
