#include "runtime/resultconditions.h"

#include "core/translator.h"
#include "formulas/exporthelper.h"
#include "model/omfield.h"
#include "model/omformres.h"
#include "model/omformrespostcalc.h"
#include "model/omformresresfield.h"
#include "model/omformresresfieldcalc.h"
#include "model/omobject.h"

namespace {
constexpr unsigned char ConditionDepth = 6;
constexpr unsigned char OperandDepth = 8;

using trKeys::tr;

QString missingField(const omObject *object, const QString &name)
{
    return tr("Object \"%1\" doesn't have field \"%2\"").arg(omObject::PrefixedName(object), name);
}

// The catalogue of the object's fields that pass, and of the fields behind its object links.
void fill(ExportHelper *catalogue, const omObject *object, unsigned char depth,
          const std::function<bool(const omField *)> &accept)
{
    catalogue->Clear();
    for (omField *field : object->fields) {
        if (accept(field))
            catalogue->processField4Export(object->id, field, QString(), QString(), -1, false,
                                           depth, {Enums::FT_FieldLink});
    }
}

bool known(const ExportHelper &catalogue, const QString &name)
{
    return catalogue.IndexOf(name) >= 0;
}

QString checkColumns(const omFormRes *form, ExportHelper *catalogue,
                     const resultConditions::ObjectFinder &findObject)
{
    for (const auto &column : form->resFields) {
        if (column->calcs.isEmpty())
            return tr("Calculations not set for field \"%1\"").arg(column->PrefixedName());
        for (const auto &calc : column->calcs) {
            if (calc->dateField.isEmpty() && form->resultType != Enums::FRT_Total) {
                // A column not restricted by date sums every record.
                if (column->dateType == Enums::CD_All)
                    continue;
                return tr("Condition by date not set for field \"%1\"").arg(column->PrefixedName());
            }
            const omObject *source = findObject ? findObject(calc->objectId) : nullptr;
            if (!source)
                return tr("Object not found");
            fill(catalogue, source, ConditionDepth,
                 [](const omField *field) { return field->CanBeInResultCondition(); });
            if (!calc->condition.isEmpty()) {
                const QStringList conditions = omObject::GetConditionsList(calc->condition);
                for (const QString &condition : conditions) {
                    const QString name = omFormRes::GetFieldOperandValue(condition).at(0);
                    if (!known(*catalogue, name))
                        return missingField(source, name);
                }
            }
            if (!calc->dateField.isEmpty() && !known(*catalogue, calc->GetDateField()))
                return missingField(source, calc->GetDateField());
        }
    }
    return QString();
}

QString checkPostConditions(const omFormRes *form, const omObject *object, ExportHelper *catalogue)
{
    if (form->postCondition.isEmpty())
        return QString();
    const QStringList conditions = form->GetPostConditionsList();
    for (const QString &condition : conditions) {
        const QStringList parts = omFormRes::GetFieldOperandValue(condition);
        const QString &name = parts.at(0);
        if (!form->FindResultField(name) && !form->FindPostCalc(name))
            return tr("Form \"%1\" doesn't have result field \"%2\"").arg(form->name, name);
        // The operand as written, without the blank before it.
        QString operand = parts.at(2).trimmed();
        if (operand.startsWith(QLatin1Char('[')) && operand.endsWith(QLatin1Char(']'))) {
            operand.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            if (object)
                fill(catalogue, object, OperandDepth, [](const omField *field) {
                    return field->type == Enums::FT_Number || field->type == Enums::FT_Calculation;
                });
            if (!object || !known(*catalogue, operand))
                return missingField(object, operand);
            continue;
        }
        bool number = false;
        operand.toDouble(&number);
        if (!number)
            return tr("Right operand in condition must be a number or link to field");
    }
    return QString();
}
} // namespace

QString resultConditions::FirstFailure(const omFormRes *form, const omObject *object,
                                       const QStringList &columnKeys,
                                       const ObjectFinder &findObject)
{
    if (!form)
        return QString();
    ExportHelper catalogue(findObject, nullptr);
    const QString columns = checkColumns(form, &catalogue, findObject);
    if (!columns.isEmpty())
        return columns;
    for (const auto &calc : form->postCalcs) {
        const QStringList arguments = calc->GetFieldsList();
        for (const QString &argument : arguments) {
            if (!columnKeys.contains(argument))
                return tr("Unknown argument \"%1\" for post calculation \"%2\"")
                    .arg(argument, calc->PrefixedName());
        }
    }
    return checkPostConditions(form, object, &catalogue);
}
