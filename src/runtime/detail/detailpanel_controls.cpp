// The read-only controls of the detail pages and how each shows a stored value.
#include "runtime/detail/detailpanel.h"

#include "core/enums2.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omexecfield.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omstringfield.h"
#include "model/omtextfield.h"
#include "runtime/detail/detailtexts.h"
#include "runtime/detail/smarttextbrowser.h"
#include "widgets/ctrlobjgoto.h"
#include "widgets/ctrltext.h"
#include "widgets/windowhost.h"

#include <QColor>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int TimePadding = 12;
constexpr int TextFrameHeight = 11;
constexpr int BrowserHintWidth = 50;

QString displayDateFormat()
{
    auto *useful = usefulFunctions::s_pInstance;
    return useful ? useful->DateFormat() : QStringLiteral("dd.MM.yyyy");
}

QString unitSuffixOf(const omField *field)
{
    if (const auto *number = dynamic_cast<const omNumberField *>(field))
        return number->suffix;
    if (const auto *calc = dynamic_cast<const omCalcField *>(field))
        return calc->suffix;
    return QString();
}

void setLine(QLineEdit *line, const QString &text)
{
    if (!line)
        return;
    line->setText(text);
    line->setCursorPosition(0);
}

QLineEdit *innerLine(QWidget *control)
{
    const QList<QLineEdit *> lines = control->findChildren<QLineEdit *>();
    for (QLineEdit *line : lines) {
        if (line->objectName().startsWith(QLatin1String("line")))
            return line;
    }
    return nullptr;
}
} // namespace

QWidget *detailPanel::createFieldControl(omField *field)
{
    const int id = field->id;
    switch (field->type) {
    case Enums::FT_String: {
        const int kind = static_cast<omStringField *>(field)->subtype;
        if (kind == Enums::ST_Email || kind == Enums::ST_Web || kind == Enums::ST_Folder ||
            kind == Enums::ST_Map || kind == Enums::ST_File) {
            auto *control = static_cast<ctrlObjGoto *>(createGotoCtrl(id, -1));
            control->SetStringSubtype(Enums::StringType(kind));
            return control;
        }
        return createLineEdit(QStringLiteral("line_%1").arg(id));
    }
    case Enums::FT_Number:
        return createNumberControl(id, unitSuffixOf(field), true);
    case Enums::FT_Date:
        return createDateEdit(id);
    case Enums::FT_Text:
        return createTextEdit(QStringLiteral("text_%1").arg(id),
                              static_cast<omTextField *>(field)->lineCount);
    case Enums::FT_Time:
        return createTimeEdit(id);
    case Enums::FT_Switch:
        return createLineEdit(QStringLiteral("radio_%1").arg(id));
    case Enums::FT_Composite:
        return createLineEdit(QStringLiteral("composite_%1").arg(id));
    case Enums::FT_Object:
        if (formPanel) {
            if (!gotoElements.contains(id))
                return createLineEdit(QStringLiteral("line_%1").arg(id));
            return createGotoCtrl(id, gotoElements.value(id));
        }
        return createGotoCtrl(id, static_cast<omObjLinkField *>(field)->objectId);
    case Enums::FT_Combination:
        return createLineEdit(QStringLiteral("combi_%1").arg(id));
    case Enums::FT_Calculation:
        return createNumberControl(id, unitSuffixOf(field),
                                   static_cast<omCalcField *>(field)->resultType ==
                                       Enums2::CR_Number);
    case Enums::FT_Period:
        return createLineEdit(QStringLiteral("period_%1").arg(id));
    case Enums::FT_FieldLink: {
        omField *inner = host ? host->GetFLinkInnerField(object, field) : nullptr;
        if (!inner)
            return nullptr;
        if (inner->type == Enums::FT_Number)
            return createNumberControl(id, unitSuffixOf(inner), true);
        if (inner->type == Enums::FT_Calculation)
            return createNumberControl(id, unitSuffixOf(inner),
                                       static_cast<omCalcField *>(inner)->resultType ==
                                           Enums2::CR_Number);
        if (inner->type == Enums::FT_Text)
            return createTextEdit(QStringLiteral("text_%1").arg(id), 0);
        QLineEdit *line = createLineEdit(QStringLiteral("flink_%1").arg(id));
        if (!omField::StretchField(inner, false))
            line->setFixedWidth(host ? host->GetDateWidth(true) : line->minimumWidth());
        if (inner->type == Enums::FT_Date)
            line->setAlignment(Qt::AlignCenter);
        return line;
    }
    case Enums::FT_SMS:
        return createSMSControl(id);
    case Enums::FT_Executable: {
        auto *exec = static_cast<omExecField *>(field);
        return createExec(QStringLiteral("exec_%1").arg(id), exec->lineCount, exec->mode,
                          exec->console);
    }
    default:
        return nullptr;
    }
}

QLineEdit *detailPanel::createLineEdit(const QString &objectName)
{
    auto *line = new QLineEdit(this);
    line->setObjectName(objectName);
    line->setReadOnly(true);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (!formPanel && host)
        line->setMinimumWidth(host->GetDateWidth(true));
    return line;
}

QLineEdit *detailPanel::createDateEdit(int fieldId)
{
    auto *line = new QLineEdit(this);
    line->setObjectName(QStringLiteral("date_%1").arg(fieldId));
    line->setReadOnly(true);
    line->setAlignment(Qt::AlignCenter);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (host)
        line->setFixedWidth(host->GetDateWidth(true));
    return line;
}

QLineEdit *detailPanel::createTimeEdit(int fieldId)
{
    auto *line = new QLineEdit(this);
    line->setObjectName(QStringLiteral("time_%1").arg(fieldId));
    line->setReadOnly(true);
    line->setAlignment(Qt::AlignCenter);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const QFont font = host ? host->GetFont() : line->font();
    line->setFixedWidth(QFontMetrics(font).horizontalAdvance(QStringLiteral("00:00----")) +
                        TimePadding);
    return line;
}

QWidget *detailPanel::createNumberControl(int fieldId, const QString &suffix, bool alignRight)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frameNumber_%1").arg(fieldId));
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *box = new QHBoxLayout(frame);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto *line = new QLineEdit(frame);
    line->setObjectName(QStringLiteral("line_%1").arg(fieldId));
    line->setReadOnly(true);
    line->setAlignment(alignRight ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    if (host)
        line->setFixedWidth(host->GetDateWidth(true));
    box->addWidget(line);
    int width = line->minimumWidth();
    if (!suffix.isEmpty()) {
        auto *label = new QLabel(suffix, frame);
        box->addWidget(label);
        label->adjustSize();
        width += label->width();
    }
    box->addStretch();
    if (formPanel)
        frame->setMinimumWidth(width);
    return frame;
}

QWidget *detailPanel::createGotoCtrl(int fieldId, int gotoObjId)
{
    auto *control = new ctrlObjGoto(this, fieldId, nullptr);
    control->setObjectName(QStringLiteral("goto_%1").arg(fieldId));
    control->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (gotoObjId != -1) {
        control->SetGotoObjId(gotoObjId);
        connect(control, &ctrlObjGoto::Goto, this, &detailPanel::gotoObjForm);
    }
    return control;
}

QWidget *detailPanel::createSMSControl(int fieldId)
{
    auto *control = static_cast<ctrlObjGoto *>(createGotoCtrl(fieldId, -1));
    control->SetStringSubtype(Enums::ST_SMS);
    connect(control, &ctrlObjGoto::SMS, this, &detailPanel::sendSMSClicked);
    return control;
}

QWidget *detailPanel::createExec(const QString &objectName, int lineCount, int mode, bool console)
{
    auto *exec = new ctrlText(this, host, lineCount, Enums2::ExecMode(mode), console);
    exec->setObjectName(objectName);
    exec->setSizePolicy(QSizePolicy::Expanding,
                        lineCount == 0 ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    return exec;
}

QWidget *detailPanel::createTextEdit(const QString &objectName, int lineCount)
{
    auto *browser = new SmartTextBrowser(this);
    browser->setObjectName(objectName);
    browser->setAcceptDrops(false);
    browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *useful = usefulFunctions::s_pInstance;
    const int controlHeight = useful ? useful->ControlHeight() : 20;
    browser->hint = QSize(BrowserHintWidth, 2 * controlHeight);
    browser->minHint = browser->hint;
    if (lineCount == 0) {
        browser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    } else {
        browser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const QFont font = host ? host->GetFont() : browser->font();
        browser->setFixedHeight(lineCount * QFontMetrics(font).lineSpacing() + TextFrameHeight);
    }
    return browser;
}

QString detailPanel::systemElementName(const QString &value, bool prefixed) const
{
    bool ok = false;
    const int id = value.toInt(&ok);
    if (ok && host) {
        if (const omObject *element = host->FindObj(id))
            return prefixed ? element->PrefixedName() : element->name;
        if (const omForm *element = host->FindForm(id))
            return prefixed ? element->PrefixedName() : element->name;
    }
    return prefixed ? value : QString();
}

void detailPanel::findControlSetValue(int fieldId, const QString &value)
{
    if (fileFields.contains(fieldId)) {
        fileValues.insert(fieldId, value);
        return;
    }
    QWidget *control = findControl(fieldId);
    if (!control)
        return;
    omField *field = fieldById(fieldId);
    auto formatted = [&](bool zeroAsEmpty) {
        return host && field
                   ? host->GetFormattedValueForField(value, object, field, zeroAsEmpty, false)
                   : value;
    };
    const QString prefix = control->objectName().section(QLatin1Char('_'), 0, 0);
    QString passed = value;
    if (prefix == QLatin1String("frameNumber")) {
        setLine(innerLine(control), formatted(false));
    } else if (prefix == QLatin1String("date")) {
        setLine(static_cast<QLineEdit *>(control),
                detailTexts::DateText(value, displayDateFormat()));
    } else if (prefix == QLatin1String("time")) {
        setLine(static_cast<QLineEdit *>(control), detailTexts::TimeText(value));
    } else if (prefix == QLatin1String("line") || prefix == QLatin1String("period")) {
        setLine(static_cast<QLineEdit *>(control), formPanel ? formatted(false) : value);
    } else if (prefix == QLatin1String("radio") || prefix == QLatin1String("composite")) {
        setLine(static_cast<QLineEdit *>(control), value);
    } else if (prefix == QLatin1String("combi")) {
        passed = detailTexts::CombiText(value);
        setLine(static_cast<QLineEdit *>(control), passed);
    } else if (prefix == QLatin1String("goto")) {
        QString text;
        const auto *link = dynamic_cast<const omObjLinkField *>(field);
        if (!formPanel && link && link->objectId == 0)
            passed = text = systemElementName(value, true);
        else if (field && field->type == Enums::FT_SMS)
            text = value;
        else
            text = formatted(false);
        setLine(control->findChild<QLineEdit *>(QStringLiteral("lineEdit")), text);
    } else if (prefix == QLatin1String("text")) {
        auto *browser = static_cast<SmartTextBrowser *>(control);
        if (value.isEmpty())
            browser->clear();
        else
            browser->setHtml(detailTexts::ProcessHyperlinks(value));
    } else if (prefix == QLatin1String("exec")) {
        static_cast<ctrlText *>(control)->SetText(value);
    } else if (prefix == QLatin1String("flink")) {
        setLine(static_cast<QLineEdit *>(control), formatted(!formPanel));
    }
    const QList<int> smsIds = smsTexts.values(fieldId);
    for (int smsId : smsIds)
        findControlSetValue(smsId, passed);
}
