#include "engine/fielddisplay.h"

#include "core/str.h"
#include "engine/projectstructure.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace {
QLocale systemLocale()
{
    const usefulFunctions *uf = usefulFunctions::s_pInstance;
    return uf ? uf->SystemLocale() : QLocale::system();
}

// Links that lead round in a circle would be followed for ever; like the main window's other
// lookups, give up after one step more than there are objects.
int stepLimit(const projectStructure *structure)
{
    return structure ? structure->Objects().size() + 1 : 0;
}

// Dates are stored as Julian day numbers; "0" is no date.
QString dateText(const QString &value)
{
    if (value == QLatin1String("0"))
        return QString();
    bool whole = false;
    const qint64 day = value.toLongLong(&whole);
    if (!whole)
        return value;
    const usefulFunctions *uf = usefulFunctions::s_pInstance;
    const QDate date = QDate::fromJulianDay(day);
    return uf ? date.toString(uf->DateFormat())
              : systemLocale().toString(date, QLocale::ShortFormat);
}

QString numberText(const QString &value, int decimals, bool zeroAsEmpty, bool removeGroupSeparators)
{
    const QLocale locale = systemLocale();
    // Stored numbers carry no group separators: a comma is left to the system locale, where
    // "1,500" may be one and a half.
    bool ok = false;
    double number = value.toDouble(&ok);
    if (!ok)
        number = locale.toDouble(value, &ok);
    if (!ok)
        number = 0;
    if (number == 0 && zeroAsEmpty)
        return QString();
    QString text = locale.toString(number, 'f', qMax(0, decimals));
    if (removeGroupSeparators)
        text.remove(locale.groupSeparator());
    return text;
}

// One step of a link-to-field field: the field it shows in the object its link field leads to.
omField *shownField(const projectStructure *structure, const omObject *object, const omField *field,
                    const omObject **shownObject)
{
    if (!structure || field->type != Enums::FT_FieldLink)
        return nullptr;
    const auto *fieldLink = static_cast<const omFieldLinkField *>(field);
    const omField *link = omObject::FindField(object, fieldLink->linkFid);
    if (!link || link->type != Enums::FT_Object)
        return nullptr;
    const omObject *linked =
        structure->FindObj(static_cast<const omObjLinkField *>(link)->objectId);
    if (!linked)
        return nullptr;
    *shownObject = linked;
    return omObject::FindField(linked, fieldLink->linkedFid);
}

QString format(const projectStructure *structure, const QString &value, const omObject *object,
               const omField *field, bool zeroAsEmpty, bool removeGroupSeparators, int steps,
               int limit)
{
    if (!object || !field || steps > limit)
        return value;
    if (value.isEmpty()) {
        if (field->type != Enums::FT_FieldLink || zeroAsEmpty)
            return value;
        const omField *inner = fieldDisplay::InnerField(structure, object, field);
        const bool numeric =
            inner && (inner->type == Enums::FT_Number || inner->type == Enums::FT_Calculation);
        return numeric ? QStringLiteral("0") : value;
    }

    switch (field->type) {
    case Enums::FT_Number:
        return numberText(value, static_cast<const omNumberField *>(field)->decimals, zeroAsEmpty,
                          removeGroupSeparators);
    case Enums::FT_Date:
        return dateText(value);
    case Enums::FT_Time: {
        const QTime time = QTime::fromString(value, Str::TimeFormatInner());
        return time.isValid() ? time.toString(Str::TimeFormatHM()) : value;
    }
    case Enums::FT_Object: {
        if (!structure)
            return value;
        const omObject *linked =
            structure->FindObj(static_cast<const omObjLinkField *>(field)->objectId);
        const omField *display = omObject::GetFirstField(linked);
        return display ? format(structure, value, linked, display, zeroAsEmpty,
                                removeGroupSeparators, steps + 1, limit)
                       : value;
    }
    case Enums::FT_Combination: {
        // Each choice is stored between "#" signs.
        QString text = value;
        text.replace(QStringLiteral("##"), Str::CommaSpace());
        return text.remove(QLatin1Char('#'));
    }
    case Enums::FT_Calculation: {
        const auto *calc = static_cast<const omCalcField *>(field);
        if (calc->resultType == Enums2::CR_Date)
            return dateText(value);
        if (calc->resultType == Enums2::CR_Time)
            return value;
        return numberText(value, calc->decimals, zeroAsEmpty, removeGroupSeparators);
    }
    case Enums::FT_FieldLink: {
        const omObject *linked = nullptr;
        const omField *shown = shownField(structure, object, field, &linked);
        return shown ? format(structure, value, linked, shown, zeroAsEmpty, removeGroupSeparators,
                              steps + 1, limit)
                     : value;
    }
    default:
        return value;
    }
}
} // namespace

QString fieldDisplay::Format(const projectStructure *structure, const QString &value,
                             const omObject *object, const omField *field, bool zeroAsEmpty,
                             bool removeGroupSeparators)
{
    return format(structure, value, object, field, zeroAsEmpty, removeGroupSeparators, 0,
                  stepLimit(structure));
}

omField *fieldDisplay::InnerField(const projectStructure *structure, const omObject *object,
                                  const omField *field)
{
    if (!field)
        return nullptr;
    const int limit = stepLimit(structure);
    for (int step = 0; step <= limit; ++step) {
        const omObject *linked = nullptr;
        omField *shown = shownField(structure, object, field, &linked);
        if (!shown || shown->type != Enums::FT_FieldLink)
            return shown;
        object = linked;
        field = shown;
    }
    return nullptr;
}
