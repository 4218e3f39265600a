#pragma once

// What the attached-file tests share: a file's bytes, the error box on screen, and where a
// project keeps its files.
#include "../network/davserver.h"
#include "projectfixture.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QSettings>

namespace attachedFixture {

inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The message box on screen, if any.
inline QMessageBox *shownBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// The project keeps its files in the storage described by storage, named by its "n".
inline void keepFilesIn(const QString &project, const QJsonObject &storage)
{
    projectFixture::writeProperties(project, {{"SN", storage.value("n").toString()}});
    QSettings ini(projectFixture::folder(project) + QStringLiteral("/Tirn6_1.ini"),
                  QSettings::IniFormat);
    ini.setValue("SF", qCompress(QJsonDocument(storage).toJson(QJsonDocument::Compact)));
    ini.sync();
}

// The project keeps its files on the cloud disk at address, in its folder "tirn".
inline void keepFilesOnCloud(const QString &project, const QString &address)
{
    const QJsonObject storage{
        {"n", "disk"},
        {"t", "2"},
        {"yu", QString::fromLatin1(address.toUtf8().toBase64())},
        {"ya", QString::fromLatin1(davServer::Authorisation().toUtf8().toBase64())},
        {"yd", "tirn"}};
    keepFilesIn(project, storage);
}

} // namespace attachedFixture
