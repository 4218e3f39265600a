// The record card's conditions: evaluating condition texts, the assignments of Condition
// fields, their checks on Save, and which Condition and Group fields follow a changed field.
#include "runtime/card/formmodal.h"

#include "core/enums2.h"
#include "core/translator.h"
#include "formulas/conditionevaluator.h"
#include "formulas/exporthelper.h"
#include "formulas/usefulfunctions.h"
#include "model/omconditionfield.h"
#include "model/omfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "runtime/card/cardconditionsource.h"
#include "widgets/windowhost.h"

#include <QMessageBox>

namespace {
// Assignments that set off further assignments stop here, so that Condition fields that
// assign to each other's fields cannot recurse without end.
constexpr int MaxRuleDepth = 8;

QString withoutBrackets(QString text)
{
    text.remove(QLatin1Char('['));
    text.remove(QLatin1Char(']'));
    return text;
}
} // namespace

bool formModal::doesConditionMatch(const QString &condition, bool storedForm,
                                   bool ownFieldsOnly) const
{
    const cardConditionSource source(this, object, catalogue, host);
    const conditionEvaluator evaluator(&source,
                                       usefulFunctions::s_pInstance
                                           ? usefulFunctions::s_pInstance->DateFormat()
                                           : QStringLiteral("dd.MM.yyyy"),
                                       locale);
    return evaluator.Matches(condition, storedForm, ownFieldsOnly);
}

void formModal::registerRuleNames(int ruleId, const QStringList &names)
{
    // Linked names are asked for with the computed fields' linked values.
    dependencyNames[ruleId] << names;
    for (const QString &name : names) {
        if (catalogue->IndexOf(name) < 0)
            continue;
        if (omField *own = omObject::FindFieldByPrefixedName(object, name)) {
            if (!ruleDependencies.contains(own->id, ruleId))
                ruleDependencies.insert(own->id, ruleId);
            continue;
        }
        for (omField *link : omObject::FindFieldsByType(object, Enums::FT_Object)) {
            if (!name.startsWith(link->PrefixedName() + QLatin1Char('.')))
                continue;
            if (!ruleDependencies.contains(link->id, ruleId))
                ruleDependencies.insert(link->id, ruleId);
            if (!linkDependencies.contains(ruleId, link->id))
                linkDependencies.insert(ruleId, link->id);
        }
    }
}

void formModal::initConditionFields()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    for (int tab = 0; tab <= 8; ++tab) {
        for (omField *field : tabFields.value(tab)) {
            auto *condition = dynamic_cast<omConditionField *>(field);
            if (!condition || !condition->active || condition->condition.isEmpty())
                continue;
            conditionFields.append(field->id);
            if (!useful ||
                (condition->execution == Enums2::CE_Assign && condition->assignTo.isEmpty()))
                continue;
            QStringList names = useful->GetFieldsList(condition->condition, true);
            names << useful->GetFieldsList(condition->assignValue, true);
            names.removeDuplicates();
            for (const QString &name : qAsConst(names)) {
                const int entry = catalogue->IndexOf(name);
                omField *named = entry < 0 ? nullptr : catalogue->fields.value(entry);
                if (!named || named->type != Enums::FT_Number)
                    continue;
                const QString initial = omObject::GetDefaultValueStr(named, false, false);
                if (!initial.isEmpty() && initial != QLatin1String("0"))
                    namedValues.insert(name, initial);
            }
            registerRuleNames(field->id, names);
        }
    }
}

void formModal::updateCondition(int fieldId)
{
    if (!conditionFields.contains(fieldId))
        return;
    auto *condition = dynamic_cast<omConditionField *>(omObject::FindField(object, fieldId));
    if (!condition || condition->execution == Enums2::CE_Block)
        return;
    omField *target =
        omObject::FindFieldByPrefixedName(object, withoutBrackets(condition->assignTo));
    if (!target)
        return;
    const QStringList items = omObject::GetConditionsList(condition->condition);
    if (items.isEmpty())
        return;
    for (const QString &item : items) {
        if (!doesConditionMatch(item, false, true))
            return;
    }
    QString value = condition->assignValue.trimmed();
    if (value.startsWith(QLatin1Char('['))) {
        omField *source = omObject::FindFieldByPrefixedName(object, withoutBrackets(value));
        bool found = false;
        if (source)
            value = getFieldValue(source->id, &found, false, false, false, false, false, false);
        if (!found)
            return;
    }
    // A link without a control takes the record its text names, never the text itself.
    if (controlNames.contains(target->id) || target->type == Enums::FT_Object) {
        findControlSetValue(target->id, value, false, true, true);
    } else {
        const bool changed = storedValues.value(target->id) != value;
        storedValues.insert(target->id, value);
        if (changed)
            handleFieldChanging(target->id, target->type);
    }
    addChanged(target->id);
}

void formModal::updateRulesAfterChange(int fieldId)
{
    if (ruleDepth >= MaxRuleDepth)
        return;
    const QList<int> rules = ruleDependencies.values(fieldId);
    if (rules.isEmpty())
        return;
    ++ruleDepth;
    for (int id : qAsConst(conditionFields)) {
        if (rules.contains(id))
            updateCondition(id);
    }
    groupLayoutChanged = false;
    bool anyGroup = false;
    for (int id : qAsConst(groups)) {
        if (!rules.contains(id))
            continue;
        anyGroup = true;
        updateGroup(id, false);
    }
    if (anyGroup && groupLayoutChanged && !waitingForAnswer)
        adjustUI();
    --ruleDepth;
}

void formModal::updateAllRules()
{
    ++ruleDepth;
    for (int id : qAsConst(conditionFields))
        updateCondition(id);
    for (int id : qAsConst(groups))
        updateGroup(id, false);
    --ruleDepth;
    if (!groups.isEmpty())
        adjustUI();
}

bool formModal::validateConditionFields()
{
    for (int id : qAsConst(conditionFields)) {
        auto *condition = dynamic_cast<omConditionField *>(omObject::FindField(object, id));
        if (!condition || condition->execution == Enums2::CE_Assign ||
            !doesConditionMatch(condition->condition, false, true))
            continue;
        if (condition->execution == Enums2::CE_Block) {
            if (!condition->message.isEmpty())
                host->Error(condition->message);
            return false;
        }
        if (condition->message.isEmpty())
            continue;
        return host->Question(Translator::Tr(QStringLiteral("Attention")), condition->message,
                              Translator::Tr(QStringLiteral("Save")),
                              Translator::Tr(QStringLiteral("Cancel")), true,
                              this) == QMessageBox::Yes;
    }
    return true;
}
