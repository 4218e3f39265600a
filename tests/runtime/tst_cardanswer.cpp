#include "runtime/card/cardanswer.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<cardAnswer::item>)

namespace {
// Each answer as "ok|messages|sub-code|fields joined by ;".
QStringList describe(const QList<cardAnswer::part> &parts)
{
    QStringList lines;
    for (const cardAnswer::part &part : parts)
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(part.wellFormed ? "ok" : "bad", part.messages)
                     .arg(part.subCode)
                     .arg(part.fields.join(';'));
    return lines;
}
} // namespace

class tst_CardAnswer : public QObject
{
    Q_OBJECT
private slots:
    void batches_data();
    void batches();
    void values_data();
    void values();
    void saves_data();
    void saves();
};

void tst_CardAnswer::batches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QList<int>>("subCodes");

    QTest::newRow("values and hidden values")
        << "||m;1||;1||+Ann||:2||+5|||||m;4||;7||+"
        << QStringList{"ok||1|1||+Ann||:2||+5", "ok||4|7||+"} << QList<int>{1, 4};
    QTest::newRow("message stops nothing here")
        << "Data read error||m;|||||m;1||;1||+Ann"
        << QStringList{"ok|Data read error|-1|", "ok||1|1||+Ann"} << QList<int>{1};
    QTest::newRow("no messages part")
        << "1||;1||+Ann|||||m;7||;" << QStringList{"bad||-1|", "ok||7|"} << QList<int>{7};
    QTest::newRow("empty fields kept")
        << "||m;2||;4||;||;" << QStringList{"ok||2|4;;"} << QList<int>{2};
    QTest::newRow("empty parts dropped")
        << "|||||m;0||;|||" << QStringList{"ok||0|"} << QList<int>{0};
    QTest::newRow("empty") << "" << QStringList() << QList<int>();
}

void tst_CardAnswer::batches()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    QFETCH(QList<int>, subCodes);
    const QList<cardAnswer::part> split = cardAnswer::SplitBatch(text);
    QCOMPARE(describe(split), parts);
    QCOMPARE(cardAnswer::SubCodes(split), subCodes);
}

void tst_CardAnswer::values_data()
{
    using item = cardAnswer::item;
    QTest::addColumn<QString>("field");
    QTest::addColumn<QList<cardAnswer::item>>("values");

    QTest::newRow("pairs") << "1||+Ann||:2||+1234.50"
                           << QList<item>{item(1, "Ann"), item(2, "1234.50")};
    QTest::newRow("item without pair skipped")
        << "1||+Ann||:2||:3||+" << QList<item>{item(1, "Ann"), item(3, "")};
    QTest::newRow("three parts skipped") << "1||+a||+b||:4||+x" << QList<item>{item(4, "x")};
    QTest::newRow("no id skipped") << "x||+a" << QList<item>();
    QTest::newRow("empty") << "" << QList<item>();
}

void tst_CardAnswer::values()
{
    QFETCH(QString, field);
    QFETCH(QList<cardAnswer::item>, values);
    QCOMPARE(cardAnswer::Values(field), values);
}

void tst_CardAnswer::saves_data()
{
    using item = cardAnswer::item;
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("recordId");
    QTest::addColumn<QList<cardAnswer::item>>("numbers");
    QTest::addColumn<QString>("message");

    QTest::newRow("new id") << "31" << int(cardAnswer::Saved) << 31 << QList<item>() << "";
    QTest::newRow("edited") << "0" << int(cardAnswer::Saved) << 0 << QList<item>() << "";
    QTest::newRow("two clashes") << "12||.5||,13||.7" << int(cardAnswer::Clashes) << -1
                                 << QList<item>{item(12, "5"), item(13, "7")} << "";
    QTest::newRow("clash and a broken item")
        << "12||.5||,13" << int(cardAnswer::Clashes) << -1 << QList<item>{item(12, "5")} << "";
    QTest::newRow("negative") << "-3" << int(cardAnswer::Failed) << -1 << QList<item>() << "-3";
    QTest::newRow("message") << "Database operation failed" << int(cardAnswer::Failed) << -1
                             << QList<item>() << "Database operation failed";
    QTest::newRow("empty") << "" << int(cardAnswer::Failed) << -1 << QList<item>() << "";
}

void tst_CardAnswer::saves()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, recordId);
    QFETCH(QList<cardAnswer::item>, numbers);
    QFETCH(QString, message);
    const cardAnswer::saveResult result = cardAnswer::ParseSave(text);
    QCOMPARE(int(result.kind), kind);
    QCOMPARE(result.recordId, recordId);
    QCOMPARE(result.numbers, numbers);
    QCOMPARE(result.message, message);
}

QTEST_APPLESS_MAIN(tst_CardAnswer)
#include "tst_cardanswer.moc"
