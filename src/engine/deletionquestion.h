#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class omObject;
class omObjLinkField;

// What deleting a record takes along, and the question that tells the user so. A record that
// names a deleted one through an inner link belongs to it and goes with it, at any depth;
// every other link to it is cleared.
class deletionQuestion
{
public:
    // Whether the records of the link's object go with the record the link names.
    static bool TakenAlong(const omObjLinkField *link);
    // The objects whose records go with a deleted record of the object, each once, nearest
    // first; the object itself only when its records can belong to each other.
    static QList<const omObject *> ObjectsTakenAlong(const QList<omObject *> &objects,
                                                     int objectId);
    // The question before one record of the object goes: with warnReferences, that the links
    // to it from other objects are lost; the objects whose records go with it, if any; then
    // "Delete record?".
    static QString Text(const QList<omObject *> &objects, int objectId, bool warnReferences);
    // The question before the listed records of the object go: the objects whose records go
    // with them, if any, then that all the listed records go.
    static QString ListedText(const QList<omObject *> &objects, int objectId);

private:
    static QStringList takenAlongNames(const QList<omObject *> &objects, int objectId);
};
