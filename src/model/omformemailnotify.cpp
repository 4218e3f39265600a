#include "model/omformemailnotify.h"

#include "model/omformemailfield.h"
#include "model/omhelpers.h"

#include <QJsonArray>

namespace {

struct IdKey
{
    const char *key;
    int omFormEmailNotify::*member;
};

const IdKey idKeys[] = {
    {"recipientFid", &omFormEmailNotify::recipientFid},
    {"emailFid", &omFormEmailNotify::emailFid},
    {"subjectFid", &omFormEmailNotify::subjectFid},
    {"bodyFid", &omFormEmailNotify::bodyFid},
    {"doneFid", &omFormEmailNotify::doneFid},
    {"conditionFid", &omFormEmailNotify::conditionFid},
    {"dateFid", &omFormEmailNotify::dateFid},
    {"timeFid", &omFormEmailNotify::timeFid},
    {"resultFid", &omFormEmailNotify::resultFid},
};

struct TextKey
{
    const char *key;
    QString omFormEmailNotify::*member;
};

const TextKey textKeys[] = {
    {"emailServer", &omFormEmailNotify::emailServer},
    {"doneValue", &omFormEmailNotify::doneValue},
    {"doneResultValue", &omFormEmailNotify::doneResultValue},
};

} // namespace

omFormEmailNotify::omFormEmailNotify() : omFormEmailNotify(1, QString(), -1) {}

omFormEmailNotify::omFormEmailNotify(int id, const QString &name, int objectId)
    : omForm(Enums::FormT_EmailNotify, id, name, objectId)
{}

omFormEmailNotify::omFormEmailNotify(const omFormEmailNotify &other) : omForm(other)
{
    *this = other;
}

omFormEmailNotify &omFormEmailNotify::operator=(const omFormEmailNotify &other)
{
    omForm::operator=(other);
    fields = other.fields;
    buttons = other.buttons;
    tabs = other.tabs;
    editTabs = other.editTabs;
    for (const IdKey &k : idKeys)
        this->*k.member = other.*k.member;
    for (const TextKey &k : textKeys)
        this->*k.member = other.*k.member;
    return *this;
}

omFormEmailNotify::~omFormEmailNotify() = default;

omFormEmailNotify omFormEmailNotify::Copy(const omFormEmailNotify &source)
{
    omFormEmailNotify copy(source);
    copy.fields.clear();
    for (const auto &field : source.fields) {
        QSharedPointer<omFormEmailField> copied(omFormEmailField::createFieldCopy(field.data()));
        if (copied)
            copy.fields.append(copied);
    }
    return copy;
}

void omFormEmailNotify::LoadJson(const QJsonObject &json)
{
    loadBaseJson(json, BK_InMenu);
    if (json.contains(QLatin1String("btn")))
        buttons = omHelpers::SplitButtons(json.value(QLatin1String("btn")).toString());
    if (json.contains(QLatin1String("etabs")))
        editTabs = omHelpers::SplitInts(json.value(QLatin1String("etabs")).toString(), true);
    if (json.contains(QLatin1String("tabs")))
        tabs = omHelpers::SplitInts(json.value(QLatin1String("tabs")).toString(), true);
    for (const TextKey &k : textKeys) {
        const QLatin1String key(k.key);
        if (json.contains(key))
            this->*k.member = json.value(key).toString();
    }
    for (const IdKey &k : idKeys) {
        const QLatin1String key(k.key);
        if (json.contains(key))
            this->*k.member = json.value(key).toInt();
    }
    const QJsonArray elements = json.value(QLatin1String("FF")).toArray();
    for (const QJsonValue &value : elements) {
        const QJsonObject element = value.toObject();
        if (!element.contains(QLatin1String("id")) || !element.contains(QLatin1String("t")))
            continue;
        const int fid = element.value(QLatin1String("id")).toInt();
        const int fieldType = element.value(QLatin1String("t")).toInt();
        if (fid == -1 || fieldType == -1)
            continue;
        QSharedPointer<omFormEmailField> field(
            omFormEmailField::createField(Enums::FormFieldType(fieldType), fid));
        if (!field)
            continue;
        field->LoadJson(element);
        fields.append(field);
    }
}

QJsonObject omFormEmailNotify::ToJsonObject()
{
    QJsonObject json = baseJson(BK_Object | BK_InMenu);
    json.insert(QLatin1String("btn"), omHelpers::JoinButtons(buttons));
    json.insert(QLatin1String("etabs"), omHelpers::JoinInts(editTabs));
    json.insert(QLatin1String("tabs"), omHelpers::JoinInts(tabs));
    for (const TextKey &k : textKeys) {
        if (!(this->*k.member).isEmpty())
            json.insert(QLatin1String(k.key), this->*k.member);
    }
    for (const IdKey &k : idKeys) {
        if (this->*k.member != -1)
            json.insert(QLatin1String(k.key), this->*k.member);
    }
    // The list needs at least one column to show its records.
    if (!fields.isEmpty())
        fields.first()->inList = true;
    QJsonArray elements;
    for (const auto &field : qAsConst(fields))
        elements.append(field->ToJsonObject());
    json.insert(QLatin1String("FF"), elements);
    return json;
}

omFormEmailField *omFormEmailNotify::FindField(const omFormEmailNotify *form, int id)
{
    return form ? omFormField::firstWithId<omFormEmailField>(form->fields, id) : nullptr;
}

QList<omFormEmailField *> omFormEmailNotify::FindFieldsByType(const omFormEmailNotify *form,
                                                              Enums::FormFieldType type)
{
    return form ? omFormField::allOfType<omFormEmailField>(form->fields, type)
                : QList<omFormEmailField *>();
}
