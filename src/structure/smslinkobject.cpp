#include "structure/smslinkobject.h"

#include "core/str.h"
#include "core/translator.h"
#include "structure/structurestore.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <algorithm>

namespace {
// Each service field: its id in a new link object, its type and the form's key for it.
struct serviceField
{
    smsLinkObject::ServiceField id;
    Enums::FieldType type;
    int omFormSMS::*fid;
};

const serviceField ServiceFields[] = {
    {smsLinkObject::Text, Enums::FT_String, &omFormSMS::textFid},
    {smsLinkObject::Date, Enums::FT_Date, &omFormSMS::dateFid},
    {smsLinkObject::Time, Enums::FT_Time, &omFormSMS::timeFid},
    {smsLinkObject::Result, Enums::FT_String, &omFormSMS::resultFid}};

QString serviceName(smsLinkObject::ServiceField field)
{
    switch (field) {
    case smsLinkObject::Text:
        return Translator::Tr(QStringLiteral("Text"));
    case smsLinkObject::Date:
        return Translator::Tr(QStringLiteral("Date"));
    case smsLinkObject::Time:
        return Translator::Tr(QStringLiteral("Time"));
    case smsLinkObject::Result:
        return Translator::Tr(QStringLiteral("Result"));
    }
    return QString();
}

omField *innerLink(int fid, const omObject *target)
{
    auto *link = new omObjLinkField(fid, target->name);
    link->objectId = target->id;
    link->innerLink = true;
    link->display = Enums::FD_ListAndTab;
    return link;
}
} // namespace

std::unique_ptr<omObject> smsLinkObject::Make(const structureStore &store, const omFormSMS &form)
{
    const omObject *message = store.FindObj(form.objectId);
    const omObject *recipient = store.FindObj(form.recipientObjectId);
    if (!message || !recipient)
        return nullptr;
    const omObject *first = message->id <= recipient->id ? message : recipient;
    const omObject *second = first == message ? recipient : message;
    if (store.FindLinkObj(first->id, second->id))
        return nullptr;

    auto link = std::make_unique<omObject>(1, QStringLiteral("%1-%2").arg(first->name,
                                                                          second->name), 1);
    link->type = Enums::OT_Link;
    link->prefix = Str::SysPrefix();
    link->inMenu = false;
    const auto add = [&link](omField *field) {
        link->AppendField(field);
        link->nextFieldId = field->id + 1;
    };
    add(innerLink(1, first));
    add(innerLink(2, second));
    for (const serviceField &service : ServiceFields)
        add(omField::createField(service.type, service.id, serviceName(service.id)));
    return link;
}

void smsLinkObject::Attach(omFormSMS &form)
{
    for (const serviceField &service : ServiceFields)
        form.*service.fid = service.id;
}

int smsLinkObject::AttachExisting(omObject &link, omFormSMS &form)
{
    int added = 0;
    for (const serviceField &service : ServiceFields) {
        const QString name = serviceName(service.id);
        const QList<omField *> candidates = omObject::FindFieldsByType(&link, service.type);
        const auto same =
            std::find_if(candidates.cbegin(), candidates.cend(),
                         [&name](const omField *field) { return field->PrefixedName() == name; });
        omField *field = same != candidates.cend() ? *same : nullptr;
        if (!field) {
            field = omField::createField(service.type, link.nextFieldId, name);
            link.AppendField(field);
            link.nextFieldId = field->id + 1;
            ++added;
        }
        form.*service.fid = field->id;
    }
    return added;
}
