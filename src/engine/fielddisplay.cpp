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
#include <QTime>

namespace {
// Links that lead back to where they started would be followed for ever.
constexpr int MaxLinkDepth = 16;

QLocale systemLocale()
{
    const usefulFunctions *uf = usefulFunctions::s_pInstance;
    return uf ? uf->SystemLocale() : QLocale::system();
}

QString dateText(const QString &value)
{
    if (value == QLatin1String("0"))
        return QString();
    bool ok = false;
    const qint64 day = value.toLongLong(&ok);
    if (!ok)
        return value;
    const usefulFunctions *uf = usefulFunctions::s_pInstance;
    const QDate date = QDate::fromJulianDay(day);
    return uf ? date.toString(uf->DateFormat())
              : systemLocale().toString(date, QLocale::ShortFormat);
}

QString numberText(const QString &value, int decimals, bool zeroAsEmpty, bool noGroupSeparators)
{
    const QLocale locale = systemLocale();
    bool ok = false;
    double number = value.toDouble(&ok);
    if (!ok)
        number = locale.toDouble(value);
    if (number == 0 && zeroAsEmpty)
        return QString();
    QString text = locale.toString(number, 'f', qMax(0, decimals));
    if (noGroupSeparators)
        text.remove(locale.groupSeparator());
    return text;
}

// The field a link-to-field field shows, followed through further such fields.
const omField *shownField(const projectStructure *structure, const omObject *object,
                          const omField *field, const omObject **shownObject)
{
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        const auto *fieldLink = static_cast<const omFieldLinkField *>(field);
        const auto *link =
            static_cast<const omObjLinkField *>(omObject::FindField(object, fieldLink->linkFid));
        if (!link || link->type != Enums::FT_Object)
            return nullptr;
        object = structure->FindObj(link->objectId);
        field = omObject::FindField(object, fieldLink->linkedFid);
        if (!field)
            return nullptr;
        if (field->type != Enums::FT_FieldLink) {
            *shownObject = object;
            return field;
        }
    }
    return nullptr;
}

QString format(const projectStructure *structure, const QString &value, const omObject *object,
               const omField *field, bool zeroAsEmpty, bool noGroupSeparators, int depth)
{
    if (!object || !field || !structure || depth > MaxLinkDepth)
        return value;
    const omObject *linkedObject = nullptr;
    if (value.isEmpty()) {
        if (field->type != Enums::FT_FieldLink || zeroAsEmpty)
            return value;
        const omField *inner = shownField(structure, object, field, &linkedObject);
        const bool numeric =
            inner && (inner->type == Enums::FT_Number || inner->type == Enums::FT_Calculation);
        return numeric ? QStringLiteral("0") : value;
    }
    switch (field->type) {
    case Enums::FT_Number:
        return numberText(value, static_cast<const omNumberField *>(field)->decimals, zeroAsEmpty,
                          noGroupSeparators);
    case Enums::FT_Date:
        return dateText(value);
    case Enums::FT_Time: {
        const QTime time = QTime::fromString(value, Str::TimeFormatInner());
        return time.isValid() ? time.toString(Str::TimeFormatHM()) : value;
    }
    case Enums::FT_Object: {
        const auto *link = static_cast<const omObjLinkField *>(field);
        const omObject *linked = structure->FindObj(link->objectId);
        const omField *shown = omObject::GetFirstField(linked);
        return shown ? format(structure, value, linked, shown, zeroAsEmpty, noGroupSeparators,
                              depth + 1)
                     : value;
    }
    case Enums::FT_Combination: {
        QString text = value;
        text.replace(QStringLiteral("##"), Str::CommaSpace());
        return text.remove(QLatin1Char('#'));
    }
    case Enums::FT_Calculation: {
        const auto *calc = static_cast<const omCalcField *>(field);
        if (calc->resultType == Enums2::CR_Time)
            return value;
        if (calc->resultType == Enums2::CR_Date)
            return dateText(value);
        return numberText(value, calc->decimals, zeroAsEmpty, noGroupSeparators);
    }
    case Enums::FT_FieldLink: {
        const omField *shown = shownField(structure, object, field, &linkedObject);
        return shown ? format(structure, value, linkedObject, shown, zeroAsEmpty, noGroupSeparators,
                              depth + 1)
                     : value;
    }
    default:
        return value;
    }
}
} // namespace

QString fieldDisplay::Format(const projectStructure *structure, const QString &value,
                             const omObject *object, const omField *field, bool zeroAsEmpty,
                             bool noGroupSeparators)
{
    return format(structure, value, object, field, zeroAsEmpty, noGroupSeparators, 0);
}
