#include "runtime/card/cardconditionsource.h"

#include "formulas/exporthelper.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodal.h"
#include "widgets/windowhost.h"

cardConditionSource::cardConditionSource(const formModal *card, const omObject *object,
                                         const ExportHelper *catalogue, windowHost *host)
    : m_card(card), m_object(object), m_catalogue(catalogue), m_host(host)
{}

bool cardConditionSource::FieldType(const QString &name, Enums::FieldType *type) const
{
    return m_catalogue && m_catalogue->TypeOf(name, type);
}

bool cardConditionSource::IsOwnField(const QString &name) const
{
    return m_object && omObject::FindFieldByPrefixedName(m_object, name);
}

QString cardConditionSource::OwnFieldValue(const QString &name, bool storedForm) const
{
    const omField *field = m_object ? omObject::FindFieldByPrefixedName(m_object, name) : nullptr;
    if (!field)
        return QString();
    return m_card->getFieldValue(field->id, nullptr, false, false, true, !storedForm, false, true);
}

bool cardConditionSource::LinkedValue(const QString &name, QString *value) const
{
    if (!m_card->namedValues.contains(name))
        return false;
    *value = m_card->namedValues.value(name);
    return true;
}

QHash<QString, QString> cardConditionSource::UserData() const
{
    return m_host ? m_host->UserData() : QHash<QString, QString>();
}
