#include "network/smshelper.h"

#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "network/smsgateways.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>

namespace {
// Record text must not end a pair, start another or cut the query: the characters that would
// are percent-encoded before the gateway's own replacements.
QString smsQueryValue(QString value)
{
    value.replace(QLatin1Char('%'), QLatin1String("%25"));
    value.replace(QLatin1Char('&'), QLatin1String("%26"));
    value.replace(QLatin1Char('#'), QLatin1String("%23"));
    value.replace(QLatin1Char('='), QLatin1String("%3D"));
    value.replace(QLatin1Char('+'), QLatin1String("%2B"));
    return value;
}

QString smsHex(QCryptographicHash::Algorithm algorithm, const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), algorithm).toHex());
}

QJsonObject smsJson(const QString &reply)
{
    return QJsonDocument::fromJson(reply.toUtf8()).object();
}

QString smsAsText(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

int smsAsNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    return number == double(int(number)) ? int(number) : 0;
}

// A decimal integer with white space around it; 0 when the text is none.
int smsTextToNumber(const QString &text, bool *ok = nullptr)
{
    return text.trimmed().toInt(ok, 10);
}

QString smsAccepted()
{
    return Translator::Tr(QStringLiteral("The message is accepted for delivery."));
}

QString smsPair(const QString &code, const QString &text)
{
    return QStringLiteral("%1 (%2)").arg(code, text);
}

const QString SmsSent = QStringLiteral("Сообщение отправлено.");

const QHash<int, QString> &smsruCodes()
{
    static const QHash<int, QString> codes{
        {100, "Сообщение принято к отправке."},
        {200, "Неправильный api_id"},
        {201, "Не хватает средств на лицевом счету"},
        {202, "Неправильно указан получатель"},
        {203, "Нет текста сообщения"},
        {204, "Имя отправителя не согласовано с администрацией"},
        {205, "Сообщение слишком длинное (превышает 8 СМС)"},
        {206, "Будет превышен или уже превышен дневной лимит на отправку сообщений"},
        {207, "На этот номер нельзя отправлять сообщения"},
        {208, "Параметр time указан неправильно"},
        {209, "Вы добавили этот номер (или один из номеров) в стоп-лист"},
        {210, "Используется GET, где необходимо использовать POST"},
        {211, "Метод не найден"},
        {212, "Текст сообщения необходимо передать в кодировке UTF-8"},
        {220, "Сервис временно недоступен, попробуйте чуть позже."},
        {230, "Сообщение не принято к отправке, так как на один номер в день нельзя отправлять "
              "более 60 сообщений."},
        {300, "Неправильный token"},
        {301, "Неправильный пароль, либо пользователь не найден"},
        {302, "Пользователь авторизован, но аккаунт не подтвержден"}};
    return codes;
}

const QHash<int, QString> &smsassistentCodes()
{
    static const QHash<int, QString> codes{
        {-1, "недостаточно средств"},
        {-2, "неправильный логин или пароль"},
        {-3, "отсутствует текст сообщения"},
        {-4, "некорректное значение номера получателя"},
        {-5, "некорректное значение отправителя сообщения"},
        {-6, "отсутствует логин"},
        {-7, "отсутствует пароль"},
        {-10, "сервис временно недоступен"},
        {-11, "некорректное значение ID сообщения"},
        {-12, "другая ошибка"},
        {-13, "заблокировано"},
        {-14, "запрос не укладывается в ограничения по времени на отправку SMS"},
        {-15, "некорректное значение даты отправки рассылки"}};
    return codes;
}

const QHash<int, QString> &mainsmsCodes()
{
    static const QHash<int, QString> codes{
        {1, "Параметр project пуст"},
        {2, "Неверная подпись запроса(параметр sign)"},
        {3, "Параметр message пуст"},
        {4, "Параметр recipients пуст"},
        {5, "Проект с таким именем не найден"},
        {6, "Параметр recipients не содержит ни одного получателя"},
        {7, "Недостаточно денег на счету"},
        {8, "invalid sender"},
        {9, "Имя отправителя не проверено"},
        {10, "Проект выключен"}};
    return codes;
}

// What a transfer that brought no usable reply reports. Qt's own error texts are not used:
// they carry the address, query and keys included.
QString smsFailure(const QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status > 0)
        return Translator::Tr(QStringLiteral("The gateway answered with HTTP status %1"))
            .arg(status);
    if (reply->error() == QNetworkReply::OperationCanceledError ||
        reply->error() == QNetworkReply::TimeoutError)
        return Translator::Tr(QStringLiteral("The gateway did not answer in time"));
    return Translator::Tr(QStringLiteral("The gateway cannot be reached (error %1)"))
        .arg(int(reply->error()));
}
} // namespace

SMSHelper::SMSHelper(const smsGatewayTable &table, bool log, QObject *parent)
    : QObject(parent), manager(new QNetworkAccessManager(this)), table(table), logEnabled(log)
{
    connect(manager, &QNetworkAccessManager::finished, this, &SMSHelper::replyFinished);
}

void SMSHelper::log(const QString &line) const
{
    if (logEnabled && logger::instance())
        logger::instance()->Write(line);
}

SMSHelper::outgoing SMSHelper::Prepare(const smsGatewayTable &table, const QString &gateway,
                                       const QString &phone, const QString &text,
                                       const QString &params, const QString &password)
{
    outgoing out;
    const QString message = text.trimmed();
    if (message.isEmpty()) {
        out.failure = Translator::Tr(QStringLiteral("Message text not set"));
        return out;
    }
    QStringList parts = params.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.size() < 2)
        parts = params.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    const QStringList accepted = table.smsGatewayParams.values(gateway);

    QStringList query;
    QMap<QString, QString> values;
    QString privateKey;
    for (const QString &part : qAsConst(parts)) {
        const QString pair = part.trimmed();
        const QStringList pieces = pair.split(QLatin1Char('='));
        if (pieces.size() != 2)
            continue;
        const QString &name = pieces.at(0);
        const QString &value = pieces.at(1);
        if (!accepted.contains(name)) {
            out.failure = Translator::Tr(QStringLiteral("Parameter %1 not handled")).arg(name);
            return out;
        }
        if (value.isEmpty() || value == QStringLiteral("<%1>").arg(name)) {
            out.failure = Translator::Tr(QStringLiteral("Parameter %1 not set")).arg(name);
            return out;
        }
        if (name == QLatin1String("privatekey")) {
            privateKey = value;
            continue;
        }
        query << pair;
        values.insert(name, value);
    }
    if (values.isEmpty()) {
        out.failure = Translator::Tr(QStringLiteral("Fill in the SMS gateway parameters"));
        return out;
    }
    const QString passwordName = table.smsGatewayPasswordParams.value(gateway);
    if (!passwordName.isEmpty()) {
        if (password.isEmpty()) {
            out.failure = Translator::Tr(
                QStringLiteral("Set password in object SMS gateways, field Password"));
            return out;
        }
        query << passwordName + QLatin1Char('=') + smsQueryValue(password);
        values.insert(passwordName, password);
    }

    // A JSON body needs no escaping of its own.
    const bool post = gateway == Str::GW_BYTEHAND();
    QString sending = post ? message : smsQueryValue(message);
    const QList<QPair<QString, QString>> replaces = table.smsGatewayReplaces.value(gateway);
    for (const auto &replace : replaces)
        sending.replace(replace.first, replace.second);

    const QString endpoint = table.smsGatewayUrls.value(gateway);
    QString number = phone;
    if (gateway == Str::GW_MAINSMS() || gateway == Str::GW_EPOCHTA())
        number.remove(QLatin1Char('+'));
    const QString phoneName = table.smsGatewayPhoneParams.value(gateway);
    query << phoneName + QLatin1Char('=') + smsQueryValue(number);
    values.insert(phoneName, number);
    const QString textName = table.smsGatewayTextParams.value(gateway);
    query << textName + QLatin1Char('=') + sending;
    values.insert(textName, message);

    const QString signName = table.smsGatewaySignParams.value(gateway);
    if (gateway == Str::GW_EPOCHTA()) {
        values.insert(QStringLiteral("version"), QStringLiteral("3.0"));
        values.insert(QStringLiteral("action"), QStringLiteral("sendSMS"));
        const QString signed_ = values.values().join(QString()) + privateKey;
        query << signName + QLatin1Char('=') + smsHex(QCryptographicHash::Md5, signed_);
    } else if (gateway == Str::GW_MAINSMS()) {
        QStringList sorted = values.values();
        std::sort(sorted.begin(), sorted.end());
        sorted << privateKey;
        const QString sha = smsHex(QCryptographicHash::Sha1, sorted.join(QLatin1Char(';')));
        query << signName + QLatin1Char('=') + smsHex(QCryptographicHash::Md5, sha);
    }

    if (post) {
        out.post = true;
        out.address = endpoint;
        out.serviceKey = values.value(QStringLiteral("key")).toUtf8();
        const QJsonObject body{{QStringLiteral("sender"), values.value(QStringLiteral("from"))},
                               {QStringLiteral("receiver"), phone},
                               {QStringLiteral("text"), sending}};
        out.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
        return out;
    }
    out.address = endpoint + query.join(QLatin1Char('&'));
    return out;
}

void SMSHelper::TrySend(QString gateway, QString phone, QString text, QString params,
                        QString password)
{
    this->gateway = gateway;
    if (pending) {
        // Its result would be taken for this attempt's.
        QNetworkReply *old = pending;
        pending.clear();
        old->abort();
    }
    const outgoing out = Prepare(table, gateway, phone, text, params, password);
    if (!out.failure.isEmpty()) {
        emit SendResult(out.failure);
        return;
    }
    const QUrl url(out.address, QUrl::TolerantMode);
    QNetworkRequest request(url);
    request.setTransferTimeout(table.replyTimeout);
    if (out.post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/json;charset=UTF-8"));
        request.setRawHeader("Accept", "application/json");
        request.setRawHeader("X-Service-Key", out.serviceKey);
        pending = manager->post(request, out.body);
        return;
    }
    // The query holds the keys and the password.
    log(QStringLiteral("TrySend %1")
            .arg(url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)));
    pending = manager->get(request);
}

void SMSHelper::replyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != pending)
        return;
    pending.clear();
    if (reply->error() != QNetworkReply::NoError) {
        const QString failure = smsFailure(reply);
        log(QStringLiteral("%1 (%2)").arg(int(reply->error())).arg(failure));
        emit SendResult(QStringLiteral("%1: %2").arg(gateway, failure));
        return;
    }
    QByteArray body = reply->readAll();
    const int zero = body.indexOf('\0');
    if (zero >= 0)
        body.truncate(zero);
    const QString result = DecodeGatewayResult(gateway, QString::fromUtf8(body));
    emit SendResult(QStringLiteral("%1: %2").arg(gateway, result));
}

QString SMSHelper::DecodeGatewayResult(const QString &gateway, const QString &reply) const
{
    log(QStringLiteral("decodeResult for %1: %2").arg(gateway, reply));
    if (gateway == Str::GW_BYTEHAND()) {
        const QJsonObject json = smsJson(reply);
        if (smsAsText(json.value(QStringLiteral("result"))) != QLatin1String("error"))
            return smsAccepted();
        return smsPair(
            QString::number(smsTextToNumber(smsAsText(json.value(QStringLiteral("id"))))),
            smsAsText(json.value(QStringLiteral("message"))));
    }
    if (gateway == Str::GW_SMSRU()) {
        const QStringList lines = reply.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (lines.isEmpty())
            return QString();
        const int code = smsTextToNumber(lines.first());
        const auto found = smsruCodes().constFind(code);
        return found == smsruCodes().cend() ? QString() : smsPair(QString::number(code), *found);
    }
    if (gateway == Str::GW_SMSC()) {
        const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8());
        if (!document.isObject())
            return Translator::Tr(QStringLiteral("Unknown error"));
        const QJsonObject json = document.object();
        if (json.contains(QStringLiteral("err"))) {
            return smsPair(Translator::Tr(QStringLiteral("The message is not accepted")),
                           json.value(QStringLiteral("err")).toVariant().toString());
        }
        return QStringLiteral("OK (%1)").arg(smsAccepted());
    }
    if (gateway == Str::GW_SMSASSISTENT()) {
        bool ok = false;
        const int code = smsTextToNumber(reply, &ok);
        if (!ok)
            return Translator::Tr(QStringLiteral("Unknown error"));
        if (code >= 1)
            return QStringLiteral("OK (%1)").arg(SmsSent);
        const auto found = smsassistentCodes().constFind(code);
        return found == smsassistentCodes().cend() ? QString()
                                                   : smsPair(QString::number(code), *found);
    }
    if (gateway == Str::GW_EPOCHTA()) {
        const QJsonObject json = smsJson(reply);
        if (!json.contains(QStringLiteral("error")))
            return QStringLiteral("OK (%1)").arg(smsAccepted());
        return smsPair(
            QString::number(smsTextToNumber(smsAsText(json.value(QStringLiteral("code"))))),
            smsAsText(json.value(QStringLiteral("error"))));
    }
    if (gateway == Str::GW_MAINSMS()) {
        const QJsonObject json = smsJson(reply);
        const QString status = smsAsText(json.value(QStringLiteral("status")));
        if (!json.contains(QStringLiteral("error")) || status == QLatin1String("success"))
            return smsPair(status, SmsSent);
        const int code = smsAsNumber(json.value(QStringLiteral("error")));
        const auto found = mainsmsCodes().constFind(code);
        return smsPair(QString::number(code), found == mainsmsCodes().cend()
                                                  ? smsAsText(json.value(QStringLiteral("message")))
                                                  : *found);
    }
    if (gateway == Str::GW_SMSPILOT()) {
        const QJsonObject json = smsJson(reply);
        if (!json.contains(QStringLiteral("error"))) {
            const QJsonArray send = json.value(QStringLiteral("send")).toArray();
            if (send.isEmpty())
                return QString();
            return smsPair(smsAsText(send.first().toObject().value(QStringLiteral("status"))),
                           smsAccepted());
        }
        const QJsonObject error = json.value(QStringLiteral("error")).toObject();
        return smsPair(
            QString::number(smsTextToNumber(smsAsText(error.value(QStringLiteral("code"))))),
            smsAsText(error.value(QStringLiteral("description_ru"))));
    }
    if (gateway == Str::GW_UNISENDER()) {
        log(QStringLiteral("UNISENDER ANSWER %1").arg(reply));
        const QJsonObject json = smsJson(reply);
        if (!json.contains(QStringLiteral("error")))
            return QStringLiteral("OK (%1)").arg(smsAccepted());
        return smsPair(smsAsText(json.value(QStringLiteral("code"))),
                       smsAsText(json.value(QStringLiteral("error"))));
    }
    if (gateway == Str::GW_TARGETSMS()) {
        bool ok = false;
        smsTextToNumber(reply, &ok);
        return ok ? QStringLiteral("OK (%1)").arg(smsAccepted()) : reply;
    }
    if (gateway == Str::GW_TEXTLOCAL()) {
        const QJsonObject json = smsJson(reply);
        if (smsAsText(json.value(QStringLiteral("status"))) == QLatin1String("success"))
            return QStringLiteral("Message accepted for sending.");
        const QJsonArray errors = json.value(QStringLiteral("errors")).toArray();
        if (errors.isEmpty())
            return QStringLiteral("Undefined send result. Please contact the developers.");
        const QJsonObject first = errors.first().toObject();
        return smsPair(QString::number(smsAsNumber(first.value(QStringLiteral("code")))),
                       smsAsText(first.value(QStringLiteral("message"))));
    }
    return QString();
}
