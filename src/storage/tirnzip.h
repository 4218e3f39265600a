#pragma once

#include <QAtomicInt>
#include <QHash>
#include <QObject>
#include <QStringList>

// Packs a folder tree into one archive file (the program's own format) and back, reads the
// ZIP archives of earlier versions, and compresses a single text into a file.
//
// Own format: "Tirn600", header length, header text, then per file: path length, path with
// "\" between its parts, data length and the qCompress data. Lengths are 32-bit
// little-endian.
class tirnZip : public QObject
{
    Q_OBJECT
public:
    explicit tirnZip(QObject *parent = nullptr);

    // What an archive may unpack to: well above any real project, far below what a crafted
    // archive of a few megabytes could otherwise claim.
    static constexpr int MaxEntries = 500000;
    static constexpr qint64 MaxTotalBytes = qint64(32) << 30;

    // True when the archive is complete; otherwise error says why and no archive is left.
    bool ZipFolder(const QString &folder, const QString &archive, const QString &header,
                   QString &error);
    // Unpacking never writes outside the target folder, and nothing at all when the archive
    // holds more entries or more bytes than the caps; error (when given) says why it failed.
    // A cancel flag (read from any thread) that turns non-zero stops it between files and
    // within a large one; it then fails with the error empty.
    static bool UnzipFolder(const QString &archive, const QString &folder, QString *error = nullptr,
                            const QAtomicInt *cancel = nullptr);
    static bool UnzipFolderOld(const QString &archive, const QString &folder,
                               QString *error = nullptr, const QAtomicInt *cancel = nullptr);
    static QByteArray GetArchiveInfo(const QString &path);
    static bool ZipFile(const QString &path, const QString &text);
    static QByteArray UnzipFile(const QString &path);

    // The next ZipFolder packs this content under the relative path ("/" between parts) in
    // place of the file's own, which stays as it is on disk.
    void ReplaceFile(const QString &relative, const QByteArray &content);

    // Adds every file below root + relative ("/" at both ends) to the file list.
    void processDir(const QString &relative);

    static void bitsToInt(int &result, const char *bits, bool littleEndian);
    static char *intToCharArray(int value, int count, char *buffer);

private:
    QString root;
    QStringList files;
    QStringList excludedNames;
    QString m_archivePath;
    QString m_walkError;
    QHash<QString, QByteArray> m_replaced;
};
