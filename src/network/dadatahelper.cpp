#include "network/dadatahelper.h"

#include "core/translator.h"
#include "network/webaddress.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

DadataHelper::DadataHelper(const QString &address, QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)), m_base(address)
{
    connect(m_manager, &QNetworkAccessManager::finished, this, &DadataHelper::replyFinished);
}

QString DadataHelper::statusCodeToStr(int status)
{
    switch (status) {
    case 200:
        return QStringLiteral("Запрос успешно обработан");
    case 400:
        return QStringLiteral("Некорректный запрос (невалидный JSON или XML)");
    case 401:
        return QStringLiteral("В запросе отсутствует API-ключ");
    case 403:
        return QStringLiteral("В запросе указан несуществующий API-ключ \nИли не подтверждена "
                              "почта \nИли исчерпан дневной лимит по количеству запросов");
    case 405:
        return QStringLiteral("Запрос сделан с методом, отличным от POST");
    case 413:
        return QStringLiteral("Слишком большая длина запроса или слишком много условий");
    case 429:
        return QStringLiteral("Слишком много запросов в секунду");
    default:
        return status >= 500 ? QStringLiteral("Произошла внутренняя ошибка сервиса") : QString();
    }
}

QNetworkRequest DadataHelper::Request(const QUrl &base, const QString &apiKey, int timeout)
{
    QNetworkRequest request(
        webAddress::WithPath(base, QStringLiteral("/suggestions/api/4_1/rs/findById/party")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Authorization", QStringLiteral("Token %1").arg(apiKey).toUtf8());
    request.setTransferTimeout(timeout);
    return request;
}

QByteArray DadataHelper::Body(const QString &taxNumber)
{
    const QByteArray array =
        QJsonDocument(QJsonArray{taxNumber.trimmed()}).toJson(QJsonDocument::Compact);
    // ["..."] less its brackets is the number as a JSON string.
    return "{ \"query\": " + array.mid(1, array.size() - 2) + " }";
}

QString DadataHelper::AnswerText(const QByteArray &body)
{
    const int zero = body.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? body : body.left(zero));
}

void DadataHelper::TrySend(QString taxNumber, const QString &apiKey, const QString &,
                           Enums::MacroNotifyType)
{
    taxNumber = taxNumber.trimmed();
    if (taxNumber.isEmpty()) {
        emit Result(Translator::Tr(QStringLiteral("INN not set")), QString());
        return;
    }
    m_manager->post(Request(m_base, apiKey, m_timeout), Body(taxNumber));
}

void DadataHelper::replyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    const QString status =
        statusCodeToStr(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    if (reply->error() != QNetworkReply::NoError) {
        emit Result(webAddress::FailureText(reply), status);
        return;
    }
    emit Result(AnswerText(reply->readAll()), status);
}
