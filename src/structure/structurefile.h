#pragma once

#include <QByteArray>
#include <QString>

class structureStore;

// Writes the structure store into a project's structure file "Tirn6_1.tst" (compact JSON,
// qCompress level 9) without ever leaving the project without a readable file: the previous
// file is copied to "Tirn6_1.tst.bak" first, the new text is written and synced beside it,
// read back, and only then renamed over the old file. On any failure the old file stays as
// it was and the copy is removed again.
class structureFile
{
public:
    // The translated names of the system object 0, made when the store has none.
    struct systemNames
    {
        QString object;
        QString detail;
        QString field;
    };

    virtual ~structureFile() = default;

    // The structure's text; false (and no text) when the navigation order does not list
    // exactly the objects besides object 0 and the forms, or an element writes {}. Puts a
    // new system object 0 at the front of the store when it has none.
    static bool BuildText(structureStore &store, const systemNames &names, QByteArray *text);
    // The text read back is a JSON document whose object is not empty.
    static bool IsReadable(const QByteArray &text);

    // The safe save into the project folder. On false ErrorText() says why when the caller's
    // general "cannot save" is not enough (the safety copy could not be made).
    bool Save(structureStore &store, const QString &folder, const systemNames &names);
    QString ErrorText() const { return m_error; }

    static QString FilePath(const QString &folder);
    static QString CopyPath(const QString &folder)
    {
        return FilePath(folder) + QStringLiteral(".bak");
    }

protected:
    // The steps that touch the disk, replaceable to test their failures.
    virtual bool makeCopy(const QString &file, const QString &copy);
    // Writes and syncs a new file at a free name beside the target; its path, or empty.
    virtual QString writeBeside(const QString &target, const QByteArray &packed);
    virtual QByteArray readBack(const QString &path);

private:
    QString m_error;
};
