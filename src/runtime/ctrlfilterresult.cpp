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
#include "widgets/ctrlcombi.h"
#include "widgets/ctrlfilternumber.h"
#include "widgets/ctrlfilterstringtags.h"
#include "widgets/ctrlobjset.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

ctrlFilterResult::ctrlFilterResult(windowHost *window, const omFormRes *form,
                                   Enums::FilterType placement, bool scrollable)
    : filterPanel(window), ui(new Ui_ctrlFilterResult)
{
    ui->setupUi(this);
    setObjectName(placement == Enums::Filter_Tab ? QStringLiteral("ctrlFilterResultTab")
                                                 : QStringLiteral("ctrlFilterResultBelow"));
    setUpButtons(ui->btn_Apply, ui->btn_Clear);
    setUpRows(placement, scrollable, ui->vl_Main, ui->modalTop, ui->scrollArea,
              ui->scrollWidgetContents);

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

QList<QWidget *> ctrlFilterResult::rowWidgets() const
{
    QList<QWidget *> widgets = controls.values();
    for (const auto &period : qAsConst(periods))
        widgets << period.first << period.second;
    return widgets;
}

void ctrlFilterResult::addConditionRow(int resultType)
{
    const QDate today = QDate::currentDate();
    const QString format = filterControls::DateFormat();
    if (resultType == Enums::FRT_ForDate) {
        auto *frame = new QFrame(ui->scrollWidgetContents);
        auto *layout = new QHBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        condDate = dateEdit(frame, QStringLiteral("condDate"));
        connect(condDate, &QLineEdit::textEdited, this,
                [this] { filterControls::Mark(condDate, false); });
        condDate->setText(today.toString(format));
        layout->addWidget(condDate);
        layout->addStretch();
        ui->scrollLayout->addRow(new QLabel(Translator::Tr(QStringLiteral("Date")), this), frame);
    } else if (resultType == Enums::FRT_ForPeriod) {
        QWidget *frame = periodFrame(ui->scrollWidgetContents, QStringLiteral("condPeriod"),
                                     &condBegin, &condEnd);
        condBegin->setObjectName(QStringLiteral("condBegin"));
        condEnd->setObjectName(QStringLiteral("condEnd"));
        // The current month.
        condBegin->setText(QDate(today.year(), today.month(), 1).toString(format));
        condEnd->setText(QDate(today.year(), today.month(), today.daysInMonth()).toString(format));
        ui->scrollLayout->addRow(new QLabel(Translator::Tr(QStringLiteral("Period")), this), frame);
    }
}

void ctrlFilterResult::addFieldToFilter(const omFormResField *formField, omField *field)
{
    QWidget *control = nullptr;
    const int fid = field->id;
    switch (field->type) {
    case Enums::FT_Date: {
        QLineEdit *begin = nullptr;
        QLineEdit *end = nullptr;
        control = periodFrame(ui->scrollWidgetContents, QStringLiteral("period_%1").arg(fid),
                              &begin, &end);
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
        control = textControl(ui->scrollWidgetContents, fid, field, object, field->name);
        break;
    }
    if (!control)
        return;
    fields.insert(fid, field);
    controls.insert(fid, control);
    ui->scrollLayout->addRow(new QLabel(field->name, ui->scrollWidgetContents), control);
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
    const omObject *linked = mainWindow ? mainWindow->FindObj(linkedObjId) : nullptr;
    ctrlObjSet *link = objectControl(ui->scrollWidgetContents, fid, linked);
    if (!linked)
        return link;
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
    return julian ? filterControls::DayOf(condDate) : condDate->text().trimmed();
}

QString ctrlFilterResult::GetCondPeriod() const
{
    if (!condBegin || !condEnd)
        return QString();
    return filterControls::DayOf(condBegin) + Str::Colon() + filterControls::DayOf(condEnd);
}

QString ctrlFilterResult::getFilterValue(int fid) const
{
    const omField *field = fields.value(fid);
    QWidget *control = controls.value(fid);
    if (!field || !control)
        return QString();
    if (periods.contains(fid)) {
        const auto period = periods.value(fid);
        return filterString::DateValue(filterControls::DayOf(period.first),
                                       filterControls::DayOf(period.second));
    }
    if (auto *combi = qobject_cast<ctrlCombi *>(control)) {
        const auto *model = dynamic_cast<const omCombiField *>(field);
        return model ? filterString::CombinationValue(model->filterLogic, combi->GetValueForDB())
                     : QString();
    }
    return filterControls::ValueOf(control);
}

void ctrlFilterResult::CollectFilters(bool signal)
{
    filter = filterControls::Collect(controls.keys(), fields,
                                     [this](int fid) { return getFilterValue(fid); });
    if (signal)
        emit FilterChanged();
    emit ApplyClicked();
}

bool ctrlFilterResult::validateFilters()
{
    if (!refuseSeparators())
        return false;
    // The result columns cannot be computed without their date or period.
    if (condDate && !filterControls::ValidatePeriod(condDate, nullptr, true))
        return false;
    if (condBegin && !filterControls::ValidatePeriod(condBegin, condEnd, true))
        return false;
    QList<int> ids = periods.keys();
    std::sort(ids.begin(), ids.end());
    for (int fid : qAsConst(ids)) {
        if (!filterControls::ValidatePeriod(periods.value(fid).first, periods.value(fid).second))
            return false;
    }
    return true;
}

void ctrlFilterResult::btnApplyClicked()
{
    if (validateFilters())
        CollectFilters(true);
}
