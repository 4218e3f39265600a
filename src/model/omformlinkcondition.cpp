#include "model/omformlinkcondition.h"

#include <QDomElement>

void omFormLinkCondition::Write(QJsonObject &json, const QString &opKey,
                                const QString &valueKey) const
{
    // A value kept without an operator waits for the next operator the user chooses.
    if (op == Enums::Op_None && value == 0)
        return;
    json.insert(opKey, op);
    json.insert(valueKey, value);
}

void omFormLinkCondition::Read(const QJsonObject &json, const QString &opKey,
                               const QString &valueKey)
{
    if (!json.contains(opKey))
        return;
    op = json.value(opKey).toInt();
    value = json.value(valueKey).toInt();
}

void omFormLinkCondition::Read(const QDomElement &e, const QString &opKey, const QString &valueKey)
{
    if (!e.hasAttribute(opKey))
        return;
    op = e.attribute(opKey).toInt();
    value = e.attribute(valueKey).toInt();
}
