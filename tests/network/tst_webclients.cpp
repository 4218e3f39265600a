#include "core/logger.h"
#include "davproxy.h"
#include "davserver.h"
#include "httpsstandin.h"
#include "network/clouddeadline.h"
#include "network/dadatahelper.h"
#include "network/downloadqueue.h"
#include "network/httpanswer.h"
#include "network/morpherhelper.h"
#include "network/smsgateways.h"
#include "network/smshelper.h"
#include "network/yandex.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {
using smsPairs = QList<QPair<QString, QString>>;

const QStringList SmsIds{"smsru",   "bytehand",     "smspilot",  "epochta",   "smsc",
                         "mainsms", "smsassistent", "unisender", "targetsms", "textlocal"};

// The gateway table with every endpoint on the stand-in: "/<identifier>?" for the GET
// gateways, "/bytehand" for the POST one.
smsGatewayTable smsStandInTable(const QString &base)
{
    QHash<QString, QString> addresses;
    for (const QString &id : SmsIds)
        addresses.insert(id, base + "/" + id + (id == "bytehand" ? "" : "?"));
    smsGatewayTable table = smsGatewayTable::Build(addresses);
    table.replyTimeout = 5000;
    return table;
}

QString md5(const QByteArray &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

QString sha1(const QByteArray &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

QStringList joined(const smsPairs &pairs)
{
    QStringList texts;
    for (const auto &pair : pairs)
        texts << pair.first + "=" + pair.second;
    return texts;
}
} // namespace

#include <memory>

namespace {
struct davResult
{
    int status;
    QString verb;
    QString name;
    QByteArray body;
};

davResult davAt(const QSignalSpy &spy, int index)
{
    const QList<QVariant> args = spy.at(index);
    return {args.at(0).toInt(), args.at(1).toString(), args.at(2).toString(),
            args.at(3).toByteArray()};
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

// The declension and company-lookup clients: what they send and read, and their calls
// against the HTTPS stand-in.
class tst_WebClients : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void declensionUrl_data();
    void declensionUrl();
    void remains_data();
    void remains();
    void loggedUrlHidesToken();
    void statusTexts_data();
    void statusTexts();
    void companyBody_data();
    void companyBody();
    void answerCutAtZero();
    void blankTextsSendNothing();
    void declensionCall();
    void declensionFailures_data();
    void declensionFailures();
    void companyCall();
    void companyStatuses_data();
    void companyStatuses();
    void untrustedCertificateFails();
    void silentServiceTimesOut();
    void smsRequestForms_data();
    void smsRequestForms();
    void smsJsonPost();
    void smsChecks_data();
    void smsChecks();
    void smsDecoding_data();
    void smsDecoding();
    void smsFaults_data();
    void smsFaults();
    void smsCancel();
    void httpAnswers_data();
    void httpAnswers();
    void smsInterimAnswerSkipped();
    void smsRecordTextStaysOneValue_data();
    void smsRecordTextStaysOneValue();
    void smsHttpsPeerVerified();
    void smsLogKeepsSecrets();
    // The cloud-disk client against a real nginx WebDAV server.
    void folderIsNormalised_data();
    void folderIsNormalised();
    void putChainMakesTheFoldersFirst();
    void putIntoExistingFolders();
    void wrongPasswordIsAFailure();
    void slowUploadPushesBackItsOwnDeadline_data();
    void slowUploadPushesBackItsOwnDeadline();
    void wholeBody_data();
    void wholeBody();
    void cutDownloadIsAFailure();
    void unreadableFileEndsTheChain();
    void emptyAddressSendsNothing();
    void replyAfterAbortIsNotReported();
    void namesRoundTrip_data();
    void namesRoundTrip();
    void repliesAreReleased();
    void itemsOfADownload_data();
    void itemsOfADownload();
    void savedOnlyIntoTheRecordFolder();
    void queueKeepsRequesterAndFlags();

private:
    // One attempt; the result text, or "<none>" when none came.
    QString smsSend(SMSHelper &client, const QString &gateway, const QString &phone,
                    const QString &text, const QString &params, const QString &password);

    httpsStandIn m_server;
    httpsStandIn m_plain;
    davServer m_dav;
    QTemporaryDir m_local;
    std::unique_ptr<Yandex> m_client;
};

void tst_WebClients::initTestCase()
{
    QVERIFY2(m_server.Start(), "the HTTPS stand-in needs openssl and TLS");
    m_server.TrustInThisProcess();
    QVERIFY(m_plain.StartPlain());
    // A missing install shows here, not as a skipped test.
    QVERIFY2(m_dav.Start(), qPrintable(m_dav.Error()));
    QVERIFY(QDir(m_dav.Root()).mkpath(QStringLiteral("tirn")));
}

void tst_WebClients::init()
{
    m_client = std::make_unique<Yandex>(m_dav.Address(), davServer::Authorisation(),
                                        QStringLiteral("tirn"), false, nullptr);
    m_dav.ClearLog();
}


void tst_WebClients::declensionUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("expected");
    const QString base = QStringLiteral("https://host:8443");
    QTest::newRow("russian") << "Иван" << int(QLocale::Russian) << QString()
                             << base + "/russian/declension?s=%D0%98%D0%B2%D0%B0%D0%BD&format=json";
    QTest::newRow("ukrainian") << "a" << int(QLocale::Ukrainian) << QString()
                               << base + "/ukrainian/declension?s=a&format=json";
    QTest::newRow("kazakh") << "a" << int(QLocale::Kazakh) << QString()
                            << base + "/qazaq/declension?s=a&format=json";
    QTest::newRow("any other language is russian") << "a" << int(QLocale::AnyLanguage) << QString()
                                                   << base + "/russian/declension?s=a&format=json";
    QTest::newRow("trimmed, blanks and & encoded")
        << "  a b&c-._~  " << int(QLocale::Russian) << QString()
        << base + "/russian/declension?s=a%20b%26c-._~&format=json";
    QTest::newRow("token appended") << "a" << int(QLocale::Russian) << "1f2e-77"
                                    << base + "/russian/declension?s=a&format=json&token=1f2e-77";
    QTest::newRow("a token cannot add keys")
        << "a" << int(QLocale::Russian) << "x&format=xml"
        << base + "/russian/declension?s=a&format=json&token=x%26format%3Dxml";
}

void tst_WebClients::declensionUrl()
{
    QFETCH(QString, text);
    QFETCH(int, language);
    QFETCH(QString, token);
    QFETCH(QString, expected);
    const QUrl url = MorpherHelper::DeclensionUrl(QUrl(QStringLiteral("https://host:8443")), text,
                                                  QLocale::Language(language), token);
    QCOMPARE(QString::fromLatin1(url.toEncoded()), expected);
}

void tst_WebClients::remains_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("remains");
    QTest::newRow("count") << "<?xml version=\"1.0\"?><int>987</int>" << 987;
    QTest::newRow("nothing between") << "<int></int>" << 0;
    QTest::newRow("no number") << "<int>many</int>" << 0;
    QTest::newRow("no <int>") << "<error>1</error>" << -1;
    QTest::newRow("no closing") << "<int>987" << -1;
    QTest::newRow("empty") << QString() << -1;
}

void tst_WebClients::remains()
{
    QFETCH(QString, body);
    QFETCH(int, remains);
    QCOMPARE(MorpherHelper::ParseRemains(body), remains);
}

void tst_WebClients::loggedUrlHidesToken()
{
    const QUrl url = MorpherHelper::DeclensionUrl(QUrl(QStringLiteral("https://host")), "a",
                                                  QLocale::Russian, "secret-token");
    const QString logged = MorpherHelper::LoggedUrl(url);
    QVERIFY(!logged.contains("secret-token"));
    QVERIFY2(logged.contains("s=a") && logged.contains("token=***"), qPrintable(logged));
}

void tst_WebClients::statusTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("200") << 200 << "Запрос успешно обработан";
    QTest::newRow("403") << 403
                         << "В запросе указан несуществующий API-ключ \nИли не подтверждена "
                            "почта \nИли исчерпан дневной лимит по количеству запросов";
    QTest::newRow("429") << 429 << "Слишком много запросов в секунду";
    QTest::newRow("500") << 500 << "Произошла внутренняя ошибка сервиса";
    QTest::newRow("502") << 502 << "Произошла внутренняя ошибка сервиса";
    QTest::newRow("404") << 404 << QString();
    QTest::newRow("no status") << 0 << QString();
}

void tst_WebClients::statusTexts()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QCOMPARE(DadataHelper::statusCodeToStr(status), text);
}

void tst_WebClients::companyBody_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("trimmed") << " 7707083893 " << QByteArray("{ \"query\": \"7707083893\" }");
    QTest::newRow("quote and backslash escaped")
        << "77\"0\\1" << QByteArray("{ \"query\": \"77\\\"0\\\\1\" }");
}

void tst_WebClients::companyBody()
{
    QFETCH(QString, number);
    QFETCH(QByteArray, body);
    QCOMPARE(DadataHelper::Body(number), body);
    QJsonParseError error;
    QJsonDocument::fromJson(body, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
}

void tst_WebClients::answerCutAtZero()
{
    QCOMPARE(DadataHelper::AnswerText(QByteArray("{}\0tail", 7)), QStringLiteral("{}"));
}

void tst_WebClients::blankTextsSendNothing()
{
    const int before = m_server.requests.size();
    MorpherHelper morpher(m_server.Address(), false, nullptr);
    QSignalSpy declined(&morpher, &MorpherHelper::Result);
    morpher.TrySend("   ", QLocale::Russian, QString(), Enums::MN_Always);
    QCOMPARE(declined.size(), 1);
    QCOMPARE(declined.first().at(0).toString(), QStringLiteral("Message text not set"));
    QCOMPARE(declined.first().at(1).toInt(), -1);

    DadataHelper dadata(m_server.Address(), nullptr);
    QSignalSpy found(&dadata, &DadataHelper::Result);
    dadata.TrySend(" \t", "key", "secret", Enums::MN_Always);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().at(0).toString(), QStringLiteral("INN not set"));
    QCOMPARE(found.first().at(1).toString(), QString());
    QTest::qWait(50);
    QCOMPARE(m_server.requests.size(), before);
}

void tst_WebClients::declensionCall()
{
    m_server.requests.clear();
    m_server.SetAnswer("/ukrainian/declension", {200, "{\"Р\":\"a\",\"З\":\"b\"}"});
    m_server.SetAnswer("/get_queries_left_for_today", {200, "<int>987</int>"});
    MorpherHelper morpher(m_server.Address(), false, nullptr);
    QSignalSpy result(&morpher, &MorpherHelper::Result);
    morpher.TrySend(" Тарас ", QLocale::Ukrainian, "tok", Enums::MN_Always);
    QVERIFY(result.wait(10000));
    QCOMPARE(result.first().at(0).toString(), QStringLiteral("{\"Р\":\"a\",\"З\":\"b\"}"));
    QCOMPARE(result.first().at(1).toInt(), 987);
    QCOMPARE(m_server.requests.size(), 2);
    QCOMPARE(m_server.requests.at(0).method, QByteArray("GET"));
    QCOMPARE(m_server.requests.at(0).target,
             QByteArray("/ukrainian/declension?s=%D0%A2%D0%B0%D1%80%D0%B0%D1%81&format=json"
                        "&token=tok"));
    QCOMPARE(m_server.requests.at(1).target, QByteArray("/get_queries_left_for_today"));
}

void tst_WebClients::declensionFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("countAsked");
    QTest::addColumn<QString>("result");
    QTest::newRow("service error with body")
        << 402 << QByteArray("{\"code\":5}") << true << "{\"code\":5}";
    QTest::newRow("error without body") << 500 << QByteArray() << false << "401 (";
}

void tst_WebClients::declensionFailures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, countAsked);
    QFETCH(QString, result);
    m_server.requests.clear();
    m_server.SetAnswer("/russian/declension", {status, body});
    m_server.SetAnswer("/get_queries_left_for_today", {200, "<int>3</int>"});
    MorpherHelper morpher(m_server.Address(), false, nullptr);
    QSignalSpy spy(&morpher, &MorpherHelper::Result);
    morpher.TrySend("x", QLocale::Russian, QString(), Enums::MN_IfFailed);
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.size(), 1);
    QVERIFY2(spy.first().at(0).toString().startsWith(result),
             qPrintable(spy.first().at(0).toString()));
    QCOMPARE(spy.first().at(1).toInt(), countAsked ? 3 : -1);
    QCOMPARE(m_server.requests.size(), countAsked ? 2 : 1);
}

void tst_WebClients::companyCall()
{
    m_server.requests.clear();
    const QByteArray answer = "{\"suggestions\":[{\"value\":\"Firm\"}]}";
    m_server.SetAnswer("/suggestions/api/4_1/rs/findById/party", {200, answer});
    DadataHelper dadata(m_server.Address(), nullptr);
    QSignalSpy result(&dadata, &DadataHelper::Result);
    dadata.TrySend(" 7707083893 ", " key ", "secret-one", Enums::MN_Always);
    QVERIFY(result.wait(10000));
    dadata.TrySend("7707083893", " key ", "secret-two", Enums::MN_IfFailed);
    QVERIFY(result.wait(10000));
    QCOMPARE(result.first().at(0).toString(), QString::fromUtf8(answer));
    QCOMPARE(result.first().at(1).toString(), QStringLiteral("Запрос успешно обработан"));
    QCOMPARE(m_server.requests.size(), 2);
    const httpsStandIn::request &sent = m_server.requests.first();
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.target, QByteArray("/suggestions/api/4_1/rs/findById/party"));
    QCOMPARE(sent.headers.value("authorization"), QByteArray("Token  key"));
    QCOMPARE(sent.headers.value("content-type"), QByteArray("application/json"));
    QCOMPARE(sent.headers.value("accept"), QByteArray("application/json"));
    QCOMPARE(sent.body, QByteArray("{ \"query\": \"7707083893\" }"));
    // The secret key changes nothing that is sent.
    QCOMPARE(m_server.requests.at(1).body, sent.body);
    QCOMPARE(m_server.requests.at(1).headers, sent.headers);
    QVERIFY(!sent.body.contains("secret") && !sent.headers.values().join().contains("secret"));
}

void tst_WebClients::companyStatuses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("403") << 403 << QStringLiteral("201 (") << DadataHelper::statusCodeToStr(403);
    QTest::newRow("503") << 503 << QStringLiteral("403 (")
                         << QStringLiteral("Произошла внутренняя ошибка сервиса");
    QTest::newRow("404") << 404 << QStringLiteral("203 (") << QString();
}

void tst_WebClients::companyStatuses()
{
    QFETCH(int, status);
    QFETCH(QString, result);
    QFETCH(QString, text);
    m_server.SetAnswer("/suggestions/api/4_1/rs/findById/party", {status, "{\"a\":1}"});
    DadataHelper dadata(m_server.Address(), nullptr);
    QSignalSpy spy(&dadata, &DadataHelper::Result);
    dadata.TrySend("1", "key", QString(), Enums::MN_Always);
    QVERIFY(spy.wait(10000));
    QVERIFY2(spy.first().at(0).toString().startsWith(result),
             qPrintable(spy.first().at(0).toString()));
    QCOMPARE(spy.first().at(1).toString(), text);
}

void tst_WebClients::untrustedCertificateFails()
{
    // Another server with a certificate of its own, which this process does not trust: the
    // key is never handed to it.
    httpsStandIn other;
    QVERIFY(other.Start());
    other.SetAnswer("/suggestions/api/4_1/rs/findById/party", {200, "{}"});
    DadataHelper dadata(other.Address(), nullptr);
    QSignalSpy spy(&dadata, &DadataHelper::Result);
    dadata.TrySend("1", "key", QString(), Enums::MN_Always);
    QVERIFY(spy.wait(10000));
    QVERIFY2(spy.first().at(0).toString().startsWith("6 ("),
             qPrintable(spy.first().at(0).toString()));
    QVERIFY(other.requests.isEmpty());

    MorpherHelper morpher(other.Address(), false, nullptr);
    QSignalSpy declined(&morpher, &MorpherHelper::Result);
    morpher.TrySend("x", QLocale::Russian, "tok", Enums::MN_Always);
    QVERIFY(declined.wait(10000));
    QCOMPARE(declined.first().at(1).toInt(), -1);
    QVERIFY(other.requests.isEmpty());
}

void tst_WebClients::silentServiceTimesOut()
{
    m_server.SetAnswer("/russian/declension", {200, QByteArray(), true});
    m_server.SetAnswer("/suggestions/api/4_1/rs/findById/party", {200, QByteArray(), true});
    MorpherHelper morpher(m_server.Address(), false, nullptr);
    morpher.SetTimeout(300);
    QSignalSpy declined(&morpher, &MorpherHelper::Result);
    morpher.TrySend("x", QLocale::Russian, QString(), Enums::MN_Always);
    QVERIFY(declined.wait(10000));
    QVERIFY2(declined.first().at(0).toString().startsWith("5 ("),
             qPrintable(declined.first().at(0).toString()));
    QCOMPARE(declined.first().at(1).toInt(), -1);

    DadataHelper dadata(m_server.Address(), nullptr);
    dadata.SetTimeout(300);
    QSignalSpy found(&dadata, &DadataHelper::Result);
    dadata.TrySend("1", "key", QString(), Enums::MN_Always);
    QVERIFY(found.wait(10000));
    QVERIFY2(found.first().at(0).toString().startsWith("5 ("),
             qPrintable(found.first().at(0).toString()));
}

QString tst_WebClients::smsSend(SMSHelper &client, const QString &gateway, const QString &phone,
                                const QString &text, const QString &params,
                                const QString &password)
{
    QSignalSpy results(&client, &SMSHelper::SendResult);
    client.TrySend(gateway, phone, text, params, password);
    if (results.isEmpty() && !results.wait(10000))
        return QStringLiteral("<none>");
    // Exactly one result per attempt.
    QTest::qWait(20);
    if (results.size() != 1)
        return QStringLiteral("<%1 results>").arg(results.size());
    return results.first().at(0).toString();
}

void tst_WebClients::smsRequestForms_data()
{
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("rawText");
    const QString text = "a b:c/d";
    QTest::newRow("smsru") << "smsru" << "api_id=A, test=1" << "p"
                           << QStringList{"api_id=A", "test=1", "password=p", "to=+7900",
                                          "text=" + text}
                           << "text=a+b%3Ac%2Fd";
    QTest::newRow("smsru pairs joined by &")
        << "smsru" << "api_id=A&test=1" << "p"
        << QStringList{"api_id=A", "test=1", "password=p", "to=+7900", "text=" + text}
        << "text=a+b%3Ac%2Fd";
    QTest::newRow("smsru pair without = or with two skipped")
        << "smsru" << "api_id=A, junk, x=y=z" << "p"
        << QStringList{"api_id=A", "password=p", "to=+7900", "text=" + text} << QString();
    QTest::newRow("smsc") << "smsc" << "login=L, sender=S" << "pw"
                          << QStringList{"login=L", "sender=S", "psw=pw", "phones=+7900",
                                         "mes=" + text}
                          << "mes=a%20b:c/d";
    // The signature over the values in the order of their names (action, key, phone, sender,
    // text, version), then the private key; the phone without its plus.
    QTest::newRow("epochta") << "epochta" << "key=K, sender=S, privatekey=SECRETPK" << ""
                             << QStringList{"key=K", "sender=S", "phone=7900", "text=" + text,
                                            "sum=" + md5("sendSMSK7900Sa b:c/d3.0SECRETPK")}
                             << "text=a%20b:c/d";
    QTest::newRow("mainsms") << "mainsms" << "project=P, sender=S, privatekey=SECRETPK" << ""
                             << QStringList{"project=P", "sender=S", "recipients=7900",
                                            "message=" + text,
                                            "sign=" + md5(sha1("7900;P;S;a b:c/d;SECRETPK")
                                                              .toLatin1())}
                             << QString();
    QTest::newRow("smsassistent") << "smsassistent" << "user=U, sender=S" << "pw"
                                  << QStringList{"user=U", "sender=S", "password=pw",
                                                 "recipient=+7900", "message=" + text}
                                  << "message=a%20b:c/d";
    QTest::newRow("smspilot") << "smspilot" << "apikey=K, test=1" << "ignored"
                              << QStringList{"apikey=K", "test=1", "to=+7900", "send=" + text}
                              << QString();
    QTest::newRow("unisender") << "unisender" << "api_key=K, sender=S" << ""
                               << QStringList{"api_key=K", "sender=S", "phone=+7900",
                                              "text=" + text}
                               << QString();
    QTest::newRow("targetsms") << "targetsms" << "user=U, sadr=S" << "pw"
                               << QStringList{"user=U", "sadr=S", "pwd=pw", "dadr=+7900",
                                              "text=" + text}
                               << QString();
    QTest::newRow("textlocal") << "textlocal" << "apiKey=K, sender=S" << ""
                               << QStringList{"apiKey=K", "sender=S", "numbers=+7900",
                                              "message=" + text}
                               << QString();
}

void tst_WebClients::smsRequestForms()
{
    QFETCH(QString, gateway);
    QFETCH(QString, params);
    QFETCH(QString, password);
    QFETCH(QStringList, pairs);
    QFETCH(QString, rawText);
    const smsGatewayTable table = smsStandInTable(m_plain.Address());
    for (const QString &id : SmsIds)
        m_plain.SetAnswer("/" + id.toLatin1(), {200, id == "smsru" ? "100\n2017-1" : "{}"});
    m_plain.requests.clear();
    m_plain.counts.clear();
    SMSHelper client(table, false, nullptr);
    const QString result = smsSend(client, gateway, "+7900", " a b:c/d ", params, password);
    QVERIFY2(result.startsWith(gateway + ": "), qPrintable(result));
    if (gateway == "smsru")
        QCOMPARE(result, QStringLiteral("smsru: 100 (Сообщение принято к отправке.)"));
    QCOMPARE(m_plain.requests.size(), 1);
    QCOMPARE(m_plain.counts.value("/" + gateway.toLatin1()), 1);
    const httpsStandIn::request &sent = m_plain.requests.first();
    QCOMPARE(sent.method, QByteArray("GET"));
    QCOMPARE(joined(httpsStandIn::Pairs(sent.target)), pairs);
    if (!rawText.isEmpty())
        QVERIFY2(sent.target.contains(rawText.toLatin1()), sent.target.constData());
    QVERIFY(!sent.target.contains("privatekey") && !sent.target.contains("SECRETPK"));
}

void tst_WebClients::smsJsonPost()
{
    const smsGatewayTable table = smsStandInTable(m_plain.Address());
    m_plain.SetAnswer("/bytehand", {200, "{\"result\":\"created\"}"});
    m_plain.requests.clear();
    SMSHelper client(table, false, nullptr);
    const QString result =
        smsSend(client, "bytehand", "+7900", "50% off & more", "id=77, key=KEY, from=Shop", "");
    QCOMPARE(result, QStringLiteral("bytehand: The message is accepted for delivery."));
    QCOMPARE(m_plain.requests.size(), 1);
    const httpsStandIn::request &sent = m_plain.requests.first();
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.target, QByteArray("/bytehand"));
    QCOMPARE(sent.headers.value("content-type"), QByteArray("application/json;charset=UTF-8"));
    QCOMPARE(sent.headers.value("accept"), QByteArray("application/json"));
    QCOMPARE(sent.headers.value("x-service-key"), QByteArray("KEY"));
    const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
    QCOMPARE(body, (QJsonObject{{"sender", "Shop"}, {"receiver", "+7900"}, {"text", "50% off & more"}}));
    QVERIFY(!sent.body.contains("77"));
}

void tst_WebClients::smsChecks_data()
{
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("result");
    QTest::newRow("blank text") << "smsru" << " \n " << "api_id=A" << "p" << "Message text not set";
    QTest::newRow("template left") << "smsru" << "x" << "api_id=<api_id>" << "p"
                                   << "Parameter api_id not set";
    QTest::newRow("empty value") << "smsru" << "x" << "api_id=A, login=" << "p"
                                 << "Parameter login not set";
    QTest::newRow("name not handled") << "smsru" << "x" << "api_id=A, key=1" << "p"
                                      << "Parameter key not handled";
    QTest::newRow("names are case-sensitive") << "smsru" << "x" << "API_ID=A" << "p"
                                              << "Parameter API_ID not handled";
    QTest::newRow("unknown gateway") << "smsr" << "x" << "api_id=A" << "p"
                                     << "Parameter api_id not handled";
    QTest::newRow("only a private key") << "epochta" << "x" << "privatekey=PK" << ""
                                        << "Fill in the SMS gateway parameters";
    QTest::newRow("nothing usable") << "smsru" << "x" << "api_id, a=b=c" << "p"
                                    << "Fill in the SMS gateway parameters";
    QTest::newRow("no password") << "smsc" << "x" << "login=L" << ""
                                 << "Set password in object SMS gateways, field Password";
    QTest::newRow("bytehand id must be set") << "bytehand" << "x" << "id=<id>, key=K, from=S"
                                             << "" << "Parameter id not set";
}

void tst_WebClients::smsChecks()
{
    QFETCH(QString, gateway);
    QFETCH(QString, text);
    QFETCH(QString, params);
    QFETCH(QString, password);
    QFETCH(QString, result);
    const smsGatewayTable table = smsStandInTable(m_plain.Address());
    m_plain.requests.clear();
    SMSHelper client(table, false, nullptr);
    QSignalSpy results(&client, &SMSHelper::SendResult);
    client.TrySend(gateway, "+7900", text, params, password);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().at(0).toString(), result);
    QTest::qWait(50);
    QCOMPARE(results.size(), 1);
    QVERIFY(m_plain.requests.isEmpty());
}

void tst_WebClients::smsDecoding_data()
{
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("result");
    const QString accepted = "The message is accepted for delivery.";
    const QString ok = "OK (" + accepted + ")";
    const QString sent = QStringLiteral("Сообщение отправлено.");
    const QString undefined = "Undefined send result. Please contact the developers.";
    QTest::newRow("bytehand accepted") << "bytehand" << "{\"result\":\"created\"}" << accepted;
    QTest::newRow("bytehand failed") << "bytehand"
                                     << "{\"result\":\"error\",\"id\":\" 12 \",\"message\":\"bad\"}"
                                     << "12 (bad)";
    // Nothing but a JSON object of the gateway's own is an acceptance.
    QTest::newRow("bytehand empty") << "bytehand"
                                    << ""
                                    << "Unknown error";
    QTest::newRow("bytehand web page") << "bytehand"
                                       << "<html>Moved</html>"
                                       << "Unknown error";
    QTest::newRow("smsru accepted") << "smsru" << "100\n2017-1\nbalance=5"
                                    << QStringLiteral("100 (Сообщение принято к отправке.)");
    QTest::newRow("smsru failed") << "smsru" << " 201 "
                                  << QStringLiteral("201 (Не хватает средств на лицевом счету)");
    QTest::newRow("smsru unknown code") << "smsru" << "999" << "";
    QTest::newRow("smsru empty") << "smsru" << "\n\n" << "";
    QTest::newRow("smsc accepted") << "smsc" << "{\"id\":5,\"cnt\":1}" << ok;
    QTest::newRow("smsc failed") << "smsc" << "{\"err\":\"bad login\"}"
                                 << "The message is not accepted (bad login)";
    QTest::newRow("smsc failed by number") << "smsc" << "{\"err\":2}"
                                           << "The message is not accepted (2)";
    QTest::newRow("smsc no JSON") << "smsc" << "ERROR = 2" << "Unknown error";
    QTest::newRow("smsc empty") << "smsc" << "" << "Unknown error";
    QTest::newRow("smsassistent accepted") << "smsassistent" << " 17 " << "OK (" + sent + ")";
    QTest::newRow("smsassistent failed")
        << "smsassistent" << "-2" << QStringLiteral("-2 (неправильный логин или пароль)");
    QTest::newRow("smsassistent unknown code") << "smsassistent" << "-9" << "";
    QTest::newRow("smsassistent zero") << "smsassistent" << "0" << "";
    QTest::newRow("smsassistent no number") << "smsassistent" << "x1" << "Unknown error";
    QTest::newRow("smsassistent empty") << "smsassistent" << "" << "Unknown error";
    QTest::newRow("epochta accepted") << "epochta" << "{\"result\":{\"id\":1}}" << ok;
    QTest::newRow("epochta failed") << "epochta" << "{\"error\":\"no money\",\"code\":\"203\"}"
                                    << "203 (no money)";
    QTest::newRow("epochta empty") << "epochta"
                                   << ""
                                   << "Unknown error";
    QTest::newRow("epochta JSON array") << "epochta"
                                        << "[]"
                                        << "Unknown error";
    QTest::newRow("mainsms accepted") << "mainsms" << "{\"status\":\"success\"}"
                                      << "success (" + sent + ")";
    QTest::newRow("mainsms failed")
        << "mainsms" << "{\"status\":\"error\",\"error\":7,\"message\":\"x\"}"
        << QStringLiteral("7 (Недостаточно денег на счету)");
    QTest::newRow("mainsms failed, code not in the table")
        << "mainsms" << "{\"status\":\"error\",\"error\":99,\"message\":\"odd\"}" << "99 (odd)";
    QTest::newRow("mainsms empty") << "mainsms"
                                   << ""
                                   << "Unknown error";
    QTest::newRow("smspilot accepted") << "smspilot" << "{\"send\":[{\"status\":\"0\"}]}"
                                       << "0 (" + accepted + ")";
    QTest::newRow("smspilot nothing sent") << "smspilot" << "{\"send\":[]}" << "";
    QTest::newRow("smspilot failed")
        << "smspilot" << QStringLiteral("{\"error\":{\"code\":\"10\",\"description_ru\":\"Нет ключа\"}}")
        << QStringLiteral("10 (Нет ключа)");
    QTest::newRow("smspilot empty") << "smspilot" << "" << "";
    QTest::newRow("unisender accepted") << "unisender" << "{\"result\":{}}" << ok;
    QTest::newRow("unisender failed")
        << "unisender" << "{\"error\":\"bad key\",\"code\":\"invalid_api_key\"}"
        << "invalid_api_key (bad key)";
    QTest::newRow("unisender empty") << "unisender"
                                     << ""
                                     << "Unknown error";
    QTest::newRow("targetsms accepted") << "targetsms" << " 12345 " << ok;
    QTest::newRow("targetsms failed") << "targetsms" << "ERROR 1" << "ERROR 1";
    QTest::newRow("targetsms empty") << "targetsms" << "" << "";
    QTest::newRow("textlocal accepted") << "textlocal" << "{\"status\":\"success\"}"
                                        << "Message accepted for sending.";
    QTest::newRow("textlocal failed")
        << "textlocal"
        << "{\"status\":\"failure\",\"errors\":[{\"code\":4,\"message\":\"No recipients\"}]}"
        << "4 (No recipients)";
    QTest::newRow("textlocal failed without errors") << "textlocal" << "{\"status\":\"failure\"}"
                                                     << undefined;
    QTest::newRow("textlocal empty") << "textlocal" << "" << undefined;
    QTest::newRow("unknown gateway") << "smsr" << "100" << "";
}

void tst_WebClients::smsDecoding()
{
    QFETCH(QString, gateway);
    QFETCH(QString, reply);
    QFETCH(QString, result);
    const smsGatewayTable table = smsGatewayTable::Build();
    const SMSHelper client(table, false, nullptr);
    QCOMPARE(client.DecodeGatewayResult(gateway, reply), result);
}

void tst_WebClients::smsFaults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("result");
    // The socket's error number: refused.
    QTest::newRow("unreachable") << "unreachable"
                                 << "smsru: The gateway cannot be reached (error 0)";
    QTest::newRow("HTTP 500") << "500" << "smsru: The gateway answered with HTTP status 500";
    QTest::newRow("redirect") << "301"
                              << "smsru: The gateway answered with HTTP status 301";
    // The gateway had the request: it may have sent the message.
    const QString unknown = "smsru: Outcome unknown, the message may have been sent: ";
    QTest::newRow("connection closed")
        << "close" << unknown + "the connection closed before the gateway answered";
    QTest::newRow("no HTTP") << "garbage" << unknown + "the gateway's answer was broken off";
    QTest::newRow("no answer") << "silent" << unknown + "no answer came in the time allowed";
    QTest::newRow("late answer") << "late" << unknown + "no answer came in the time allowed";
}

void tst_WebClients::smsFaults()
{
    QFETCH(QString, kind);
    QFETCH(QString, result);
    smsGatewayTable table = smsStandInTable(m_plain.Address());
    table.replyTimeout = 400;
    httpsStandIn::answer canned{200, "100"};
    if (kind == "500")
        canned = {500, "100"};
    if (kind == "301")
        canned = {301, "100", false, false, false, 0, "text/html", "http://127.0.0.1:1/x"};
    canned.close = kind == "close";
    canned.garbage = kind == "garbage";
    canned.silent = kind == "silent";
    canned.delay = kind == "late" ? 800 : 0;
    m_plain.SetAnswer("/smsru", canned);
    m_plain.counts.clear();
    if (kind == "unreachable") {
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        table.smsGatewayUrls.insert("smsru", QStringLiteral("http://127.0.0.1:%1/smsru?")
                                                 .arg(gone.serverPort()));
    }
    SMSHelper client(table, false, nullptr);
    QSignalSpy results(&client, &SMSHelper::SendResult);
    client.TrySend("smsru", "+7900", "x", "api_id=SECRETID", "SECRETPW");
    QVERIFY(results.wait(10000));
    QTRY_COMPARE_WITH_TIMEOUT(m_plain.counts.value("/smsru"), kind == "unreachable" ? 0 : 1, 20000);
    // A late answer is dropped, and nothing else follows.
    QTest::qWait(kind == "late" ? 1000 : 100);
    QCOMPARE(results.size(), 1);
    const QString said = results.first().at(0).toString();
    QVERIFY2(said.startsWith(result), qPrintable(said));
    QVERIFY(!said.contains("SECRET"));
    // Asked once, whatever came back.
    QCOMPARE(m_plain.counts.value("/smsru"), kind == "unreachable" ? 0 : 1);
}

// Cancel ends the attempt in flight at once with one result; a client with none says nothing.
void tst_WebClients::smsCancel()
{
    smsGatewayTable table = smsStandInTable(m_plain.Address());
    m_plain.SetAnswer("/smsru", {200, QByteArray(), true});
    m_plain.requests.clear();
    SMSHelper client(table, false, nullptr);
    QSignalSpy results(&client, &SMSHelper::SendResult);
    client.Cancel();
    QVERIFY(results.isEmpty());
    client.TrySend("smsru", "+7900", "x", "api_id=A", "pw");
    QTRY_COMPARE(m_plain.requests.size(), 1);
    QVERIFY(client.IsSending());
    client.Cancel();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().at(0).toString(),
             QStringLiteral("smsru: Outcome unknown, the message may have been sent: sending was "
                            "cancelled before the gateway answered"));
    QVERIFY(!client.IsSending());
    client.Cancel();
    QCOMPARE(results.size(), 1);
}

void tst_WebClients::httpAnswers_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("body");
    const int incomplete = int(httpAnswer::state::Incomplete);
    const int complete = int(httpAnswer::state::Complete);
    const int malformed = int(httpAnswer::state::Malformed);
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: Text/HTML; charset=utf-8\r\n";
    QTest::newRow("with length") << head + "Content-Length: 3\r\n\r\n100" << false << complete
                                 << 200 << QByteArray("text/html") << QByteArray("100");
    QTest::newRow("length not reached")
        << head + "Content-Length: 5\r\n\r\n100" << false << incomplete << 200
        << QByteArray("text/html") << QByteArray();
    QTest::newRow("closed short of its length")
        << head + "Content-Length: 5\r\n\r\n100" << true << malformed << 200
        << QByteArray("text/html") << QByteArray();
    QTest::newRow("to the end of the connection")
        << QByteArray("HTTP/1.0 200 OK\r\n\r\n{}") << true << complete << 200 << QByteArray()
        << QByteArray("{}");
    QTest::newRow("connection still open") << QByteArray("HTTP/1.0 200 OK\r\n\r\n{}") << false
                                           << incomplete << 200 << QByteArray() << QByteArray("{}");
    QTest::newRow("chunked") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                           "3;x=1\r\n100\r\na\r\n\n2017-1abc\r\n0\r\n\r\n")
                             << false << complete << 200 << QByteArray()
                             << QByteArray("100\n2017-1abc");
    QTest::newRow("chunked, last chunk missing")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n100\r\n") << true
        << malformed << 200 << QByteArray() << QByteArray("100");
    QTest::newRow("bad chunk size")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n") << false
        << malformed << 200 << QByteArray() << QByteArray();
    QTest::newRow("redirect") << QByteArray("HTTP/1.1 301 Moved\r\nLocation: http://x/\r\n"
                                            "Content-Length: 0\r\n\r\n")
                              << false << complete << 301 << QByteArray() << QByteArray();
    QTest::newRow("headers not ended")
        << head << false << incomplete << 0 << QByteArray() << QByteArray();
    QTest::newRow("nothing before the close")
        << QByteArray() << true << malformed << 0 << QByteArray() << QByteArray();
    QTest::newRow("no HTTP") << QByteArray("\x01\x02 no status line\r\n\r\n") << true << malformed
                             << 0 << QByteArray() << QByteArray();
    QTest::newRow("interim answer before the final one")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") + head + "Content-Length: 3\r\n\r\n100"
        << false << complete << 200 << QByteArray("text/html") << QByteArray("100");
    QTest::newRow("interim answers with headers, final one to the close")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n"
                      "\r\nHTTP/1.1 500 Oops\r\nContent-Type: text/plain\r\n\r\nfailed")
        << true << complete << 500 << QByteArray("text/plain") << QByteArray("failed");
    QTest::newRow("only an interim answer yet")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") << false << incomplete << 0
        << QByteArray() << QByteArray();
    QTest::newRow("closed after an interim answer")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n") << true << malformed
        << 0 << QByteArray() << QByteArray();
    QTest::newRow("switch of protocol never asked for")
        << QByteArray("HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\n\x01\x02") << true
        << malformed << 101 << QByteArray() << QByteArray();
    QTest::newRow("negative length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n")
                                     << false << malformed << 200 << QByteArray() << QByteArray();
}

void tst_WebClients::httpAnswers()
{
    QFETCH(QByteArray, raw);
    QFETCH(bool, closed);
    QFETCH(int, state);
    QFETCH(int, status);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, body);
    const httpAnswer answer = httpAnswer::Parse(raw, closed);
    QCOMPARE(int(answer.result), state);
    if (answer.result == httpAnswer::state::Malformed && status == 0)
        return;
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.contentType, type);
    if (answer.result == httpAnswer::state::Complete)
        QCOMPARE(answer.body, body);
}

// A gateway that first says "100 Continue": its real answer is the one decoded.
void tst_WebClients::smsInterimAnswerSkipped()
{
    const smsGatewayTable table = smsStandInTable(m_plain.Address());
    httpsStandIn::answer canned{200, "100\n2017-1"};
    canned.interim = "HTTP/1.1 100 Continue\r\n\r\n";
    m_plain.SetAnswer("/smsru", canned);
    m_plain.requests.clear();
    SMSHelper client(table, false, nullptr);
    QCOMPARE(smsSend(client, "smsru", "+7900", "x", "api_id=A", "pw"),
             QStringLiteral("smsru: 100 (Сообщение принято к отправке.)"));
    QCOMPARE(m_plain.requests.size(), 1);
}

void tst_WebClients::smsRecordTextStaysOneValue_data()
{
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("phoneName");
    QTest::addColumn<QString>("phoneSent");
    QTest::addColumn<QString>("textName");
    QTest::addColumn<int>("pairCount");
    QTest::newRow("smsru") << "smsru" << "api_id=A" << "to" << "+1&to=2" << "text" << 4;
    QTest::newRow("smsc") << "smsc" << "login=L" << "phones" << "+1&to=2" << "mes" << 4;
    QTest::newRow("smsassistent") << "smsassistent" << "user=U, sender=S" << "recipient"
                                  << "+1&to=2" << "message" << 5;
    QTest::newRow("unisender") << "unisender" << "api_key=K, sender=S" << "phone" << "+1&to=2"
                               << "text" << 4;
    QTest::newRow("epochta") << "epochta" << "key=K, sender=S, privatekey=P" << "phone"
                             << "1&to=2" << "text" << 5;
}

void tst_WebClients::smsRecordTextStaysOneValue()
{
    QFETCH(QString, gateway);
    QFETCH(QString, params);
    QFETCH(QString, phoneName);
    QFETCH(QString, phoneSent);
    QFETCH(QString, textName);
    QFETCH(int, pairCount);
    const smsGatewayTable table = smsStandInTable(m_plain.Address());
    m_plain.SetAnswer("/" + gateway.toLatin1(), {200, "{}"});
    m_plain.requests.clear();
    SMSHelper client(table, false, nullptr);
    const QString text = "50% off & to=+1 #2";
    const QString result = smsSend(client, gateway, "+1&to=2", text, params, "pw");
    QVERIFY2(result.startsWith(gateway + ": "), qPrintable(result));
    QCOMPARE(m_plain.requests.size(), 1);
    const smsPairs pairs = httpsStandIn::Pairs(m_plain.requests.first().target);
    QCOMPARE(pairs.size(), pairCount);
    int phones = 0;
    int texts = 0;
    for (const auto &pair : pairs) {
        if (pair.first == phoneName) {
            ++phones;
            QCOMPARE(pair.second, phoneSent);
        } else if (pair.first == textName) {
            ++texts;
            QCOMPARE(pair.second, text);
        }
    }
    QCOMPARE(phones, 1);
    QCOMPARE(texts, 1);
}

void tst_WebClients::smsHttpsPeerVerified()
{
    m_server.SetAnswer("/smsru", {200, "100"});
    SMSHelper trusted(smsStandInTable(m_server.Address()), false, nullptr);
    QCOMPARE(smsSend(trusted, "smsru", "+7900", "x", "api_id=A", "p"),
             QStringLiteral("smsru: 100 (Сообщение принято к отправке.)"));

    // A gateway whose certificate this process does not trust never sees the keys.
    httpsStandIn other;
    QVERIFY(other.Start());
    other.SetAnswer("/smsru", {200, "100"});
    const smsGatewayTable untrustedTable = smsStandInTable(other.Address());
    SMSHelper untrusted(untrustedTable, false, nullptr);
    const QString said = smsSend(untrusted, "smsru", "+7900", "x", "api_id=A", "p");
    QVERIFY2(said.startsWith("smsru: The gateway cannot be reached"), qPrintable(said));
    QVERIFY(other.requests.isEmpty());
}

void tst_WebClients::smsLogKeepsSecrets()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    logger log;
    const QString path = dir.filePath("log.txt");
    log.SetLogPath(path);
    const smsGatewayTable table = smsStandInTable(m_plain.Address());
    m_plain.SetAnswer("/smsru", {200, "100"});
    m_plain.SetAnswer("/epochta", {500, "{}"});
    m_plain.SetAnswer("/unisender", {200, "{}"});
    m_plain.requests.clear();
    SMSHelper client(table, true, nullptr);
    QVERIFY(smsSend(client, "smsru", "+79001112233", "hello", "api_id=SECRETID, from=SECRETFROM",
                    "SECRETPW")
                .startsWith("smsru: 100"));
    QVERIFY(smsSend(client, "epochta", "+79001112233", "hello",
                    "key=SECRETKEY, sender=SECRETSENDER, privatekey=SECRETPK", "")
                .startsWith("epochta: The gateway answered with HTTP status 500"));
    QVERIFY(smsSend(client, "unisender", "+79001112233", "hello",
                    "api_key=SECRETAPIKEY, sender=SECRETSENDER", "")
                .startsWith("unisender: OK"));
    QCOMPARE(m_plain.requests.size(), 3);
    const QString sum = httpsStandIn::Pairs(m_plain.requests.at(1).target).last().second;
    QCOMPARE(sum.size(), 32);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    QVERIFY2(written.contains("TrySend " + m_plain.Address() + "/smsru"), qPrintable(written));
    QVERIFY2(written.contains("decodeResult for smsru: 100"), qPrintable(written));
    for (const QString &secret : {QStringLiteral("SECRET"), sum, QStringLiteral("79001112233")})
        QVERIFY2(!written.contains(secret), qPrintable(secret + " in\n" + written));
}

void tst_WebClients::folderIsNormalised_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("kept");
    QTest::newRow("empty") << "" << "/";
    QTest::newRow("slash") << "/" << "/";
    QTest::newRow("bare") << "x" << "/x/";
    QTest::newRow("leading") << "/x" << "/x/";
    QTest::newRow("trailing") << "x/" << "/x/";
    QTest::newRow("nested") << "a/b" << "/a/b/";
}

void tst_WebClients::folderIsNormalised()
{
    QFETCH(QString, folder);
    QFETCH(QString, kept);
    Yandex client(false, nullptr);
    QCOMPARE(client.Folder(), QStringLiteral("/"));
    client.SetData(QStringLiteral("http://h"), QString(), folder);
    QCOMPARE(client.Folder(), kept);
    Yandex made(QStringLiteral("http://h"), QString(), folder, false, nullptr);
    QCOMPARE(made.Folder(), kept);
}

void tst_WebClients::putChainMakesTheFoldersFirst()
{
    const QByteArray content("first version\n\x01\x02");
    const QString local = m_local.filePath(QStringLiteral("report.txt"));
    QVERIFY(writeFile(local, content));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->PutFile(12, 5, local, true);
    QTRY_COMPARE(spy.size(), 1);
    const davResult put = davAt(spy, 0);
    QCOMPARE(put.verb, QStringLiteral("PUT"));
    QCOMPARE(put.status, 201);
    QCOMPARE(put.name, QStringLiteral("12/5/report.txt"));
    QCOMPARE(readFile(m_dav.RootFile("tirn/12/5/report.txt")), content);
    // The server logs a request only after its answer.
    QTRY_COMPARE(m_dav.Requests(), (QStringList{"MKCOL /tirn/12/ 201", "MKCOL /tirn/12/5/ 201",
                                                   "PUT /tirn/12/5/report.txt 201"}));
    const QStringList log = m_dav.Log();
    const QByteArray md5 = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
    const QByteArray sha = QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
    QVERIFY2(log.last().contains("etag=" + md5 + " sha256=" + sha), qPrintable(log.last()));

    // The folders exist now: they answer 405, and the chain goes on all the same.
    m_dav.ClearLog();
    QVERIFY(writeFile(local, "second"));
    m_client->PutFile(12, 5, local, true);
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(davAt(spy, 1).status, 204);
    QTRY_COMPARE(m_dav.Requests(), (QStringList{"MKCOL /tirn/12/ 405", "MKCOL /tirn/12/5/ 405",
                                                   "PUT /tirn/12/5/report.txt 204"}));
    QCOMPARE(readFile(m_dav.RootFile("tirn/12/5/report.txt")), QByteArray("second"));
}

void tst_WebClients::putIntoExistingFolders()
{
    QVERIFY(QDir(m_dav.Root()).mkpath(QStringLiteral("tirn/7/3")));
    const QString local = m_local.filePath(QStringLiteral("plain.bin"));
    QVERIFY(writeFile(local, "plain"));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->PutFile(7, 3, local, false);
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(davAt(spy, 0).status, 201);
    QTRY_COMPARE(m_dav.Requests(), QStringList{"PUT /tirn/7/3/plain.bin 201"});
}

void tst_WebClients::wrongPasswordIsAFailure()
{
    const QString local = m_local.filePath(QStringLiteral("denied.txt"));
    QVERIFY(writeFile(local, "x"));
    m_client->SetData(m_dav.Address(), davServer::Authorisation(QStringLiteral("wrong")),
                      QStringLiteral("tirn"));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->PutFile(12, 5, local, true);
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(davAt(spy, 0).status, 401);
    QCOMPARE(davAt(spy, 0).verb, QStringLiteral("PUT"));
    QVERIFY(davAt(spy, 0).body.isEmpty());
    QVERIFY(!QFile::exists(m_dav.RootFile("tirn/12/5/denied.txt")));
    m_client->CheckFilesExistence(12, 5, {QStringLiteral("report.txt")});
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(davAt(spy, 1).status, 401);
}

void tst_WebClients::slowUploadPushesBackItsOwnDeadline_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("expires");
    QTest::newRow("its own upload") << "PUT" << "7/3/slow.bin" << false;
    QTest::newRow("another file's upload") << "PUT" << "7/3/other.bin" << true;
    QTest::newRow("a deletion of the file") << "DELETE" << "7/3/slow.bin" << true;
}

// An upload over a slow line outlasts its deadline and goes through, for its bytes keep moving;
// they push back no deadline of another file or another request, which ends on time.
void tst_WebClients::slowUploadPushesBackItsOwnDeadline()
{
    QFETCH(QString, verb);
    QFETCH(QString, path);
    QFETCH(bool, expires);
    QVERIFY(QDir(m_dav.Root()).mkpath(QStringLiteral("tirn/7/3")));
    QFile::remove(m_dav.RootFile(QStringLiteral("tirn/7/3/slow.bin")));
    davProxy proxy;
    QVERIFY(proxy.Start(m_dav.Port()));
    proxy.SetFault("PUT", davProxy::Fault::Trickle);
    m_client->SetData(proxy.Address(), davServer::Authorisation(), QStringLiteral("tirn"));
    const QByteArray body = davProxy::TrickledBody();
    const QString local = m_local.filePath(QStringLiteral("slow.bin"));
    QVERIFY(writeFile(local, body));
    cloudDeadline deadline(m_client.get(), nullptr);
    QSignalSpy expired(&deadline, &cloudDeadline::Expired);
    QSignalSpy finished(m_client.get(), &Yandex::Finished);
    // The trickle alone lasts twice as long.
    deadline.Start(davProxy::TrickleMs * davProxy::TrickleTicks / 2, verb, path);
    m_client->PutFile(7, 3, local, false);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() || !expired.isEmpty(), 300000);
    QCOMPARE(expired.size(), expires ? 1 : 0);
    QCOMPARE(proxy.Faulted(), 1);
    if (expires) {
        QVERIFY(finished.isEmpty());
        m_client->Abort();
        return;
    }
    QCOMPARE(davAt(finished, 0).status, 201);
    QVERIFY(readFile(m_dav.RootFile(QStringLiteral("tirn/7/3/slow.bin"))) == body);
}

void tst_WebClients::wholeBody_data()
{
    QTest::addColumn<QVariant>("announced");
    QTest::addColumn<qint64>("received");
    QTest::addColumn<bool>("whole");
    QTest::newRow("as announced") << QVariant(qint64(19)) << qint64(19) << true;
    QTest::newRow("empty as announced") << QVariant(qint64(0)) << qint64(0) << true;
    QTest::newRow("half") << QVariant(qint64(19)) << qint64(9) << false;
    QTest::newRow("nothing of it") << QVariant(qint64(19)) << qint64(0) << false;
    QTest::newRow("more than announced") << QVariant(qint64(9)) << qint64(19) << false;
    QTest::newRow("none announced") << QVariant() << qint64(5) << true;
}

void tst_WebClients::wholeBody()
{
    QFETCH(QVariant, announced);
    QFETCH(qint64, received);
    QFETCH(bool, whole);
    QCOMPARE(Yandex::WholeBody(announced, received), whole);
}

// The disk's answer to a GET breaks off at half its length: a failure with no body, though
// its header said 200.
void tst_WebClients::cutDownloadIsAFailure()
{
    QVERIFY(QDir(m_dav.Root()).mkpath(QStringLiteral("tirn/12/5")));
    QVERIFY(
        writeFile(m_dav.RootFile(QStringLiteral("tirn/12/5/long.txt")), QByteArray(100000, 'x')));
    davProxy proxy;
    QVERIFY(proxy.Start(m_dav.Port()));
    proxy.SetFault("GET", davProxy::Fault::CutAtHalf);
    m_client->SetData(proxy.Address(), davServer::Authorisation(), QStringLiteral("tirn"));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->GetFile(12, 5, QStringLiteral("long.txt"));
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(proxy.Faulted(), 1);
    QCOMPARE(davAt(spy, 0).status, 0);
    QCOMPARE(davAt(spy, 0).verb, QStringLiteral("GET"));
    QVERIFY(davAt(spy, 0).body.isEmpty());
    QCOMPARE(m_client->RepliesInFlight(), 0);
}

void tst_WebClients::unreadableFileEndsTheChain()
{
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->PutFile(12, 5, m_local.filePath(QStringLiteral("absent.txt")), false);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(davAt(spy, 0).status, 0);
    QCOMPARE(davAt(spy, 0).name, QStringLiteral("12/5/absent.txt"));
    QVERIFY(m_dav.Requests().isEmpty());
}

void tst_WebClients::emptyAddressSendsNothing()
{
    m_client->SetData(QString(), davServer::Authorisation(), QStringLiteral("tirn"));
    const QString local = m_local.filePath(QStringLiteral("quiet.txt"));
    QVERIFY(writeFile(local, "x"));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->PutFile(1, 1, local, true);
    m_client->CheckFilesExistence(1, 1, {QStringLiteral("a")});
    m_client->GetFile(1, 1, QStringLiteral("a"));
    m_client->DelFile(1, 1, QStringLiteral("a"));
    m_client->RenameFile(1, 1, QStringLiteral("a"), QStringLiteral("b"));
    QCOMPARE(m_client->RepliesInFlight(), 0);
    QTest::qWait(200);
    QCOMPARE(spy.size(), 0);
    QVERIFY(m_dav.Requests().isEmpty());
}

void tst_WebClients::replyAfterAbortIsNotReported()
{
    // A server that takes the connection and never answers.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    m_client->SetData(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()),
                      davServer::Authorisation(), QStringLiteral("tirn"));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->GetFile(1, 2, QStringLiteral("late.txt"));
    QTRY_VERIFY(silent.hasPendingConnections());
    m_client->Abort();
    QTRY_COMPARE_WITH_TIMEOUT(m_client->RepliesInFlight(), 0, 20000);
    QTest::qWait(100);
    QCOMPARE(spy.size(), 0);
    QCOMPARE(m_client->RepliesInFlight(), 0);

    // The next request is reported again.
    m_client->SetData(m_dav.Address(), davServer::Authorisation(), QStringLiteral("tirn"));
    m_client->CheckFilesExistence(1, 2, {QStringLiteral("late.txt")});
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(davAt(spy, 0).status, 404);
    QCOMPARE(davAt(spy, 0).name, QStringLiteral("1/2/late.txt"));
}

void tst_WebClients::namesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("space") << "my file.txt" << "your file.txt";
    QTest::newRow("hash") << "a#b.pdf" << "c#d.pdf";
    QTest::newRow("percent") << "%41.txt" << "%2F%41.txt";
    QTest::newRow("ampersand") << "a&b=c?.txt" << "d&e.txt";
    QTest::newRow("cyrillic") << QStringLiteral("Отчёт за май.txt") << QStringLiteral("Итог.txt");
}

void tst_WebClients::namesRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, renamed);
    const QByteArray content = name.toUtf8() + " content";
    const QString local = m_local.filePath(name);
    QVERIFY(writeFile(local, content));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    m_client->PutFile(30, 4, local, true);
    QTRY_COMPARE(spy.size(), 1);
    QVERIFY2(davAt(spy, 0).status < 300, qPrintable(m_dav.Log().join('\n')));
    QCOMPARE(davAt(spy, 0).name, QStringLiteral("30/4/") + name);
    QCOMPARE(readFile(m_dav.RootFile("tirn/30/4/" + name)), content);

    m_client->CheckFilesExistence(30, 4, {name});
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(davAt(spy, 1).verb, QStringLiteral("PROPFIND"));
    QCOMPARE(davAt(spy, 1).status, 207);
    QCOMPARE(davAt(spy, 1).name, QStringLiteral("30/4/") + name);

    m_client->GetFile(30, 4, name);
    QTRY_COMPARE(spy.size(), 3);
    QCOMPARE(davAt(spy, 2).status, 200);
    QCOMPARE(davAt(spy, 2).name, QStringLiteral("30/4/") + name);
    QCOMPARE(davAt(spy, 2).body, content);

    m_client->RenameFile(30, 4, name, renamed);
    QTRY_COMPARE(spy.size(), 4);
    QCOMPARE(davAt(spy, 3).verb, QStringLiteral("MOVE"));
    QVERIFY2(davAt(spy, 3).status < 300, qPrintable(m_dav.Log().join('\n')));
    QCOMPARE(davAt(spy, 3).name, QStringLiteral("30/4/") + name);
    QVERIFY(!QFile::exists(m_dav.RootFile("tirn/30/4/" + name)));
    QCOMPARE(readFile(m_dav.RootFile("tirn/30/4/" + renamed)), content);

    m_client->DelFile(30, 4, renamed);
    QTRY_COMPARE(spy.size(), 5);
    QCOMPARE(davAt(spy, 4).verb, QStringLiteral("DELETE"));
    QCOMPARE(davAt(spy, 4).status, 204);
    QCOMPARE(davAt(spy, 4).name, QStringLiteral("30/4/") + renamed);
    QVERIFY(!QFile::exists(m_dav.RootFile("tirn/30/4/" + renamed)));
}

void tst_WebClients::repliesAreReleased()
{
    QVERIFY(writeFile(m_dav.RootFile("tirn/2/2/one.txt"), "one"));
    QSignalSpy spy(m_client.get(), &Yandex::Finished);
    for (int i = 0; i < 100; ++i) {
        m_client->CheckFilesExistence(2, 2, {QStringLiteral("one.txt")});
        m_client->GetFile(2, 2, QStringLiteral("one.txt"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 200, 20000);
    QCOMPARE(m_client->RepliesInFlight(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_client->findChildren<QNetworkReply *>().size(), 0);
}

void tst_WebClients::itemsOfADownload_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("objId");
    QTest::addColumn<int>("recId");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "12|||5|||a b#c.pdf" << true << 12 << 5 << "a b#c.pdf";
    QTest::newRow("empty parts dropped") << "12||||||5|||x" << true << 12 << 5 << "x";
    QTest::newRow("two parts") << "12|||x" << false << -1 << -1 << "";
    QTest::newRow("four parts") << "1|||2|||3|||x" << false << -1 << -1 << "";
    QTest::newRow("id not a number") << "a|||5|||x" << false << -1 << -1 << "";
    QTest::newRow("negative id") << "-1|||5|||x" << false << -1 << -1 << "";
    QTest::newRow("id with folder") << "../1|||5|||x" << false << -1 << -1 << "";
    QTest::newRow("name with folder") << "1|||5|||../x" << false << -1 << -1 << "";
    QTest::newRow("name is parent") << "1|||5|||.." << false << -1 << -1 << "";
    QTest::newRow("name is dot") << "1|||5|||." << false << -1 << -1 << "";
}

void tst_WebClients::itemsOfADownload()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    downloadQueue::item file;
    QCOMPARE(downloadQueue::Parse(text, &file), valid);
    if (!valid)
        return;
    QFETCH(int, objId);
    QFETCH(int, recId);
    QFETCH(QString, name);
    QCOMPARE(file.objId, objId);
    QCOMPARE(file.recId, recId);
    QCOMPARE(file.name, name);
}

void tst_WebClients::savedOnlyIntoTheRecordFolder()
{
    QTemporaryDir project;
    const QDir dir(project.path());
    QString error;
    QVERIFY(downloadQueue::Save(dir, {4, 9, QStringLiteral("a.txt")}, QString(), "data", &error));
    QCOMPARE(readFile(dir.filePath("_files/4/9/a.txt")), QByteArray("data"));
    // The mode is what the umask allows, not writable for everyone.
    QVERIFY(!(QFile::permissions(dir.filePath("_files/4/9/a.txt")) & QFile::WriteOther));
    QVERIFY(downloadQueue::Save(dir, {4, 9, QStringLiteral("a.txt")}, QStringLiteral("~~"), "t",
                                &error));
    QCOMPARE(readFile(dir.filePath("_files/4/9/~~a.txt")), QByteArray("t"));
    // A shorter copy replaces a longer one whole.
    QVERIFY(downloadQueue::Save(dir, {4, 9, QStringLiteral("a.txt")}, QString(), "d", &error));
    QCOMPARE(readFile(dir.filePath("_files/4/9/a.txt")), QByteArray("d"));

    QVERIFY(!downloadQueue::Save(dir, {4, 9, QStringLiteral("../../x")}, QString(), "x", &error));
    QVERIFY(!downloadQueue::Save(dir, {-1, 9, QStringLiteral("x")}, QString(), "x", &error));
    QVERIFY(!QFile::exists(dir.filePath("_files/x")));
    // A link in the record's folder is not written through.
    QVERIFY(QFile::link(dir.filePath("outside.txt"), dir.filePath("_files/4/9/link.txt")));
    QVERIFY(!downloadQueue::Save(dir, {4, 9, QStringLiteral("link.txt")}, QString(), "x", &error));
    QVERIFY(!QFile::exists(dir.filePath("outside.txt")));
    // The project folder itself is not made.
    QVERIFY(!downloadQueue::Save(QDir(dir.filePath("gone")), {1, 1, QStringLiteral("x")},
                                 QString(), "x", &error));
    QVERIFY(!QFile::exists(dir.filePath("gone")));
}

void tst_WebClients::queueKeepsRequesterAndFlags()
{
    downloadQueue queue;
    QObject requester;
    QVERIFY(!queue.Running());
    QVERIFY(!queue.TakeNext());
    queue.Start(&requester, {"1|||2|||a", "1|||2|||b"}, true, false);
    QVERIFY(queue.Running());
    QVERIFY(queue.TakeNext());
    QCOMPARE(queue.Current(), QStringLiteral("1|||2|||a"));
    QCOMPARE(queue.Queued(), QStringList{"1|||2|||b"});
    queue.Finish();
    QVERIFY(!queue.Running());
    QVERIFY(queue.Queued().isEmpty());
    QVERIFY(!queue.TakeNext());
    QCOMPARE(queue.Requester(), &requester);
    QVERIFY(queue.Thumbs());
    QVERIFY(!queue.ForTemplate());
}

QTEST_GUILESS_MAIN(tst_WebClients)
#include "tst_webclients.moc"
