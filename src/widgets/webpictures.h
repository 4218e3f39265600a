#pragma once

#include <QString>
#include <QStringList>

class QByteArray;
class QTextDocument;
class QUrl;

// Pictures of rich texts that are fetched from the web and kept in a cache folder: which
// addresses are fetched, the file each is kept in, and the pictures a document names.
class webPictures
{
public:
    // Pictures come only from web addresses.
    static bool IsFetchable(const QUrl &url);
    // A picture's file in the cache, named after its whole address: two addresses never share
    // a file, and the name tells nothing of where it came from.
    static QString FileName(const QUrl &url);
    // Writes a fetched picture whole into its cache file, its bytes as they came (a picture
    // of a kind Qt reads but cannot write is kept too); the cache folder is made, readable by
    // the user alone. False when it is not written.
    static bool Store(const QString &file, const QByteArray &bytes);
    // The "src" of every picture of the document, in the document's order, each once.
    static QStringList Sources(const QTextDocument *document);
};
