#include "network/morpherhelper.h"

#include "core/logger.h"
#include "core/translator.h"
#include "network/webaddress.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace {
QString percentEncoded(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}
} // namespace

MorpherHelper::MorpherHelper(const QString &address, bool log, QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)), m_base(address), m_log(log)
{
    qRegisterMetaType<QList<QSslError>>();
    m_remainsUrl = webAddress::WithPath(m_base, QStringLiteral("/get_queries_left_for_today"));
    connect(m_manager, &QNetworkAccessManager::finished, this, &MorpherHelper::replyFinished);
    connect(m_manager, &QNetworkAccessManager::sslErrors, this, &MorpherHelper::sslErrors);
}

QUrl MorpherHelper::DeclensionUrl(const QUrl &base, const QString &text, QLocale::Language language,
                                  const QString &token)
{
    QString path = QStringLiteral("/russian/declension");
    if (language == QLocale::Ukrainian)
        path = QStringLiteral("/ukrainian/declension");
    else if (language == QLocale::Kazakh)
        path = QStringLiteral("/qazaq/declension");
    QUrl url = webAddress::WithPath(base, path);
    QString query = QStringLiteral("s=%1&format=json").arg(percentEncoded(text.trimmed()));
    // Encoded too, so that a stored token can never add keys of its own to the query.
    if (!token.isEmpty())
        query += QStringLiteral("&token=") + percentEncoded(token);
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

int MorpherHelper::ParseRemains(const QString &body)
{
    const int start = body.indexOf(QLatin1String("<int>"));
    if (start < 0)
        return -1;
    const int from = start + 5;
    const int end = body.indexOf(QLatin1String("</"), from);
    if (end < 0)
        return -1;
    return body.mid(from, end - from).trimmed().toInt();
}

QString MorpherHelper::LoggedUrl(const QUrl &url)
{
    QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("token"))) {
        query.removeAllQueryItems(QStringLiteral("token"));
        query.addQueryItem(QStringLiteral("token"), QStringLiteral("***"));
    }
    QUrl shown = url;
    shown.setQuery(query);
    return shown.toString(QUrl::FullyEncoded);
}

void MorpherHelper::log(const QString &line) const
{
    if (m_log && logger::instance())
        logger::instance()->Write(line);
}

void MorpherHelper::TrySend(QString text, QLocale::Language language, const QString &token,
                            Enums::MacroNotifyType notify)
{
    text = text.trimmed();
    if (text.isEmpty()) {
        emit Result(Translator::Tr(QStringLiteral("Message text not set")), -1);
        return;
    }
    m_notify = notify;
    const QUrl url = DeclensionUrl(m_base, text, language, token);
    log(QStringLiteral("MTrySend %1").arg(LoggedUrl(url)));
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeout);
    m_pending.clear();
    m_declension = m_manager->get(request);
}

void MorpherHelper::replyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    log(QStringLiteral("MH replyFinished %1").arg(int(reply->error())));
    if (reply == m_remains) {
        m_remains.clear();
        const int remains = reply->error() == QNetworkReply::NoError
                                ? ParseRemains(QString::fromUtf8(reply->readAll()))
                                : -1;
        emit Result(QString::fromUtf8(m_pending), remains);
        return;
    }
    if (reply != m_declension)
        return;
    m_declension.clear();
    m_pending = reply->readAll();
    if (reply->error() != QNetworkReply::NoError && m_pending.isEmpty()) {
        // Nothing came back (no network, a refused certificate, no answer in time): the
        // failure is the answer, and the count is not asked for.
        emit Result(webAddress::FailureText(reply), -1);
        return;
    }
    QNetworkRequest request(m_remainsUrl);
    request.setTransferTimeout(m_timeout);
    m_remains = m_manager->get(request);
}

void MorpherHelper::sslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    if (!m_log)
        return;
    log(QStringLiteral("MH sslErrors %1").arg(int(reply->error())));
    for (int i = 0; i < errors.size(); ++i)
        log(QStringLiteral("ssl error %1: %2").arg(i).arg(errors.at(i).errorString()));
}
