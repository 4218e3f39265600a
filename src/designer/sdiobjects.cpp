#include "designer/sdiobjects.h"

#include "model/omform.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "storage/db.h"
#include "storage/structurereader.h"
#include "widgets/windowhost.h"

#include <QDir>
#include <QFile>
#include <QMultiHash>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>

namespace {
template <typename T> T *findByName(const QList<T *> &items, const QString &name, bool prefixed)
{
    for (T *item : items) {
        if ((prefixed ? item->PrefixedName() : item->name) == name)
            return item;
    }
    return nullptr;
}
} // namespace

sdiObjects::sdiObjects(windowHost *window, QWidget *parent) : QWidget(parent), m_window(window)
{
    setObjectName(QStringLiteral("sdiObjects"));
}

sdiObjects::~sdiObjects()
{
    clearStruct();
    qDeleteAll(embeddedObjects);
}

void sdiObjects::clearStruct()
{
    ClearObjectsAndConstants();
    qDeleteAll(forms);
    forms.clear();
    qDeleteAll(macros);
    macros.clear();
    ofOrder.clear();
    macroOrder.clear();
    ofTemplates.clear();
    projInfo = projectInfo();
    nextOFId = 0;
    nextMacroId = 0;
}

void sdiObjects::ClearObjectsAndConstants()
{
    qDeleteAll(objects);
    objects.clear();
    projectConstants.clear();
}

bool sdiObjects::LoadStructure(const QString &name, bool *fallBack, bool showErrors)
{
    clearStruct();
    if (!m_window->GetDB(showErrors))
        return false;
    *fallBack = false;

    structureReader reader;
    const structureReader::Result result =
        reader.ReadProject(m_window->Dir(name, false).absolutePath(), name);
    if (result == structureReader::Failed) {
        if (!reader.ErrorText().isEmpty())
            m_window->Error(reader.ErrorText());
        return false;
    }
    objects = reader.TakeObjects();
    forms = reader.TakeForms();
    macros = reader.TakeMacros();
    ofOrder = reader.Order();
    macroOrder = reader.MacroOrder();
    projectConstants = reader.Constants();
    projInfo = reader.Info();
    nextOFId = reader.NextId();
    nextMacroId = reader.NextMacroId();
    *fallBack = true;
    return true;
}

omObject *sdiObjects::FindObjByName(const QString &name, bool prefixed) const
{
    return findByName(objects, name, prefixed);
}

omForm *sdiObjects::FindFormByName(const QString &name, bool prefixed) const
{
    return findByName(forms, name, prefixed);
}

void sdiObjects::Refresh(int, bool, bool)
{
    // The page shows no lists of its own yet: nothing to refill or select.
}

int sdiObjects::ArrangeFiles(const QString &name, const QStringList &files)
{
    QSqlDatabase *db = m_window->GetDB(false);
    if (!db)
        return 0;
    QMultiHash<QPair<QString, QString>, QString> columns;
    for (const omObject *object : qAsConst(objects)) {
        const QString table = omObject::TableName(object);
        if (table.isEmpty())
            continue;
        const QList<int> fileFields = omObject::FindFieldIDsByType(object, Enums::FT_File);
        for (const int fid : fileFields)
            columns.insert(qMakePair(QString::number(object->id), table),
                           QStringLiteral("f%1").arg(fid));
    }
    const QMultiHash<QString, QPair<QString, QString>> stored = DB::GetFilesHash(db, columns);

    QDir folder = m_window->Dir(name, true);
    folder.mkpath(QStringLiteral("_files"));
    folder.cd(QStringLiteral("_files"));
    const QSet<QString> loose(files.cbegin(), files.cend());
    QSet<QString> moved;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const QString &file = it.key();
        bool numeric = false;
        it.value().second.toLongLong(&numeric);
        // Only plain names that lie in the folder, and record ids that are numbers, make paths.
        if (!loose.contains(file) || !numeric)
            continue;
        const QString target = it.value().first + QLatin1Char('/') + it.value().second;
        if (folder.mkpath(target) &&
            QFile::copy(folder.filePath(file), folder.filePath(target + QLatin1Char('/') + file)))
            moved.insert(file);
    }
    for (const QString &file : qAsConst(moved))
        QFile::remove(folder.filePath(file));
    return moved.size();
}

void sdiObjects::objInitialRecord_ModalResult(int, QStringList)
{
    // The values go into the initial-record table, which comes with the object editor.
}
