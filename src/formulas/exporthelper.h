#pragma once

#include "core/enums.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class omField;
class omObject;

// The fields that can be exported from a record of an object or named in its formulas: the
// object's own fields and, through its object links, the fields of the linked objects. Each
// entry has a catalogue name such as Client.City.Title and a path code that tells the request
// engine how to reach the value from the record. Used by one thread at a time.
class ExportHelper : public QObject
{
public:
    // The project's object with that id, or null.
    using ObjectFinder = std::function<omObject *(int)>;

    ExportHelper(ObjectFinder findObject, QObject *parent);

    // Adds the field, or the fields reached through it when it is an object link. Callers
    // fill a catalogue by calling it for each field of their object in field order, with
    // empty prefixes and parentOid -1. depth 0 follows links without limit; otherwise the
    // visited objects, the caller's own included, may number at most depth.
    void processField4Export(int oid, omField *field, const QString &namePrefix,
                             const QString &pathPrefix, int parentOid, bool second,
                             unsigned char depth, const QList<Enums::FieldType> &excluded);
    // Empties the first catalogue, the warnings and the visited objects; the second
    // catalogue stays.
    void Clear();

    // The first entry of the first catalogue with that name, or -1.
    int IndexOf(const QString &name) const { return m_indexByName.value(name, -1); }
    // The field of that entry, or nullptr.
    omField *FieldOf(const QString &name) const { return fields.value(IndexOf(name)); }
    // The type of the field of that entry; false when there is none.
    bool TypeOf(const QString &name, Enums::FieldType *type) const;

    // The first catalogue, by entry index.
    QHash<int, QString> names;
    QHash<int, omField *> fields;    // the fields belong to the project model
    QHash<int, QPair<int, int>> ids; // (object id, field id)
    QHash<int, QString> paths;
    // Object id to one (field id, entry index) pair per entry of that object.
    QMultiHash<int, QPair<int, int>> entriesByObject;

    // The second catalogue: the fields of a sub-object beside those of the main object.
    QHash<int, QString> secondNames;
    QHash<int, omField *> secondFields;
    QHash<int, QString> secondPaths;

    QStringList warnings;
    // The objects on the path being followed, the caller's object at the bottom.
    QVector<int> visitedObjects;

private:
    ObjectFinder m_findObject;
    QHash<QString, int> m_indexByName;
};
