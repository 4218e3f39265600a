#include "runtime/card/cardrequest.h"

#include <QTest>

class tst_CardRequest : public QObject
{
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void quotes_data();
    void quotes();
    void separators_data();
    void separators();
};

void tst_CardRequest::requests_data()
{
    using item = cardRequest::item;
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");

    QTest::newRow("lock") << cardRequest::Lock(3, "t3", 41) << "3||;t3||;0||;3||:41";
    QTest::newRow("values") << cardRequest::Values(3, "t3", 1, 41, {1, 2, 7})
                            << "3||;t3||;1||;41||:1||:2||:7";
    QTest::newRow("hidden values")
        << cardRequest::Values(5, "t5_1_2", 4, 9, {8}) << "5||;t5_1_2||;4||;9||:8";
    QTest::newRow("values without fields")
        << cardRequest::Values(3, "t3", 1, 41, {}) << "3||;t3||;1||;41";
    QTest::newRow("automatic number")
        << cardRequest::Autogen(3, "t3", 4, 1, 2, -1) << "3||;t3||;2||;4||,1||,2";
    QTest::newRow("automatic number by dependency")
        << cardRequest::Autogen(3, "t3", 4, 1, 0, 6)
        << "3||;t3||;2||;4||,1||,0||,6||,#depFieldRecId#";
    QTest::newRow("parent display")
        << cardRequest::ParentDisplay(1, 2, 5, 17) << "1||;t1||;5||;2||:1||:5||:0||:17||:0";
    QTest::newRow("parent display by path")
        << cardRequest::ParentDisplayByPath(1, {"1||+3", "4||+1"}, 17, 2)
        << "1||;t1||;13||;1||+3||,4||+1||:17||:2||:0";
    QTest::newRow("linked record's text") << cardRequest::LinkArea(3, "t3", "2||:1||+3||.4||+1", 41)
                                          << "3||;t3||;12||;2||:1||+3||.4||+1||:41";
    QTest::newRow("default's record, quotes doubled")
        << cardRequest::LinkDefault(12, 7, 1, "Sa\"les")
        << "7||;t7||;5||;12||:7||:0||:1||:Sa\"\"les||:1";
    QTest::newRow("passed parameter's text") << cardRequest::PassParams(3, "t3", 2, "1||+3||.4||+1")
                                             << "3||;t3||;15||;2||:1||+3||.4||+1||:#objLinkRecId#";
    QTest::newRow("unique, empty values left out")
        << cardRequest::Unique(3, "t3", -1, {item(1, "Ann"), item(2, ""), item(5, "x")})
        << "3||;t3||;7||;-1||:1||,Ann||:5||,x";
    QTest::newRow("add") << cardRequest::Save(3, "t3", "1||,Ann||:2||,5.00", {}, "Ann", -1)
                         << "3||;t3||;1||,Ann||:2||,5.00||;||;Ann";
    QTest::newRow("edit") << cardRequest::Save(3, "t3", "2||,6.00", {}, "Ann", 41)
                          << "3||;t3||;2||,6.00||;||;Ann||;41";
    QTest::newRow("back-links") << cardRequest::Save(3, "t3", "7||,-1",
                                                     {cardRequest::BackLink(2, 9, 12, true),
                                                      cardRequest::BackLink(4, 1, 8, false)},
                                                     "", 41)
                                << "3||;t3||;7||,-1||;2:9:12:1;4:1:8:0||;||;41";
    QTest::newRow("items") << cardRequest::SaveItems({item(1, "say \"hi\""), item(2, "")})
                           << "1||,say \"\"hi\"\"||:2||,";
    QTest::newRow("unlock") << cardRequest::Unlock(3, 41) << "3||;41";
}

void tst_CardRequest::requests()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

void tst_CardRequest::quotes_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("sent");

    QTest::newRow("none") << "plain"
                          << "plain";
    QTest::newRow("one") << "a\"b"
                         << "a\"\"b";
    // Runs are doubled as they stand, so that halving gives the typed text back.
    QTest::newRow("three in a row") << "a\"\"\"b"
                                    << "a\"\"\"\"\"\"b";
    QTest::newRow("two only") << "\"\""
                              << "\"\"\"\"";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_CardRequest::quotes()
{
    QFETCH(QString, value);
    QFETCH(QString, sent);
    QCOMPARE(cardRequest::QuoteValue(value), sent);
    // What the engine and the server do with it.
    QCOMPARE(QString(sent).replace("\"\"", "\""), value);
}

void tst_CardRequest::separators_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("holds");

    QTest::newRow("plain") << "a|b" << false;
    QTest::newRow("pair") << "a||b" << true;
    QTest::newRow("item separator") << "x||:y" << true;
    QTest::newRow("empty") << "" << false;
}

void tst_CardRequest::separators()
{
    QFETCH(QString, value);
    QFETCH(bool, holds);
    QCOMPARE(cardRequest::HoldsSeparator(value), holds);
}

QTEST_APPLESS_MAIN(tst_CardRequest)
#include "tst_cardrequest.moc"
