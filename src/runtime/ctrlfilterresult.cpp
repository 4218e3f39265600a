#include "runtime/ctrlfilterresult.h"
#include "ui_ctrlfilterresult.h"

#include "core/filterstring.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omcombifield.h"
#include "model/omfield.h"
#include "model/omformres.h"
#include "model/omformrescombifield.h"
#include "model/omformresfield.h"
#include "model/omformresnumericfield.h"
#include "model/omformresobjfield.h"
#include "model/omformresradiofield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omradiofield.h"
#include "runtime/filtercontrols.h"
#include "runtime/formselect.h"
#include "widgets/ctrlcombi.h"
#include "widgets/ctrlfilternumber.h"
#include "widgets/ctrlfilterstringtags.h"
#include "widgets/ctrlobjset.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {
// Room a panel below the list keeps under its rows.
constexpr int BelowExtra = 9;
// What a date edit accepts: day, month (digits or letters) and year with or without
// separators; completion to a full date happens on Apply.
const char *DatePattern = "\\d{1,4}[ /.,-]{0,1}([\\da-zA-Z]{1,3})[ /.,-]{0,1}\\d{1,4}$";

void pink(QWidget *widget, bool on)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->PinkStylesheet(widget, on);
}

QString dateFormat()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    return useful ? useful->DateFormat() : QStringLiteral("dd.MM.yyyy");
}

QDate readDate(const QLineEdit *edit)
{
    return edit ? QDate::fromString(edit->text().trimmed(), dateFormat()) : QDate();
}

QString dayOf(const QLineEdit *edit)
{
    const QDate date = readDate(edit);
    return date.isValid() ? QString::number(date.toJulianDay()) : QString();
}
} // namespace

ctrlFilterResult::ctrlFilterResult(windowHost *window, const omFormRes *form,
                                   Enums::FilterType placement, bool scrollable)
    : QWidget(window ? window->HostWidget() : nullptr), ui(new Ui_ctrlFilterResult),
      mainWindow(window), placement(placement)
{
    ui->setupUi(this);
    setObjectName(placement == Enums::Filter_Tab ? QStringLiteral("ctrlFilterResultTab")
                                                 : QStringLiteral("ctrlFilterResultBelow"));
    filterControls::SetUpButtons(ui->btn_Apply, ui->btn_Clear);
    filterControls::SetUpScrolling(placement, scrollable, ui->vl_Main, ui->scrollArea,
                                   ui->scrollWidgetContents);
    AdjustButtons();
    connect(ui->btn_Apply, &QToolButton::clicked, this, &ctrlFilterResult::btnApplyClicked);
    connect(ui->btn_Clear, &QToolButton::clicked, this, &ctrlFilterResult::btnClearClicked);

    object = window && form ? window->FindObj(form->objectId) : nullptr;
    if (form && placement == Enums::Filter_Below)
        addConditionRow(form->resultType);
    if (object) {
        for (const auto &formField : form->fields) {
            omField *field = omObject::FindField(object, formField->id);
            if (field && formField->filter == placement)
                addFieldToFilter(formField.data(), field);
        }
    }
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->InstallWheelEater(ui->scrollLayout);
    // Object-link presets count once request 8 has found their records.
    CollectFilters(false);
}

ctrlFilterResult::~ctrlFilterResult()
{
    delete ui;
}

bool ctrlFilterResult::IsEmpty(bool layoutOnly) const
{
    return layoutOnly ? ui->scrollLayout->rowCount() == 0 : fields.isEmpty();
}

QString ctrlFilterResult::GetFilterRequest() const
{
    return valueRequests.join(Str::Sep2());
}

void ctrlFilterResult::AdjustButtons()
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->btn_Apply, ui->btn_Clear}, false, false);
}

void ctrlFilterResult::addConditionRow(int resultType)
{
    const QDate today = QDate::currentDate();
    if (resultType == Enums::FRT_ForDate) {
        auto *frame = new QFrame(ui->scrollWidgetContents);
        auto *layout = new QHBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        condDate = createDateEdit(frame, QStringLiteral("condDate"));
        condDate->setText(today.toString(dateFormat()));
        layout->addWidget(condDate);
        layout->addStretch();
        ui->scrollLayout->addRow(new QLabel(Translator::Tr(QStringLiteral("Date")), this), frame);
    } else if (resultType == Enums::FRT_ForPeriod) {
        QWidget *frame = createFilterPeriod(QStringLiteral("condPeriod"), &condBegin, &condEnd);
        condBegin->setObjectName(QStringLiteral("condBegin"));
        condEnd->setObjectName(QStringLiteral("condEnd"));
        // The current month.
        condBegin->setText(QDate(today.year(), today.month(), 1).toString(dateFormat()));
        condEnd->setText(
            QDate(today.year(), today.month(), today.daysInMonth()).toString(dateFormat()));
        ui->scrollLayout->addRow(new QLabel(Translator::Tr(QStringLiteral("Period")), this), frame);
    }
}

void ctrlFilterResult::addFieldToFilter(const omFormResField *formField, omField *field)
{
    QWidget *control = nullptr;
    const int fid = field->id;
    switch (field->type) {
    case Enums::FT_String:
        if (filterControls::IsTags(field)) {
            ctrlFilterStringTags *tags =
                filterControls::TagControl(mainWindow, fid, object->id, field->name);
            connect(tags, &ctrlFilterStringTags::RequestData, this, &ctrlFilterResult::RequestData);
            tags->LineEdit()->installEventFilter(this);
            control = tags;
        } else {
            control = createFilterString(fid);
        }
        break;
    case Enums::FT_Text:
    case Enums::FT_Composite:
    case Enums::FT_File:
        control = createFilterString(fid);
        break;
    case Enums::FT_Date: {
        QLineEdit *begin = nullptr;
        QLineEdit *end = nullptr;
        control = createFilterPeriod(QStringLiteral("period_%1").arg(fid), &begin, &end);
        begin->setObjectName(QStringLiteral("begin_%1").arg(fid));
        end->setObjectName(QStringLiteral("end_%1").arg(fid));
        periods.insert(fid, {begin, end});
        break;
    }
    case Enums::FT_Number:
    case Enums::FT_Calculation:
        control = createFilterNumber(formField, fid);
        break;
    case Enums::FT_Switch:
        if (auto *radio = dynamic_cast<omRadioField *>(field)) {
            QComboBox *box = filterControls::SwitchBox(mainWindow, radio, ui->scrollWidgetContents);
            const auto *preset = qobject_cast<const omFormResRadioField *>(formField);
            filterControls::SelectPreset(box, preset ? preset->filterInitialValue : QString());
            control = box;
        }
        break;
    case Enums::FT_Object: {
        const auto *link = dynamic_cast<const omObjLinkField *>(field);
        const auto *preset = qobject_cast<const omFormResObjField *>(formField);
        // The project's own objects and forms are not records to pick here.
        if (!link || link->objectId <= 0)
            return;
        control =
            createFilterObj(fid, link->objectId, preset ? preset->filterInitialValue : QString());
        break;
    }
    case Enums::FT_Combination:
        if (const auto *combiField = dynamic_cast<const omCombiField *>(field)) {
            auto *combi = new ctrlCombi(ui->scrollWidgetContents, fid, combiField->variants, false);
            combi->setObjectName(QStringLiteral("ctrlCombi_%1").arg(fid));
            if (const auto *preset = qobject_cast<const omFormResCombiField *>(formField))
                combi->SetValue(preset->filterInitialValue);
            control = combi;
        }
        break;
    default:
        break;
    }
    if (!control)
        return;
    fields.insert(fid, field);
    controls.insert(fid, control);
    ui->scrollLayout->addRow(new QLabel(field->name, ui->scrollWidgetContents), control);
}

QWidget *ctrlFilterResult::createFilterString(int fid)
{
    auto *edit = new QLineEdit(ui->scrollWidgetContents);
    edit->setObjectName(QStringLiteral("filterString_%1").arg(fid));
    edit->setClearButtonEnabled(true);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [edit] { pink(edit, false); });
    return edit;
}

QLineEdit *ctrlFilterResult::createDateEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setClearButtonEnabled(true);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString::fromLatin1(DatePattern)), edit));
    const int width = mainWindow ? mainWindow->GetDateWidth(true) : 0;
    if (width > 0)
        edit->setFixedWidth(width);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [edit] { pink(edit, false); });
    return edit;
}

QWidget *ctrlFilterResult::createFilterPeriod(const QString &name, QLineEdit **begin,
                                              QLineEdit **end)
{
    auto *frame = new QFrame(ui->scrollWidgetContents);
    frame->setObjectName(name);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    *begin = createDateEdit(frame, QString());
    layout->addWidget(*begin);
    auto *dash = new QLabel(QStringLiteral("-"), frame);
    dash->setAlignment(Qt::AlignCenter);
    dash->setMinimumWidth(dash->fontMetrics().horizontalAdvance(QStringLiteral(" - ")));
    layout->addWidget(dash);
    *end = createDateEdit(frame, QString());
    layout->addWidget(*end);
    layout->addStretch();
    return frame;
}

QWidget *ctrlFilterResult::createFilterNumber(const omFormResField *formField, int fid)
{
    auto *number = new ctrlFilterNumber(ui->scrollWidgetContents, fid, mainWindow);
    number->setObjectName(QStringLiteral("ctrlFilterNumber_%1").arg(fid));
    if (const auto *numeric = qobject_cast<const omFormResNumericField *>(formField))
        number->Init(Enums::FormulaOperand(numeric->filterCond1), numeric->filterValue1,
                     Enums::FormulaOperand(numeric->filterCond2), numeric->filterValue2);
    return number;
}

QWidget *ctrlFilterResult::createFilterObj(int fid, int linkedObjId, const QString &preset)
{
    auto *link = new ctrlObjSet(ui->scrollWidgetContents, fid, true);
    link->setObjectName(QStringLiteral("ctrlObjSet_%1").arg(fid));
    const omObject *linked = mainWindow ? mainWindow->FindObj(linkedObjId) : nullptr;
    if (!linked)
        return link;
    connect(link, &ctrlObjSet::Click, this, &ctrlFilterResult::objFilterClicked);
    const QString request =
        filterControls::PresetObjectLink(mainWindow, link, fid, linkedObjId, preset);
    if (!request.isEmpty())
        valueRequests << request;
    return link;
}

QString ctrlFilterResult::GetCondDate(bool julian) const
{
    if (!condDate)
        return QString();
    return julian ? dayOf(condDate) : condDate->text().trimmed();
}

QString ctrlFilterResult::GetCondPeriod() const
{
    if (!condBegin || !condEnd)
        return QString();
    return dayOf(condBegin) + Str::Colon() + dayOf(condEnd);
}

QString ctrlFilterResult::getFilterValue(int fid) const
{
    const omField *field = fields.value(fid);
    QWidget *control = controls.value(fid);
    if (!field || !control)
        return QString();
    if (periods.contains(fid)) {
        const auto period = periods.value(fid);
        return filterString::DateValue(dayOf(period.first), dayOf(period.second));
    }
    if (auto *tags = qobject_cast<ctrlFilterStringTags *>(control))
        return filterString::TagsValue(filterString::Tags(tags->GetValue()));
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return filterString::TextValue(edit->text());
    if (auto *number = qobject_cast<ctrlFilterNumber *>(control))
        return filterString::NumberValue(number->GetValue1(true), number->GetValue2(true));
    if (auto *box = qobject_cast<QComboBox *>(control))
        return box->currentText();
    if (auto *link = qobject_cast<ctrlObjSet *>(control)) {
        if (link->EmptyChosen())
            return QStringLiteral("-1");
        return link->recId != -1 ? QString::number(link->recId) : QString();
    }
    if (auto *combi = qobject_cast<ctrlCombi *>(control)) {
        const auto *model = dynamic_cast<const omCombiField *>(field);
        return model ? filterString::CombinationValue(model->filterLogic, combi->GetValueForDB())
                     : QString();
    }
    return QString();
}

void ctrlFilterResult::CollectFilters(bool signal)
{
    filter = filterControls::Collect(controls.keys(), fields,
                                     [this](int fid) { return getFilterValue(fid); });
    if (signal)
        emit FilterChanged();
    emit ApplyClicked();
}

bool ctrlFilterResult::validatePeriod(QLineEdit *begin, QLineEdit *end, bool required)
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    for (QLineEdit *edit : {begin, end}) {
        if (!edit)
            continue;
        if (edit->text().trimmed().isEmpty()) {
            if (!required)
                continue;
            pink(edit, true);
            edit->setFocus();
            return false;
        }
        const QString completed = useful ? useful->GetDateHint(edit->text()) : edit->text();
        if (completed == QLatin1String("?") ||
            !QDate::fromString(completed, dateFormat()).isValid()) {
            pink(edit, true);
            edit->setFocus();
            return false;
        }
        edit->setText(completed);
    }
    if (begin && end && !begin->text().isEmpty() && !end->text().isEmpty() &&
        readDate(end) < readDate(begin)) {
        pink(begin, true);
        pink(end, true);
        end->setFocus();
        return false;
    }
    return true;
}

bool ctrlFilterResult::validateFilters()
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
        return false;
    // The result columns cannot be computed without their date or period.
    if (condDate && !validatePeriod(condDate, nullptr, true))
        return false;
    if (condBegin && !validatePeriod(condBegin, condEnd, true))
        return false;
    QList<int> ids = periods.keys();
    std::sort(ids.begin(), ids.end());
    for (int fid : qAsConst(ids)) {
        if (!validatePeriod(periods.value(fid).first, periods.value(fid).second, false))
            return false;
    }
    return true;
}

void ctrlFilterResult::btnApplyClicked()
{
    if (validateFilters())
        CollectFilters(true);
}

void ctrlFilterResult::btnClearClicked()
{
    for (QWidget *control : qAsConst(controls)) {
        if (auto *number = qobject_cast<ctrlFilterNumber *>(control))
            number->Clear();
        else
            filterControls::Clear(control);
    }
    for (const auto &period : qAsConst(periods)) {
        period.first->clear();
        period.second->clear();
    }
}

void ctrlFilterResult::FillData(const QString &data)
{
    const QList<QPair<int, int>> entries = filterString::FilterDataAnswer(data);
    for (const auto &entry : entries) {
        const omField *field = fields.value(entry.first);
        auto *link = qobject_cast<ctrlObjSet *>(controls.value(entry.first));
        if (field && field->type == Enums::FT_Object && link)
            link->recId = entry.second;
    }
}

void ctrlFilterResult::TagResponse(const QString &data)
{
    int fid = -1;
    QString tags;
    if (!filterString::TagAnswer(data, &fid, &tags))
        return;
    if (auto *control = qobject_cast<ctrlFilterStringTags *>(controls.value(fid)))
        control->TagsReady(tags);
}

void ctrlFilterResult::objFilterClicked()
{
    auto *link = qobject_cast<ctrlObjSet *>(sender());
    if (!link || !fields.contains(link->fid))
        return;
    const auto *field = dynamic_cast<const omObjLinkField *>(fields.value(link->fid));
    const omObject *linked = field && mainWindow ? mainWindow->FindObj(field->objectId) : nullptr;
    if (!linked)
        return;
    formSelect *picker =
        formSelect::Create(mainWindow, link->fid, linked, false, link->recId, false);
    connect(picker, &formSelect::SelectOne, this, &ctrlFilterResult::linkObjSelect);
    picker->Open();
}

void ctrlFilterResult::linkObjSelect(int sn, int recId, QString displayName)
{
    filterControls::ShowRecord(controls.value(sn), recId, displayName);
}

bool ctrlFilterResult::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnApplyClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ctrlFilterResult::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const int unit = useful ? useful->ControlHeight() : 0;
    const int top = qMax(ui->modalTop->height(), ui->modalTop->sizeHint().height());
    ui->modalTop->setFixedHeight(top);
    ui->scrollArea->setMinimumHeight(unit);
    ui->scrollWidgetContents->adjustSize();
    setMinimumHeight(top + unit);
    if (placement == Enums::Filter_Below)
        setMaximumHeight(top + ui->scrollWidgetContents->sizeHint().height() + BelowExtra);
}
