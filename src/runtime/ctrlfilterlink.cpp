// The list-form filter panel's construction: one row per filtered column, started from the
// column's presets.
#include "runtime/ctrlfilterlink.h"
#include "ui_ctrlfilterlink.h"

#include "core/filterstring.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omcombifield.h"
#include "model/omfieldlinkfield.h"
#include "model/omform.h"
#include "model/omformemailnotify.h"
#include "model/omformemailobjfield.h"
#include "model/omformemailradiofield.h"
#include "model/omformlink.h"
#include "model/omformlinkcombifield.h"
#include "model/omformlinkdatefield.h"
#include "model/omformlinkflinkfield.h"
#include "model/omformlinkobjfield.h"
#include "model/omformlinkradiofield.h"
#include "model/omformlinktotalfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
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
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSet>

namespace {
constexpr int DaysInMonth = 31;
// Between the steps of a Link-to-field chain, and between the parts of one step.
const QLatin1String StepSeparator("||*");
const QLatin1String StepPartSeparator("||^");

// translator keys
const char *const Months[] = {"January",   "February", "March",    "April",
                              "May",       "June",     "July",     "August",
                              "September", "October",  "November", "December"};

// A bound in whole days from today, written in the display date format; empty for none.
QString dayFromToday(const QString &offset)
{
    bool ok = false;
    const int days = offset.trimmed().toInt(&ok);
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (!ok || !useful)
        return QString();
    return QDate::currentDate().addDays(days).toString(useful->DateFormat());
}

QList<const omFormField *> linkFormColumns(const omFormLink *form)
{
    QList<const omFormField *> columns;
    if (form) {
        for (const omFormLinkField *column : form->columns)
            columns << column;
    }
    return columns;
}

QList<const omFormField *> emailFormColumns(const omFormEmailNotify *form)
{
    QList<const omFormField *> columns;
    if (form) {
        for (const QSharedPointer<omFormEmailField> &column : form->fields)
            columns << column.data();
    }
    return columns;
}
} // namespace

ctrlFilterLink::ctrlFilterLink(windowHost *window, const omFormLink *form,
                               Enums::FilterType placement, bool scrollable, bool withHidden)
    : ctrlFilterLink(window, form, linkFormColumns(form), placement, scrollable, withHidden)
{
}

ctrlFilterLink::ctrlFilterLink(windowHost *window, const omFormEmailNotify *form,
                               Enums::FilterType placement, bool scrollable, bool withHidden)
    : ctrlFilterLink(window, form, emailFormColumns(form), placement, scrollable, withHidden)
{
}

ctrlFilterLink::ctrlFilterLink(windowHost *window, const omForm *form,
                               const QList<const omFormField *> &columns,
                               Enums::FilterType placement, bool scrollable, bool withHidden)
    : filterPanel(window), ui(new Ui_ctrlFilterLink), form(form),
      object(window && form ? window->FindObj(form->objectId) : nullptr)
{
    setUp(placement, scrollable);
    addColumns(columns, placement, withHidden);
}

void ctrlFilterLink::setUp(Enums::FilterType placement, bool scrollable)
{
    ui->setupUi(this);
    setObjectName(placement == Enums::Filter_Tab ? QStringLiteral("ctrlFilterLinkTab")
                                                 : QStringLiteral("ctrlFilterLinkBelow"));
    setUpButtons(ui->btn_Apply, ui->btn_Clear);
    setUpRows(placement, scrollable, ui->vl_Main, ui->modalTop, ui->scrollArea,
              ui->scrollWidgetContents);
}

void ctrlFilterLink::addColumns(const QList<const omFormField *> &columns,
                                Enums::FilterType placement, bool withHidden)
{
    if (object) {
        for (const omFormField *column : columns) {
            if (!column)
                continue;
            if (column->filter == placement)
                addColumn(column, false);
            else if (withHidden && column->filter == Enums::Filter_Hidden)
                addColumn(column, true);
        }
    }
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->InstallWheelEater(ui->scrollLayout);
    CollectFilters(false);
}

ctrlFilterLink::~ctrlFilterLink()
{
    delete ui;
}

QList<ctrlFilterLink::chainStep>
ctrlFilterLink::Chain(const std::function<omObject *(int)> &findObj, const omObject *object,
                      const omField *field)
{
    QList<chainStep> chain;
    QSet<const omField *> seen;
    const omObject *current = object;
    const auto *link = dynamic_cast<const omFieldLinkField *>(field);
    while (link) {
        if (seen.contains(link))
            return {};
        seen.insert(link);
        const auto *through =
            dynamic_cast<const omObjLinkField *>(omObject::FindField(current, link->linkFid));
        omObject *linked = through ? findObj(through->objectId) : nullptr;
        omField *next = linked ? omObject::FindField(linked, link->linkedFid) : nullptr;
        if (!next)
            return {};
        chain << chainStep{through->id, linked->id, next};
        current = linked;
        link = dynamic_cast<const omFieldLinkField *>(next);
    }
    return chain;
}

QString ctrlFilterLink::ChainValue(const QList<chainStep> &chain, const QString &value)
{
    if (chain.isEmpty())
        return QString();
    QStringList steps;
    for (int i = 0; i < chain.size(); ++i) {
        const chainStep &step = chain.at(i);
        steps << QStringList{QString::number(step.linkFid), QString::number(step.linkedObjId),
                             QString::number(step.field->id), QString::number(step.field->type),
                             i == chain.size() - 1 ? value : QString()}
                     .join(StepPartSeparator);
    }
    return steps.join(StepSeparator);
}

void ctrlFilterLink::addColumn(const omFormField *column, bool hidden)
{
    omField *field = omObject::FindField(object, column->id);
    if (!field)
        return;
    row entry;
    entry.field = field;
    entry.owner = object;
    const omFormField *settings = column;
    if (field->type == Enums::FT_FieldLink) {
        entry.chain =
            Chain([this](int id) { return mainWindow ? mainWindow->FindObj(id) : nullptr; }, object,
                  field);
        if (entry.chain.isEmpty())
            return;
        entry.field = entry.chain.last().field;
        entry.owner = mainWindow->FindObj(entry.chain.last().linkedObjId);
        if (const auto *wrapper = qobject_cast<const omFormLinkFLinkField *>(column)) {
            if (wrapper->InnerField())
                settings = wrapper->InnerField();
        }
    }
    const int fid = column->id;
    QWidget *control = nullptr;
    switch (entry.field->type) {
    case Enums::FT_Number:
    case Enums::FT_Calculation:
        control = createNumber(fid, settings);
        break;
    case Enums::FT_Date:
        control = createDate(fid, settings);
        break;
    case Enums::FT_Switch:
        control = createSwitch(fid, entry.field, settings);
        break;
    case Enums::FT_Object: {
        const auto *link = dynamic_cast<const omObjLinkField *>(entry.field);
        if (!link || link->objectId == -1)
            return;
        control = createObject(fid, entry.field, settings);
        break;
    }
    case Enums::FT_Combination:
        control = createCombination(fid, entry.field, settings);
        break;
    default:
        // Tags are filtered by their picker only on the object's own field.
        control = textControl(ui->scrollWidgetContents, fid, entry.field,
                              entry.chain.isEmpty() ? entry.owner : nullptr, field->name);
        break;
    }
    if (!control)
        return;
    entry.parts = control->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    entry.parts.prepend(control);
    rows.insert(fid, entry);
    order << fid;
    auto *label = new QLabel(field->name, ui->scrollWidgetContents);
    ui->scrollLayout->addRow(label, control);
    if (hidden) {
        label->hide();
        control->hide();
    } else {
        ++shownRows;
    }
}

QWidget *ctrlFilterLink::createNumber(int fid, const omFormField *column)
{
    auto *number = new ctrlFilterNumber(ui->scrollWidgetContents, fid, mainWindow);
    number->setObjectName(QStringLiteral("ctrlFilterNumber_%1").arg(fid));
    if (const auto *total = qobject_cast<const omFormLinkTotalField *>(column)) {
        number->Init(Enums::FormulaOperand(total->condition1.op), total->condition1.value,
                     Enums::FormulaOperand(total->condition2.op), total->condition2.value);
    }
    return number;
}

QWidget *ctrlFilterLink::createDate(int fid, const omFormField *column)
{
    QLineEdit *begin = nullptr;
    QLineEdit *end = nullptr;
    QHBoxLayout *layout = nullptr;
    QFrame *frame = periodFrame(ui->scrollWidgetContents, QStringLiteral("period_%1").arg(fid),
                                &begin, &end, &layout);
    begin->setObjectName(QStringLiteral("begin_%1").arg(fid));
    end->setObjectName(QStringLiteral("end_%1").arg(fid));
    if (const auto *dates = qobject_cast<const omFormLinkDateField *>(column)) {
        begin->setText(dayFromToday(dates->lowerBound));
        end->setText(dayFromToday(dates->upperBound));
    }
    layout->addSpacing(filterControls::TabMargin);

    // A day of the month and a month, for dates that recur every year.
    auto *day = new QLineEdit(frame);
    day->setObjectName(QStringLiteral("day_%1").arg(fid));
    day->setPlaceholderText(Translator::Tr(QStringLiteral("Day")));
    day->setValidator(new QIntValidator(1, DaysInMonth, day));
    day->setMaximumWidth(day->fontMetrics().horizontalAdvance(QStringLiteral("0000")) * 2);
    day->installEventFilter(this);
    layout->addWidget(day);
    auto *month = new QComboBox(frame);
    month->setObjectName(QStringLiteral("month_%1").arg(fid));
    month->setAccessibleName(QStringLiteral("combo"));
    month->addItem(QString());
    for (const char *name : Months)
        month->addItem(Translator::Tr(QString::fromLatin1(name)));
    layout->addWidget(month);
    layout->addStretch();
    return frame;
}

QWidget *ctrlFilterLink::createSwitch(int fid, omField *field, const omFormField *column)
{
    auto *radio = dynamic_cast<omRadioField *>(field);
    if (!radio)
        return nullptr;
    QComboBox *box = filterControls::SwitchBox(mainWindow, radio, ui->scrollWidgetContents);
    box->setObjectName(QStringLiteral("radio_%1").arg(fid));
    // The records whose switch is empty, picked on purpose; the blank first item filters
    // nothing.
    box->insertItem(1, QStringLiteral("« »"), QStringLiteral(" "));
    if (const auto *preset = qobject_cast<const omFormLinkRadioField *>(column))
        filterControls::SelectPreset(box, preset->filterInitialValue);
    else if (const auto *emailPreset = qobject_cast<const omFormEmailRadioField *>(column))
        filterControls::SelectPreset(box, emailPreset->initialFilter);
    return box;
}

QWidget *ctrlFilterLink::createObject(int fid, omField *field, const omFormField *column)
{
    const auto *link = static_cast<const omObjLinkField *>(field);
    const int linked = link->objectId;
    const omObject *linkedObject = mainWindow ? mainWindow->FindObj(linked) : nullptr;
    if (linked != 0 && !linkedObject) {
        auto *placeholder = new QWidget(ui->scrollWidgetContents);
        placeholder->setObjectName(QStringLiteral("placeholder_%1").arg(fid));
        return placeholder;
    }
    ctrlObjSet *control = objectControl(ui->scrollWidgetContents, fid, true);
    const auto *presets = qobject_cast<const omFormLinkObjField *>(column);
    const auto *emailPresets = qobject_cast<const omFormEmailObjField *>(column);
    if ((!presets && !emailPresets) || !mainWindow)
        return control;
    if (presets && presets->filterEmpty) {
        control->emptyClicked();
        return control;
    }
    const QString request = filterControls::PresetObjectLink(
        mainWindow, control, fid, linked,
        presets ? presets->filterInitialValue : emailPresets->initialFilter);
    if (!request.isEmpty())
        valueRequests << request;
    return control;
}

QWidget *ctrlFilterLink::createCombination(int fid, omField *field, const omFormField *column)
{
    auto *combiField = dynamic_cast<omCombiField *>(field);
    if (!combiField)
        return nullptr;
    auto *combi = new ctrlCombi(ui->scrollWidgetContents, fid, combiField->variants, false);
    combi->setObjectName(QStringLiteral("ctrlCombi_%1").arg(fid));
    const auto *presets = qobject_cast<const omFormLinkCombiField *>(column);
    logic.insert(fid, presets ? presets->logic : true);
    if (presets && !presets->filterInitialValue.isEmpty())
        combi->SetValue(presets->filterInitialValue);
    return combi;
}

bool ctrlFilterLink::IsEmpty(bool layoutOnly) const
{
    return layoutOnly ? shownRows == 0 : rows.isEmpty();
}

QWidget *ctrlFilterLink::controlOf(int fid) const
{
    return rows.value(fid).parts.value(0);
}

const omField *ctrlFilterLink::fieldOf(int fid) const
{
    return rows.value(fid).field;
}

QList<QWidget *> ctrlFilterLink::rowWidgets() const
{
    QList<QWidget *> widgets;
    for (int fid : qAsConst(order))
        widgets << rows.value(fid).parts;
    return widgets;
}
