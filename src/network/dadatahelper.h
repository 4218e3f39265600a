#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Client of the company-lookup service: posts the tax number and hands the answer back
// unread through Result, with a status text for the reply's HTTP status. The secret key is
// never sent; the service's certificate is verified like any other.
class DadataHelper : public QObject
{
    Q_OBJECT
public:
    // address: the service's HTTPS address (scheme, host and port).
    DadataHelper(const QString &address, QObject *parent);

    void TrySend(QString taxNumber, const QString &apiKey, const QString &secretKey,
                 Enums::MacroNotifyType notify);
    // A call that gets no answer in this time fails.
    void SetTimeout(int milliseconds) { m_timeout = milliseconds; }

    static QString statusCodeToStr(int status);
    // The request of one lookup: path, headers and timeout; the body is Body().
    static QNetworkRequest Request(const QUrl &base, const QString &apiKey, int timeout);
    // { "query": "<number>" } with the number trimmed and escaped as JSON requires.
    static QByteArray Body(const QString &taxNumber);
    // The body as text, up to its first zero byte.
    static QString AnswerText(const QByteArray &body);

signals:
    void Result(QString result, QString status);

private slots:
    void replyFinished(QNetworkReply *reply);

private:
    QNetworkAccessManager *m_manager;
    QUrl m_base;
    int m_timeout = 30000;
};
