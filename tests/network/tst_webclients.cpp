#include "httpsstandin.h"
#include "network/dadatahelper.h"
#include "network/morpherhelper.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

// The declension and company-lookup clients: what they send and read, and their calls
// against the HTTPS stand-in.
class tst_WebClients : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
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

private:
    httpsStandIn m_server;
};

void tst_WebClients::initTestCase()
{
    QVERIFY2(m_server.Start(), "the HTTPS stand-in needs openssl and TLS");
    m_server.TrustInThisProcess();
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

QTEST_GUILESS_MAIN(tst_WebClients)
#include "tst_webclients.moc"
