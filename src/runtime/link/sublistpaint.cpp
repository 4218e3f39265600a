#include "runtime/link/sublistpaint.h"

#include "core/str.h"
#include "formulas/conditionevaluator.h"
#include "formulas/conditionvaluesource.h"
#include "formulas/exporthelper.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/ompaintfield.h"
#include "runtime/paintrules.h"
#include "widgets/windowhost.h"

#include <algorithm>

namespace {
// One table row as the row-colour conditions read it.
class rowSource : public conditionValueSource
{
public:
    rowSource(const ExportHelper *catalogue, const QHash<sublistPaint::FieldKey, QString> *values)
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
        const sublistPaint::FieldKey key = m_catalogue->ids.value(m_catalogue->IndexOf(name));
        if (!m_values->contains(key))
            return false;
        *value = m_values->value(key);
        return true;
    }
    QHash<QString, QString> UserData() const override { return {}; }

private:
    const ExportHelper *m_catalogue;
    const QHash<sublistPaint::FieldKey, QString> *m_values;
};

QStringList requestParts(const QString &request)
{
    return request.split(Str::Sep4(), Qt::SkipEmptyParts);
}
} // namespace

sublistPaint::sublistPaint(const omObject *object, const windowHost *host)
    : m_object(object), m_host(host),
      m_catalogue(std::make_unique<ExportHelper>(
          [host](int id) { return host ? host->FindObj(id) : nullptr; }, nullptr)),
      m_locale(usefulFunctions::s_pInstance ? usefulFunctions::s_pInstance->SystemLocale()
                                            : QLocale::system())
{
    if (!m_object)
        return;
    paintRules::FillCatalogue(m_catalogue.get(), m_object);
    for (omField *field : omObject::FindFieldsByType(m_object, Enums::FT_Paint)) {
        auto *paint = static_cast<omPaintField *>(field);
        if (paint->conditions.isEmpty())
            continue;
        const QStringList items = omObject::GetConditionsList(paint->conditions);
        if (items.isEmpty() || !std::all_of(items.cbegin(), items.cend(),
                                            [this](const QString &item) { return usable(item); }))
            continue;
        paintFields << paint;
        conditions.insert(paint->id, items);
        for (const QString &item : items)
            addDataField(omObject::GetFieldOperandValue(item, true).value(0));
    }
}

sublistPaint::~sublistPaint() = default;

bool sublistPaint::usable(const QString &item) const
{
    const QStringList parts = omObject::GetFieldOperandValue(item, true);
    const int entry = m_catalogue->IndexOf(parts.value(0));
    if (parts.size() != 3 || entry < 0)
        return false;
    const omField *field = m_catalogue->fields.value(entry);
    if (!field || (field->type != Enums::FT_Number && field->type != Enums::FT_Calculation))
        return true;
    bool ok = false;
    parts.at(2).trimmed().toDouble(&ok);
    if (!ok)
        m_locale.toDouble(parts.at(2).trimmed(), &ok);
    return ok;
}

void sublistPaint::addDataField(const QString &name)
{
    const int entry = m_catalogue->IndexOf(name);
    const FieldKey key = m_catalogue->ids.value(entry);
    omField *field = m_catalogue->fields.value(entry);
    if (!m_host || !field || dataFields.contains(key))
        return;
    auto *object = const_cast<omObject *>(m_object);
    if (key.first == m_object->id) {
        dataFields << key;
        dataRequests << m_host->GetFieldRequest(object, field, QString());
        return;
    }
    // Through the first Object-link field whose name begins the condition's name.
    omObject *linked = m_host->FindObj(key.first);
    for (omField *link : m_object->fields) {
        if (link->type != Enums::FT_Object || !name.startsWith(link->PrefixedName() + Str::Dot()))
            continue;
        if (!linked)
            return;
        QStringList parts = requestParts(m_host->GetFieldRequest(object, link, QString()));
        if (!parts.isEmpty())
            parts.removeLast();
        parts << requestParts(m_host->GetFieldRequest(linked, field, QString()));
        dataFields << key;
        dataRequests << parts.join(Str::Sep4());
        return;
    }
}

omField *sublistPaint::DataField(const FieldKey &key) const
{
    const omObject *owner = m_host ? m_host->FindObj(key.first) : nullptr;
    return owner ? omObject::FindField(owner, key.second) : nullptr;
}

QString sublistPaint::RowColour(const QHash<FieldKey, QString> &rowValues) const
{
    const rowSource source(m_catalogue.get(), &rowValues);
    const conditionEvaluator evaluator(&source, QString(), m_locale, conditionEvaluator::RowColour);
    for (const omPaintField *paint : paintFields) {
        const QStringList items = conditions.value(paint->id);
        if (std::all_of(items.cbegin(), items.cend(), [&evaluator](const QString &item) {
                return evaluator.Matches(item, false, false);
            }))
            return paint->color;
    }
    return QString();
}
