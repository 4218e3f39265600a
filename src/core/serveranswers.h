#pragma once

#include "core/journalrecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What the server's login answer carries, read from its JSON text; absent keys stay unset.
struct loginAnswer
{
    bool valid = false;
    bool hasClientId = false;
    quint8 clientId = 0;
    bool hasPageSize = false;
    int pageSize = 0;
    bool hasStorage = false;
    QString storage;
    QString structure;
    QString allowedForms;
    QString templates;
    bool hasUserData = false;
    QString userData;
    bool hasPage = false;
    // The start page, uncompressed; empty when the key was empty or did not decode.
    QByteArray page;
    bool hasResources = false;
    QString resources;

    static loginAnswer Parse(const QByteArray &json);
};

// Items "key||,value" joined by "||:"; other items are skipped, a later key wins.
QHash<QString, QString> ParseUserData(const QString &text);

// A message from the server: sub-code 16 the administrator disconnected this client, 18 the
// connection timed out on the server, any other an ordinary message.
struct serverMessage
{
    bool valid = false;
    QString subCode;
    QString text;

    static serverMessage Parse(const QByteArray &data);
    bool EndsConnection() const { return subCode == QLatin1String("16") || subCode == QLatin1String("18"); }
};

// A change notice for the journal; false when it is not one (no "action").
bool ParseChangeNotice(const QByteArray &data, journalRecord *record);

// The queue of server message boxes: at most one shows; kind 1 ends the connection, 2 is
// ordinary, and a smaller kind is more important.
class serverMessageQueue
{
public:
    struct message
    {
        int kind = 2;
        QString title;
        QString text;
    };

    // True when the message is to be shown now; otherwise it waits or, when a message as
    // important or more is open or waiting, it is dropped.
    bool Offer(const message &m);
    // Whether a message of this kind would be dropped: one as important or more is open or
    // waits.
    bool CanIgnore(int kind) const;
    // The shown box was closed; true with the next message to show when one waits.
    bool Closed(message *next);
    bool IsEmpty() const { return m_messages.isEmpty(); }
    int Size() const { return m_messages.size(); }
    void Clear() { m_messages.clear(); }

private:
    QList<message> m_messages;
};

// The project's pictures as the server lists them, against the copies in "_resource".
namespace serverResources {
// A resource name is a plain file name: no folder, no way out of "_resource".
bool IsSafeName(const QString &name);
// Items "name||,yyyyMMddHHmmss" joined by "||:"; unsafe names and broken items are skipped.
QHash<QString, QDateTime> Parse(const QString &list);
// Brings the folder up to date as far as it can without the server (empty copies deleted, a
// copy kept only under the resource's own name made into its "~" copy) and returns the
// names to fetch, sorted case-insensitively.
QStringList Plan(const QDir &folder, const QHash<QString, QDateTime> &times);
} // namespace serverResources
