#include "runtime/templatefile.h"

#include "core/str.h"
#include "core/templaterules.h"
#include "formulas/usefulfunctions.h"
#include "widgets/windowhost.h"

#include <QFile>
#include <QFileInfo>

templateFile::Download templateFile::Parse(const QByteArray &answer)
{
    Download download;
    const QByteArray separator = Str::Sep1().toUtf8();
    const int first = answer.indexOf(separator);
    if (first < 0)
        return download;
    const int second = answer.indexOf(separator, first + separator.size());
    if (second < 0)
        return download;
    const QStringList head = QString::fromUtf8(answer.left(first)).split(QLatin1Char(':'));
    if (head.size() != 2)
        return download;
    download.name = head.at(1);
    const int timeStart = first + separator.size();
    download.time =
        QDateTime::fromString(QString::fromLatin1(answer.mid(timeStart, second - timeStart)),
                              QStringLiteral("yyyyMMddHHmmss"));
    download.bytes = answer.mid(second + separator.size());
    download.valid = true;
    return download;
}

bool templateFile::IsBaseName(const QString &name)
{
    return templateRules::IsSafeName(name);
}

QString templateFile::Folder(const QDir &project, const QString &formName, bool create)
{
    if (!IsBaseName(formName))
        return QString();
    const QString path = project.filePath(formName);
    if (create && !QDir().mkpath(path))
        return QString();
    return QFileInfo(path).isDir() ? path : QString();
}

QString templateFile::ElementFolder(const windowHost *host, const QString &element, bool create)
{
    if (!host || element.isEmpty())
        return QString();
    const QString project = host->CurrentProject();
    if (!IsBaseName(project))
        return QString();
    const QDir projectDir = host->Dir(project, false);
    // Dir stays at the projects root when the project folder is missing.
    if (projectDir.dirName() != project)
        return QString();
    return Folder(projectDir, element, create);
}

QString templateFile::PathIn(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || !IsBaseName(name))
        return QString();
    const QString path = QDir(folder).filePath(name);
    // A link in the folder must not carry the file elsewhere.
    const QFileInfo info(path);
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalParent =
        QFileInfo(info.exists() ? info.canonicalFilePath() : path).absoluteDir().canonicalPath();
    if (canonicalFolder.isEmpty() || canonicalParent != canonicalFolder)
        return QString();
    return path;
}

QString templateFile::SubFolder(const QString &folder, const QString &name)
{
    const QString path = PathIn(folder, name);
    return !path.isEmpty() && QFileInfo(path).isDir() ? path : QString();
}

QString templateFile::Write(const QString &folder, const Download &download)
{
    if (!download.valid)
        return QString();
    const QString path = PathIn(folder, download.name);
    if (path.isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return QString();
    const bool written = file.write(download.bytes) == download.bytes.size();
    file.close();
    if (!written)
        return QString();
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (useful && download.time.isValid())
        useful->SetFileTime(QFile::encodeName(path), download.time);
    return QDir::toNativeSeparators(path);
}
