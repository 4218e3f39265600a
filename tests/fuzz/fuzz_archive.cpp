// Any bytes as a project archive, in the program's own format or as an older ZIP archive:
// unpacking either succeeds without an error text or fails with one, and it never creates
// anything outside its target folder nor any symbolic link.
#include "fuzzcommon.h"

#include "storage/tirnzip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The archive and the target folder lie in a folder of their own, which is also the working
// folder, so that a path that escaped the target would show up beside it.
struct Sandbox
{
    QTemporaryDir root;
    QString archive = root.filePath(QStringLiteral("archive.tbase"));
    QString target = root.filePath(QStringLiteral("unpacked/project"));
};

Sandbox &sandbox()
{
    static Sandbox box;
    return box;
}

// Everything below the sandbox except the archive, and whether any of it is a link.
QStringList entriesOutsideTarget(bool *linkFound)
{
    const Sandbox &box = sandbox();
    QStringList outside;
    QDirIterator it(box.root.path(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isSymLink())
            *linkFound = true;
        if (path != box.archive && path != QFileInfo(box.target).path() && path != box.target &&
            !path.startsWith(box.target + QLatin1Char('/')))
            outside << path;
    }
    return outside;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    FUZZ_CHECK(sandbox().root.isValid());
    QDir::setCurrent(sandbox().root.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Sandbox &box = sandbox();
    QDir(QFileInfo(box.target).path()).removeRecursively();
    {
        QFile file(box.archive);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    }

    QString error;
    const bool unpacked = tirnZip::UnzipFolder(box.archive, box.target, &error);
    FUZZ_CHECK(unpacked == error.isEmpty());

    bool linkFound = false;
    const QStringList outside = entriesOutsideTarget(&linkFound);
    for (const QString &path : outside)
        std::fprintf(stderr, "Created outside the target folder: %s\n", qPrintable(path));
    FUZZ_CHECK(outside.isEmpty());
    FUZZ_CHECK(!linkFound);
    return 0;
}
