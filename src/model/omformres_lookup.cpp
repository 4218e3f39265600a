#include "model/omfield.h"
#include "model/omformres.h"
#include "model/omformresfield.h"
#include "model/omformrespostcalc.h"
#include "model/omformresresfield.h"
#include "model/omobject.h"

omFormResField *omFormRes::FindField(int id) const
{
    return omFormField::firstWithId<omFormResField>(fields, id);
}

QList<omFormResField *> omFormRes::FindFieldsByType(const omFormRes *form,
                                                    Enums::FormFieldType type)
{
    return form ? omFormField::allOfType<omFormResField>(form->fields, type)
                : QList<omFormResField *>();
}

omFormResResField *omFormRes::FindResultField(int id) const
{
    for (const QSharedPointer<omFormResResField> &column : resFields) {
        if (column->id == id)
            return column.data();
    }
    return nullptr;
}

omFormResResField *omFormRes::FindResultField(const QString &text) const
{
    for (const QSharedPointer<omFormResResField> &column : resFields) {
        if (column->PrefixedName() == text)
            return column.data();
    }
    return nullptr;
}

omFormResPostCalc *omFormRes::FindPostCalc(const QString &text) const
{
    for (const QSharedPointer<omFormResPostCalc> &calc : postCalcs) {
        if (calc->PrefixedName() == text)
            return calc.data();
    }
    return nullptr;
}

int omFormRes::getUniqueResFieldId() const
{
    int id = 2;
    while (FindResultField(id))
        ++id;
    return id;
}

QStringList omFormRes::GetPostConditionsList() const
{
    const QString &text = postCondition;
    QStringList result;
    int pos = 0;
    while (pos < text.size()) {
        const int open = text.indexOf(QLatin1Char('['), pos);
        if (open < 0)
            break;
        const int close = text.indexOf(QLatin1Char(']'), open);
        if (close < 0)
            break;
        // One condition without an operator makes the whole text unusable.
        if (GetFieldOperandValue(text.mid(open)).at(1).isEmpty())
            return QStringList();
        const int comma = text.indexOf(QLatin1Char(','), close + 2);
        if (comma < 0) {
            result.append(text.mid(open).trimmed());
            break;
        }
        result.append(text.mid(open, comma - open).trimmed());
        pos = comma + 1;
    }
    result.removeDuplicates();
    return result;
}

QStringList omFormRes::GetFieldOperandValue(const QString &condition)
{
    // "[Sales] > 0" means "[Sales]>0": blanks before the operator would hide it.
    QString text = condition;
    const int close = text.indexOf(QLatin1Char(']'), qMax(0, text.indexOf(QLatin1Char('['))));
    if (close >= 0) {
        int next = close + 1;
        while (next < text.size() && text.at(next).isSpace())
            ++next;
        text.remove(close + 1, next - close - 1);
    }
    const QStringList parts = omObject::GetFieldOperandValue(text, false);
    return parts.size() == 3 ? parts : QStringList{QString(), QString(), QString()};
}

QStringList omFormRes::GetExistingFieldNames(const omFormRes *form, const omObject *object)
{
    QStringList names;
    if (object) {
        for (const omField *field : object->fields)
            names.append(field->PrefixedName());
    }
    if (form) {
        for (const QSharedPointer<omFormResResField> &column : form->resFields)
            names.append(column->PrefixedName());
        for (const QSharedPointer<omFormResPostCalc> &calc : form->postCalcs)
            names.append(calc->PrefixedName());
    }
    return names;
}
