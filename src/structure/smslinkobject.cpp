#include "structure/smslinkobject.h"

#include "core/str.h"
#include "core/translator.h"
#include "structure/structurestore.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

namespace {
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
    add(omField::createField(Enums::FT_String, Text, Translator::Tr(QStringLiteral("Text"))));
    add(omField::createField(Enums::FT_Date, Date, Translator::Tr(QStringLiteral("Date"))));
    add(omField::createField(Enums::FT_Time, Time, Translator::Tr(QStringLiteral("Time"))));
    add(omField::createField(Enums::FT_String, Result, Translator::Tr(QStringLiteral("Result"))));
    return link;
}

void smsLinkObject::Attach(omFormSMS &form)
{
    form.textFid = Text;
    form.dateFid = Date;
    form.timeFid = Time;
    form.resultFid = Result;
}
