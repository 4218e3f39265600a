#include "network/yandex.h"

#include "core/logger.h"
#include "core/translator.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

namespace {
const QByteArray FileNameHeader("custom_filename");
const char *const VerbProperty = "tirnVerb";
const char *const ChainProperty = "tirnChain";
const char *const IgnoredProperty = "tirnIgnored";
const QByteArray PropfindBody(
    "<propfind xmlns='DAV:'><prop><getlastmodified/></prop></propfind>");

QString recordFolder(int objId, int recId)
{
    return QStringLiteral("%1/%2/").arg(objId).arg(recId);
}

// The path below the folder that the reply's request names.
QString replyPath(const QNetworkReply *reply)
{
    return QString::fromUtf8(
        QByteArray::fromPercentEncoding(reply->request().rawHeader(FileNameHeader)));
}
} // namespace

Yandex::Yandex(bool log, QObject *parent) : QObject(parent), m_log(log)
{
    init();
}

Yandex::Yandex(const QString &address, const QString &authorisation, const QString &folder,
               bool log, QObject *parent)
    : QObject(parent), m_log(log)
{
    init();
    SetData(address, authorisation, folder);
}

void Yandex::init()
{
    m_manager = new QNetworkAccessManager(this);
    connect(m_manager, &QNetworkAccessManager::finished, this, &Yandex::replyFinished);
}

QString Yandex::NormalisedFolder(const QString &folder)
{
    QString result = folder;
    if (!result.startsWith(QLatin1Char('/')))
        result.prepend(QLatin1Char('/'));
    if (!result.endsWith(QLatin1Char('/')))
        result.append(QLatin1Char('/'));
    return result;
}

void Yandex::SetData(const QString &address, const QString &authorisation, const QString &folder)
{
    m_address = address.trimmed();
    // The folder brings its own leading "/".
    while (m_address.endsWith(QLatin1Char('/')))
        m_address.chop(1);
    m_authorisation = authorisation;
    m_folder = NormalisedFolder(folder);
}

QByteArray Yandex::EncodedPath(const QString &path)
{
    const QStringList segments = path.split(QLatin1Char('/'));
    QByteArrayList encoded;
    encoded.reserve(segments.size());
    for (const QString &segment : segments)
        encoded << QUrl::toPercentEncoding(segment);
    return encoded.join('/');
}

void Yandex::Abort()
{
    // Marked first: aborting finishes a reply at once, and one that finished already may
    // still have its report queued.
    const QSet<QNetworkReply *> replies = m_inFlight;
    for (QNetworkReply *reply : replies)
        reply->setProperty(IgnoredProperty, true);
    for (QNetworkReply *reply : replies) {
        if (reply->isRunning())
            reply->abort();
    }
}

void Yandex::log(const QString &line) const
{
    if (m_log && logger::instance())
        logger::instance()->Write(line);
}

QNetworkRequest Yandex::makeRequest(const QString &path) const
{
    const QByteArray url = m_address.toUtf8() + EncodedPath(m_folder) + EncodedPath(path);
    QNetworkRequest request(QUrl::fromEncoded(url, QUrl::TolerantMode));
    // Read back from the finished reply to name the file in its report.
    request.setRawHeader(FileNameHeader, EncodedPath(path));
    return request;
}

void Yandex::setHeaders(QNetworkRequest *request, qint64 contentLength, bool depth) const
{
    request->setRawHeader("Accept", "*/*");
    request->setRawHeader("Authorization", m_authorisation.toLocal8Bit());
    if (contentLength > 0) {
        request->setRawHeader("Content-Type", "application/binary");
        request->setHeader(QNetworkRequest::ContentLengthHeader, contentLength);
    }
    if (depth)
        request->setRawHeader("Depth", "1");
}

void Yandex::send(const QByteArray &verb, const QNetworkRequest &request, const QByteArray &body,
                  bool withBody)
{
    QNetworkReply *reply = withBody ? m_manager->sendCustomRequest(request, verb, body)
                                    : m_manager->sendCustomRequest(request, verb);
    reply->setProperty(VerbProperty, QString::fromLatin1(verb));
    reply->setProperty(ChainProperty, m_chain);
    m_inFlight.insert(reply);
    connect(reply, &QNetworkReply::errorOccurred, this, &Yandex::replyError);
    if (verb == "PUT") {
        connect(reply, &QNetworkReply::uploadProgress, this, [this, reply](qint64 sent, qint64) {
            if (sent > 0 && !reply->property(IgnoredProperty).toBool())
                emit BytesMoved(QStringLiteral("PUT"), replyPath(reply));
        });
    } else if (verb == "GET") {
        connect(reply, &QNetworkReply::downloadProgress, this,
                [this, reply](qint64 received, qint64) {
                    if (received > 0 && !reply->property(IgnoredProperty).toBool())
                        emit BytesMoved(QStringLiteral("GET"), replyPath(reply));
                });
    }
}

void Yandex::sendRequest(const QByteArray &verb, const QString &path, const QByteArray &body,
                         bool withBody)
{
    if (m_address.isEmpty())
        return;
    QNetworkRequest request = makeRequest(path);
    const bool propfind = verb == "PROPFIND";
    setHeaders(&request, withBody && !propfind ? body.size() : 0, propfind);
    log(QStringLiteral("Yandex::sendRequest %1/%2/%3")
            .arg(m_folder, QString::fromLatin1(verb), path));
    send(verb, request, body, withBody);
}

void Yandex::sendMoveRequest(const QString &path, const QString &destination)
{
    if (m_address.isEmpty())
        return;
    QNetworkRequest request = makeRequest(path);
    setHeaders(&request, 0, false);
    // Absolute and encoded as the request's own address is: servers take no other form.
    request.setRawHeader("Destination",
                         m_address.toUtf8() + EncodedPath(m_folder) + EncodedPath(destination));
    log(QStringLiteral("Yandex::sendRequest %1/MOVE/%2").arg(m_folder, path));
    send("MOVE", request, QByteArray(), false);
}

void Yandex::CheckFilesExistence(int objId, int recId, const QStringList &names)
{
    for (const QString &name : names)
        sendRequest("PROPFIND", recordFolder(objId, recId) + name, PropfindBody, true);
}

void Yandex::GetFile(int objId, int recId, const QString &name)
{
    sendRequest("GET", recordFolder(objId, recId) + name, QByteArray(), false);
}

void Yandex::DelFile(int objId, int recId, const QString &name)
{
    sendRequest("DELETE", recordFolder(objId, recId) + name, QByteArray(), false);
}

void Yandex::RenameFile(int objId, int recId, const QString &oldName, const QString &newName)
{
    sendMoveRequest(recordFolder(objId, recId) + oldName, recordFolder(objId, recId) + newName);
}

void Yandex::PutFile(int objId, int recId, const QString &localPath, bool createFolders)
{
    ++m_chain;
    m_localPath = localPath;
    m_objId = QString::number(objId);
    m_recId = QString::number(recId);
    m_lastMkcolStatus = -1;
    if (createFolders) {
        m_recordPath.clear();
        m_step = 0;
    } else {
        m_recordPath = recordFolder(objId, recId);
        m_step = 2;
    }
    doPutFile();
}

void Yandex::doPutFile()
{
    ++m_step;
    log(QStringLiteral("Yandex::doPutFile step %1").arg(m_step));
    switch (m_step) {
    case 1:
        m_recordPath = m_objId + QLatin1Char('/');
        sendRequest("MKCOL", m_recordPath, QByteArray(), false);
        return;
    case 2:
        m_recordPath += m_recId + QLatin1Char('/');
        sendRequest("MKCOL", m_recordPath, QByteArray(), false);
        return;
    case 3: {
        const QString path = m_recordPath + QFileInfo(m_localPath).fileName();
        QFile file(m_localPath);
        if (!file.open(QIODevice::ReadOnly)) {
            log(QStringLiteral("Yandex::doPutFile cannot open file %1").arg(m_localPath));
            // Reported as a request that got no answer, so that the caller's wait ends.
            emit Finished(0, QStringLiteral("PUT"), path);
            return;
        }
        const QByteArray body = file.readAll();
        if (m_address.isEmpty())
            return;
        QNetworkRequest request = makeRequest(path);
        setHeaders(&request, body.size(), false);
        request.setRawHeader("ETag", QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex());
        request.setRawHeader("Sha256",
                             QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
        log(QStringLiteral("Yandex::sendRequest %1/PUT/%2").arg(m_folder, path));
        send("PUT", request, body, true);
        return;
    }
    default:
        return;
    }
}

void Yandex::replyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    m_inFlight.remove(reply);
    if (reply->property(IgnoredProperty).toBool())
        return;
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    log(QStringLiteral("Yandex::replyFinished %1").arg(status));
    // The status comes with the header: a transfer cut off after it still names a success.
    if (status >= 200 && status < 300 && reply->error() != QNetworkReply::NoError)
        status = 0;
    const QString verb = reply->property(VerbProperty).toString();
    if (verb == QLatin1String("MKCOL")) {
        // A folder that exists already answers with an error; the chain goes on all the same.
        if (reply->property(ChainProperty).toInt() != m_chain)
            return;
        m_lastMkcolStatus = status;
        doPutFile();
        return;
    }
    const QString fileName = replyPath(reply);
    QByteArray output;
    if (status > 0 && status < 300) {
        output = reply->readAll();
        log(QStringLiteral("Yandex::output %1").arg(output.size()));
        if (!WholeBody(reply->header(QNetworkRequest::ContentLengthHeader), output.size())) {
            log(QStringLiteral("Yandex::output shorter than announced"));
            status = 0;
            output.clear();
        }
    }
    emit Finished(status, verb, fileName, output);
}

bool Yandex::WholeBody(const QVariant &announced, qint64 received)
{
    bool known = false;
    const qint64 length = announced.toLongLong(&known);
    return !announced.isValid() || !known || length == received;
}

bool Yandex::LoginRefused(int status)
{
    return status == 401 || status == 403;
}

QString Yandex::LoginRefusedMessage()
{
    return Translator::Tr(QStringLiteral("The cloud disk refused the login."));
}

void Yandex::AbortRequests(const QString &verb, const QStringList &paths)
{
    const QSet<QNetworkReply *> replies = m_inFlight;
    QList<QNetworkReply *> matching;
    for (QNetworkReply *reply : replies) {
        const QString path = replyPath(reply);
        if (reply->property(VerbProperty).toString() == verb && paths.contains(path)) {
            reply->setProperty(IgnoredProperty, true);
            matching << reply;
        }
    }
    for (QNetworkReply *reply : qAsConst(matching)) {
        if (reply->isRunning())
            reply->abort();
    }
}

void Yandex::replyError(QNetworkReply::NetworkError error)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (reply && !reply->property(IgnoredProperty).toBool())
        log(QStringLiteral("Yandex::replyError %1, errorString %2").arg(error).arg(reply->errorString()));
}
