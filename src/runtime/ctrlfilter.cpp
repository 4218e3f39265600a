// The filter panel's construction: its rows, one control per filtered field.
#include "runtime/ctrlfilter.h"
#include "ui_ctrlfilter.h"

#include "core/enums2.h"
#include "core/filterstring.h"
#include "core/str.h"
#include "core/str2.h"
#include "formulas/usefulfunctions.h"
#include "model/omcombifield.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
#include "runtime/filtercontrols.h"
#include "widgets/ctrlcombi.h"
#include "widgets/ctrlfilterstringtags.h"
#include "widgets/ctrlobjset.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {
constexpr int FocusDelayMs = 100;

// What a date edit accepts: day, month (digits or letters) and year with or without
// separators; completion to a full date happens on Apply.
const char *DatePattern = "\\d{1,4}[ /.,-]{0,1}([\\da-zA-Z]{1,3})[ /.,-]{0,1}\\d{1,4}$";
} // namespace

ctrlFilter::ctrlFilter(windowHost *window, const omObject *object, Enums::FilterType placement,
                       bool scrollable, QList<passParam> params)
    : QWidget(window ? window->HostWidget() : nullptr), ui(new Ui_ctrlFilter), mainWindow(window),
      object(object), placement(placement), passParams(std::move(params))
{
    ui->setupUi(this);
    filterControls::SetUpButtons(ui->btn_Apply, ui->btn_Clear);
    filterControls::SetUpScrolling(placement, scrollable, ui->vl_Main, ui->scrollArea,
                                   ui->scrollWidgetContents);
    if (!scrollable)
        ui->scrollArea->setWidgetResizable(true);

    AdjustButtons();
    connect(ui->btn_Apply, &QToolButton::clicked, this, &ctrlFilter::btnApplyClicked);
    connect(ui->btn_Clear, &QToolButton::clicked, this, &ctrlFilter::btnClearClicked);

    bool first = true;
    if (object) {
        for (omField *field : object->fields) {
            if (field->filter != placement)
                continue;
            addFieldToFilter(field, first);
            first = false;
        }
    }
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->InstallWheelEater(ui->scrollLayout);

    CollectFilters(false);

    if (fields.size() == 1) {
        ui->scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ui->scrollArea->setWidgetResizable(true);
        ui->scrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    } else if (fields.size() > 1) {
        ui->scrollArea->installEventFilter(this);
    }
}

ctrlFilter::~ctrlFilter()
{
    delete ui;
}

void ctrlFilter::AdjustButtons()
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->btn_Apply, ui->btn_Clear}, false, false);
}

bool ctrlFilter::IsEmpty(bool layoutOnly) const
{
    return layoutOnly ? ui->scrollLayout->rowCount() == 0 : fields.isEmpty();
}

QString ctrlFilter::GetFilterRequest() const
{
    return valueRequests.join(Str::Sep2());
}

void ctrlFilter::addFieldToFilter(omField *field, bool focus)
{
    QWidget *control = nullptr;
    const int fid = field->id;
    switch (field->type) {
    case Enums::FT_String: {
        const auto *string = dynamic_cast<omStringField *>(field);
        if (string && string->subtype == Enums::ST_Tags)
            control = createFilterStringTags(fid, object->id, field->name);
        else
            control = createFilterString(QStringLiteral("filterString_%1").arg(fid));
        break;
    }
    case Enums::FT_Text:
    case Enums::FT_Composite:
    case Enums::FT_File:
        control = createFilterString(QStringLiteral("filterString_%1").arg(fid));
        break;
    case Enums::FT_Date:
        control = createFilterPeriod(fid);
        break;
    case Enums::FT_Switch:
        if (auto *radio = dynamic_cast<omRadioField *>(field))
            control = createFilterRadio(radio);
        break;
    case Enums::FT_Object: {
        auto *link = dynamic_cast<omObjLinkField *>(field);
        if (!link || link->objectId == -1)
            return;
        control = createFilterObj(link);
        break;
    }
    case Enums::FT_Combination:
        if (auto *combi = dynamic_cast<omCombiField *>(field))
            control = createFilterCombi(combi);
        break;
    default:
        break;
    }
    if (!control)
        return;

    if (focus) {
        QWidget *target = control;
        if (field->type == Enums::FT_Date)
            target = control->findChild<QLineEdit *>(QStringLiteral("begin_%1").arg(fid));
        else if (auto *tags = qobject_cast<ctrlFilterStringTags *>(control))
            target = tags->LineEdit();
        QTimer::singleShot(FocusDelayMs, target, [target] { target->setFocus(); });
    }
    fields.insert(fid, field);
    if (field->type != Enums::FT_Date)
        controls.insert(fid, control);
    ui->scrollLayout->addRow(createLabel(field->name), control);
}

QWidget *ctrlFilter::createLabel(const QString &text)
{
    auto *label = new QLabel(text, ui->scrollWidgetContents);
    return label;
}

QWidget *ctrlFilter::createFilterString(const QString &name)
{
    auto *edit = new QLineEdit(ui->scrollWidgetContents);
    edit->setObjectName(name);
    edit->setClearButtonEnabled(true);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { markTyped(edit, false); });
    return edit;
}

QWidget *ctrlFilter::createFilterStringTags(int fid, int objId, const QString &name)
{
    ctrlFilterStringTags *tags = filterControls::TagControl(mainWindow, fid, objId, name);
    connect(tags, &ctrlFilterStringTags::RequestData, this, &ctrlFilter::RequestData);
    QLineEdit *edit = tags->LineEdit();
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { markTyped(edit, false); });
    return tags;
}

QWidget *ctrlFilter::createFilterPeriod(int fid)
{
    auto *frame = new QFrame(ui->scrollWidgetContents);
    frame->setObjectName(QStringLiteral("period_%1").arg(fid));
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QRegularExpression pattern(QString::fromLatin1(DatePattern));
    const int width = mainWindow ? mainWindow->GetDateWidth(true) : 0;
    const auto makeEdit = [&](const QString &name) {
        auto *edit = new QLineEdit(frame);
        edit->setObjectName(name.arg(fid));
        edit->setClearButtonEnabled(true);
        edit->setValidator(new QRegularExpressionValidator(pattern, edit));
        if (width > 0)
            edit->setFixedWidth(width);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, &ctrlFilter::dateTextEdited);
        controls.insert(fid, edit);
        return edit;
    };
    layout->addWidget(makeEdit(QStringLiteral("begin_%1")));
    auto *dash = new QLabel(QStringLiteral("-"), frame);
    dash->setAlignment(Qt::AlignCenter);
    dash->setMinimumWidth(dash->fontMetrics().horizontalAdvance(QStringLiteral(" - ")));
    layout->addWidget(dash);
    layout->addWidget(makeEdit(QStringLiteral("end_%1")));
    layout->addStretch();
    return frame;
}

QWidget *ctrlFilter::createFilterRadio(omRadioField *field)
{
    QComboBox *box = filterControls::SwitchBox(mainWindow, field, ui->scrollWidgetContents);
    QString preset = field->filterInitialValue;
    if (!field->paramIn.isEmpty()) {
        for (const passParam &param : qAsConst(passParams)) {
            if ((param.type == Enums::FT_Switch || param.type == Enums::FT_Object) &&
                param.name == field->paramIn)
                preset = param.value;
        }
    }
    filterControls::SelectPreset(box, preset);
    return box;
}

QWidget *ctrlFilter::createFilterObj(omObjLinkField *field)
{
    const int linked = field->objectId;
    const omObject *linkedObject = mainWindow ? mainWindow->FindObj(linked) : nullptr;
    if (linked != 0 && !linkedObject) {
        auto *placeholder = new QWidget(ui->scrollWidgetContents);
        placeholder->setObjectName(QStringLiteral("placeholder_%1").arg(field->id));
        return placeholder;
    }
    auto *link = new ctrlObjSet(ui->scrollWidgetContents, field->id, true);
    link->setObjectName(QStringLiteral("ctrlObjSet_%1").arg(field->id));
    connect(link, &ctrlObjSet::Click, this, &ctrlFilter::objFilterClicked);

    QString preset = field->filterInitialValue;
    if (!field->paramIn.isEmpty()) {
        for (const passParam &param : qAsConst(passParams)) {
            if ((param.type == Enums::FT_Switch || param.type == Enums::FT_Object ||
                 param.type == Enums::FT_FieldLink) &&
                param.name == field->paramIn)
                preset = param.value;
        }
    }
    const QString request =
        filterControls::PresetObjectLink(mainWindow, link, field->id, linked, preset);
    if (!request.isEmpty())
        valueRequests << request;
    return link;
}

QWidget *ctrlFilter::createFilterCombi(omCombiField *field)
{
    auto *combi = new ctrlCombi(ui->scrollWidgetContents, field->id, field->variants, false);
    combi->setObjectName(QStringLiteral("ctrlCombi_%1").arg(field->id));
    return combi;
}

QString ctrlFilter::PresetsRequest(std::initializer_list<const ctrlFilter *> panels)
{
    QStringList parts;
    for (const ctrlFilter *panel : panels) {
        const QString request = panel->GetFilterRequest();
        if (!request.isEmpty())
            parts << request;
    }
    return parts.join(Str::Sep1());
}
