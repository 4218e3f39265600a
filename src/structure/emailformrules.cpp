#include "structure/emailformrules.h"

#include "engine/projectstructure.h"
#include "model/omfield.h"
#include "model/omformemailnotify.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omstringfield.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace {
bool emailStringOfKind(const omField *field, int kind)
{
    const auto *text = dynamic_cast<const omStringField *>(field);
    return text && text->subtype == kind;
}

QList<const omField *> emailFieldsOfType(const omObject *object, Enums::FieldType type, int stringKind = 0)
{
    QList<const omField *> found;
    if (!object)
        return found;
    for (const omField *field : object->fields) {
        if (field->type != type)
            continue;
        if (stringKind && !emailStringOfKind(field, stringKind))
            continue;
        found.append(field);
    }
    return found;
}
} // namespace

QStringList emailFormRules::Accounts(const QString &iniPath)
{
    const QSettings settings(iniPath, QSettings::IniFormat);
    if (!settings.contains(QStringLiteral("EA")))
        return {};
    return AccountsFromValue(settings.value(QStringLiteral("EA")).toByteArray());
}

QStringList emailFormRules::AccountsFromValue(const QByteArray &value)
{
    // The first four bytes declare the unpacked size, which qUncompress allocates before it
    // reads a byte: a damaged value must not make it reserve gigabytes.
    constexpr quint32 MaxUnpacked = 1 << 20;
    if (value.size() < 4)
        return {};
    const auto *head = reinterpret_cast<const uchar *>(value.constData());
    const quint32 declared = (quint32(head[0]) << 24) | (quint32(head[1]) << 16) |
                             (quint32(head[2]) << 8) | quint32(head[3]);
    if (declared > MaxUnpacked)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(qUncompress(value));
    if (!document.isObject())
        return {};
    const QJsonArray accounts = document.object().value(QLatin1String("EE")).toArray();
    QStringList addresses;
    for (const QJsonValue &account : accounts)
        addresses << account.toObject().value(QLatin1String("email")).toString();
    if (!addresses.isEmpty())
        addresses.prepend(QString());
    return addresses;
}

QList<QPair<int, QString>> emailFormRules::TabNames(const omObject *object)
{
    const QStringList own = omObject::GetDetailTabs(object);
    QList<QPair<int, QString>> tabs;
    for (int n = 1; n <= 8; ++n)
        tabs.append({n, n <= own.size() ? own.at(n - 1) : QString::number(n)});
    return tabs;
}

QList<const omField *> emailFormRules::ServiceFields(const omObject *object, Service service)
{
    switch (service) {
    case SF_Recipient:
        return emailFieldsOfType(object, Enums::FT_Object);
    case SF_Subject:
        return emailFieldsOfType(object, Enums::FT_String, Enums::ST_String) +
               emailFieldsOfType(object, Enums::FT_Composite);
    case SF_Content:
        return emailFieldsOfType(object, Enums::FT_Text);
    case SF_Done:
        return emailFieldsOfType(object, Enums::FT_Switch);
    case SF_Condition:
    case SF_Result:
        return emailFieldsOfType(object, Enums::FT_String, Enums::ST_String);
    case SF_Date:
        return emailFieldsOfType(object, Enums::FT_Date);
    case SF_Time:
        return emailFieldsOfType(object, Enums::FT_Time);
    }
    return {};
}

const omObject *emailFormRules::RecipientObject(const projectStructure &structure,
                                                const omObject *object, int recipientFid)
{
    const auto *link =
        dynamic_cast<const omObjLinkField *>(omObject::FindField(object, recipientFid));
    return link ? structure.FindObj(link->objectId) : nullptr;
}

QList<const omField *> emailFormRules::EmailFields(const omObject *recipientObject)
{
    return emailFieldsOfType(recipientObject, Enums::FT_String, Enums::ST_Email);
}

bool emailFormRules::NameTaken(const QStringList &existing, const QString &prefixedName,
                               const QString &loaded)
{
    return prefixedName != loaded && existing.contains(prefixedName);
}

omFormEmailNotify emailFormRules::WorkingCopy(const omFormEmailNotify &stored)
{
    return omFormEmailNotify::Copy(stored);
}
