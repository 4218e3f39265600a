#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QString>

// A form's document template as the server sends it (answer 20) and where it goes: the
// sub-folder of the project folder named by the form's prefixed name. Names from an answer
// or a dialog are single file names; anything that could leave that folder is refused.
class windowHost;

class templateFile
{
public:
    struct Download
    {
        bool valid = false;
        QString name;
        QDateTime time;
        QByteArray bytes;
    };

    // Head ("sub-folder:name"), "|||", the time "yyyyMMddHHmmss", "|||", the file's bytes.
    static Download Parse(const QByteArray &answer);
    // Whether the text is one plain name inside a folder (templateRules::IsSafeName).
    static bool IsBaseName(const QString &name);
    // The form's template folder below the project folder; made when create is set. Empty
    // when the folder name is not a base name or the folder is missing (or cannot be made).
    static QString Folder(const QDir &project, const QString &formName, bool create);
    // The element's template folder in the open project's folder (which is not made);
    // made when create is set. Empty without a project folder or when Folder refuses.
    static QString ElementFolder(const windowHost *host, const QString &element, bool create);
    // The path of the named file in the folder; empty when the name is no base name or the
    // path would lead outside the folder.
    static QString PathIn(const QString &folder, const QString &name);
    // The named sub-folder of the folder when it exists and lies inside it; else empty.
    static QString SubFolder(const QString &folder, const QString &name);
    // Writes the bytes under the name and gives the file the time; the native path, or empty
    // when the name is refused or the file cannot be written.
    static QString Write(const QString &folder, const Download &download);
};
