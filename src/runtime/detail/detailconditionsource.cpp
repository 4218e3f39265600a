#include "runtime/detail/detailconditionsource.h"

#include "core/str.h"
#include "formulas/exporthelper.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "widgets/windowhost.h"

detailConditionSource::detailConditionSource(const omObject *object, const ExportHelper *catalogue,
                                             const QHash<linkFieldInfo, QString> *values,
                                             const windowHost *host)
    : m_object(object), m_catalogue(catalogue), m_values(values), m_host(host)
{}

bool detailConditionSource::FieldType(const QString &name, Enums::FieldType *type) const
{
    return m_catalogue && m_catalogue->TypeOf(name, type);
}

bool detailConditionSource::IsOwnField(const QString &name) const
{
    const int entry = m_catalogue ? m_catalogue->IndexOf(name) : -1;
    return entry >= 0 && m_object && m_catalogue->ids.value(entry).first == m_object->id;
}

QString detailConditionSource::display(const QString &raw, int entry) const
{
    omField *field = m_catalogue->fields.value(entry);
    return m_host ? m_host->GetFormattedValueForField(raw, m_object, field, false, true) : raw;
}

QString detailConditionSource::OwnFieldValue(const QString &name, bool storedForm) const
{
    const int entry = m_catalogue ? m_catalogue->IndexOf(name) : -1;
    if (entry < 0 || !m_values || !m_object)
        return QString();
    const QString raw = m_values->value({-1, m_object->id, m_catalogue->ids.value(entry).second});
    return storedForm ? raw : display(raw, entry);
}

bool detailConditionSource::LinkedValue(const QString &name, QString *value) const
{
    const int entry = m_catalogue ? m_catalogue->IndexOf(name) : -1;
    if (entry < 0 || !m_values || !m_object)
        return false;
    for (const omField *link : m_object->fields) {
        if (link->type != Enums::FT_Object || !name.startsWith(link->PrefixedName() + Str::Dot()))
            continue;
        const QPair<int, int> ids = m_catalogue->ids.value(entry);
        *value = display(m_values->value({link->id, ids.first, ids.second}), entry);
        return true;
    }
    return false;
}

QHash<QString, QString> detailConditionSource::UserData() const
{
    return m_host ? m_host->UserData() : QHash<QString, QString>();
}
