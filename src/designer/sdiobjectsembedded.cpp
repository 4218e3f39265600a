// The ready-made embedded objects: their templates, and copying one with chosen records into
// the project, or adding the records to the project's object of that name.
#include "designer/sdiobjects.h"

#include "core/translator.h"
#include "structure/embeddedtemplates.h"
#include "structure/newobjecttable.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omradiofield.h"
#include "storage/db.h"
#include "widgets/windowhost.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>

namespace {
QString countriesName()
{
    return Translator::Tr(QStringLiteral("Countries"));
}

omRadioField *flagField(const omObject *object)
{
    omField *field =
        omObject::FindFieldByPrefixedName(object, Translator::Tr(QStringLiteral("Flag")));
    return field && field->type == Enums::FT_Switch ? static_cast<omRadioField *>(field) : nullptr;
}
} // namespace

void sdiObjects::initEmbeddedObjects()
{
    embeddedCountries = embeddedTemplates::Countries();
    embeddedCountryTitles.clear();
    for (const QString &country : qAsConst(embeddedCountries))
        embeddedCountryTitles << Translator::Tr(country);
    qDeleteAll(embeddedObjects);
    embeddedObjects = embeddedTemplates::Build(
        Translator::Tr(QStringLiteral("Icons")), countriesName(),
        Translator::Tr(QStringLiteral("SMS gateways")), embeddedCountryTitles);
}

void sdiObjects::addEmbeddedObject(QString eoName, QString saveName,
                                   QList<QHash<int, QString>> records)
{
    const omObject *source = embeddedObjects.value(eoName);
    // An object needs a name: the window hands it over trimmed.
    if (!source || saveName.trimmed().isEmpty())
        return;
    const bool countries = eoName == countriesName();
    const int key = omObject::GetFirstFid(source);
    const QStringList keyValues = embeddedTemplates::KeyValues(records, key);

    if (omObject *existing = FindObjByName(saveName, true)) {
        if (countries) {
            omRadioField *flag = flagField(existing);
            if (!flag)
                return;
            const QStringList before = flag->variants;
            flag->variants = embeddedTemplates::Extended(before, keyValues);
            if (!saveStructure()) {
                flag->variants = before;
                ReportSaveFailure();
                return;
            }
        }
        QSqlDatabase *db = m_window->GetDB(true);
        if (!db)
            return;
        const QString error = DB::AddOrIgnoreValues(db, existing->id, records, key);
        if (!error.isEmpty())
            m_window->Error(error, this);
    } else if (!addEmbeddedCopy(*source, saveName, countries ? keyValues : QStringList(),
                                records)) {
        return;
    }
    if (countries)
        copyFlags(keyValues);
}

bool sdiObjects::addEmbeddedCopy(const omObject &source, const QString &name,
                                 const QStringList &flags,
                                 const QList<QHash<int, QString>> &records)
{
    QSqlDatabase *db = m_window->GetDB(true);
    if (!db)
        return false;
    auto object = std::make_unique<omObject>(source);
    object->name = name;
    // Never a table left by an earlier creation with records: they are not this object's.
    object->id = newObjectTable::UsableId(*db, nextOFId);
    if (!flags.isEmpty()) {
        if (omRadioField *flag = flagField(object.get()))
            flag->variants = flags;
    }
    // Table and columns come first: an object in the structure without its table would
    // break the project's next opening.
    QString error = newObjectTable::Create(db, *object);
    if (!error.isEmpty()) {
        m_window->Error(error, this);
        return false;
    }
    omObject *stored = object.release();
    nextOFId = stored->id + 1;
    AddObject(stored);
    ofOrder.append(stored->id);
    if (!saveStructure()) {
        ofOrder.removeAll(stored->id);
        RemoveObject(stored);
        DB::DeleteTable(db, omObject::TableName(stored));
        ReportSaveFailure();
        return false;
    }
    error = DB::AddOrIgnoreValues(db, stored->id, records, -1);
    if (!error.isEmpty())
        m_window->Error(error, this);
    return true;
}

void sdiObjects::copyFlags(const QStringList &names)
{
    QDir folder = m_window->Dir(m_window->CurrentProject(), true);
    if (!folder.mkpath(QStringLiteral("_resource")) || !folder.cd(QStringLiteral("_resource")))
        return;
    for (int i = 0; i < embeddedCountryTitles.size() && i < embeddedCountries.size(); ++i) {
        const QString &title = embeddedCountryTitles.at(i);
        const QString file = folder.filePath(title + QStringLiteral(".png"));
        // A picture the user may have replaced is never overwritten.
        if (!names.contains(title) || QFile::exists(file))
            continue;
        const QImage flag(
            QStringLiteral(":/emb/img/emb/countries/%1.png").arg(embeddedCountries.at(i)));
        if (!flag.isNull())
            flag.save(file);
    }
}
