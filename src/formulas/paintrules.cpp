#include "formulas/paintrules.h"

#include "core/str.h"
#include "core/str2.h"
#include "formulas/conditionevaluator.h"
#include "formulas/conditionvaluesource.h"
#include "formulas/exporthelper.h"
#include "model/omobject.h"
#include "model/ompaintfield.h"

#include <algorithm>
#include <utility>

namespace {
constexpr unsigned char CatalogueDepth = 3;

// One list row as the rules' items read it: only the key values it carries.
class rowSource : public conditionValueSource
{
public:
    rowSource(const ExportHelper *catalogue, const QHash<paintRules::FieldKey, QString> *values)
        : m_catalogue(catalogue), m_values(values)
    {}
    bool FieldType(const QString &name, Enums::FieldType *type) const override
    {
        return m_catalogue->TypeOf(name, type);
    }
    bool IsOwnField(const QString &) const override { return false; }
    QString OwnFieldValue(const QString &, bool) const override { return QString(); }
    bool LinkedValue(const QString &name, QString *value) const override
    {
        const paintRules::FieldKey key = m_catalogue->ids.value(m_catalogue->IndexOf(name));
        if (!m_values->contains(key))
            return false;
        *value = m_values->value(key);
        return true;
    }
    QHash<QString, QString> UserData() const override { return {}; }

private:
    const ExportHelper *m_catalogue;
    const QHash<paintRules::FieldKey, QString> *m_values;
};

// "*=" takes its value in quotes; the rows compare with the bare value.
QString bareValue(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('"')) &&
        trimmed.endsWith(QLatin1Char('"')))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return trimmed;
}

QStringList requestItems(const QString &request)
{
    return request.split(Str::Sep4(), Qt::SkipEmptyParts);
}
} // namespace

paintRules::paintRules(const omObject *object, Services services)
    : m_object(object), m_services(std::move(services)),
      m_catalogue(std::make_unique<ExportHelper>(m_services.findObject, nullptr))
{
    if (!m_object)
        return;
    for (omField *field : m_object->fields) {
        if (omField::CanBeColorField(field))
            m_catalogue->processField4Export(m_object->id, field, QString(), QString(), -1, false,
                                             CatalogueDepth, Str2::ExcludeFieldTypes4Paint());
    }
    for (omField *field : omObject::FindFieldsByType(m_object, Enums::FT_Paint)) {
        auto *paint = static_cast<omPaintField *>(field);
        const QStringList items = omObject::GetConditionsList(paint->conditions);
        if (items.isEmpty() || !std::all_of(items.cbegin(), items.cend(),
                                            [this](const QString &item) { return usable(item); }))
            continue;
        m_rules << paint;
        m_items << items;
        for (const QString &item : items) {
            const QStringList parts = omObject::GetFieldOperandValue(item, true);
            addKey(parts.at(0));
            if (m_services.fieldOperands && m_catalogue->IndexOf(bareValue(parts.at(2))) >= 0)
                addKey(bareValue(parts.at(2)));
        }
    }
}

paintRules::~paintRules() = default;

omField *paintRules::KeyField(int key) const
{
    return m_keyFields.value(key);
}

bool paintRules::usable(const QString &item) const
{
    const QStringList parts = omObject::GetFieldOperandValue(item, true);
    if (parts.size() != 3)
        return false;
    Enums::FieldType type;
    if (!m_catalogue->TypeOf(parts.at(0), &type))
        return false;
    if (type != Enums::FT_Number && type != Enums::FT_Calculation)
        return true;
    // A number as the rows show it; a field named as the value is none unless fields may
    // be compared.
    const QString value = bareValue(parts.at(2));
    if (operandField(parts.at(0), value) >= 0)
        return true;
    bool ok = false;
    value.toDouble(&ok);
    if (!ok)
        m_services.locale.toDouble(value, &ok);
    return ok;
}

void paintRules::addKey(const QString &name)
{
    const int entry = m_catalogue->IndexOf(name);
    const FieldKey key = m_catalogue->ids.value(entry);
    omField *field = m_catalogue->fields.value(entry);
    if (!field || m_keys.contains(key) || !m_services.fieldRequest)
        return;
    auto *object = const_cast<omObject *>(m_object);
    if (key.first == m_object->id) {
        m_keys << key;
        m_keyFields << field;
        m_extraRequests << m_services.fieldRequest(object, field);
        return;
    }
    // Through the first Object-link field whose name begins the item's name.
    omObject *linked = m_services.findObject ? m_services.findObject(key.first) : nullptr;
    for (omField *link : m_object->fields) {
        if (link->type != Enums::FT_Object || !name.startsWith(link->PrefixedName() + Str::Dot()))
            continue;
        if (!linked)
            return;
        QStringList items = requestItems(m_services.fieldRequest(object, link));
        if (!items.isEmpty())
            items.removeLast();
        items << requestItems(m_services.fieldRequest(linked, field));
        m_keys << key;
        m_keyFields << field;
        m_extraRequests << items.join(Str::Sep4());
        return;
    }
}

int paintRules::operandField(const QString &name, const QString &value) const
{
    if (!m_services.fieldOperands)
        return -1;
    Enums::FieldType type;
    if (!m_catalogue->TypeOf(name, &type) ||
        (type != Enums::FT_Number && type != Enums::FT_Calculation))
        return -1;
    return m_catalogue->IndexOf(value);
}

bool paintRules::matches(const QString &item, const conditionEvaluator &evaluator,
                         const QHash<FieldKey, QString> &values) const
{
    const QStringList parts = omObject::GetFieldOperandValue(item, true);
    if (parts.size() != 3)
        return false;
    Enums::FormulaOperand op = Str2::StrToOperand(parts.at(1));
    if (op != Enums::Op_Contains && operandField(parts.at(0), parts.at(2).trimmed()) < 0)
        return evaluator.Matches(item, false, false);
    // "*=" is equality on numbers and never holds on other fields.
    Enums::FieldType type;
    if (!m_catalogue->TypeOf(parts.at(0), &type) ||
        (type != Enums::FT_Number && type != Enums::FT_Calculation))
        return false;
    if (op == Enums::Op_Contains)
        op = Enums::Op_Equal;
    const FieldKey own = m_catalogue->ids.value(m_catalogue->IndexOf(parts.at(0)));
    if (!values.contains(own))
        return false;
    QString other = bareValue(parts.at(2));
    const int operand = operandField(parts.at(0), other);
    if (operand >= 0) {
        const FieldKey key = m_catalogue->ids.value(operand);
        if (!values.contains(key))
            return false;
        other = values.value(key);
    }
    return conditionEvaluator::CompareNumber(values.value(own), op, other, m_services.locale) !=
           conditionEvaluator::Fails;
}

QString paintRules::RowColourByKey(const QHash<FieldKey, QString> &values) const
{
    const rowSource source(m_catalogue.get(), &values);
    const conditionEvaluator evaluator(&source, QString(), m_services.locale,
                                       conditionEvaluator::RowColour);
    for (int i = 0; i < m_rules.size(); ++i) {
        const QStringList &items = m_items.at(i);
        if (std::all_of(items.cbegin(), items.cend(), [&](const QString &item) {
                return matches(item, evaluator, values);
            }))
            return m_rules.at(i)->color;
    }
    return QString();
}

QString paintRules::RowColour(const QStringList &values) const
{
    if (m_keys.isEmpty() || values.size() != m_keys.size())
        return QString();
    QHash<FieldKey, QString> byKey;
    for (int i = 0; i < m_keys.size(); ++i)
        byKey.insert(m_keys.at(i), values.at(i));
    return RowColourByKey(byKey);
}
