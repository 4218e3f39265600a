#pragma once

#include <QList>
#include <QString>

class omField;
class omForm;
class omObject;

// The object editor's checks that need no widget: what keeps a field from being deleted,
// what keeps an object from being saved, and the field list's drop arithmetic.
class objectEditorRules
{
public:
    // The translated refusal for deleting the edited object's field, empty when nothing uses
    // it. In order: a Link-to-field field of an object showing it, forms using it, a key field
    // of a link object. Each message names the last user found.
    static QString FieldInUse(const QList<omObject *> &objects, const QList<omForm *> &forms,
                              const omObject &edited, const omField *field);

    // The translated reason why the field stops a save (its source, values or dates are
    // missing), empty when it may be saved. The empty name is checked for all fields first.
    static QString FieldError(const omField *field);

    // Whether the prefixed name would make the element folder the project folder, its parent,
    // or one of the project's own folders (attached files, images, the import work folder).
    static bool FolderUnsafe(const QString &prefixedName);

    // Where a field at row from lands in the working copy's list when its entry is dropped
    // before row to.
    static int MovedIndex(int from, int to) { return from < to ? to - 1 : to; }
};
