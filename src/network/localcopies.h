#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

// What is known of the local copies of attached files kept elsewhere (the server or the cloud
// disk): the content of each copy as it was fetched or as it went back. A copy whose content
// is neither was edited here and its edit is not known to have arrived, so it must not be
// replaced by a fresh one. Only copies in a record's folder of a project ("<project>/_files/
// <object>/<record>/<name>") count; the contents they match are kept in the project's folder
// (Const::CopiesFile()), so that an edit not sent before the program ended is still known.
class localCopies
{
public:
    // The copy's content as it stands matches the file kept elsewhere.
    static void Remember(const QString &path, const QByteArray &content);
    // The copy's content, as it stands or as given, is on its way back; Sent makes it the
    // matching one.
    static void Sending(const QString &path);
    static void Sending(const QString &path, const QByteArray &content);
    static void Sent(const QString &path);
    // True when the copy exists and differs from what it was last known to match.
    static bool Edited(const QString &path);
    // Forgets what this run knew: the next look at a project's copies reads its folder again.
    static void Forget();
    // As Forget, for a project opened anew while copies may be on their way back: those stay
    // known, so that their answer still marks them sent.
    static void Reread();

    // The text of a project's store: a line per copy with the hexadecimal SHA-256 of its
    // matching content, its object id, record id and name (percent-encoded), separated by
    // tabs. Reading skips every line it cannot take whole.
    static QByteArray StoreText(const QHash<QString, QByteArray> &digests);
    static QHash<QString, QByteArray> ParseStore(const QByteArray &text);

private:
    // The absolute path, and in project (when it is a copy in a record's folder) its project's
    // folder and in relative "<object>/<record>/<name>"; empty when it is no such copy.
    static QString key(const QString &path, QString *project, QString *relative);
    static QByteArray digest(const QString &path, bool *read);
    static void load(const QString &project);
    static void store(const QString &project);

    static QHash<QString, QByteArray> s_matching;
    static QHash<QString, QByteArray> s_sending;
    static QSet<QString> s_loaded;
};
