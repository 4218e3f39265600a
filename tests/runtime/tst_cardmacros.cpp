#include "runtime/card/cardmacros.h"

#include <QTest>

// What the record card's macros send and read, without a card.
class tst_CardMacros : public QObject
{
    Q_OBJECT
private slots:
    void prevValueQuery_data();
    void prevValueQuery();
    void prevValueAnswers_data();
    void prevValueAnswers();
    void setValueText_data();
    void setValueText();
    void declension_data();
    void declension();
    void company_data();
    void company();
};

void tst_CardMacros::prevValueQuery_data()
{
    QTest::addColumn<int>("recordId");
    QTest::addColumn<int>("depFid");
    QTest::addColumn<QString>("depValue");
    QTest::addColumn<QString>("query");
    QTest::newRow("empty dependency")
        << -1 << 1 << QString()
        << "{\"depFid\":1,\"depFidVal\":\"-1\",\"oid\":2,\"recId\":-1,\"resultFid\":7,"
           "\"sourceFid\":5,\"tname\":\"t2\",\"type\":6}";
    QTest::newRow("dependency value") << 4 << 1 << "3"
                                      << "{\"depFid\":1,\"depFidVal\":\"3\",\"oid\":2,\"recId\":4,"
                                         "\"resultFid\":7,\"sourceFid\":5,\"tname\":\"t2\","
                                         "\"type\":6}";
    QTest::newRow("no dependency")
        << -1 << -1 << "3"
        << "{\"oid\":2,\"recId\":-1,\"resultFid\":7,\"sourceFid\":5,\"tname\":\"t2\",\"type\":6}";
}

void tst_CardMacros::prevValueQuery()
{
    QFETCH(int, recordId);
    QFETCH(int, depFid);
    QFETCH(QString, depValue);
    QFETCH(QString, query);
    QCOMPARE(cardMacros::PrevValueQuery(2, "t2", recordId, 5, 7, depFid, depValue), query);
}

void tst_CardMacros::prevValueAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("read");
    QTest::newRow("two values") << "{\"resultFid\":7,\"value\":\"a\"}|||{\"resultFid\":\"8\","
                                   "\"value\":\"\"}"
                                << QStringList{"7=a", "8="};
    QTest::newRow("empty object passed over")
        << "{}|||{\"resultFid\":7,\"value\":\"a\"}" << QStringList{"7=a"};
    QTest::newRow("error ends the answer")
        << "{\"resultFid\":7,\"value\":\"a\"}|||{\"error\":\"broken\"}|||{\"resultFid\":8,"
           "\"value\":\"b\"}"
        << QStringList{"7=a", "error broken"};
    QTest::newRow("not JSON") << "garbage" << QStringList();
}

void tst_CardMacros::prevValueAnswers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, read);
    QStringList seen;
    for (const cardMacros::queryAnswer &answer : cardMacros::PrevValueAnswers(text))
        seen << (answer.error.isEmpty()
                     ? QStringLiteral("%1=%2").arg(answer.resultFid).arg(answer.value)
                     : QStringLiteral("error ") + answer.error);
    QCOMPARE(seen, read);
}

void tst_CardMacros::setValueText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("no names") << "plain"
                              << "plain";
    QTest::newRow("names replaced") << "[Name] of [Client.City]"
                                    << "Ann of Rome";
    QTest::newRow("unknown name kept") << "[Other]"
                                       << "[Other]";
}

void tst_CardMacros::setValueText()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    const QHash<QString, QString> named{{"Name", "Ann"}, {"Client.City", "Rome"}};
    QCOMPARE(cardMacros::SetValueText(value, named), text);
}

void tst_CardMacros::declension_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("read");
    QTest::addColumn<QString>("text");
    QTest::newRow("declined") << "{\"Р\":\"Ивана\",\"Д\":\"Ивану\"}" << int(cardMacros::Declined)
                              << "Ивана";
    QTest::newRow("key missing") << "{\"Д\":\"Ивану\"}" << int(cardMacros::Declined) << QString();
    QTest::newRow("null writes nothing") << "{\"Р\":null}" << int(cardMacros::Missing) << QString();
    QTest::newRow("service error")
        << "{\"code\":5,\"message\":\"No token\"}" << int(cardMacros::Failed) << "No token";
    QTest::newRow("failed call") << "99 (Host unreachable)" << int(cardMacros::Failed)
                                 << "99 (Host unreachable)";
    QTest::newRow("empty answer") << QString() << int(cardMacros::Failed) << QString();
}

void tst_CardMacros::declension()
{
    QFETCH(QString, answer);
    QFETCH(int, read);
    QFETCH(QString, text);
    QString seen;
    QCOMPARE(int(cardMacros::ReadDeclension(answer, QStringLiteral("Р"), &seen)), read);
    QCOMPARE(seen, text);
}

void tst_CardMacros::company_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("values");
    const QString full =
        "{\"suggestions\":[{\"value\":\"SN\",\"data\":{\"name\":{\"full_with_opf\":\"FN\","
        "\"short\":\"SH\"},\"opf\":{\"short\":\"LF\"},\"kpp\":\"KPP\",\"ogrn\":\"OGRN\","
        "\"address\":{\"value\":\"AD\",\"data\":{\"postal_code\":\"PC\"}},\"management\":"
        "{\"name\":\"PER\",\"post\":\"POS\"}}},{\"value\":\"second\"}]}";
    QTest::newRow("first suggestion")
        << full << QStringList{"SN", "FN", "SH", "LF", "KPP", "OGRN", "AD", "PC", "PER", "POS"};
    QTest::newRow("missing and non-text members read empty")
        << "{\"suggestions\":[{\"value\":\"SN\",\"data\":{\"kpp\":7}}]}"
        << QStringList{"SN", "", "", "", "", "", "", "", "", ""};
    QTest::newRow("nothing found") << "{\"suggestions\":[]}" << QStringList();
    QTest::newRow("no suggestions") << "{}" << QStringList();
    QTest::newRow("not JSON") << "403 (Forbidden)" << QStringList();
}

void tst_CardMacros::company()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, values);
    const QHash<QString, QString> read = cardMacros::CompanyValues(answer);
    QStringList seen;
    if (!read.isEmpty()) {
        for (const QString &key : cardMacros::CompanyKeys())
            seen << read.value(key);
    }
    QCOMPARE(seen, values);
}

QTEST_APPLESS_MAIN(tst_CardMacros)
#include "tst_cardmacros.moc"
