#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QSqlDatabase;
class structureStore;

// The repairs and checks made on a structure right after it was loaded. They change only the
// structure in memory or report what they find; the loader decides what the user sees.
class structureChecks
{
public:
    // The older single condition of Paint fields becomes their condition text.
    static void FixPaintFields(structureStore &store);
    // Link-to-field columns of list and result forms get an inner column of the type the link
    // now reaches, keeping their list and filter settings.
    static void FixFLinkInnerLinks(structureStore &store);
    // The ids of the objects, then forms, whose folder (named by the prefixed name) holds a
    // document template itself or in one of its first-level sub-folders.
    static QList<int> TemplateIds(const structureStore &store, const QString &projectFolder);
    // Makes the navigation order list every object but the system object and every form
    // once: ids of no such element are dropped, missing elements appended (objects, then
    // forms, in list order). Without it no save is accepted. A line per change.
    static QStringList RepairOrder(structureStore &store);
    // False when the table of an object of the navigation order is missing.
    static bool ValidateDBTables(const structureStore &store, const QSqlDatabase &db);

    // Composite formulas that name what is neither a field reachable from their object (a
    // Password field is not), a constant, nor "~today"; tick runs before each formula.
    static QStringList CompositeProblems(const structureStore &store,
                                         const std::function<void()> &tick);
    // Link-to-field fields whose link field, linked object or shown field is gone.
    static QStringList FieldLinkProblems(const structureStore &store);

    // The composite check is skipped while the error file is younger than this.
    static constexpr int RecentSeconds = 1440;
    static QString ErrorFile(const QString &projectFolder);
    static bool ErrorFileRecent(const QString &projectFolder, const QDateTime &now);
    // Appends a block: the time, the lines and a blank line. Nothing without lines.
    static bool AppendErrorBlock(const QString &projectFolder, const QStringList &lines,
                                 const QDateTime &now);
};
