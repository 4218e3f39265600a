#pragma once

#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// The bookkeeping of one download of attached files, whichever way they travel: the window
// that asked, the items still to fetch ("object id|||record id|||name"), the one awaited and
// the two flags that go back unchanged when the download ends. It also decides where a
// fetched file may be written: only into "_files/<object>/<record>" of the project folder.
class downloadQueue
{
public:
    struct item
    {
        int objId = -1;
        int recId = -1;
        QString name;
    };

    // A new download replaces whatever was under way.
    void Start(QObject *requester, const QStringList &items, bool thumbs, bool forTemplate);
    // The same window asked again while its download runs: its new items and flags take the
    // place of those still queued; the item awaited stays, with the flag it was asked with.
    void Replace(const QStringList &items, bool thumbs, bool forTemplate);
    // Makes the next item the current one; false when none is left.
    bool TakeNext();
    // Ends the download: nothing stays queued. The requester and the flags are kept for the
    // end's report.
    void Finish();

    bool Running() const { return m_running; }
    QObject *Requester() const { return m_requester; }
    bool Thumbs() const { return m_thumbs; }
    // Whether the item awaited was asked for as a thumbnail: a queue replaced meanwhile does
    // not make it one of the new kind.
    bool CurrentThumbs() const { return m_currentThumbs; }
    bool ForTemplate() const { return m_forTemplate; }
    QString Current() const { return m_current; }
    QStringList Queued() const { return m_queue; }

    // An item of exactly three non-empty parts whose ids are decimal integers and whose name
    // is a bare file name (no folder, not "." or ".."); false otherwise.
    static bool Parse(const QString &text, item *out);
    static bool IsBareName(const QString &name);
    // Writes the bytes as the record's file (prefix: "~~" for a thumbnail) inside the project
    // folder, making "_files", the object's and the record's folders when missing; the
    // project folder itself must exist. The file gets the mode the umask allows; it replaces
    // the old one only once written whole. False, with the reason in error, when the ids or
    // the name are not acceptable or the file cannot be written (the old file then stays).
    static bool Save(const QDir &project, const item &file, const QString &prefix,
                     const QByteArray &bytes, QString *error);

private:
    QPointer<QObject> m_requester;
    QStringList m_queue;
    QString m_current;
    bool m_thumbs = false;
    bool m_currentThumbs = false;
    bool m_forTemplate = false;
    bool m_running = false;
};
