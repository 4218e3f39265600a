#pragma once

#include <QString>

class omForm;
class omObject;
class structureStore;

// Whether other elements still use an object or a form that is about to be deleted, and the
// element folders that go with a deletion or a rename.
class deletionGuards
{
public:
    struct refusal
    {
        // Empty: nothing uses the element.
        QString text;
        // Shown as a critical box titled "Object deletion" rather than as an error.
        bool box = false;
    };

    // The first user of the object: forms over a link object's two ends, objects linking to
    // it, its operations, then forms using it.
    static refusal ObjectInUse(const structureStore &store, const omObject *object);
    // The first operation that belongs to the form.
    static refusal FormInUse(const structureStore &store, const omForm *form);

    // The element folder named by a prefixed name: only a direct child of the project folder,
    // else empty ("..", "a/b", the project's own folders such as "_files" and names leading
    // elsewhere through links name none).
    static QString ElementFolder(const QString &projectFolder, const QString &prefixedName);
};
