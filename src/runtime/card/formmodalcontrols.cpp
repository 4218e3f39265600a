// The record card's controls: one per field, chosen by the field type and named
// "<prefix>_<field id>" so that the card finds it again; the captions of a tab share a width.
#include "runtime/card/formmodal.h"

#include "core/str.h"
#include "model/omcalcfield.h"
#include "model/omcombifield.h"
#include "model/omdatefield.h"
#include "model/omexecfield.h"
#include "model/omfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omlabelfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
#include "model/omtextfield.h"
#include "model/omtimefield.h"
#include "runtime/card/doublespinbox.h"
#include "runtime/fieldlabel.h"
#include "widgets/ctrlcombi.h"
#include "widgets/ctrldatecalendar.h"
#include "widgets/ctrldatestring.h"
#include "widgets/ctrldirset.h"
#include "widgets/ctrlfile.h"
#include "widgets/ctrlfileset.h"
#include "widgets/ctrlobjset.h"
#include "widgets/ctrltimeinterval.h"
#include "widgets/ctrltimelist.h"
#include "widgets/ctrltimestring.h"
#include "widgets/ctrltimevalue.h"
#include "widgets/formmodalpage.h"
#include "widgets/scrollplaintextedit.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>

#include <limits>

namespace {
QString named(const char *prefix, int id)
{
    return QLatin1String(prefix) + QString::number(id);
}
} // namespace

void formModal::fillRowWidget(QWidget *row, omField *field, int tabIndex, bool readOnly,
                              bool firstInRow)
{
    if (!row->layout()) {
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setSpacing(0);
        rowLayout->setContentsMargins(0, 0, 0, 0);
    }
    auto *fieldWidget = new QWidget(this);
    fieldWidget->setObjectName(named("FieldWidget_", field->id));
    fieldWidget->setAutoFillBackground(false);
    auto *fieldLayout = new QHBoxLayout(fieldWidget);
    fieldLayout->setContentsMargins(1, 1, 1, 1);
    fieldLayout->setSpacing(0);

    if (field->type == Enums::FT_Label) {
        QLabel *label = fieldLabel::Create(
            this, field->name, static_cast<omLabelField *>(field)->color, named("ll_", field->id));
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        label->setMinimumWidth(10);
        fieldLayout->addWidget(label, 1);
        static_cast<QBoxLayout *>(row->layout())->addWidget(fieldWidget, 1);
        controlNames.insert(field->id, field->PrefixedName());
        return;
    }
    if (field->type == Enums::FT_Object &&
        !host->FindObj(static_cast<omObjLinkField *>(field)->objectId)) {
        delete fieldWidget;
        return;
    }
    if (field->type == Enums::FT_Object)
        linkFields.append(field->id);
    else if (field->type == Enums::FT_FieldLink)
        fieldLinkFields.append(field->id);
    else
        plainFields.append(field->id);
    if (field->type == Enums::FT_Period)
        periodFields.append(field->id);
    controlNames.insert(field->id, field->PrefixedName());

    QWidget *control = createFieldControl(field, readOnly);
    if (!control) {
        delete fieldWidget;
        return;
    }
    if (QObject *escape = host->EscapeFilter())
        control->installEventFilter(escape);

    auto *caption = new QLabel(field->name, this);
    caption->setObjectName(QStringLiteral("QLabel__%1__%2").arg(int(field->type)).arg(field->id));
    caption->installEventFilter(this);
    fieldLayout->addWidget(caption, 0);

    control->setToolTip(field->tooltip);
    controls.insert(field->id, control);
    if (firstInRow)
        rowLabels.insert(tabIndex, caption);
    fieldLayout->addWidget(control, 0);
    static_cast<QBoxLayout *>(row->layout())->addWidget(fieldWidget, 0);

    if (omField::IsDBField(field->type))
        storedValues.insert(field->id,
                            getWidgetValue(field, control, true, true, false, false, false));

    if (!readOnly && omField::CanHaveFocus(field->type) && !focusControl)
        focusControl = control;
}

QWidget *formModal::createFieldControl(omField *field, bool readOnly)
{
    const int id = field->id;
    switch (field->type) {
    case Enums::FT_String: {
        auto *text = static_cast<omStringField *>(field);
        QWidget *control = nullptr;
        if (text->subtype == Enums::ST_Folder) {
            control = createDirSelectEdit(id, text->initialValue);
        } else if (text->subtype == Enums::ST_File) {
            control = createFileSelectEdit(id, text->initialValue);
        } else {
            control =
                createLineEdit(id, false, text->mask, text->regex,
                               text->subtype == Enums::ST_Password, text->autofit, text->tooltip);
            if (text->autofit)
                autocompleteRequests.insert(
                    id, QStringList{QString::number(object->id), tableName,
                                    QString::number(Enums::RSC_Autofit),
                                    QString::number(id) + Str::Sep3() + QString::number(object->id)}
                            .join(Str::Sep2()));
        }
        if (text->unique)
            uniqueFields.append(id);
        if (!text->copyFrom.isEmpty())
            addChanged(id);
        return control;
    }
    case Enums::FT_Number: {
        auto *number = static_cast<omNumberField *>(field);
        return createNumberControl(id, number->decimals, 0, number->suffix, readOnly);
    }
    case Enums::FT_Date:
        return createDateCtrl(id, static_cast<omDateField *>(field)->view == 0, false, QString());
    case Enums::FT_Text: {
        auto *text = static_cast<omTextField *>(field);
        QWidget *control = createTextEdit(id, false, text->lineCount);
        if (!text->copyFrom.isEmpty())
            addChanged(id);
        return control;
    }
    case Enums::FT_Executable:
        return createTextEdit(id, false, static_cast<omExecField *>(field)->lineCount);
    case Enums::FT_Time:
        return createTimeCtrl(id, static_cast<omTimeField *>(field));
    case Enums::FT_Switch:
        return createRadio(id, static_cast<omRadioField *>(field));
    case Enums::FT_Composite:
        return createComposite(id);
    case Enums::FT_Object: {
        QWidget *control = createSelectCtrl(id);
        control->setEnabled(!readOnly);
        return control;
    }
    case Enums::FT_Combination:
        return createCombi(id, static_cast<omCombiField *>(field)->variants);
    case Enums::FT_File:
        return createFileControl(id);
    case Enums::FT_Calculation:
        return createCalcControl(id, static_cast<omCalcField *>(field));
    case Enums::FT_Period:
        return createPeriodControl(id);
    case Enums::FT_FieldLink: {
        auto *link = static_cast<omFieldLinkField *>(field);
        auto *linkField =
            dynamic_cast<omObjLinkField *>(omObject::FindField(object, link->linkFid));
        const omObject *linked = linkField ? host->FindObj(linkField->objectId) : nullptr;
        omField *shown = linked ? omObject::FindField(linked, link->linkedFid) : nullptr;
        if (!shown)
            return nullptr;
        switch (shown->type) {
        case Enums::FT_Number: {
            auto *number = static_cast<omNumberField *>(shown);
            addChanged(id);
            return createNumberControl(id, number->decimals, 0, number->suffix, true);
        }
        case Enums::FT_Calculation:
            return createCalcControl(id, static_cast<omCalcField *>(shown));
        case Enums::FT_Text:
            return createTextEdit(id, true, 0);
        default: {
            auto *edit = static_cast<QLineEdit *>(
                createLineEdit(id, true, QString(), QString(), false, false, QString()));
            if (shown->type == Enums::FT_Date) {
                edit->setAlignment(Qt::AlignCenter);
                edit->setFixedWidth(host->GetDateWidth(true));
            }
            return edit;
        }
        }
    }
    default:
        return nullptr;
    }
}

QWidget *formModal::createLineEdit(int id, bool readOnly, const QString &mask, const QString &regex,
                                   bool password, bool autocomplete, const QString &placeholder)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(named("edit_", id));
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    edit->setPlaceholderText(placeholder);
    // A shown linked value cannot be typed over.
    edit->setReadOnly(readOnly);
    if (password) {
        edit->setEchoMode(QLineEdit::Password);
        edit->installEventFilter(this);
    }
    if (!mask.isEmpty())
        edit->setInputMask(mask);
    if (!regex.isEmpty())
        edit->setValidator(
            new QRegExpValidator(QRegExp(regex, Qt::CaseSensitive, QRegExp::RegExp), this));
    connect(edit, &QLineEdit::textEdited, this, &formModal::ctrlValueEditedAuto);
    if (autocomplete)
        connect(edit, &QLineEdit::textChanged, this, &formModal::ctrlValueChangedAuto);
    return edit;
}

QWidget *formModal::createTextEdit(int id, bool readOnly, int lines)
{
    auto *edit = new scrollPlainTextEdit(this);
    edit->setObjectName(named("text_", id));
    if (lines > 0) {
        edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        edit->setFixedHeight(lines * QFontMetrics(host->GetFont()).height() + 11);
    } else {
        edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    edit->setReadOnly(readOnly);
    connect(edit, &QPlainTextEdit::textChanged, this, &formModal::ctrlValueChangedAuto);
    return edit;
}

QWidget *formModal::createDirSelectEdit(int id, const QString &path)
{
    auto *control = new ctrlDirSet(this, id, path);
    control->setObjectName(named("ctrlDirSet_", id));
    connect(control, &ctrlDirSet::DirEdited, this, &formModal::stringDirFileEdited);
    return control;
}

QWidget *formModal::createFileSelectEdit(int id, const QString &path)
{
    auto *control = new ctrlFileSet(this, id, path);
    control->setObjectName(named("ctrlFileSet_", id));
    connect(control, &ctrlFileSet::FileEdited, this, &formModal::stringDirFileEdited);
    return control;
}

QWidget *formModal::createPeriodControl(int id)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(named("calcPeriod_", id));
    edit->setReadOnly(true);
    edit->setMinimumWidth(host->GetDateWidth(true));
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(edit, &QLineEdit::textChanged, this, &formModal::ctrlValueChangedAuto);
    return edit;
}

QWidget *formModal::createSelectCtrl(int id)
{
    auto *control = new ctrlObjSet(this, id, false);
    control->setObjectName(named("ctrlObjSet_", id));
    linkControls.insert(id, control);
    connect(control, &ctrlObjSet::Click, this, &formModal::linkObjClicked);
    connect(control, QOverload<int>::of(&ctrlObjSet::Clear), this, &formModal::linkObjCleared);
    return control;
}

QWidget *formModal::createNumberControl(int id, int decimals, double value, const QString &suffix,
                                        bool readOnly)
{
    addChanged(id);
    auto *frame = new QFrame(this);
    frame->setObjectName(named("frameNumber_", id));
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *spin = new DoubleSpinBox(this);
    spin->setAccessibleName(QStringLiteral("number"));
    spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Decimals first: each of these rounds the bounds again, which is slow for bounds of over
    // 300 digits.
    spin->setDecimals(decimals);
    spin->setMinimum(std::numeric_limits<double>::lowest());
    spin->setMaximum(std::numeric_limits<double>::max());
    spin->setValue(value);
    spin->setReadOnly(readOnly);
    spin->setObjectName(named("dspin_", id));
    spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    spin->setFixedWidth(host->GetDateWidth(true));
    connect(spin, &QDoubleSpinBox::textChanged, this, &formModal::ctrlValueChangedAuto);
    if (!readOnly && !focusControl && !focusSpin)
        focusSpin = spin;
    layout->addWidget(spin, 1, Qt::AlignLeft);
    if (!suffix.isEmpty()) {
        auto *label = new QLabel(suffix, this);
        layout->addWidget(label, 0);
    }
    return frame;
}

QWidget *formModal::createComposite(int id)
{
    addChanged(id);
    auto *edit = new QLineEdit(this);
    edit->setObjectName(named("composite_", id));
    edit->setReadOnly(true);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(edit, &QLineEdit::textChanged, this, &formModal::ctrlValueChangedAuto);
    return edit;
}

QWidget *formModal::createDateCtrl(int id, bool calendar, bool readOnly, const QString &hint)
{
    addChanged(id);
    QWidget *control = nullptr;
    if (calendar) {
        auto *date = new ctrlDateCalendar(this, id, host->GetDateWidth(true), true);
        date->setObjectName(named("ctrlDateCalendar_", id));
        connect(date, &ctrlDateCalendar::DateChanged, this, &formModal::dateCalendarChanged);
        control = date;
    } else {
        auto *date = new ctrlDateString(this, id, host->GetDateWidth(false), readOnly, hint);
        date->setObjectName(named("ctrlDateString_", id));
        connect(date, &ctrlDateString::DateChanged, this, &formModal::dateChanged);
        control = date;
    }
    control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    control->adjustSize();
    control->setFixedWidth(control->width());
    return control;
}

QWidget *formModal::createCalcControl(int id, const omCalcField *calc)
{
    addChanged(id);
    if (calc->resultType == Enums2::CR_Date) {
        QWidget *date = createDateCtrl(id, false, true, calc->suffix);
        date->setObjectName(named("calcDateCtrl_", id));
        return date;
    }
    if (calc->resultType != Enums2::CR_Number && calc->resultType != Enums2::CR_Time)
        return nullptr;
    auto *frame = new QFrame(this);
    frame->setObjectName(named("frameCalc_", id));
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *line = new QLineEdit(this);
    line->setObjectName(
        named(calc->resultType == Enums2::CR_Number ? "lineCalcNum_" : "lineCalcTime_", id));
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    line->setReadOnly(true);
    line->setFixedWidth(host->GetDateWidth(true));
    line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(line, &QLineEdit::textChanged, this, &formModal::ctrlValueChangedAuto);
    auto *suffix = new QLabel(calc->suffix, this);
    suffix->setObjectName(named("labelSuffix_", id));
    layout->addWidget(line);
    layout->addWidget(suffix);
    layout->addStretch(1);
    return frame;
}

QWidget *formModal::createTimeCtrl(int id, const omTimeField *time)
{
    addChanged(id);
    // The text plus the edit's frame and padding: a third of the layout unit alone clips the
    // minutes in the program's style.
    const int unit = 10;
    const int margin = 2;
    const int width = QFontMetrics(host->GetFont()).horizontalAdvance(QStringLiteral("00:00")) +
                      2 * unit + 2 * margin;
    ctrlTime *control = nullptr;
    QString prefix;
    switch (time->view) {
    case 1:
        control =
            new ctrlTimeString(this, id, time->minimum, time->maximum, time->initialValue, width);
        prefix = QStringLiteral("ctrlTimeString_");
        break;
    case 2:
        control = new ctrlTimeInterval(this, id, time->minimum, time->maximum, time->interval,
                                       time->initialValue, host->GetFont(), true);
        prefix = QStringLiteral("ctrlTimeInterval_");
        break;
    case 3:
        control = new ctrlTimeList(this, id, time->list, time->initialValue, host->GetFont(), true);
        prefix = QStringLiteral("ctrlTimeList_");
        break;
    default:
        control = new ctrlTimeValue(this, id, time->minimum, time->maximum, time->initialValue,
                                    width, true);
        prefix = QStringLiteral("ctrlTimeValue_");
        break;
    }
    control->setObjectName(prefix + QString::number(id));
    connect(control, &ctrlTime::TimeChanged, this, &formModal::timeChanged);
    return control;
}

QWidget *formModal::createCombi(int id, const QStringList &variants)
{
    addChanged(id);
    auto *control = new ctrlCombi(this, id, variants, true);
    control->setObjectName(named("ctrlCombi_", id));
    connect(control, &ctrlCombi::CombiChanged, this, &formModal::combiChanged);
    return control;
}

QWidget *formModal::createRadio(int id, const omRadioField *radio)
{
    addChanged(id);
    const QString initial =
        !radio->initialValue.isEmpty() ? radio->initialValue : radio->variants.value(0);
    namedValues.insert(radio->PrefixedName(), initial);
    const int fontHeight = QFontMetrics(host->GetFont()).height();
    if (radio->view == 0) {
        auto *frame = new QWidget(this);
        frame->setObjectName(named("frameRadio_", id));
        auto *layout = new QHBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        const int iconSide = int(fontHeight * 0.8);
        for (int i = 0; i < radio->variants.size(); ++i) {
            const QString &variant = radio->variants.at(i);
            auto *button = new QPushButton(variant, this);
            button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            if (i == 0)
                button->setAccessibleName(QStringLiteral("first"));
            else if (i == radio->variants.size() - 1)
                button->setAccessibleName(QStringLiteral("last"));
            else
                button->setAccessibleName(QStringLiteral("mid"));
            button->setObjectName(named("radio_", id));
            button->setIconSize(QSize(iconSide, iconSide));
            const QString image = resourceImages.value(variant.toLower());
            if (!image.isEmpty())
                button->setIcon(QIcon(image));
            button->setCheckable(true);
            button->setChecked(variant == initial);
            button->setAutoExclusive(true);
            layout->addWidget(button, 1);
            connect(button, &QPushButton::clicked, this, &formModal::switchValueChanged);
        }
        return frame;
    }
    auto *combo = new QComboBox(this);
    combo->setAccessibleName(QStringLiteral("combo"));
    combo->setObjectName(named("comboRadio_", id));
    combo->setMaxVisibleItems(50);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    combo->setMinimumContentsLength(10);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (radio->style == Enums2::RS_Images) {
        const int side = int(fontHeight * 0.9);
        combo->setIconSize(QSize(side, side));
        for (const QString &variant : radio->variants) {
            const QString image = resourceImages.value(variant.toLower());
            combo->addItem(QIcon(image.isEmpty() ? QStringLiteral(":/img/img/empty16.png") : image),
                           variant);
        }
    } else {
        combo->addItems(radio->variants);
    }
    combo->adjustSize();
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &formModal::switchValueChanged);
    return combo;
}

QWidget *formModal::createFileControl(int id)
{
    // Through the relay the server's files cannot be reached: no file can be chosen.
    auto *control = new ctrlFile(this, id, host && !host->CanWorkWithFiles());
    control->setObjectName(named("ctrlFile_", id));
    connect(control, &ctrlFile::Add, this, &formModal::addFileClicked);
    connect(control, &ctrlFile::NameEdited, this, &formModal::fileNameEdited);
    return control;
}

void formModal::updateLabelWidthes()
{
    const QList<int> tabs = rowLabels.uniqueKeys();
    for (int tab : tabs) {
        const QList<QLabel *> labels = rowLabels.values(tab);
        int widest = 0;
        for (QLabel *label : labels) {
            label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            label->adjustSize();
            widest = qMax(widest, label->width());
            label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        }
        for (QLabel *label : labels) {
            if (label->minimumWidth() != widest || label->maximumWidth() != widest)
                label->setFixedWidth(widest);
        }
    }
}

void formModal::moveLineEditCursorsToStart()
{
    for (int id : qAsConst(plainFields)) {
        omField *field = omObject::FindField(object, id);
        if (!field || (field->type != Enums::FT_String && field->type != Enums::FT_Composite))
            continue;
        QWidget *control = findControl(field->tab, QString::number(id));
        // Not under the cursor of a user already typing there.
        if (userActed && control == focusWidget())
            continue;
        if (control &&
            QString::fromLatin1(control->metaObject()->className()) == QLatin1String("QLineEdit"))
            static_cast<QLineEdit *>(control)->setCursorPosition(0);
    }
}
