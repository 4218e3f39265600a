#include "designer/fielddetail.h"

#include "core/str2.h"
#include "core/translator.h"
#include "engine/projectstructure.h"
#include "model/omcalcfield.h"
#include "model/omcombifield.h"
#include "model/omcompositefield.h"
#include "model/omconditionfield.h"
#include "model/omdatefield.h"
#include "model/omexecfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omgroupfield.h"
#include "model/omhintfield.h"
#include "model/omlabelfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/ompaintfield.h"
#include "model/omperiodfield.h"
#include "model/omradiofield.h"
#include "model/omsmsfield.h"
#include "model/omstringfield.h"
#include "model/omtextfield.h"
#include "model/omtimefield.h"

#include <QColor>

namespace {
using trKeys::tr;

class rowList
{
public:
    void line(const char *caption, const QString &value, const QString &style = {})
    {
        add(detailRow::Line, tr(caption), value, -1, style);
    }
    void lineIf(bool shown, const char *caption, const QString &value)
    {
        if (shown)
            line(caption, value);
    }
    void text(const char *caption, const QString &value)
    {
        add(detailRow::Text, tr(caption), value);
    }
    void copyOf(const QString &copy) { lineIf(!copy.isEmpty(), "Copy of", copy); }
    void filter(int type) { line("In filter", Str2::FormFilter(Enums::FilterType(type))); }
    void parameters(const QString &out, const QString &in)
    {
        if (out.isEmpty() && in.isEmpty())
            return;
        add(detailRow::Heading, tr("Parameters"), {});
        lineIf(!out.isEmpty(), "Passed", out);
        lineIf(!in.isEmpty(), "Received", in);
    }
    void add(detailRow::Kind kind, const QString &caption, const QString &value, int target = -1,
             const QString &style = {})
    {
        detailRow row = detailRow::Make(kind, caption, value, target);
        row.styleSheet = style;
        rows << row;
    }
    QList<detailRow> rows;
};

QString fieldName(const omObject *object, int fid)
{
    const omField *field = object && fid != -1 ? omObject::FindField(object, fid) : nullptr;
    return field ? field->PrefixedName() : QString();
}

QString fieldNameOrUnknown(const omObject *object, int fid)
{
    const omField *field = object && fid != -1 ? omObject::FindField(object, fid) : nullptr;
    return field ? field->PrefixedName() : tr("(unknown)");
}

QString periodDate(const omObject *object, const QString &date)
{
    if (date == QLatin1String("~today"))
        return date;
    bool ok = false;
    const int fid = date.toInt(&ok);
    return ok ? fieldName(object, fid) : QString();
}

QString noneOrNumber(int count)
{
    return count == 0 ? tr("(0 - auto)") : QString::number(count);
}

void typeRows(rowList &r, const omField *field, const omObject *object,
              const projectStructure &structure)
{
    switch (field->type) {
    case Enums::FT_String: {
        const auto *f = static_cast<const omStringField *>(field);
        r.line("Subtype", Str2::StringType(Enums::StringType(f->subtype)));
        r.line("Initial value", f->subtype == Enums::ST_Password
                                    ? fieldDetail::Masked(f->initialValue)
                                    : f->initialValue);
        r.lineIf(!f->mask.isEmpty(), "Mask", f->mask);
        r.lineIf(!f->regex.isEmpty(), "Regex", f->regex);
        r.line("Unique", f->unique ? tr("yes") : tr("no"));
        r.line("Autofit", f->autofit ? tr("apply") : tr("no"));
        r.lineIf(f->columnWidth != 0, "Column width", QString::number(f->columnWidth));
        r.copyOf(f->copyFrom);
        r.filter(f->filter);
        break;
    }
    case Enums::FT_Number: {
        const auto *f = static_cast<const omNumberField *>(field);
        r.line("Initial", f->initialType == Enums::NI_Value
                              ? QString::number(f->initialValue, 'f', qMax(0, f->decimals))
                              : Str2::NumberInitial(Enums::NumberInitialType(f->initialType)));
        r.lineIf(f->initialType == Enums::NI_MaxPlusOne, "Depends",
                 fieldName(object, f->maxDependency));
        r.line("Decimals", QString::number(f->decimals));
        r.lineIf(!f->suffix.isEmpty(), "Suffix", f->suffix);
        r.copyOf(f->copyFrom);
        break;
    }
    case Enums::FT_Date: {
        const auto *f = static_cast<const omDateField *>(field);
        r.line("View", Str2::DateView(Enums2::DateView(f->view)));
        r.filter(f->filter);
        r.copyOf(f->copyFrom);
        break;
    }
    case Enums::FT_Text: {
        const auto *f = static_cast<const omTextField *>(field);
        r.text("Initial value", f->initialValue);
        r.line("Line count", noneOrNumber(f->lineCount));
        r.copyOf(f->copyFrom);
        r.filter(f->filter);
        break;
    }
    case Enums::FT_Time: {
        const auto *f = static_cast<const omTimeField *>(field);
        r.line("View", Str2::TimeView(Enums2::TimeView(f->view)));
        r.line("Min time", f->minimum.toString(QStringLiteral("HH:mm")));
        r.line("Max time", f->maximum.toString(QStringLiteral("HH:mm")));
        r.lineIf(!f->initialValue.isEmpty(), "Initial", f->initialValue);
        r.copyOf(f->copyFrom);
        r.lineIf(f->view == Enums2::TimeV_Interval, "Interval",
                 QString::number(f->interval) + QLatin1Char(' ') + tr("minutes"));
        if (f->view == Enums2::TimeV_List)
            r.text("List", f->list.join(QStringLiteral(", ")));
        break;
    }
    case Enums::FT_Switch: {
        const auto *f = static_cast<const omRadioField *>(field);
        r.text("Values", f->variants.join(QStringLiteral(", ")));
        r.line("Display", Str2::RadioView(Enums2::RadioView(f->view)));
        r.line("Style", Str2::RadioStyle(Enums2::RadioStyle(f->style)));
        r.lineIf(!f->initialValue.isEmpty(), "Initial", f->initialValue);
        r.copyOf(f->copyFrom);
        r.filter(f->filter);
        r.lineIf(!f->filterInitialValue.isEmpty(), "Initial", f->filterInitialValue);
        r.parameters(f->paramOut, f->paramIn);
        break;
    }
    case Enums::FT_Composite:
        r.filter(field->filter);
        r.text("Formula", static_cast<const omCompositeField *>(field)->formula);
        break;
    case Enums::FT_Object: {
        const auto *f = static_cast<const omObjLinkField *>(field);
        const omObject *source = f->objectId != -1 ? structure.FindObj(f->objectId) : nullptr;
        r.add(detailRow::Jump, tr("Source"), source ? source->PrefixedName() : tr("(unknown)"),
              f->objectId);
        r.line("Initial value", f->initialValue);
        r.lineIf(f->backLinkFid != -1, "Backlink", fieldNameOrUnknown(source, f->backLinkFid));
        r.filter(f->filter);
        r.lineIf(f->filter != 0 && !f->filterInitialValue.isEmpty(), "Initial",
                 f->filterInitialValue);
        r.parameters(f->paramOut, f->paramIn);
        r.copyOf(f->copyFrom);
        break;
    }
    case Enums::FT_Label: {
        const QString colour = static_cast<const omLabelField *>(field)->color;
        r.line("Color", colour, fieldDetail::ColourStyle(colour, false));
        break;
    }
    case Enums::FT_Combination: {
        const auto *f = static_cast<const omCombiField *>(field);
        r.text("Values", f->variants.join(QStringLiteral(", ")));
        r.filter(f->filter);
        r.lineIf(f->filter != 0, "Condition",
                 f->filterLogic ? tr("logical AND") : tr("logical OR"));
        break;
    }
    case Enums::FT_File:
        r.filter(field->filter);
        break;
    case Enums::FT_Paint: {
        const auto *f = static_cast<const omPaintField *>(field);
        r.line("Color", f->color, fieldDetail::ColourStyle(f->color, false));
        r.text("Condition", f->conditions);
        break;
    }
    case Enums::FT_Calculation: {
        const auto *f = static_cast<const omCalcField *>(field);
        r.line("Decimals", QString::number(f->decimals));
        r.lineIf(!f->suffix.isEmpty(), "Suffix", f->suffix);
        r.text("Formula", f->formula);
        r.line("Calculation", Str2::showHide(f->showCalculation));
        r.line("Result", Str2::CalcResult(Enums2::CalcResultType(f->resultType)));
        break;
    }
    case Enums::FT_Period: {
        const auto *f = static_cast<const omPeriodField *>(field);
        r.add(detailRow::Line, tr("Date") + QStringLiteral(" 1"), periodDate(object, f->firstDate));
        r.add(detailRow::Line, tr("Date") + QStringLiteral(" 2"),
              periodDate(object, f->secondDate));
        r.line("Format", Str2::PeriodDisplay(Enums::PeriodDisplay(f->periodDisplay)));
        if (!f->negativeText.isEmpty())
            r.add(detailRow::Line, tr("Value") + QStringLiteral(" -"), f->negativeText);
        break;
    }
    case Enums::FT_FieldLink: {
        const auto *f = static_cast<const omFieldLinkField *>(field);
        QString source = tr("(unknown)");
        const omField *link = f->linkFid != -1 && f->linkedFid != -1
                                  ? omObject::FindField(object, f->linkFid)
                                  : nullptr;
        if (link && link->type == Enums::FT_Object) {
            source = link->PrefixedName();
            const int oid = static_cast<const omObjLinkField *>(link)->objectId;
            const omObject *linked = oid != -1 ? structure.FindObj(oid) : nullptr;
            if (const omField *shown = linked ? omObject::FindField(linked, f->linkedFid) : nullptr)
                source += QLatin1Char('.') + shown->PrefixedName();
        }
        r.line("Source", source);
        break;
    }
    case Enums::FT_SMS: {
        const auto *f = static_cast<const omSMSField *>(field);
        r.line("Phone", f->phoneSource);
        r.line("Gateway", f->gatewaySource);
        r.lineIf(f->textFid != -1, "Text", fieldNameOrUnknown(object, f->textFid));
        r.lineIf(f->dateFid != -1, "Date", fieldNameOrUnknown(object, f->dateFid));
        r.lineIf(f->timeFid != -1, "Time", fieldNameOrUnknown(object, f->timeFid));
        r.lineIf(f->resultFid != -1, "Result", fieldNameOrUnknown(object, f->resultFid));
        break;
    }
    case Enums::FT_Executable: {
        const auto *f = static_cast<const omExecField *>(field);
        r.line("Console", Str2::showHide(f->console));
        r.line("Line count", noneOrNumber(f->lineCount));
        r.line("Execution", Str2::ExecMode(Enums2::ExecMode(f->mode)));
        break;
    }
    case Enums::FT_Hint:
        r.text("Formula", static_cast<const omHintField *>(field)->formula);
        break;
    case Enums::FT_Condition: {
        const auto *f = static_cast<const omConditionField *>(field);
        r.line("ActiveN", Str2::YesNo(f->active, true));
        r.text("Condition", f->condition);
        r.line("Execution", Str2::ConditionExecution(Enums2::CondExecutionType(f->execution)));
        const bool assign = f->execution == Enums2::CE_Assign;
        r.lineIf(assign, "Field", f->assignTo);
        r.lineIf(assign, "Value", f->assignValue);
        if (!assign)
            r.text("Message", f->message);
        break;
    }
    case Enums::FT_Group: {
        const auto *f = static_cast<const omGroupField *>(field);
        r.line("Background", f->color, fieldDetail::ColourStyle(f->color, true));
        r.add(detailRow::Caption, tr("Condition"), {});
        r.text("background", f->bgCondition);
        r.text("blocking", f->blockCondition);
        r.text("hiding", f->hideCondition);
        break;
    }
    }
}
} // namespace

QList<detailRow> fieldDetail::Rows(const omField *field, const omObject *object,
                                   const projectStructure &structure)
{
    rowList r;
    r.line("Name", field->PrefixedName());
    const int type = field->type;
    if (type != Enums::FT_Paint && type != Enums::FT_Hint && type != Enums::FT_Condition &&
        type != Enums::FT_Group) {
        r.line("Display", Str2::FieldDisplay(Enums::FieldDisplay(field->display)));
        r.line("Tab", TabTitle(object, field->tab));
    }
    r.lineIf(field->sameLine, "New line", Str2::YesNo(false, true));
    typeRows(r, field, object, structure);
    const omField *group =
        field->group != -1 && object ? omObject::FindField(object, field->group) : nullptr;
    if (group)
        r.line("Group", group->PrefixedName());
    return r.rows;
}

bool fieldDetail::NeedsSpacer(const omField *field)
{
    switch (field->type) {
    case Enums::FT_Text:
    case Enums::FT_Switch:
    case Enums::FT_Composite:
    case Enums::FT_Combination:
    case Enums::FT_Paint:
    case Enums::FT_Calculation:
    case Enums::FT_Hint:
    case Enums::FT_Condition:
    case Enums::FT_Group:
        return false;
    case Enums::FT_Time:
        return static_cast<const omTimeField *>(field)->view != Enums2::TimeV_List;
    default:
        return true;
    }
}

QString fieldDetail::Masked(const QString &secret)
{
    return secret.isEmpty() ? QString() : QString(8, QChar(0x2022));
}

QString fieldDetail::ColourStyle(const QString &colour, bool blackText)
{
    const QColor color(colour);
    if (colour.isEmpty() || !color.isValid())
        return {};
    return blackText
               ? QStringLiteral("QLineEdit{color: black; background-color: %1; }").arg(color.name())
               : QStringLiteral("QLineEdit{background: %1; }").arg(color.name());
}

QString fieldDetail::TabTitle(const omObject *object, int tab)
{
    const QStringList titles = object ? omObject::GetDetailTabs(object) : QStringList();
    return tab >= 1 && tab <= titles.size() ? titles.at(tab - 1) : QString::number(tab);
}
