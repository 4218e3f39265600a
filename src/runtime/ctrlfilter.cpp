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
#include <QTimer>

namespace {
constexpr int FocusDelayMs = 100;
} // namespace

ctrlFilter::ctrlFilter(windowHost *window, const omObject *object, Enums::FilterType placement,
                       bool scrollable, QList<passParam> params)
    : filterPanel(window), ui(new Ui_ctrlFilter), object(object), passParams(std::move(params))
{
    ui->setupUi(this);
    setUpButtons(ui->btn_Apply, ui->btn_Clear);
    setUpRows(placement, scrollable, ui->vl_Main, ui->modalTop, ui->scrollArea,
              ui->scrollWidgetContents);
    if (!scrollable)
        ui->scrollArea->setWidgetResizable(true);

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

bool ctrlFilter::IsEmpty(bool layoutOnly) const
{
    return layoutOnly ? ui->scrollLayout->rowCount() == 0 : fields.isEmpty();
}

void ctrlFilter::addFieldToFilter(omField *field, bool focus)
{
    QWidget *control = nullptr;
    const int fid = field->id;
    switch (field->type) {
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
        control = textControl(ui->scrollWidgetContents, fid, field, object, field->name);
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

QWidget *ctrlFilter::createFilterPeriod(int fid)
{
    QLineEdit *begin = nullptr;
    QLineEdit *end = nullptr;
    QFrame *frame =
        periodFrame(ui->scrollWidgetContents, QStringLiteral("period_%1").arg(fid), &begin, &end);
    begin->setObjectName(QStringLiteral("begin_%1").arg(fid));
    end->setObjectName(QStringLiteral("end_%1").arg(fid));
    controls.insert(fid, begin);
    controls.insert(fid, end);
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
    ctrlObjSet *link = objectControl(ui->scrollWidgetContents, field->id, true);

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
