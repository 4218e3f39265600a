#pragma once

#include "../widgets/fakehost.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QHash>

// A main window for the list tests: it knows the test's objects, builds one-step column
// requests, shows a zero number as empty and aligns numbers to the right.
class listHost : public fakeHost
{
public:
    omObject *FindObj(int id) const override { return objects.value(id); }
    // A link to a missing object has no request, as in the main window.
    QString GetFieldRequest(omObject *obj, omField *field, QString prefix) const override
    {
        if (const auto *link = dynamic_cast<const omObjLinkField *>(field)) {
            if (!objects.contains(link->objectId))
                return QString();
        }
        const QString own = QStringLiteral("%1||.%2").arg(obj->id).arg(field->id);
        return prefix.isEmpty() ? own : prefix + QStringLiteral("||,") + own;
    }
    QString GetFormattedValueForField(QString value, const omObject *, omField *field,
                                      bool zeroAsEmpty, bool) const override
    {
        if (zeroAsEmpty && field && field->type == Enums::FT_Number && value == "0")
            return QString();
        return value;
    }
    int GetFieldAlignment(const omObject *, omField *field) const override
    {
        return field && field->type == Enums::FT_Number ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                        : int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    QString CurrentProject() const override { return QString(); }

    QHash<int, omObject *> objects;
};
