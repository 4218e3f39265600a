#include "structure/projectarchive.h"

#include "core/str2.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "storage/db.h"
#include "storage/tirnzip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {
const QStringList OlderBaseNames{
    QStringLiteral("Tirn6_0"), QStringLiteral("Tirn5_1"), QStringLiteral("Tirn5_0"),
    QStringLiteral("Tirn4_5"), QStringLiteral("Tirn4_4"), QStringLiteral("Tirn4_3"),
    QStringLiteral("Tirn4_2"), QStringLiteral("Tirn4_1"), QStringLiteral("Tirn401")};

QJsonObject structureObject(const QByteArray &structure)
{
    return QJsonDocument::fromJson(structure).object();
}
} // namespace

bool projectArchive::CanExport(const QByteArray &structure)
{
    const QJsonObject top = structureObject(structure);
    if (top.isEmpty() || !top.contains(QLatin1String("ver")))
        return false;
    const QString version = top.value(QLatin1String("ver")).toString();
    return version.startsWith(QLatin1String("6.")) || version == Version();
}

QString projectArchive::FilesArchive(const QString &archive)
{
    const QFileInfo info(archive);
    return QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".tfiles"));
}

bool projectArchive::Corrupted(const QByteArray &magic)
{
    return magic.isEmpty() || magic.count('\0') == magic.size();
}

int projectArchive::ContainerVersion(const QByteArray &magic)
{
    return magic.mid(4, 2).toInt();
}

bool projectArchive::LaterVersion(const QString &version)
{
    return version.toFloat() > Version().toFloat();
}

QString projectArchive::Export(const QString &projectDir, const projectInfo &info,
                               bool archiveFiles)
{
    const QString failed = Translator::Tr(QStringLiteral("Export project error"));
    const QByteArray structure = DB::GetStructData5(projectDir);
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (!CanExport(structure) || !useful)
        return failed;
    QJsonObject top = structureObject(structure);
    useful->SetProjectInfo(&top, info);
    const QByteArray archived =
        qCompress(QJsonDocument(top).toJson(QJsonDocument::Compact), 9);

    tirnZip zip;
    zip.ReplaceFile(QStringLiteral("Tirn6_1.tst"), archived);
    QString error;
    if (!zip.ZipFolder(QFileInfo(projectDir).absoluteFilePath(), info.path, info.name, error))
        return error.isEmpty() ? failed : error;
    const QString files = QDir(projectDir).filePath(QStringLiteral("_files"));
    if (!archiveFiles || !QFileInfo(files).isDir())
        return QString();
    tirnZip filesZip;
    if (!filesZip.ZipFolder(QFileInfo(files).absoluteFilePath(), FilesArchive(info.path),
                            info.name, error))
        return error.isEmpty() ? failed : error;
    return QString();
}

QString projectArchive::RenameOlderFiles(const QString &folder)
{
    const QDir dir(folder);
    if (dir.exists(QStringLiteral("Tirn6_1.tst")))
        return QString();
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QString &base : OlderBaseNames) {
        QFileInfoList matching;
        for (const QFileInfo &file : files) {
            if (file.completeBaseName() == base)
                matching << file;
        }
        if (matching.isEmpty())
            continue;
        for (const QFileInfo &file : qAsConst(matching))
            QFile::rename(file.absoluteFilePath(),
                          dir.filePath(QStringLiteral("Tirn6_1.") + file.suffix()));
        return base;
    }
    return QString();
}

bool projectArchive::MergeResources(const QString &folder)
{
    const QDir dir(folder);
    const QString older = dir.filePath(QStringLiteral(".resource"));
    const QString current = dir.filePath(QStringLiteral("_resource"));
    if (!QFileInfo(older).isDir() || QFileInfo(older).isSymLink())
        return true;
    if (!QFileInfo::exists(current))
        return QDir().rename(older, current);
    bool ok = true;
    const QDir from(older);
    const QStringList images =
        from.entryList(Str2::FileType_ResourceImages(), QDir::Files | QDir::Hidden);
    for (const QString &image : images) {
        const QString target = QDir(current).filePath(image);
        if (!QFileInfo::exists(target) && !QFile::copy(from.filePath(image), target))
            ok = false;
    }
    return ok && QDir(older).removeRecursively();
}
