#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// What this run knows of the local copies of attached files kept elsewhere (the server or the
// cloud disk): the content of each copy as it was fetched or as it went back. A copy whose
// content is neither was edited here and its edit is not known to have arrived, so it must not
// be replaced by a fresh one.
class localCopies
{
public:
    // The copy's content as it stands matches the file kept elsewhere.
    static void Remember(const QString &path, const QByteArray &content);
    // The copy's current content is on its way back; Sent makes it the matching one.
    static void Sending(const QString &path);
    static void Sent(const QString &path);
    // True when the copy exists and differs from what it was last known to match.
    static bool Edited(const QString &path);

private:
    static QString key(const QString &path);
    static QByteArray digest(const QString &path, bool *read);

    static QHash<QString, QByteArray> s_matching;
    static QHash<QString, QByteArray> s_sending;
};
