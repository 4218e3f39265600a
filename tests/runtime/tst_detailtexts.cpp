#include "runtime/detail/detailtexts.h"
#include "runtime/detail/linkfieldinfo.h"

#include <QDate>
#include <QTest>

class tst_DetailTexts : public QObject
{
    Q_OBJECT
private slots:
    void dates_data();
    void dates();
    void times_data();
    void times();
    void combinations_data();
    void combinations();
    void hyperlinks_data();
    void hyperlinks();
    void keys();
};

void tst_DetailTexts::dates_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    const qint64 day = QDate(2024, 3, 15).toJulianDay();
    QTest::newRow("day number") << QString::number(day) << "15.03.2024";
    QTest::newRow("zero") << "0"
                          << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("not a number") << "15.03.2024"
                                  << "";
    QTest::newRow("fraction") << "2460385.5"
                              << "";
}

void tst_DetailTexts::dates()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(detailTexts::DateText(stored, QStringLiteral("dd.MM.yyyy")), shown);
}

void tst_DetailTexts::times_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("four digits") << "0930"
                                 << "09:30";
    QTest::newRow("three digits") << "930"
                                  << "";
    QTest::newRow("midnight") << "0000"
                              << "00:00";
    QTest::newRow("out of range") << "2560"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_DetailTexts::times()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(detailTexts::TimeText(stored), shown);
}

void tst_DetailTexts::combinations_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two") << "#red##blue#"
                         << "red, blue";
    QTest::newRow("one") << "#red#"
                         << "red";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_DetailTexts::combinations()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(detailTexts::CombiText(stored), shown);
}

void tst_DetailTexts::hyperlinks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("www address") << "see www.x.org"
                                 << "see <a href=\"http://www.x.org\">www.x.org</a> ";
    QTest::newRow("https kept") << "https://a.b/c?d=1 ok"
                                << "<a href=\"https://a.b/c?d=1\">https://a.b/c?d=1</a> ok ";
    QTest::newRow("two links, one in brackets")
        << "(http://a.b) and www.c.d"
        << "(<a href=\"http://a.b\">http://a.b</a>) and <a href=\"http://www.c.d\">www.c.d</a> ";
    QTest::newRow("link at a line end") << "www.x.org\nnext"
                                        << "<a href=\"http://www.x.org\">www.x.org</a><br/>next ";
    QTest::newRow("plain lines") << "line1\nline2"
                                 << "<span>line1<br/>line2 </span>";
    QTest::newRow("has a link already") << "<a href=\"x\">y</a>\nz"
                                        << "<a href=\"x\">y</a>\nz";
    QTest::newRow("markup stays markup") << "<b>bold</b>"
                                         << "<span><b>bold</b> </span>";
}

void tst_DetailTexts::hyperlinks()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(detailTexts::ProcessHyperlinks(text), html);
}

void tst_DetailTexts::keys()
{
    const linkFieldInfo own{-1, 12, 7};
    QCOMPARE(qHash(own, 3), qHash(QByteArrayLiteral("-1127"), 3));
    QVERIFY(own == (linkFieldInfo{-1, 12, 7}));
    QVERIFY(!(own == (linkFieldInfo{4, 12, 7})));
    QHash<linkFieldInfo, QString> values;
    values.insert(own, QStringLiteral("a"));
    values.insert({4, 12, 7}, QStringLiteral("b"));
    QCOMPARE(values.value({-1, 12, 7}), QStringLiteral("a"));
    QCOMPARE(values.size(), 2);
}

QTEST_GUILESS_MAIN(tst_DetailTexts)
#include "tst_detailtexts.moc"
