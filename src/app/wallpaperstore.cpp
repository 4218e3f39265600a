#include "app/wallpaperstore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

bool wallpaperStore::Store(const QString &chosen, const QString &folder, const QSize &screen,
                           QString *name, QString *error)
{
    const QFileInfo source(chosen);
    const QString fileName = source.fileName();
    if (fileName.isEmpty()) {
        *error = chosen;
        return false;
    }
    if (!QDir().mkpath(folder)) {
        *error = folder;
        return false;
    }
    const QString target = QDir(folder).filePath(fileName);
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && source.canonicalFilePath() == targetInfo.canonicalFilePath()) {
        *name = fileName;
        return true;
    }

    QFile in(chosen);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    in.close();

    QByteArray written = bytes;
    QImage image;
    if (image.loadFromData(bytes) && screen.isValid() &&
        (image.width() > screen.width() || image.height() > screen.height())) {
        const QImage scaled = image.scaled(screen, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QByteArray format = source.suffix().toLower().toLatin1();
        if (!QImageReader::supportedImageFormats().contains(format))
            format = "png";
        QByteArray scaledBytes;
        QBuffer buffer(&scaledBytes);
        buffer.open(QIODevice::WriteOnly);
        if (!scaled.save(&buffer, format.constData(), 100)) {
            *error = target;
            return false;
        }
        written = scaledBytes;
    }

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(written) != written.size() || !out.commit()) {
        *error = out.errorString();
        return false;
    }
    // The temporary file takes the old file's mode; a picture is nobody else's to change.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ReadOther);
    *name = fileName;
    return true;
}
