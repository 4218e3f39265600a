#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class QNetworkAccessManager;
class QNetworkRequest;

// WebDAV client of the cloud disk that keeps a project's attached files: the file of record R
// of object O lies at the server address, the folder, "O/R/" and its name. Every finished
// request but a folder's creation is reported by one Finished; nothing is sent while the
// server address is empty.
class Yandex : public QObject
{
    Q_OBJECT
public:
    Yandex(bool log, QObject *parent);
    Yandex(const QString &address, const QString &authorisation, const QString &folder, bool log,
           QObject *parent);

    // Replaces the server address (scheme, host and port), the "Authorization" value and the
    // folder, which is kept beginning and ending with "/".
    void SetData(const QString &address, const QString &authorisation, const QString &folder);
    QString Folder() const { return m_folder; }
    // Requests in flight are cancelled and not reported.
    void Abort();
    // The same for the requests of that verb whose paths below the folder are among paths.
    void AbortRequests(const QString &verb, const QStringList &paths);

    // One PROPFIND per name, all sent at once.
    void CheckFilesExistence(int objId, int recId, const QStringList &names);
    void GetFile(int objId, int recId, const QString &name);
    void DelFile(int objId, int recId, const QString &name);
    void RenameFile(int objId, int recId, const QString &oldName, const QString &newName);
    // Uploads the local file into the record's folder; with createFolders the object's and the
    // record's folders are made first, each request sent after the reply to the one before.
    void PutFile(int objId, int recId, const QString &localPath, bool createFolders);

    // The folder as it is kept: "" and "/" give "/", "x" gives "/x/".
    static QString NormalisedFolder(const QString &folder);
    // A path below the folder with each segment percent-encoded; a trailing "/" stays.
    static QByteArray EncodedPath(const QString &path);
    // A body is whole when its length is the announced one, or when none was announced.
    static bool WholeBody(const QVariant &announced, qint64 received);
    // The answer of a disk that refused the authorisation.
    static bool LoginRefused(int status);
    // What the user is told then.
    static QString LoginRefusedMessage();
    // Replies not finished yet.
    int RepliesInFlight() const { return m_inFlight.size(); }

signals:
    // The HTTP status (0 without one, or when a success's transfer broke off or its body is
    // shorter than announced), the verb and the path below the folder ("O/R/name"); the body
    // only for a status below 300.
    void Finished(int errorCode, QString verb, QString fileName = QString(),
                  QByteArray output = QByteArray());
    // Bytes of the upload ("PUT") or download ("GET") of that path below the folder moved.
    void BytesMoved(QString verb, QString fileName);

private slots:
    void replyFinished(QNetworkReply *reply);
    void replyError(QNetworkReply::NetworkError error);

private:
    void init();
    QNetworkRequest makeRequest(const QString &path) const;
    void setHeaders(QNetworkRequest *request, qint64 contentLength, bool depth) const;
    void send(const QByteArray &verb, const QNetworkRequest &request, const QByteArray &body,
              bool withBody);
    void sendRequest(const QByteArray &verb, const QString &path, const QByteArray &body,
                     bool withBody);
    void sendMoveRequest(const QString &path, const QString &destination);
    void doPutFile();
    void log(const QString &line) const;

    QNetworkAccessManager *m_manager = nullptr;
    QString m_address;
    QString m_authorisation;
    QString m_folder = QStringLiteral("/");
    bool m_log = false;
    QSet<QNetworkReply *> m_inFlight;

    // The upload chain under way; a reply of an earlier chain does not move it on.
    int m_chain = 0;
    int m_step = 0;
    int m_lastMkcolStatus = -1;
    QString m_objId;
    QString m_recId;
    QString m_localPath;
    QString m_recordPath;
};
