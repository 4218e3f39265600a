#include "network/smshelper.h"

#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "network/httpanswer.h"
#include "network/smsgateways.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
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

// Whether a JSON gateway's reply is one of its own answers at all: an empty body, a web page
// or a redirect's text must not pass for an acceptance.
bool smsJsonAnswer(const QString &reply)
{
    return QJsonDocument::fromJson(reply.toUtf8()).isObject();
}

QString smsUnknownError()
{
    return Translator::Tr(QStringLiteral("Unknown error"));
}

QString smsOutcomeUnknown(const QString &why)
{
    return Translator::Tr(QStringLiteral("Outcome unknown, the message may have been sent: %1"))
        .arg(why);
}

constexpr int HttpPort = 80;
constexpr int HttpsPort = 443;
constexpr int SuccessClass = 2;
constexpr int StatusClass = 100;
} // namespace

SMSHelper::SMSHelper(const smsGatewayTable &table, bool log, QObject *parent)
    : QObject(parent), table(table), logEnabled(log), timer(new QTimer(this))
{
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &SMSHelper::timedOut);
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
    if (socket) {
        // Its result would be taken for this attempt's.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        socket.clear();
        timer->stop();
    }
    this->gateway = gateway;
    const outgoing out = Prepare(table, gateway, phone, text, params, password);
    if (!out.failure.isEmpty()) {
        emit SendResult(out.failure);
        return;
    }
    const QUrl url(out.address, QUrl::TolerantMode);
    const bool tls = url.scheme() == QLatin1String("https");
    if (!url.isValid() || url.host().isEmpty() || (!tls && url.scheme() != QLatin1String("http"))) {
        emit SendResult(QStringLiteral("%1: %2").arg(
            gateway, Translator::Tr(QStringLiteral("The gateway cannot be reached (error %1)"))
                         .arg(int(QAbstractSocket::HostNotFoundError))));
        return;
    }
    if (tls && !QSslSocket::supportsSsl()) {
        log(QStringLiteral("TrySend: no TLS library"));
        emit SendResult(QStringLiteral("%1: %2").arg(
            gateway, Translator::Tr(QStringLiteral("The gateway cannot be reached (error %1)"))
                         .arg(int(QAbstractSocket::SslInternalError))));
        return;
    }
    // The query holds the keys and the password.
    log(QStringLiteral("TrySend %1")
            .arg(url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)));

    QByteArray target =
        url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    const int defaultPort = tls ? HttpsPort : HttpPort;
    QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
    if (url.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(url.port());
    request = (out.post ? QByteArrayLiteral("POST ") : QByteArrayLiteral("GET ")) + target +
              " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n";
    if (out.post) {
        request += "Content-Type: application/json;charset=UTF-8\r\nAccept: "
                   "application/json\r\nX-Service-Key: " +
                   out.serviceKey + "\r\nContent-Length: " + QByteArray::number(out.body.size()) +
                   "\r\n\r\n" + out.body;
    } else {
        request += "Accept: */*\r\n\r\n";
    }
    received.clear();
    requestWritten = false;

    // Every signal is connected before connecting: a failure may be reported from inside the
    // connecting call itself.
    QSslSocket *secure = tls ? new QSslSocket(this) : nullptr;
    QAbstractSocket *connection = secure ? secure : new QTcpSocket(this);
    socket = connection;
    if (secure)
        connect(secure, &QSslSocket::encrypted, this, &SMSHelper::writeRequest);
    else
        connect(connection, &QAbstractSocket::connected, this, &SMSHelper::writeRequest);
    connect(connection, &QIODevice::readyRead, this, [this] { readAnswer(false); });
    connect(connection, &QAbstractSocket::disconnected, this, [this] { readAnswer(true); });
    connect(connection, &QAbstractSocket::errorOccurred, this, &SMSHelper::socketFailed);
    timer->start(table.replyTimeout);
    if (secure)
        secure->connectToHostEncrypted(url.host(), quint16(url.port(defaultPort)));
    else
        connection->connectToHost(url.host(), quint16(url.port(defaultPort)));
}

void SMSHelper::writeRequest()
{
    if (!socket || requestWritten)
        return;
    requestWritten = true;
    socket->write(request);
}

void SMSHelper::readAnswer(bool closed)
{
    if (!socket)
        return;
    received += socket->readAll();
    const httpAnswer answer = httpAnswer::Parse(received, closed);
    if (answer.result == httpAnswer::state::Incomplete)
        return;
    if (answer.result == httpAnswer::state::Malformed) {
        if (!requestWritten) {
            finish(Translator::Tr(QStringLiteral("The gateway cannot be reached (error %1)"))
                       .arg(int(QAbstractSocket::RemoteHostClosedError)));
            return;
        }
        finish(smsOutcomeUnknown(
            received.isEmpty()
                ? Translator::Tr(
                      QStringLiteral("the connection closed before the gateway answered"))
                : Translator::Tr(QStringLiteral("the gateway's answer was broken off"))));
        return;
    }
    if (answer.status / StatusClass != SuccessClass) {
        log(QStringLiteral("HTTP status %1").arg(answer.status));
        finish(Translator::Tr(QStringLiteral("The gateway answered with HTTP status %1"))
                   .arg(answer.status));
        return;
    }
    QByteArray body = answer.body;
    const int zero = body.indexOf('\0');
    if (zero >= 0)
        body.truncate(zero);
    finish(DecodeGatewayResult(gateway, QString::fromUtf8(body)));
}

void SMSHelper::socketFailed()
{
    if (!socket)
        return;
    const QAbstractSocket::SocketError error = socket->error();
    if (error == QAbstractSocket::RemoteHostClosedError) {
        // The end of the answer, or of the connection: its disconnected tells which.
        if (socket->state() == QAbstractSocket::UnconnectedState)
            readAnswer(true);
        return;
    }
    log(QStringLiteral("%1 (%2)").arg(int(error)).arg(socket->errorString()));
    if (requestWritten) {
        finish(smsOutcomeUnknown(
            Translator::Tr(QStringLiteral("the connection failed before the gateway answered"))));
        return;
    }
    // Qt's own error texts are not used: they may carry the address.
    finish(
        Translator::Tr(QStringLiteral("The gateway cannot be reached (error %1)")).arg(int(error)));
}

void SMSHelper::timedOut()
{
    if (!socket)
        return;
    if (requestWritten)
        finish(smsOutcomeUnknown(
            Translator::Tr(QStringLiteral("no answer came in the time allowed"))));
    else
        finish(Translator::Tr(QStringLiteral("The gateway did not answer in time")));
}

void SMSHelper::Cancel()
{
    if (!socket)
        return;
    if (requestWritten)
        finish(smsOutcomeUnknown(
            Translator::Tr(QStringLiteral("sending was cancelled before the gateway answered"))));
    else
        finish(Translator::Tr(QStringLiteral("Sending was cancelled")));
}

void SMSHelper::finish(const QString &result)
{
    timer->stop();
    if (socket) {
        QAbstractSocket *done = socket;
        socket.clear();
        done->disconnect(this);
        done->abort();
        done->deleteLater();
    }
    request.clear();
    received.clear();
    emit SendResult(QStringLiteral("%1: %2").arg(gateway, result));
}

QString SMSHelper::DecodeGatewayResult(const QString &gateway, const QString &reply) const
{
    log(QStringLiteral("decodeResult for %1: %2").arg(gateway, reply));
    if (gateway == Str::GW_BYTEHAND()) {
        if (!smsJsonAnswer(reply))
            return smsUnknownError();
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
            return smsUnknownError();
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
            return smsUnknownError();
        if (code >= 1)
            return QStringLiteral("OK (%1)").arg(SmsSent);
        const auto found = smsassistentCodes().constFind(code);
        return found == smsassistentCodes().cend() ? QString()
                                                   : smsPair(QString::number(code), *found);
    }
    if (gateway == Str::GW_EPOCHTA()) {
        if (!smsJsonAnswer(reply))
            return smsUnknownError();
        const QJsonObject json = smsJson(reply);
        if (!json.contains(QStringLiteral("error")))
            return QStringLiteral("OK (%1)").arg(smsAccepted());
        return smsPair(
            QString::number(smsTextToNumber(smsAsText(json.value(QStringLiteral("code"))))),
            smsAsText(json.value(QStringLiteral("error"))));
    }
    if (gateway == Str::GW_MAINSMS()) {
        if (!smsJsonAnswer(reply))
            return smsUnknownError();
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
        if (!smsJsonAnswer(reply))
            return smsUnknownError();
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
