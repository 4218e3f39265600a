// The record card's defaults: the values a new record starts with, from the form it was opened
// from, the object's fields, the user's data and the caller.
#include "runtime/card/formmodal.h"

#include "model/omfield.h"
#include "model/omformemailnotify.h"
#include "model/omformemailobjfield.h"
#include "model/omformlink.h"
#include "model/omformlinkinitialvaluefield.h"
#include "model/omformlinkobjfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/card/cardrequest.h"
#include "widgets/windowhost.h"

namespace {
// The user's value that a "[~user.Key]" reference in the text names; found is false when the
// text holds no reference or the user data lacks its key.
QString userValue(const QString &text, const QHash<QString, QString> &user, bool *found)
{
    *found = false;
    const QString opening = QStringLiteral("[~user.");
    const int at = text.indexOf(opening, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const int keyAt = at + opening.size();
    const int end = text.indexOf(QLatin1Char(']'), keyAt);
    if (end < 0)
        return QString();
    const QString key = text.mid(keyAt, end - keyAt);
    if (!user.contains(key))
        return QString();
    *found = true;
    return user.value(key);
}

// A form column's initial value of an Object link: a user reference stands for the user's
// value and gives nothing when the user data lacks its key.
void addLinkColumnDefault(QHash<int, QString> &defaults, int fid, const QString &initial,
                          const QHash<QString, QString> &user)
{
    if (initial.isEmpty())
        return;
    if (!initial.contains(QStringLiteral("~user"), Qt::CaseInsensitive)) {
        defaults.insert(fid, initial);
        return;
    }
    bool found = false;
    const QString value = userValue(initial, user, &found);
    if (found)
        defaults.insert(fid, value);
}
} // namespace

QHash<int, QString> formModal::formDefaults() const
{
    QHash<int, QString> defaults;
    if (!form)
        return defaults;
    const QHash<QString, QString> user = host->UserData();
    if (form->type == Enums::FormT_List) {
        const auto *list = dynamic_cast<const omFormLink *>(form);
        if (!list)
            return defaults;
        for (omFormLinkField *column : list->columns) {
            if (column->type == Enums::FT_String) {
                const auto *text = qobject_cast<omFormLinkInitialValueField *>(column);
                if (text && !text->initialValue.isEmpty())
                    defaults.insert(column->id, text->initialValue);
            } else if (column->type == Enums::FT_Object) {
                if (const auto *link = qobject_cast<omFormLinkObjField *>(column))
                    addLinkColumnDefault(defaults, column->id, link->initialValue, user);
            }
        }
    } else if (form->type == Enums::FormT_EmailNotify) {
        const auto *notify = dynamic_cast<const omFormEmailNotify *>(form);
        if (!notify)
            return defaults;
        for (const auto &field : notify->fields) {
            if (field->type != Enums::FT_Object)
                continue;
            if (const auto *link = qobject_cast<omFormEmailObjField *>(field.data()))
                addLinkColumnDefault(defaults, field->id, link->initialValue, user);
        }
    }
    return defaults;
}

bool formModal::addLinkDefaultRequest(omField *field, const QString &text)
{
    const omObject *linked = host->FindObj(static_cast<omObjLinkField *>(field)->objectId);
    const int first = linked ? omObject::GetFirstFid(linked) : -1;
    if (first == -1)
        return false;
    parentDisplayRequests.insert(field->id,
                                 cardRequest::LinkDefault(field->id, linked->id, first, text));
    return true;
}

void formModal::ProcessDefaults(bool keepSet, QHash<int, QString> given)
{
    if (!object || !usable)
        return;
    const QHash<QString, QString> user = host->UserData();
    const QHash<int, QString> fromForm = formDefaults();
    for (omField *field : object->fields) {
        // The parent's record is fixed by the parent.
        if (field->id == parentLinkField)
            continue;
        QString value;
        if (keepSet && storedValues.contains(field->id)) {
            value = getFieldValue(field->id, nullptr, false, true, false, false, false, false);
        } else {
            value = fromForm.contains(field->id) ? fromForm.value(field->id)
                                                 : omObject::GetDefaultValueStr(field, true, true);
        }
        if (value.isEmpty())
            continue;
        const bool shown = controlNames.contains(field->id) && !hiddenFields.contains(field->id);
        if (field->type == Enums::FT_Object) {
            bool found = false;
            const QString fromUser = userValue(value, user, &found);
            if (found)
                value = fromUser;
            if (linkControls.contains(field->id))
                findControlSetValue(field->id, value, false, true, false);
            if (mode != 2 && addLinkDefaultRequest(field, value) &&
                hiddenFieldPaths.contains(field->id))
                namedValues.insert(hiddenFieldPaths.value(field->id), value);
            continue;
        }
        if (shown) {
            findControlSetValue(field->id, value, false, true, false);
            addChanged(field->id);
            storedValues.insert(field->id, value);
        } else if (hiddenFields.contains(field->id) && mode != 2) {
            // Kept in the stored form the save sends: no group separators, no display texts.
            storedValues.insert(field->id, value);
        }
    }

    for (auto it = given.cbegin(); it != given.cend(); ++it) {
        omField *field = omObject::FindField(object, it.key());
        if (!field)
            continue;
        const bool isLink = field->type == Enums::FT_Object;
        if (isLink && !addLinkDefaultRequest(field, it.value()))
            continue;
        if (controlNames.contains(field->id) && !hiddenFields.contains(field->id)) {
            findControlSetValue(field->id, it.value(), false, true, false);
            addChanged(field->id);
            storedValues.insert(field->id, it.value());
        } else if (!isLink) {
            storedValues.insert(field->id, it.value());
        }
    }
}
