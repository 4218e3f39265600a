#pragma once

#include <QNetworkReply>
#include <QString>
#include <QUrl>

// Shared by the web-service clients.
namespace webAddress {
// The service's address with path appended to its own path, without query or fragment.
inline QUrl WithPath(QUrl base, const QString &path)
{
    QString start = base.path();
    while (start.endsWith(QLatin1Char('/')))
        start.chop(1);
    base.setPath(start + path);
    base.setQuery(QString());
    base.setFragment(QString());
    return base;
}

// What a call that failed without an answer reports: the error code and its text.
inline QString FailureText(const QNetworkReply *reply)
{
    return QStringLiteral("%1 (%2)").arg(int(reply->error())).arg(reply->errorString());
}
} // namespace webAddress
