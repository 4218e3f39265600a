#include "widgets/programfolderpath.h"

#include <QCoreApplication>
#include <QDir>

QString programFolderPath::Folder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString programFolderPath::Expand(const QString &path, const QString &folder)
{
    const QString dots = QStringLiteral("..");
    if (!path.startsWith(dots))
        return path;
    const QString rest = path.mid(dots.size());
    if (rest.isEmpty())
        return folder;
    if (rest.at(0) != QLatin1Char('/') && rest.at(0) != QLatin1Char('\\'))
        return path;
    return folder + QDir::toNativeSeparators(rest);
}

QString programFolderPath::Shorten(const QString &path, const QString &folder)
{
    if (folder.isEmpty() || !path.startsWith(folder))
        return path;
    const QString rest = path.mid(folder.size());
    if (!rest.isEmpty() && rest.at(0) != QLatin1Char('/') && rest.at(0) != QLatin1Char('\\'))
        return path;
    return QStringLiteral("..") + rest;
}
