#include "structure/structurechecks.h"

#include "core/str.h"
#include "core/str2.h"
#include "core/translator.h"
#include "structure/structurestore.h"
#include "engine/fielddisplay.h"
#include "formulas/exporthelper.h"
#include "formulas/usefulfunctions.h"
#include "model/omcompositefield.h"
#include "model/omfieldlinkfield.h"
#include "model/omform.h"
#include "model/omformlink.h"
#include "model/omformlinkflinkfield.h"
#include "model/omformres.h"
#include "model/omformresflinkfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/ompaintfield.h"
#include "model/omstringfield.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>

namespace {
bool holdsTemplate(const QDir &folder)
{
    return !folder.entryList(Str2::FileType_AllDocTemplates(), QDir::Files).isEmpty();
}

bool hasTemplates(const QDir &projectFolder, const QString &name)
{
    QDir folder(projectFolder.filePath(name));
    if (name.isEmpty() || !folder.exists())
        return false;
    if (!folder.entryList(Str2::FileType_AllDocTemplates(), QDir::AllEntries | QDir::NoDotAndDotDot)
             .isEmpty())
        return true;
    const QStringList subfolders = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &sub : subfolders) {
        if (holdsTemplate(QDir(folder.filePath(sub))))
            return true;
    }
    return false;
}
} // namespace

void structureChecks::FixPaintFields(structureStore &store)
{
    for (omObject *object : qAsConst(store.objList)) {
        for (omField *field : omObject::FindFieldsByType(object, Enums::FT_Paint)) {
            auto *paint = static_cast<omPaintField *>(field);
            if (paint->conditionFid == -1)
                continue;
            const omField *target = omObject::FindField(object, paint->conditionFid);
            if (!target)
                continue;
            paint->conditions =
                QStringLiteral("[%1]").arg(target->PrefixedName()) +
                Str2::OperandToStr(Enums::FormulaOperand(paint->conditionOperator)) +
                paint->conditionValue;
        }
    }
}

void structureChecks::FixFLinkInnerLinks(structureStore &store)
{
    for (omForm *form : qAsConst(store.formList)) {
        if (form->type != Enums::FormT_List && form->type != Enums::FormT_Result)
            continue;
        const omObject *object = store.FindObj(form->objectId);
        if (!object)
            continue;
        // The field a column's link finally shows, or null when a link is broken.
        const auto reached = [&store, object](int fid) -> omField * {
            const omField *field = omObject::FindField(object, fid);
            return field ? fieldDisplay::InnerField(&store, object, field) : nullptr;
        };
        if (form->type == Enums::FormT_List) {
            for (omFormLinkField *column : static_cast<omFormLink *>(form)->columns) {
                if (column->type != Enums::FT_FieldLink)
                    continue;
                auto *link = static_cast<omFormLinkFLinkField *>(column);
                const omField *target = reached(link->id);
                if (target && (!link->InnerField() || link->InnerField()->type != target->type))
                    link->SetInnerField(omFormLinkField::createField(target->type, link->id));
            }
        } else {
            for (const auto &column : static_cast<omFormRes *>(form)->fields) {
                if (column->type != Enums::FT_FieldLink)
                    continue;
                auto *link = static_cast<omFormResFLinkField *>(column.data());
                const omField *target = reached(link->id);
                if (target && (!link->InnerField() || link->InnerField()->type != target->type))
                    link->SetInnerField(omFormResField::createField(target->type, link->id));
            }
        }
    }
}

QList<int> structureChecks::TemplateIds(const structureStore &store, const QString &projectFolder)
{
    const QDir folder(projectFolder);
    QList<int> ids;
    for (const omObject *object : store.objList) {
        if (hasTemplates(folder, object->PrefixedName()))
            ids << object->id;
    }
    for (const omForm *form : store.formList) {
        if (hasTemplates(folder, form->PrefixedName()))
            ids << form->id;
    }
    return ids;
}

QStringList structureChecks::RepairOrder(structureStore &store)
{
    QStringList lines;
    QList<int> order;
    for (const int id : qAsConst(store.ofOrder)) {
        if (order.contains(id))
            continue;
        if ((id != 0 && store.FindObj(id)) || store.FindForm(id))
            order.append(id);
        else
            lines << Translator::Tr(QStringLiteral("Navigation order: unknown id %1 removed"))
                         .arg(id);
    }
    const auto append = [&order, &lines](int id, const QString &name) {
        if (order.contains(id))
            return;
        order.append(id);
        lines << Translator::Tr(QStringLiteral("Navigation order: \"%1\" added at the end"))
                     .arg(name);
    };
    for (const omObject *object : qAsConst(store.objList)) {
        if (object->id != 0)
            append(object->id, object->PrefixedName());
    }
    for (const omForm *form : qAsConst(store.formList))
        append(form->id, form->PrefixedName());
    store.ofOrder = order;
    return lines;
}

bool structureChecks::ValidateDBTables(const structureStore &store, const QSqlDatabase &db)
{
    // The driver's table list rather than "PRAGMA table_info", which names its columns also
    // for a table that does not exist.
    QSet<QString> tables;
    for (const QString &table : db.tables(QSql::Tables))
        tables.insert(table.toLower());
    for (const int id : store.ofOrder) {
        const omObject *object = store.FindObj(id);
        if (!object)
            continue;
        const QString table = omObject::TableName(object);
        if (!table.isEmpty() && !tables.contains(table.toLower()))
            return false;
    }
    return true;
}

QStringList structureChecks::CompositeProblems(const structureStore &store,
                                               const std::function<void()> &tick)
{
    QStringList lines;
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (!useful)
        return lines;
    ExportHelper catalogue([&store](int id) { return store.FindObj(id); }, nullptr);
    const QList<Enums::FieldType> excluded{Enums::FT_File, Enums::FT_Period, Enums::FT_Executable};
    for (omObject *object : store.objList) {
        const QList<omField *> composites = omObject::FindFieldsByType(object, Enums::FT_Composite);
        if (composites.isEmpty())
            continue;
        catalogue.Clear();
        for (omField *field : qAsConst(object->fields)) {
            if (field->type == Enums::FT_String &&
                static_cast<const omStringField *>(field)->subtype == Enums::ST_Password)
                continue;
            catalogue.processField4Export(object->id, field, QString(), QString(), -1, false, 4,
                                          excluded);
        }
        const QList<QString> known = catalogue.names.values();
        const QSet<QString> names(known.cbegin(), known.cend());
        for (const omField *field : composites) {
            if (tick)
                tick();
            const QString formula = static_cast<const omCompositeField *>(field)->formula;
            for (const QString &name : useful->GetFieldsList(formula, false)) {
                if (name.isEmpty() || name == Str::TildaToday() ||
                    store.projectConstants.contains(name) || names.contains(name))
                    continue;
                lines << Translator::Tr(QStringLiteral("Object %1: composite field \"%2\" formula "
                                                       "contains an unknown field \"%3\""))
                             .arg(object->PrefixedName(), field->PrefixedName(), name);
            }
        }
    }
    return lines;
}

QStringList structureChecks::FieldLinkProblems(const structureStore &store)
{
    QStringList lines;
    for (omObject *object : store.objList) {
        for (const omField *field : omObject::FindFieldsByType(object, Enums::FT_FieldLink)) {
            const auto *link = static_cast<const omFieldLinkField *>(field);
            if (link->linkFid == -1 || link->linkedFid == -1)
                continue;
            const omField *through = omObject::FindField(object, link->linkFid);
            const omObject *linked =
                through && through->type == Enums::FT_Object
                    ? store.FindObj(static_cast<const omObjLinkField *>(through)->objectId)
                    : nullptr;
            if (!linked || !omObject::FindField(linked, link->linkedFid))
                lines << Translator::Tr(QStringLiteral("Object %1: field link field \"%2\" "
                                                       "contains deleted element"))
                             .arg(object->PrefixedName(), field->PrefixedName());
        }
    }
    return lines;
}

QString structureChecks::ErrorFile(const QString &projectFolder)
{
    return QDir(projectFolder).filePath(QStringLiteral("error.txt"));
}

bool structureChecks::ErrorFileRecent(const QString &projectFolder, const QDateTime &now)
{
    const QFileInfo file(ErrorFile(projectFolder));
    return file.exists() && file.lastModified().secsTo(now) < RecentSeconds;
}

bool structureChecks::AppendErrorBlock(const QString &projectFolder, const QStringList &lines,
                                       const QDateTime &now)
{
    if (lines.isEmpty())
        return false;
    QFile file(ErrorFile(projectFolder));
    if (!file.open(QIODevice::Append))
        return false;
    const QString block = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\n') +
                          lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
    const bool written = file.write(block.toUtf8()) >= 0;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                        QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
    return written;
}
