#include "structure/embeddedtemplates.h"

#include "core/enums2.h"
#include "core/translator.h"
#include "model/omcompositefield.h"
#include "model/omobject.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"

namespace {
using trKeys::tr;

// Gives the field the object's next field id and appends it.
template <typename T> T *append(omObject *object, const char *name)
{
    auto *field = new T(object->nextFieldId++, tr(name));
    object->AppendField(field);
    return field;
}

omObject *newTemplate(const QString &name, bool withDetailTab)
{
    auto *object = new omObject(1, name, 1);
    object->type = Enums::OT_List;
    if (withDetailTab)
        object->detailTabs = tr("Detail");
    return object;
}
} // namespace

// translator keys
QStringList embeddedTemplates::Countries()
{
    return {
        QStringLiteral("Belarus"), QStringLiteral("Kazakhstan"), QStringLiteral("Lithuania"),
        QStringLiteral("Poland"),  QStringLiteral("Romania"),    QStringLiteral("Russia"),
        QStringLiteral("Ukraine"), QStringLiteral("China"),      QStringLiteral("United Kingdom")};
}

QHash<QString, omObject *> embeddedTemplates::Build(const QString &icons, const QString &countries,
                                                    const QString &smsGateways,
                                                    const QStringList &countryTitles)
{
    QHash<QString, omObject *> templates;
    templates.insert(icons, newTemplate(icons, false));

    omObject *countryObject = newTemplate(countries, true);
    auto *flag = append<omRadioField>(countryObject, "Flag");
    flag->variants = countryTitles;
    flag->view = Enums2::RV_List;
    flag->style = Enums2::RS_Images;
    auto *title = append<omCompositeField>(countryObject, "Name");
    title->formula = QStringLiteral("[%1]").arg(flag->name);
    append<omStringField>(countryObject, "Code");
    templates.insert(countries, countryObject);

    omObject *smsObject = newTemplate(smsGateways, true);
    auto *gateway = append<omStringField>(smsObject, "Name");
    gateway->subtype = Enums::ST_Web;
    gateway->unique = true;
    append<omStringField>(smsObject, "Parameters");
    append<omStringField>(smsObject, "Password")->subtype = Enums::ST_Password;
    templates.insert(smsGateways, smsObject);
    return templates;
}

QStringList embeddedTemplates::KeyValues(const QList<QHash<int, QString>> &records, int fid)
{
    QStringList values;
    for (const QHash<int, QString> &record : records)
        values << record.value(fid);
    return values;
}

QStringList embeddedTemplates::Extended(QStringList values, const QStringList &added)
{
    for (const QString &value : added) {
        if (!values.contains(value))
            values << value;
    }
    return values;
}
