#include "storage/tirnzip.h"

#include "core/const.h"
#include "core/translator.h"

#include <KZip>
#include <KZipFileEntry>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopedPointer>
#include <QThread>
#include <QVector>

namespace {

const QByteArray kMagic = QByteArrayLiteral("Tirn600");
const QByteArray kZipSignature = QByteArrayLiteral("PK\x03\x04");
const qint64 kMaxFileSize = 2147483646;
// Deflate cannot expand data more than about 1032 times, so a larger stated size is a lie.
const qint64 kMaxRatio = 1032;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool cancelled(const QAtomicInt *cancel)
{
    return cancel && cancel->loadRelaxed() != 0;
}

QString tooManyEntries(const QString &archive)
{
    return Translator::Tr(QStringLiteral("The archive %1 holds more than %2 files."))
        .arg(native(archive), QString::number(tirnZip::MaxEntries));
}

QString tooLarge(const QString &archive)
{
    return Translator::Tr(QStringLiteral("The archive %1 unpacks to more than %2 GB."))
        .arg(native(archive), QString::number(tirnZip::MaxTotalBytes >> 30));
}

bool plausibleSize(qint64 size, qint64 compressed)
{
    return size >= 0 && size <= kMaxFileSize && size <= qMax<qint64>(compressed, 1) * kMaxRatio;
}

// Whether Qt reads the name as a path of its own rather than as a name below a folder: a
// name led by ":" is a built-in resource, "prefix:name" may be a search path.
bool qtReadsAsAbsolute(const QString &name)
{
    return name.startsWith(QLatin1Char(':')) || !QFileInfo(name).isRelative();
}

// The parts of a stored path when it names something inside the target folder, both as the
// system reads it (relative, no "..", no drive letter) and as Qt reads each part. "/" and "\"
// both separate parts; empty and "." parts are dropped.
bool splitSafePath(const QString &path, QStringList &parts)
{
    parts.clear();
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')))
        return false;
    const QStringList raw =
        QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString &part : raw) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..") || qtReadsAsAbsolute(part))
            return false;
        parts << part;
    }
    if (parts.isEmpty())
        return false;
    const QString &first = parts.first();
    return !(first.size() >= 2 && first.at(0).isLetter() && first.at(1) == QLatin1Char(':'));
}

// Creates the folders of a checked path below folder (all its parts when it names a folder) and
// returns the path. An existing symbolic link on the way is refused: it could lead out of the
// folder.
QString prepareTarget(const QString &folder, const QStringList &parts, bool isFolder,
                      QString &error)
{
    QString current = folder;
    for (int i = 0; i < parts.size(); ++i) {
        const QString next = current + QLatin1Char('/') + parts.at(i);
        const QFileInfo info(next);
        const bool makeFolder = isFolder || i < parts.size() - 1;
        if (info.isSymLink() || (makeFolder && info.exists() && !info.isDir()) ||
            (makeFolder && !info.exists() && !QDir().mkdir(next))) {
            error = Translator::Tr(QStringLiteral("Cannot create the file %1.")).arg(native(next));
            return QString();
        }
        current = next;
    }
    return current;
}

bool writeWhole(const QString &path, const QByteArray &data, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = Translator::Tr(QStringLiteral("Cannot create the file %1.")).arg(native(path));
        return false;
    }
    if (file.write(data) != data.size() || !file.flush()) {
        file.remove();
        error = Translator::Tr(QStringLiteral("Cannot write the file %1.")).arg(native(path));
        return false;
    }
    return true;
}

bool readInt(QFile &file, int &value, bool littleEndian = true)
{
    char bytes[4];
    if (file.read(bytes, 4) != 4)
        return false;
    tirnZip::bitsToInt(value, bytes, littleEndian);
    return true;
}

quint32 storedSize(const QByteArray &compressed)
{
    int value = 0;
    tirnZip::bitsToInt(value, compressed.constData(), false);
    return quint32(value);
}

struct PackedEntry
{
    QStringList parts;
    qint64 dataPos;
    int dataLength;
};

// Walks the entries without unpacking them, so a damaged archive is refused before anything
// is written.
bool readEntries(QFile &in, const QString &archive, QVector<PackedEntry> &entries, QString &error)
{
    const QString damaged =
        Translator::Tr(QStringLiteral("The archive %1 is damaged.")).arg(native(archive));
    const qint64 size = in.size();
    int headerLength = 0;
    if (in.read(kMagic.size()).size() != kMagic.size() || !readInt(in, headerLength) ||
        headerLength < 0 || headerLength > size - in.pos() || !in.seek(in.pos() + headerLength)) {
        error = damaged;
        return false;
    }
    qint64 total = 0;
    while (in.pos() < size) {
        if (entries.size() >= tirnZip::MaxEntries) {
            error = tooManyEntries(archive);
            return false;
        }
        int pathLength = 0;
        if (!readInt(in, pathLength) || pathLength < 0 || pathLength > size - in.pos()) {
            error = damaged;
            return false;
        }
        QByteArray pathBytes = in.read(pathLength);
        int dataLength = 0;
        if (pathBytes.size() != pathLength || !readInt(in, dataLength) || dataLength < 4 ||
            dataLength > size - in.pos()) {
            error = damaged;
            return false;
        }
        const int zero = pathBytes.indexOf('\0');
        if (zero >= 0)
            pathBytes.truncate(zero);
        const QString path = QString::fromUtf8(pathBytes);
        PackedEntry entry{QStringList(), in.pos(), dataLength};
        if (!splitSafePath(path, entry.parts)) {
            error = Translator::Tr(QStringLiteral("The archive %1 holds a path outside the "
                                                  "target folder: %2"))
                        .arg(native(archive), path);
            return false;
        }
        const QByteArray stated = in.read(4);
        if (stated.size() != 4 || !plausibleSize(storedSize(stated), dataLength) ||
            !in.seek(entry.dataPos + dataLength)) {
            error = damaged;
            return false;
        }
        total += storedSize(stated);
        if (total > tirnZip::MaxTotalBytes) {
            error = tooLarge(archive);
            return false;
        }
        entries << entry;
    }
    return true;
}

struct ZipItem
{
    QStringList parts;
    const KArchiveEntry *entry;
};

// Collects every entry of an older archive below dir; false on a link or an unsafe path.
bool collectZip(const KArchiveDirectory *dir, const QString &prefix, QVector<ZipItem> &items,
                qint64 &total, const QString &archive, QString &error)
{
    const QStringList names = dir->entries();
    for (const QString &name : names) {
        const KArchiveEntry *entry = dir->entry(name);
        if (items.size() >= tirnZip::MaxEntries) {
            error = tooManyEntries(archive);
            return false;
        }
        if (entry->isFile()) {
            total += qMax<qint64>(static_cast<const KZipFileEntry *>(entry)->size(), 0);
            if (total > tirnZip::MaxTotalBytes) {
                error = tooLarge(archive);
                return false;
            }
        }
        const QString treePath = prefix + name;
        if (!entry->symLinkTarget().isEmpty() || (entry->permissions() & 0170000) == 0120000) {
            error = Translator::Tr(QStringLiteral("The archive %1 holds a symbolic link: %2"))
                        .arg(native(archive), treePath);
            return false;
        }
        const QString stored =
            entry->isFile() ? static_cast<const KZipFileEntry *>(entry)->path() : treePath;
        ZipItem item{QStringList(), entry};
        if (!splitSafePath(stored, item.parts)) {
            error = Translator::Tr(QStringLiteral("The archive %1 holds a path outside the "
                                                  "target folder: %2"))
                        .arg(native(archive), stored);
            return false;
        }
        items << item;
        if (entry->isDirectory() &&
            !collectZip(static_cast<const KArchiveDirectory *>(entry), treePath + QLatin1Char('/'),
                        items, total, archive, error))
            return false;
    }
    return true;
}

bool extractZipFile(const KZipFileEntry *entry, const QString &path, const QString &archive,
                    QString &error, const QAtomicInt *cancel)
{
    const QString damaged =
        Translator::Tr(QStringLiteral("The archive %1 is damaged.")).arg(native(archive));
    if (!plausibleSize(entry->size(), entry->compressedSize())) {
        error = damaged;
        return false;
    }
    QScopedPointer<QIODevice> device(entry->createDevice());
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))) {
        error = damaged;
        return false;
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = Translator::Tr(QStringLiteral("Cannot create the file %1.")).arg(native(path));
        return false;
    }
    qint64 written = 0;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        if (cancelled(cancel)) {
            out.remove();
            error.clear();
            return false;
        }
        const qint64 got = device->read(buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (got < 0 || written + got > entry->size()) {
            out.remove();
            error = damaged;
            return false;
        }
        if (out.write(buffer.constData(), got) != got) {
            out.remove();
            error = Translator::Tr(QStringLiteral("Cannot write the file %1.")).arg(native(path));
            return false;
        }
        written += got;
    }
    if (written != entry->size() || !out.flush()) {
        out.remove();
        error = written != entry->size()
                    ? damaged
                    : Translator::Tr(QStringLiteral("Cannot write the file %1.")).arg(native(path));
        return false;
    }
    return true;
}

} // namespace

tirnZip::tirnZip(QObject *parent)
    : QObject(parent),
      excludedNames({QStringLiteral("_files"), QStringLiteral("Tirn6_1.ini"),
                     QStringLiteral("Tirn6_1.log"), QStringLiteral("Tirn6_1.tdb-journal"),
                     Const::CopiesFile()})
{}

void tirnZip::ReplaceFile(const QString &relative, const QByteArray &content)
{
    m_replaced.insert(relative, content);
}

void tirnZip::processDir(const QString &relative)
{
    const QDir dir(root + relative);
    if (!dir.isReadable()) {
        if (m_walkError.isEmpty())
            m_walkError = Translator::Tr(QStringLiteral("Cannot read the folder %1."))
                              .arg(native(dir.path()));
        return;
    }
    const bool backup = dir.dirName().compare(QLatin1String("Backup"), Qt::CaseInsensitive) == 0;
    // Links are never followed: one could lead out of the folder or back into it.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo &file : entries) {
        const QString name = file.fileName();
        const QString suffix = file.suffix();
        if (excludedNames.contains(name) || file.size() == 0 || file.size() > kMaxFileSize ||
            name.startsWith(QLatin1String("~$")) || suffix == QLatin1String("tmp") ||
            (backup && (suffix == QLatin1String("tbase") || suffix == QLatin1String("tpr"))) ||
            file.absoluteFilePath() == m_archivePath)
            continue;
        files << relative.mid(1) + name;
    }
    const QStringList folders = dir.entryList(
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    for (const QString &name : folders) {
        if (!excludedNames.contains(name))
            processDir(relative + name + QLatin1Char('/'));
    }
}

bool tirnZip::ZipFolder(const QString &folder, const QString &archive, const QString &header,
                        QString &error)
{
    if (!QFileInfo(folder).isDir()) {
        error = Translator::Tr(QStringLiteral("The folder %1 does not exist.")).arg(native(folder));
        return false;
    }
    // The walk comes first so that the archive, should it lie inside the folder, is not
    // packed into itself.
    root = folder;
    files.clear();
    m_archivePath = QFileInfo(archive).absoluteFilePath();
    m_walkError.clear();
    processDir(QStringLiteral("/"));
    if (!m_walkError.isEmpty()) {
        error = m_walkError;
        return false;
    }

    // A failed run leaves no partial archive and keeps any earlier one.
    QSaveFile out(archive);
    if (!out.open(QIODevice::WriteOnly)) {
        error = Translator::Tr(QStringLiteral("Saving to this folder is blocked by the system."));
        return false;
    }
    char length[4];
    const QByteArray headerBytes = header.toUtf8();
    out.write(kMagic);
    out.write(intToCharArray(headerBytes.size(), 4, length), 4);
    out.write(headerBytes);

    for (int i = 0; i < files.size(); ++i) {
        if (i % 10 == 0) {
            QThread::usleep(1);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        const QString &relative = files.at(i);
        QFile file(root + QLatin1Char('/') + relative);
        QByteArray content;
        const bool replaced = m_replaced.contains(relative);
        if (replaced)
            content = m_replaced.value(relative);
        else if (file.open(QIODevice::ReadOnly))
            content = file.readAll();
        const QByteArray data = qCompress(content, 9);
        if ((!replaced && (!file.isOpen() || file.error() != QFileDevice::NoError)) ||
            data.isEmpty()) {
            out.cancelWriting();
            error = Translator::Tr(QStringLiteral("Cannot read the file %1."))
                        .arg(native(file.fileName()));
            return false;
        }
        const QByteArray path =
            QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\')).toUtf8();
        out.write(intToCharArray(path.size(), 4, length), 4);
        out.write(path);
        out.write(intToCharArray(data.size(), 4, length), 4);
        out.write(data);
    }
    if (!out.commit()) {
        error = Translator::Tr(QStringLiteral("Cannot write the archive %1.")).arg(native(archive));
        return false;
    }
    return true;
}

bool tirnZip::UnzipFolder(const QString &archive, const QString &folder, QString *error,
                          const QAtomicInt *cancel)
{
    QString message;
    QString &err = error ? *error : message;
    QFile in(archive);
    if (!in.open(QIODevice::ReadOnly)) {
        err = Translator::Tr(QStringLiteral("Cannot open the archive %1.")).arg(native(archive));
        return false;
    }
    // Older archives are ZIP files; their local header signature tells them apart.
    if (in.peek(kZipSignature.size()) == kZipSignature) {
        in.close();
        return UnzipFolderOld(archive, folder, error, cancel);
    }
    QVector<PackedEntry> entries;
    if (!readEntries(in, archive, entries, err))
        return false;
    if (!entries.isEmpty() && !QDir().mkpath(folder)) {
        err = Translator::Tr(QStringLiteral("Cannot create the file %1.")).arg(native(folder));
        return false;
    }
    for (const PackedEntry &entry : entries) {
        if (cancelled(cancel)) {
            err.clear();
            return false;
        }
        if (!in.seek(entry.dataPos)) {
            err = Translator::Tr(QStringLiteral("The archive %1 is damaged.")).arg(native(archive));
            return false;
        }
        const QByteArray data = in.read(entry.dataLength);
        const quint32 stated = storedSize(data);
        const QByteArray content = qUncompress(data);
        if (data.size() != entry.dataLength || quint32(content.size()) != stated) {
            err = Translator::Tr(QStringLiteral("The archive %1 is damaged.")).arg(native(archive));
            return false;
        }
        const QString path = prepareTarget(folder, entry.parts, false, err);
        if (path.isEmpty() || !writeWhole(path, content, err))
            return false;
    }
    return true;
}

bool tirnZip::UnzipFolderOld(const QString &archive, const QString &folder, QString *error,
                             const QAtomicInt *cancel)
{
    QString message;
    QString &err = error ? *error : message;
    KZip zip(archive);
    if (!zip.open(QIODevice::ReadOnly)) {
        err = Translator::Tr(QStringLiteral("Cannot open the archive %1.")).arg(native(archive));
        return false;
    }
    QVector<ZipItem> items;
    qint64 total = 0;
    if (!collectZip(zip.directory(), QString(), items, total, archive, err))
        return false;
    if (!QDir().mkpath(folder)) {
        err = Translator::Tr(QStringLiteral("Cannot create the file %1.")).arg(native(folder));
        return false;
    }
    for (const ZipItem &item : items) {
        if (cancelled(cancel)) {
            err.clear();
            return false;
        }
        const bool isFolder = item.entry->isDirectory();
        const QString path = prepareTarget(folder, item.parts, isFolder, err);
        if (path.isEmpty())
            return false;
        if (!isFolder && !extractZipFile(static_cast<const KZipFileEntry *>(item.entry), path,
                                         archive, err, cancel))
            return false;
    }
    return true;
}

QByteArray tirnZip::GetArchiveInfo(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(kMagic.size());
}

bool tirnZip::ZipFile(const QString &path, const QString &text)
{
    // Written aside and swapped in, so a failed write keeps the previous file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(qCompress(text.toUtf8(), 9));
    return file.commit();
}

QByteArray tirnZip::UnzipFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray data = file.readAll();
    if (data.size() < 4 || !plausibleSize(storedSize(data), data.size()))
        return QByteArray();
    const QByteArray content = qUncompress(data);
    return quint32(content.size()) == storedSize(data) ? content : QByteArray();
}

void tirnZip::bitsToInt(int &result, const char *bits, bool littleEndian)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        const quint32 byte = quint8(bits[littleEndian ? 3 - i : i]);
        value = (value << 8) | byte;
    }
    result = int(value);
}

char *tirnZip::intToCharArray(int value, int count, char *buffer)
{
    const quint32 bits = quint32(value);
    for (int i = 0; i < count; ++i)
        buffer[i] = char((bits >> (8 * i)) & 0xff);
    return buffer;
}
