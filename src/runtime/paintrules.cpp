#include "runtime/paintrules.h"

#include "core/str.h"
#include "core/str2.h"
#include "formulas/exporthelper.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/ompaintfield.h"

#include <utility>

namespace {
constexpr unsigned char CatalogueDepth = 3;

bool isNumeric(const omField *field)
{
    return field && (field->type == Enums::FT_Number || field->type == Enums::FT_Calculation);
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
    FillCatalogue(m_catalogue.get(), m_object);
    for (omField *field : omObject::FindFieldsByType(m_object, Enums::FT_Paint)) {
        auto *paint = static_cast<omPaintField *>(field);
        if (paint->conditions.trimmed().isEmpty())
            continue;
        const QStringList conditions = omObject::GetConditionsList(paint->conditions);
        if (conditions.isEmpty())
            continue;
        bool valid = true;
        for (const QString &condition : conditions) {
            if (!validCondition(condition)) {
                valid = false;
                break;
            }
        }
        if (!valid)
            continue;
        m_rules << paint;
        m_conditions << conditions;
        for (const QString &condition : conditions) {
            const QStringList parts = omObject::GetFieldOperandValue(condition, true);
            addKey(m_catalogue->IndexOf(parts.at(0)), parts.at(0));
            const QString value = parts.at(2).trimmed();
            const int valueEntry = m_catalogue->IndexOf(value);
            if (valueEntry >= 0)
                addKey(valueEntry, value);
        }
    }
}

paintRules::~paintRules() = default;

void paintRules::FillCatalogue(ExportHelper *catalogue, const omObject *object)
{
    catalogue->Clear();
    for (omField *field : object->fields) {
        if (omField::CanBeColorField(field))
            catalogue->processField4Export(object->id, field, QString(), QString(), -1, false,
                                           CatalogueDepth, Str2::ExcludeFieldTypes4Paint());
    }
}

omField *paintRules::KeyField(int key) const
{
    return m_keyFields.value(key);
}

bool paintRules::validCondition(const QString &condition) const
{
    const QStringList parts = omObject::GetFieldOperandValue(condition, true);
    if (parts.size() != 3)
        return false;
    const int entry = m_catalogue->IndexOf(parts.at(0));
    if (entry < 0)
        return false;
    if (!isNumeric(m_catalogue->fields.value(entry)))
        return true;
    const QString value = parts.at(2).trimmed();
    if (m_catalogue->IndexOf(value) >= 0)
        return true;
    bool ok = false;
    value.toDouble(&ok);
    return ok;
}

void paintRules::addKey(int entry, const QString &name)
{
    if (entry < 0)
        return;
    const QPair<int, int> pair = m_catalogue->ids.value(entry);
    if (m_keys.contains(pair))
        return;
    omField *field = m_catalogue->fields.value(entry);
    auto *object = const_cast<omObject *>(m_object);
    if (pair.first == m_object->id) {
        m_keys << pair;
        m_keyFields << field;
        m_extraRequests << m_services.fieldRequest(object, field);
        return;
    }
    omObject *other = m_services.findObject ? m_services.findObject(pair.first) : nullptr;
    if (!other)
        return;
    omField *link = nullptr;
    for (omField *candidate : m_object->fields) {
        if (candidate->type == Enums::FT_Object &&
            name.startsWith(candidate->PrefixedName() + Str::Dot())) {
            link = candidate;
            break;
        }
    }
    if (!link)
        return;
    QStringList items = requestItems(m_services.fieldRequest(object, link));
    if (!items.isEmpty())
        items.removeLast();
    items << requestItems(m_services.fieldRequest(other, field));
    m_keys << pair;
    m_keyFields << field;
    m_extraRequests << items.join(Str::Sep4());
}

int paintRules::keyOfEntry(int entry) const
{
    return entry < 0 ? -1 : m_keys.indexOf(m_catalogue->ids.value(entry));
}

bool paintRules::toNumber(const QString &text, double *number) const
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    *number = trimmed.toDouble(&ok);
    if (!ok)
        *number = m_services.locale.toDouble(trimmed, &ok);
    return ok;
}

bool paintRules::holds(const QString &condition, const QStringList &values) const
{
    const QStringList parts = omObject::GetFieldOperandValue(condition, true);
    if (parts.size() != 3)
        return false;
    const Enums::FormulaOperand op = Str2::StrToOperand(parts.at(1));
    const int entry = m_catalogue->IndexOf(parts.at(0));
    const int key = keyOfEntry(entry);
    if (key < 0 || key >= values.size())
        return false;
    const QString rowValue = values.at(key);
    const QString value = parts.at(2).trimmed();
    if (!isNumeric(m_catalogue->fields.value(entry))) {
        if (op == Enums::Op_Equal)
            return rowValue.compare(value, Qt::CaseInsensitive) == 0;
        if (op == Enums::Op_NotEqual)
            return rowValue.compare(value, Qt::CaseInsensitive) != 0;
        return false;
    }
    double left = 0;
    double right = 0;
    if (!toNumber(rowValue, &left))
        return false;
    const int valueKey = keyOfEntry(m_catalogue->IndexOf(value));
    if (valueKey >= 0) {
        if (valueKey >= values.size() || !toNumber(values.at(valueKey), &right))
            return false;
    } else if (!toNumber(value, &right)) {
        return false;
    }
    switch (op) {
    case Enums::Op_Greater:
        return left > right;
    case Enums::Op_GreaterEqual:
        return left >= right;
    case Enums::Op_Less:
        return left < right;
    case Enums::Op_LessEqual:
        return left <= right;
    case Enums::Op_NotEqual:
        return left != right;
    case Enums::Op_Equal:
    case Enums::Op_Contains:
        return left == right;
    default:
        return false;
    }
}

QString paintRules::RowColour(const QStringList &values) const
{
    if (m_keys.isEmpty() || values.size() != m_keys.size())
        return QString();
    for (int i = 0; i < m_rules.size(); ++i) {
        bool all = true;
        for (const QString &condition : m_conditions.at(i)) {
            if (!holds(condition, values)) {
                all = false;
                break;
            }
        }
        if (all)
            return m_rules.at(i)->color;
    }
    return QString();
}
