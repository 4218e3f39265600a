#pragma once

#include "core/enums.h"

#include <QHash>
#include <QString>

// What a condition reads: the window that evaluates one (the record card, a detail panel, a
// sub-list) answers for the names its texts use.
class conditionValueSource
{
public:
    virtual ~conditionValueSource() = default;

    // The type of the field the name refers to, own or reached through links; false when the
    // window's field catalogue has no such name.
    virtual bool FieldType(const QString &name, Enums::FieldType *type) const = 0;
    // Whether the name is the prefixed name of a field of the window's own object.
    virtual bool IsOwnField(const QString &name) const = 0;
    // An own field's current value in display form; with storedForm a Combination gives its
    // stored form.
    virtual QString OwnFieldValue(const QString &name, bool storedForm) const = 0;
    // The value kept for a name reached through links; false when none is kept.
    virtual bool LinkedValue(const QString &name, QString *value) const = 0;
    // The current user's data, key to value.
    virtual QHash<QString, QString> UserData() const = 0;
};
