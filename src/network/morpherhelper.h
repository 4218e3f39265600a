#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Client of the declension service: one declension, then the number of queries left today,
// then one Result with both. It neither reads the declension nor shows anything; the record
// card does. The service's certificate is verified like any other.
class MorpherHelper : public QObject
{
    Q_OBJECT
public:
    // address: the service's HTTPS address (scheme, host and port); log: whether the debug
    // log was on when the client was made.
    MorpherHelper(const QString &address, bool log, QObject *parent);

    // The result comes back through Result: at once for a blank text, else from the loop.
    void TrySend(QString text, QLocale::Language language, const QString &token,
                 Enums::MacroNotifyType notify);
    // A call that gets no answer in this time fails.
    void SetTimeout(int milliseconds) { m_timeout = milliseconds; }
    Enums::MacroNotifyType NotifyType() const { return m_notify; }

    // The declension address of the trimmed text: the language's path, the text in UTF-8
    // percent-encoded, and the token, when one is given.
    static QUrl DeclensionUrl(const QUrl &base, const QString &text, QLocale::Language language,
                              const QString &token);
    // The count between the first "<int>" and the next "</"; -1 without them, 0 when the
    // text between them is no number.
    static int ParseRemains(const QString &body);
    // The address as the log may show it: without the token's value.
    static QString LoggedUrl(const QUrl &url);

signals:
    void Result(QString result, int remains);

private slots:
    void replyFinished(QNetworkReply *reply);
    void sslErrors(QNetworkReply *reply, const QList<QSslError> &errors);

private:
    void log(const QString &line) const;

    QNetworkAccessManager *m_manager;
    QUrl m_base;
    QUrl m_remainsUrl;
    bool m_log;
    int m_timeout = 30000;
    Enums::MacroNotifyType m_notify = Enums::MN_IfFailed;
    QByteArray m_pending;
    QPointer<QNetworkReply> m_declension;
    QPointer<QNetworkReply> m_remains;
};
