#include "structure/formelementrows.h"

#include "core/translator.h"
#include "engine/projectstructure.h"
#include "model/omfield.h"
#include "model/omformbal.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalobj.h"
#include "model/omformresresfieldcalc.h"
#include "model/omobject.h"

namespace {
QString unknown()
{
    return Translator::Tr(QStringLiteral("(unknown)"));
}

QString fieldName(const omObject *object, int fid)
{
    const omField *field = object ? omObject::FindField(object, fid) : nullptr;
    return field ? field->PrefixedName() : QString();
}
} // namespace

QString formElementRows::CalcSource(const projectStructure &structure,
                                    const omFormResResFieldCalc &calc)
{
    const omObject *object = structure.FindObj(calc.objectId);
    return (object ? object->PrefixedName() : QString()) + QLatin1Char('.') +
           fieldName(object, calc.linkFieldId);
}

QString formElementRows::CalcField(const projectStructure &structure,
                                   const omFormResResFieldCalc &calc)
{
    return fieldName(structure.FindObj(calc.objectId), calc.sumFieldId);
}

bool formElementRows::DateCondition(int resultType, int dateType)
{
    if (resultType == Enums::FRT_ForDate)
        return dateType != Enums::CD_All;
    return resultType != Enums::FRT_Total;
}

QList<QPair<Enums::FieldType, QString>> formElementRows::BalanceColumns(const omFormBal &form)
{
    QList<QPair<Enums::FieldType, QString>> columns;
    if (form.operationShown)
        columns.append({Enums::FT_String, form.operationHeader});
    columns.append({Enums::FT_Date, form.dateHeader});
    if (form.amountsShown) {
        for (const QString &header : {form.incomeHeader, form.expenseHeader, form.balanceHeader})
            columns.append({Enums::FT_Number, header});
    }
    for (const auto &extra : form.extraFields)
        columns.append({extra->type, extra->header});
    return columns;
}

QString formElementRows::BalanceObjectName(const projectStructure &structure,
                                           const omFormBalObj &object)
{
    const omObject *source = structure.FindObj(object.objectId);
    return source ? source->PrefixedName() : unknown();
}

QList<QPair<QString, QString>> formElementRows::BalanceMapping(const projectStructure &structure,
                                                               const omFormBal &form,
                                                               const omFormBalObj &object)
{
    QList<QPair<QString, QString>> rows;
    const omObject *source = structure.FindObj(object.objectId);
    if (!source || !omObject::FindField(source, object.dateFid))
        return rows;
    const auto mapped = [source](int fid) {
        const QString name = fieldName(source, fid);
        return name.isEmpty() ? unknown() : name;
    };
    rows.append({form.dateHeader, mapped(object.dateFid)});
    if (form.amountsShown && object.incomeFid != -1)
        rows.append({form.incomeHeader, mapped(object.incomeFid)});
    if (form.amountsShown && object.expenseFid != -1)
        rows.append({form.expenseHeader, mapped(object.expenseFid)});
    for (const auto &extra : form.extraFields) {
        const int fid = object.extraFids.value(extra->id, -1);
        if (fid != -1)
            rows.append({extra->header, mapped(fid)});
    }
    return rows;
}
