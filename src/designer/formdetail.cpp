#include "designer/formdetail.h"

#include "core/str2.h"
#include "core/translator.h"
#include "engine/fielddisplay.h"
#include "engine/projectstructure.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omformbal.h"
#include "model/omformemailnotify.h"
#include "model/omformemailobjfield.h"
#include "model/omformemailradiofield.h"
#include "model/omformhtml.h"
#include "model/omformlink.h"
#include "model/omformlinkcombifield.h"
#include "model/omformlinkcompositefield.h"
#include "model/omformlinkdatefield.h"
#include "model/omformlinkflinkfield.h"
#include "model/omformlinknumberfield.h"
#include "model/omformlinkobjfield.h"
#include "model/omformlinkradiofield.h"
#include "model/omformlinkstringfield.h"
#include "model/omformres.h"
#include "model/omformrescombifield.h"
#include "model/omformresflinkfield.h"
#include "model/omformresnumericfield.h"
#include "model/omformresobjfield.h"
#include "model/omformresradiofield.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

namespace {
using trKeys::tr;

class rowList
{
public:
    void add(detailRow::Kind kind, const QString &caption, const QString &value = {},
             int target = -1, int indent = 0)
    {
        detailRow row = detailRow::Make(kind, caption, value, target);
        row.indent = indent;
        rows << row;
    }
    void line(const char *caption, const QString &value)
    {
        add(detailRow::Line, tr(caption), value);
    }
    void filter(int type) { line("In filter", Str2::FormFilter(Enums::FilterType(type))); }
    void total(bool shown)
    {
        if (shown)
            line("Total", Str2::YesNo(true, true));
    }
    // The two starting conditions of a numeric filter, only while the filter is on.
    void conditions(int filter, int op1, int value1, int op2, int value2)
    {
        if (filter == Enums::Filter_No)
            return;
        const auto condition = [this](const char *number, int op, int value) {
            if (op != Enums::Op_None)
                add(detailRow::Line, tr("Condition") + QLatin1String(number),
                    Str2::OperandToStr(Enums::FormulaOperand(op)) + QString::number(value));
        };
        condition("1", op1, value1);
        condition("2", op2, value2);
    }
    void gotoRow(const projectStructure &structure, int gotoId)
    {
        if (gotoId == -1)
            return;
        QString name = formDetail::ObjectName(structure, gotoId);
        if (name.isEmpty()) {
            const omForm *form = structure.FindForm(gotoId);
            name = form ? form->PrefixedName() : tr("(unknown)");
        }
        line("Go to", name);
    }
    // The object the column's Object-link field points to, with a jump to it.
    void source(const omObject *object, int fid, const projectStructure &structure)
    {
        const auto *link =
            object ? dynamic_cast<const omObjLinkField *>(omObject::FindField(object, fid))
                   : nullptr;
        if (!object || !omObject::FindField(object, fid))
            return;
        const int oid = link ? link->objectId : -1;
        const QString name = oid != -1 ? formDetail::ObjectName(structure, oid) : QString();
        add(detailRow::Jump, tr("Source"), name.isEmpty() ? tr("(unknown)") : name, oid);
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
    const QString name = fieldName(object, fid);
    return name.isEmpty() ? tr("(unknown)") : name;
}

QString yesNo(bool value)
{
    return Str2::YesNo(value, true);
}

class lineList
{
public:
    void set(const char *widget, const QString &value, bool start = false)
    {
        lines << formLine{QString::fromLatin1(widget), value, start};
    }
    QList<formLine> lines;
};

void listLines(lineList &l, const omFormLink *form, const projectStructure &structure)
{
    const omObject *object = structure.FindObj(form->objectId);
    l.set("line_FormLinkName", form->PrefixedName(), true);
    l.set("line_FormLinkGroup", form->group, true);
    l.set("line_FormLinkObj", formDetail::ObjectName(structure, form->objectId), true);
    l.set("line_FormLinkRecordsCount", Str2::showHide(!form->hideRecordCount));
    l.set("line_FormLinkInMenu", Str2::showHide(form->inMenu));
    l.set("line_FormLinkControl", formDetail::Buttons(form->buttons));
    l.set("line_FormLinkTabs", formDetail::TabList(object, form->tabs), true);
    l.set("line_FormLinkEditTabs", formDetail::TabList(object, form->editTabs), true);
    if (form->view == 2) {
        l.set("line_FormLinkTableType", Str2::TableType(Enums2::TableType(form->tableType)));
        l.set("line_FormLinkColumn", fieldNameOrUnknown(object, form->columnFid));
        l.set("line_FormLinkColEmpty", Str2::showHide(form->showEmptyColumns));
        l.set("line_FormLinkRow", fieldNameOrUnknown(object, form->rowFid));
        l.set("line_FormLinkRowEmpty", Str2::showHide(form->showEmptyRows));
        l.set("line_FormLinkValue", fieldNameOrUnknown(object, form->valueFid));
        l.set("line_FormLinkGrouping", yesNo(form->groupValues));
    }
    l.set("line_FormLinkFolder", form->templateFolder);
}

void resultLines(lineList &l, const omFormRes *form, const projectStructure &structure)
{
    const omObject *object = structure.FindObj(form->objectId);
    l.set("line_FormResultName", form->PrefixedName(), true);
    l.set("line_FormResultGroup", form->group, true);
    l.set("line_FormResultObj", formDetail::ObjectName(structure, form->objectId), true);
    l.set("line_FormResultRecordsCount", Str2::showHide(!form->hideRecordCount));
    l.set("line_FormResultControl", formDetail::Buttons(form->buttons));
    l.set("line_FormResultEditTabs", formDetail::TabList(object, form->editTabs));
    l.set("line_FormResultResult", Str2::FormResult(Enums::FormResultType(form->resultType)));
    l.set("line_FormResultCondition", form->postCondition);
}

void smsLines(lineList &l, const omFormSMS *form, const projectStructure &structure)
{
    const omObject *message = structure.FindObj(form->objectId);
    const omObject *recipient = structure.FindObj(form->recipientObjectId);
    l.set("line_FormSMSName", form->PrefixedName(), true);
    l.set("line_FormSMSGroup", form->group, true);
    l.set("line_FormSMSObject", formDetail::ObjectName(structure, form->objectId), true);
    l.set("line_FormSMSTextTemplate", fieldName(message, form->templateFid));
    l.set("line_FormSMSRecipObj", formDetail::ObjectName(structure, form->recipientObjectId));
    l.set("line_FormSMSRecipPhone", fieldName(recipient, form->phoneFid));
    l.set("line_FormSMSRecipGateway", fieldName(recipient, form->gatewayFid));
    // Without a link object the lines are emptied, so that they never show the fields of
    // the form shown before.
    const omObject *link = structure.FindLinkObj(qMin(form->objectId, form->recipientObjectId),
                                                 qMax(form->objectId, form->recipientObjectId));
    l.set("line_FormSMSServiceText", fieldName(link, form->textFid));
    l.set("line_FormSMSServiceDate", fieldName(link, form->dateFid));
    l.set("line_FormSMSServiceTime", fieldName(link, form->timeFid));
    l.set("line_FormSMSServiceResult", fieldName(link, form->resultFid));
}

void emailLines(lineList &l, const omFormEmailNotify *form, const projectStructure &structure)
{
    const omObject *object = structure.FindObj(form->objectId);
    l.set("line_FormEmailNotifyName", form->PrefixedName(), true);
    l.set("line_FormEmailNotifyGroup", form->group, true);
    l.set("line_FormEmailNotifyObj", formDetail::ObjectName(structure, form->objectId), true);
    l.set("line_FormEmailNotifyMailServer", form->emailServer, true);
    l.set("line_FormEmailNotifyControl", formDetail::Buttons(form->buttons));
    l.set("line_FormEmailNotifyTabs", formDetail::TabList(object, form->tabs), true);
    l.set("line_FormEmailNotifyEditTabs", formDetail::TabList(object, form->editTabs), true);
}

void linkColumnRows(rowList &r, const omFormLinkField *column, const omObject *object,
                    const projectStructure &structure)
{
    switch (column->type) {
    case Enums::FT_String:
        r.line("Initial", static_cast<const omFormLinkStringField *>(column)->initialValue);
        r.filter(column->filter);
        break;
    case Enums::FT_Number:
    case Enums::FT_Calculation: {
        const auto *total = dynamic_cast<const omFormLinkTotalField *>(column);
        if (!total)
            break;
        r.total(total->total);
        const auto *number = dynamic_cast<const omFormLinkNumberField *>(column);
        if (number && number->sumObjectId != -1) {
            r.line("Sum by", formDetail::ObjectName(structure, number->sumObjectId) +
                                 QLatin1Char('.') +
                                 fieldName(structure.FindObj(number->sumObjectId), number->sumFid));
        }
        r.filter(column->filter);
        r.conditions(column->filter, total->condition1.op, total->condition1.value,
                     total->condition2.op, total->condition2.value);
        break;
    }
    case Enums::FT_Date: {
        const auto *date = dynamic_cast<const omFormLinkDateField *>(column);
        r.filter(column->filter);
        if (date && column->filter != Enums::Filter_No) {
            r.add(detailRow::Heading, tr("Initial bounds"));
            r.add(detailRow::Line, tr("lowerW"), formDetail::DateBound(date->lowerBound), -1, 9);
            r.add(detailRow::Line, tr("upperW"), formDetail::DateBound(date->upperBound), -1, 9);
        }
        break;
    }
    case Enums::FT_Switch: {
        r.filter(column->filter);
        const auto *radio = dynamic_cast<const omFormLinkRadioField *>(column);
        r.line("Filter initial", radio ? radio->filterInitialValue : QString());
        break;
    }
    case Enums::FT_Combination: {
        const auto *combi = dynamic_cast<const omFormLinkCombiField *>(column);
        r.filter(column->filter);
        if (combi && column->filter != Enums::Filter_No)
            r.line("Condition", combi->logic ? tr("logical AND") : tr("logical OR"));
        r.line("Filter initial", combi ? combi->filterInitialValue : QString());
        break;
    }
    case Enums::FT_Composite: {
        const auto *composite = dynamic_cast<const omFormLinkCompositeField *>(column);
        r.filter(column->filter);
        if (!composite)
            break;
        if (composite->childObjectId != -1)
            r.line("Child object", formDetail::ObjectName(structure, composite->childObjectId));
        r.add(detailRow::Text, tr("List formula"), composite->listFormula);
        r.line("Add. formula", composite->additionalFormula);
        break;
    }
    case Enums::FT_Object: {
        const auto *link = dynamic_cast<const omFormLinkObjField *>(column);
        r.source(object, column->id, structure);
        if (!link) {
            r.filter(column->filter);
            break;
        }
        r.gotoRow(structure, link->gotoId);
        if (!link->initialValue.isEmpty())
            r.line("Initial value", link->initialValue);
        r.filter(column->filter);
        if (column->filter != Enums::Filter_No && !link->filterInitialValue.isEmpty())
            r.line("Initial value", link->filterInitialValue);
        break;
    }
    case Enums::FT_FieldLink: {
        const auto *fieldLink = dynamic_cast<const omFormLinkFLinkField *>(column);
        if (const omFormLinkField *inner = fieldLink ? fieldLink->InnerField() : nullptr)
            linkColumnRows(r, inner, nullptr, structure);
        break;
    }
    case Enums::FT_File:
        r.filter(column->filter);
        break;
    default:
        break;
    }
}

void resFieldRows(rowList &r, const omFormResField *field, const omObject *object,
                  const projectStructure &structure)
{
    switch (field->type) {
    case Enums::FT_String:
    case Enums::FT_Date:
    case Enums::FT_Composite:
        r.filter(field->filter);
        break;
    case Enums::FT_Number:
    case Enums::FT_Calculation: {
        const auto *numeric = dynamic_cast<const omFormResNumericField *>(field);
        if (numeric)
            r.total(numeric->total != Enums::TV_None);
        r.filter(field->filter);
        if (numeric)
            r.conditions(field->filter, numeric->filterCond1, numeric->filterValue1,
                         numeric->filterCond2, numeric->filterValue2);
        break;
    }
    case Enums::FT_Switch:
    case Enums::FT_Combination: {
        r.filter(field->filter);
        const auto *radio = dynamic_cast<const omFormResRadioField *>(field);
        const auto *combi = dynamic_cast<const omFormResCombiField *>(field);
        r.line("Filter initial", radio   ? radio->filterInitialValue
                                 : combi ? combi->filterInitialValue
                                         : QString());
        break;
    }
    case Enums::FT_Object: {
        const auto *link = dynamic_cast<const omFormResObjField *>(field);
        r.source(object, field->id, structure);
        if (link)
            r.gotoRow(structure, link->gotoId);
        r.filter(field->filter);
        if (link && field->filter != Enums::Filter_No && !link->filterInitialValue.isEmpty())
            r.line("Initial value", link->filterInitialValue);
        break;
    }
    case Enums::FT_FieldLink: {
        const auto *fieldLink = dynamic_cast<const omFormResFLinkField *>(field);
        if (const omFormResField *inner = fieldLink ? fieldLink->InnerField() : nullptr)
            resFieldRows(r, inner, nullptr, structure);
        break;
    }
    default:
        break;
    }
}
} // namespace

QList<formLine> formDetail::Lines(const omForm *form, const projectStructure &structure)
{
    lineList l;
    if (!form)
        return l.lines;
    switch (form->type) {
    case Enums::FormT_List:
        if (const auto *list = dynamic_cast<const omFormLink *>(form))
            listLines(l, list, structure);
        break;
    case Enums::FormT_Result:
        if (const auto *result = dynamic_cast<const omFormRes *>(form))
            resultLines(l, result, structure);
        break;
    case Enums::FormT_Balance:
        l.set("line_FormBalanceName", form->PrefixedName(), true);
        l.set("line_FormBalanceGroup", form->group, true);
        l.set("line_FormBalanceObj", ObjectName(structure, form->objectId), true);
        l.set("line_FormBalanceRecordsCount", Str2::showHide(!form->hideRecordCount));
        break;
    case Enums::FormT_Html:
        if (const auto *html = dynamic_cast<const omFormHtml *>(form)) {
            l.set("line_FormHTMLName", form->PrefixedName(), true);
            l.set("line_FormHTMLGroup", form->group, true);
            l.set("label_FormHTMLView_Value", Str2::HtmlView(Enums2::HtmlViewType(html->view)));
            l.set("text_FormHTMLContent", html->source);
        }
        break;
    case Enums::FormT_SMS:
        if (const auto *sms = dynamic_cast<const omFormSMS *>(form))
            smsLines(l, sms, structure);
        break;
    case Enums::FormT_EmailNotify:
        if (const auto *email = dynamic_cast<const omFormEmailNotify *>(form))
            emailLines(l, email, structure);
        break;
    default:
        break;
    }
    return l.lines;
}

QList<formLine> formDetail::EmailServiceLines(const omFormEmailNotify *form, const omObject *object,
                                              const projectStructure &structure)
{
    lineList l;
    l.set("line_FormEmailNotify_Recipient", fieldName(object, form->recipientFid));
    const auto *recipient =
        object
            ? dynamic_cast<const omObjLinkField *>(omObject::FindField(object, form->recipientFid))
            : nullptr;
    l.set("line_FormEmailNotify_Email",
          recipient ? fieldName(structure.FindObj(recipient->objectId), form->emailFid)
                    : QString());
    l.set("line_FormEmailNotify_Subject", fieldName(object, form->subjectFid));
    l.set("line_FormEmailNotify_Content", fieldName(object, form->bodyFid));
    l.set("line_FormEmailNotify_Done", fieldName(object, form->doneFid));
    l.set("line_FormEmailNotify_DoneValue", form->doneValue);
    l.set("line_FormEmailNotify_Condition", fieldName(object, form->conditionFid));
    l.set("line_FormEmailNotify_Date", fieldName(object, form->dateFid));
    l.set("line_FormEmailNotify_Time", fieldName(object, form->timeFid));
    l.set("line_FormEmailNotify_Result", fieldName(object, form->resultFid));
    l.set("line_FormEmailNotify_DoneResultValue", form->doneResultValue);
    return l.lines;
}

QList<detailRow> formDetail::LinkColumnRows(const omFormLinkField *column, const omObject *object,
                                            const projectStructure &structure)
{
    rowList r;
    if (column)
        linkColumnRows(r, column, object, structure);
    return r.rows;
}

QList<detailRow> formDetail::ResFieldRows(const omFormResField *field, const omObject *object,
                                          const projectStructure &structure)
{
    rowList r;
    if (field)
        resFieldRows(r, field, object, structure);
    return r.rows;
}

QList<detailRow> formDetail::EmailFieldRows(const omFormEmailField *field,
                                            const projectStructure &structure)
{
    rowList r;
    if (!field)
        return r.rows;
    switch (field->type) {
    case Enums::FT_String:
        r.filter(field->filter);
        break;
    case Enums::FT_Switch: {
        r.filter(field->filter);
        const auto *radio = dynamic_cast<const omFormEmailRadioField *>(field);
        r.line("Filter initial", radio ? radio->initialFilter : QString());
        break;
    }
    case Enums::FT_Object: {
        const auto *link = dynamic_cast<const omFormEmailObjField *>(field);
        if (link) {
            r.gotoRow(structure, link->gotoId);
            if (!link->initialValue.isEmpty())
                r.line("Initial value", link->initialValue);
        }
        r.filter(field->filter);
        if (link && field->filter != Enums::Filter_No && !link->initialFilter.isEmpty())
            r.line("Initial value", link->initialFilter);
        break;
    }
    default:
        break;
    }
    return r.rows;
}

bool formDetail::ColumnNeedsSpacer(const omField *field, const omObject *object,
                                   const projectStructure &structure, bool listForm)
{
    if (!field)
        return true;
    if (listForm && field->type == Enums::FT_Composite)
        return false;
    if (field->type != Enums::FT_FieldLink)
        return true;
    const omField *target = fieldDisplay::InnerField(&structure, object, field);
    return !target || target->type != Enums::FT_Composite;
}

QString formDetail::TabList(const omObject *object, const QList<int> &tabs)
{
    QStringList titles;
    for (const int tab : tabs)
        titles << fieldDetail::TabTitle(object, tab);
    return titles.join(QStringLiteral(", "));
}

QString formDetail::Buttons(const QList<Enums::BtnType> &buttons)
{
    QStringList names;
    for (const Enums::BtnType button : buttons)
        names << Str2::BtnType(button);
    return names.join(QStringLiteral(", "));
}

QString formDetail::DateBound(const QString &bound)
{
    if (bound.isEmpty())
        return tr("no");
    if (bound == QLatin1String("-1"))
        return tr("yesterday");
    if (bound == QLatin1String("0"))
        return tr("today");
    if (bound == QLatin1String("1"))
        return tr("tomorrow");
    return bound;
}

QString formDetail::ObjectName(const projectStructure &structure, int id)
{
    const omObject *object = id != -1 ? structure.FindObj(id) : nullptr;
    return object ? object->PrefixedName() : QString();
}
