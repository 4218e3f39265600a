#include "model/omobject.h"

#include "model/omcalcfield.h"
#include "model/omdatefield.h"
#include "model/omfield.h"
#include "model/omnumberfield.h"
#include "model/omobjlinkfield.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
#include "model/omtextfield.h"
#include "model/omtimefield.h"

#include "core/str.h"
#include "core/str2.h"

#include <QDate>

namespace {

std::function<QString()> &dateFormatProvider()
{
    static std::function<QString()> provider;
    return provider;
}

constexpr int kAlignLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kAlignRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr int kAlignCenter = Qt::AlignHCenter | Qt::AlignVCenter;

// The operator with which text begins, in the order filters offer them; empty for none.
QString leadingOperand(const QString &text)
{
    const QStringList operands = Str2::Operands();
    for (const QString &operand : operands) {
        if (text.startsWith(operand))
            return operand;
    }
    return QString();
}

bool isFileObjectField(const omField *field)
{
    return field->type == Enums::FT_File || omField::IsInnerLink(field);
}

} // namespace

QString omObject::PrefixedName(const omObject *object)
{
    return object ? object->PrefixedName() : QString();
}

QString omObject::TableName(const omObject *object)
{
    if (!object)
        return QString();
    if (object->type != Enums::OT_Link)
        return QStringLiteral("t%1").arg(object->id);
    const QList<omObjLinkField *> links = FindInnerLinks(object);
    if (links.size() != 2 || links.at(0)->objectId == -1 || links.at(1)->objectId == -1)
        return QString();
    const int a = links.at(0)->objectId;
    const int b = links.at(1)->objectId;
    return QStringLiteral("t%1_%2").arg(qMin(a, b)).arg(qMax(a, b));
}

omField *omObject::FindField(const omObject *object, int fid)
{
    if (!object)
        return nullptr;
    for (omField *field : object->fields) {
        if (field->id == fid)
            return field;
    }
    return nullptr;
}

omField *omObject::FindFieldByPrefixedName(const omObject *object, const QString &text)
{
    if (!object)
        return nullptr;
    for (omField *field : object->fields) {
        if (field->PrefixedName() == text)
            return field;
    }
    return nullptr;
}

QList<omField *> omObject::FindFieldsByType(const omObject *object, Enums::FieldType type)
{
    return FindFieldsByTypes(object, {type});
}

QList<omField *> omObject::FindFieldsByTypes(const omObject *object,
                                             const QList<Enums::FieldType> &types)
{
    QList<omField *> result;
    if (!object)
        return result;
    for (omField *field : object->fields) {
        if (types.contains(field->type))
            result.append(field);
    }
    return result;
}

QList<int> omObject::FindFieldIDsByType(const omObject *object, Enums::FieldType type)
{
    QList<int> result;
    const QList<omField *> found = FindFieldsByType(object, type);
    for (const omField *field : found)
        result.append(field->id);
    return result;
}

bool omObject::ContainsFieldType(const omObject *object, Enums::FieldType type)
{
    return !FindFieldsByType(object, type).isEmpty();
}

QList<omObjLinkField *> omObject::FindLinksToObject(int objectId) const
{
    QList<omObjLinkField *> result;
    for (omField *field : fields) {
        auto *link = dynamic_cast<omObjLinkField *>(field);
        if (link && link->objectId == objectId)
            result.append(link);
    }
    return result;
}

QList<omObjLinkField *> omObject::FindInnerLinks(const omObject *object)
{
    QList<omObjLinkField *> result;
    if (!object)
        return result;
    for (omField *field : object->fields) {
        auto *link = dynamic_cast<omObjLinkField *>(field);
        if (link && link->innerLink)
            result.append(link);
    }
    return result;
}

omObjLinkField *omObject::FindInnerLink(omObject *object, int objectId)
{
    const QList<omObjLinkField *> links = FindInnerLinks(object);
    for (omObjLinkField *link : links) {
        if (link->objectId == objectId)
            return link;
    }
    return nullptr;
}

int omObject::GetFirstFid(const omObject *object)
{
    const omField *field = GetFirstField(object);
    return field ? field->id : -1;
}

omField *omObject::GetFirstField(const omObject *object)
{
    if (!object)
        return nullptr;
    for (omField *field : object->fields) {
        if (omField::IsDBField(field->type))
            return field;
    }
    return nullptr;
}

int omObject::GetFieldAlignment(omField *field, omObject *object)
{
    if (!field)
        return kAlignLeft;
    switch (field->type) {
    case Enums::FT_Number:
        return kAlignRight;
    case Enums::FT_Date:
    case Enums::FT_Time:
    case Enums::FT_Switch:
        return kAlignCenter;
    case Enums::FT_Calculation: {
        const auto *calc = dynamic_cast<const omCalcField *>(field);
        const bool dateOrTime =
            calc && (calc->resultType == Enums2::CR_Date || calc->resultType == Enums2::CR_Time);
        return dateOrTime ? kAlignCenter : kAlignRight;
    }
    case Enums::FT_Object: {
        omField *shown = GetFirstField(object);
        return shown ? GetFieldAlignment(shown, nullptr) : kAlignLeft;
    }
    default:
        return kAlignLeft;
    }
}

bool omObject::IsSingleFileObject(const omObject *object)
{
    if (!object)
        return false;
    int files = 0;
    for (const omField *field : object->fields) {
        if (!isFileObjectField(field))
            return false;
        if (field->type == Enums::FT_File)
            ++files;
    }
    return files == 1;
}

bool omObject::IsWithFileObject(const omObject *object)
{
    if (!object)
        return false;
    int files = 0;
    bool other = false;
    for (const omField *field : object->fields) {
        if (field->type == Enums::FT_File)
            ++files;
        else if (!isFileObjectField(field))
            other = true;
    }
    return files > 0 && (other || files > 1);
}

QStringList omObject::GetDetailTabs(const omObject *object)
{
    QStringList result;
    if (!object)
        return result;
    const QStringList parts = object->detailTabs.split(Str::Comma(), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        result.append(part.trimmed());
    return result;
}

QStringList omObject::GetConditionsList(QString text)
{
    text.replace(QLatin1String("] "), QLatin1String("]"));
    text.replace(QLatin1String("= "), QLatin1String("="));
    QStringList result;
    int pos = 0;
    while (pos < text.size()) {
        const int open = text.indexOf(QLatin1Char('['), pos);
        if (open < 0)
            break;
        const int close = text.indexOf(QLatin1Char(']'), open);
        if (close < 0)
            break;
        const QString operand = leadingOperand(text.mid(close + 1));
        if (operand.isEmpty())
            return QStringList();
        if (Str2::StrToOperand(operand) == Enums::Op_Contains) {
            // The value is quoted and may hold commas.
            const int quote1 = text.indexOf(QLatin1Char('"'), close + 2);
            const int quote2 = quote1 < 0 ? -1 : text.indexOf(QLatin1Char('"'), quote1 + 1);
            if (quote2 < 0)
                return QStringList();
            result.append(text.mid(open, quote2 - open + 1).trimmed());
            pos = quote2 + 1;
        } else {
            const int comma = text.indexOf(QLatin1Char(','), close + 2);
            if (comma < 0) {
                result.append(text.mid(open).trimmed());
                break;
            }
            result.append(text.mid(open, comma - open).trimmed());
            pos = comma + 1;
        }
    }
    result.removeDuplicates();
    return result;
}

QStringList omObject::GetFieldOperandValue(QString condition, bool stripBrackets)
{
    const int open = condition.indexOf(QLatin1Char('['));
    if (open < 0)
        return QStringList();
    const int close = condition.indexOf(QLatin1Char(']'), open);
    if (close < 0)
        return QStringList();
    const QString field = condition.mid(open + 1, close - open - 1);
    const QString rest = condition.mid(close + 1);
    const QString operand = leadingOperand(rest);
    QString value = rest.mid(operand.size());
    if (stripBrackets) {
        value.remove(QLatin1Char('['));
        value.remove(QLatin1Char(']'));
    }
    return {field, operand, value};
}

void omObject::SetDateFormatProvider(std::function<QString()> provider)
{
    dateFormatProvider() = std::move(provider);
}

QString omObject::GetDefaultValueStr(omField *field, bool storage, bool noZero)
{
    if (!field)
        return QString();
    if (const auto *s = dynamic_cast<const omStringField *>(field))
        return s->initialValue;
    if (const auto *t = dynamic_cast<const omTextField *>(field))
        return t->initialValue;
    if (const auto *o = dynamic_cast<const omObjLinkField *>(field))
        return o->initialValue;
    if (const auto *n = dynamic_cast<const omNumberField *>(field)) {
        if (n->initialType == Enums::NI_Value)
            return QString::number(n->initialValue, 'f', n->decimals);
        return noZero ? QString() : QStringLiteral("0");
    }
    if (const auto *d = dynamic_cast<const omDateField *>(field)) {
        if (d->view != Enums2::DV_Calendar)
            return QString();
        const QDate today = QDate::currentDate();
        if (storage)
            return QString::number(today.toJulianDay());
        const std::function<QString()> &format = dateFormatProvider();
        return format ? today.toString(format()) : today.toString(Qt::ISODate);
    }
    if (const auto *t = dynamic_cast<const omTimeField *>(field)) {
        if (t->view != Enums2::TimeV_Value)
            return QString();
        QTime time = QTime::fromString(t->initialValue, Str::TimeFormatHM());
        if (!time.isValid())
            time = QTime::currentTime();
        // A bound that did not parse limits nothing.
        if (t->maximum.isValid() && time > t->maximum)
            time = t->maximum;
        if (t->minimum.isValid() && time < t->minimum)
            time = t->minimum;
        return time.toString(storage ? Str::TimeFormatInner() : Str::TimeFormatHM());
    }
    if (const auto *r = dynamic_cast<const omRadioField *>(field)) {
        if (r->variants.isEmpty())
            return QString();
        return r->initialValue.isEmpty() ? r->variants.first() : r->initialValue;
    }
    return QString();
}
