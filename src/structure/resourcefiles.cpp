#include "structure/resourcefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

QStringList resourceFiles::Images(const QString &folder)
{
    const QDir dir(folder);
    QStringList files =
        dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                      QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    for (const QString &file : qAsConst(files))
        paths << dir.absoluteFilePath(file);
    return paths;
}

bool resourceFiles::IsSafeName(const QString &name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') ||
               c.category() == QChar::Other_Control;
    });
}

QString resourceFiles::RenamedPath(const QString &oldPath, const QString &newName)
{
    if (!IsSafeName(newName))
        return QString();
    const QFileInfo old(oldPath);
    const QString folder = old.absolutePath();
    const QString path =
        QDir(folder).absoluteFilePath(QStringLiteral("%1.%2").arg(newName, old.suffix()));
    return QFileInfo(path).absolutePath() == folder ? path : QString();
}

bool resourceFiles::CopyReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // A file that cannot be written is not replaced by QSaveFile.
    if (QFile::exists(target))
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return out.commit();
}
