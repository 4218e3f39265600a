#include "model/omoperationurlencode.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

std::unique_ptr<omOperationUrlEncode> fullMacro()
{
    auto macro = std::make_unique<omOperationUrlEncode>();
    macro->id = 14;
    macro->name = QStringLiteral("Link \"q\"");
    macro->prefix = QStringLiteral("m.");
    macro->active = false;
    macro->execType = Enums::MET_AutoFieldEdit;
    macro->ownerId = 3;
    macro->tabs = {2, 5};
    macro->encoding = QByteArrayLiteral("windows-1251");
    macro->sourceFid = 4;
    macro->resultFid = 9;
    return macro;
}

} // namespace

class tst_omOperationUrlEncode : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void writing();
    void roundTrip();
    void reading_data();
    void reading();
    void copies();
    void factories();
    void encode_data();
    void encode();
};

void tst_omOperationUrlEncode::defaults()
{
    omOperationUrlEncode macro;
    QCOMPARE(macro.id, 1);
    QCOMPARE(int(macro.type), 10);
    QVERIFY(macro.name.isEmpty() && macro.prefix.isEmpty());
    QVERIFY(macro.active);
    QCOMPARE(int(macro.execType), 1);
    QCOMPARE(macro.ownerId, -1);
    QVERIFY(macro.tabs.isEmpty());
    QCOMPARE(macro.encoding, QByteArrayLiteral("UTF-8"));
    QCOMPARE(macro.sourceFid, -1);
    QCOMPARE(macro.resultFid, -1);
    QVERIFY(!macro.parent());
    omOperation base(7, QStringLiteral("B"));
    QCOMPARE(base.id, 7);
    QCOMPARE(int(base.type), 0);
    QVERIFY(base.ToJsonObject().isEmpty());
}

void tst_omOperationUrlEncode::writing()
{
    omOperationUrlEncode macro;
    QCOMPARE(macro.ToJsonObject(),
             json(R"({"id":1,"n":"","t":10,"a":1,"tabs":"","ofid":-1,"sfid":-1,"rfid":-1,
                      "enc":"UTF-8","et":1})"));
    std::unique_ptr<omOperationUrlEncode> full = fullMacro();
    QCOMPARE(full->ToJsonObject(),
             json(R"({"id":14,"n":"Link \"q\"","pr":"m.","t":10,"tabs":"2,5","ofid":3,"sfid":4,
                      "rfid":9,"enc":"windows-1251","et":6})"));
    QCOMPARE(full->PrefixedName(), QStringLiteral("m.Link \"q\""));
    full->encoding.clear();
    QCOMPARE(full->ToJsonObject().value(QLatin1String("enc")), QJsonValue(QString()));
}

void tst_omOperationUrlEncode::roundTrip()
{
    std::unique_ptr<omOperationUrlEncode> full = fullMacro();
    const QJsonObject written = full->ToJsonObject();
    std::unique_ptr<omOperation> read(omOperation::createMacro(Enums::MacroT_UrlEncode));
    read->LoadJson(written);
    QCOMPARE(read->ToJsonObject(), written);
}

void tst_omOperationUrlEncode::reading_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("tabs repeated, empty, not a number")
        << R"({"tabs":"3,1,,3,x"})" << QList<int>{3, 1} << false << QByteArray("UTF-8");
    QTest::newRow("empty tabs, a false")
        << R"({"tabs":"","a":false})" << QList<int>() << true << QByteArray("UTF-8");
    QTest::newRow("encoding") << R"({"enc":"KOI8-R","a":0})" << QList<int>() << true
                              << QByteArray("KOI8-R");
}

void tst_omOperationUrlEncode::reading()
{
    QFETCH(QString, element);
    QFETCH(QList<int>, tabs);
    QFETCH(bool, active);
    QFETCH(QByteArray, encoding);
    omOperationUrlEncode macro;
    macro.name = QStringLiteral("old");
    macro.LoadJson(QJsonDocument::fromJson(element.toUtf8()).object());
    QCOMPARE(macro.tabs, tabs);
    QCOMPARE(macro.active, active);
    QCOMPARE(macro.encoding, encoding);
    QCOMPARE(macro.name, QString());
    QCOMPARE(macro.id, 1);
    QCOMPARE(int(macro.type), 10);
}

void tst_omOperationUrlEncode::copies()
{
    std::unique_ptr<omOperationUrlEncode> full = fullMacro();
    const QJsonObject expected = full->ToJsonObject();
    omOperationUrlEncode copied = omOperationUrlEncode::Copy(*full);
    QCOMPARE(copied.ToJsonObject(), expected);
    omOperationUrlEncode constructed(*full);
    QCOMPARE(constructed.ToJsonObject(), expected);
    omOperationUrlEncode assigned;
    assigned = *full;
    QCOMPARE(assigned.ToJsonObject(), expected);
    assigned.tabs.append(8);
    QCOMPARE(full->tabs, (QList<int>{2, 5}));
}

void tst_omOperationUrlEncode::factories()
{
    for (const int kind : {0, 7, 8, 9, 11})
        QVERIFY(!omOperation::createMacro(Enums::MacroType(kind)));
    std::unique_ptr<omOperationUrlEncode> full = fullMacro();
    std::unique_ptr<omOperation> copy(omOperation::createMacro(full.get()));
    QVERIFY(copy);
    QVERIFY(copy.get() != full.get());
    QCOMPARE(copy->ToJsonObject(), full->ToJsonObject());
    omOperation base(1, QString());
    QVERIFY(!omOperation::createMacro(&base));
    QVERIFY(!omOperation::createMacro(static_cast<const omOperation *>(nullptr)));
}

void tst_omOperationUrlEncode::encode_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");
    QTest::newRow("utf-8") << QByteArray("UTF-8") << "a b/ä" << true << "a%20b%2F%C3%A4";
    QTest::newRow("unreserved stay") << QByteArray("UTF-8") << "Az09-._~" << true << "Az09-._~";
    QTest::newRow("reserved") << QByteArray("UTF-8") << "?&=+#%" << true << "%3F%26%3D%2B%23%25";
    QTest::newRow("windows-1251") << QByteArray("windows-1251") << "Я" << true << "%DF";
    QTest::newRow("unknown codec") << QByteArray("no-such-codec") << "a" << false << "";
    QTest::newRow("empty codec name") << QByteArray() << "a" << false << "";
}

void tst_omOperationUrlEncode::encode()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    omOperationUrlEncode macro;
    macro.encoding = encoding;
    bool known = !ok;
    QCOMPARE(macro.Encode(text, &known), expected);
    QCOMPARE(known, ok);
}

QTEST_GUILESS_MAIN(tst_omOperationUrlEncode)
#include "tst_omoperationurlencode.moc"
