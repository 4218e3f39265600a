#include "core/filterstring.h"

#include <QTest>

using Filter = filterString::Filter;
using Entries = QList<QPair<int, int>>;
Q_DECLARE_METATYPE(Filter)
Q_DECLARE_METATYPE(Entries)

class tst_FilterString : public QObject
{
    Q_OBJECT
private slots:
    void build_data();
    void build();
    void valueTexts_data();
    void valueTexts();
    void tags_data();
    void tags();
    void separators_data();
    void separators();
    void presetLinkText_data();
    void presetLinkText();
    void filterDataAnswer_data();
    void filterDataAnswer();
    void tagAnswer_data();
    void tagAnswer();
};

namespace {
Filter filter(const QList<QPair<QString, QString>> &entries)
{
    Filter result;
    for (const auto &entry : entries)
        result.insert(entry.first, entry.second);
    return result;
}

// Item order carries no meaning: compare as sets of items.
QStringList items(const QString &text)
{
    QStringList list = text.split(QStringLiteral("||:"), Qt::SkipEmptyParts);
    list.sort();
    return list;
}
} // namespace

void tst_FilterString::build_data()
{
    QTest::addColumn<Filter>("lower");
    QTest::addColumn<Filter>("tab");
    QTest::addColumn<int>("select");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing") << Filter() << Filter() << -1 << QString();
    QTest::newRow("only the position") << Filter() << Filter() << 42 << "100||,42||.-1";
    QTest::newRow("one entry and a position")
        << filter({{"K", "V"}}) << Filter() << 42 << "K||,V||:100||,42||.-1";
    QTest::newRow("example of both panels")
        << filter({{"1", "5||.ABC"}, {"3", "7||.2460000;2460010"}}) << filter({{"10", "9||.12"}})
        << 40 << "1||,5||.ABC||:3||,7||.2460000;2460010||:10||,9||.12||:100||,40||.-1";
    QTest::newRow("one key twice")
        << filter({{"1", "5||.A"}, {"1", "6||.B"}}) << Filter() << -1 << "1||,5||.A||:1||,6||.B";
    QTest::newRow("tags key") << filter({{filterString::Key(1, 8), "6||.RED,BLUE"}}) << Filter()
                              << -1 << "1||.8||,6||.RED,BLUE";
}

void tst_FilterString::build()
{
    QFETCH(Filter, lower);
    QFETCH(Filter, tab);
    QFETCH(int, select);
    QFETCH(QString, expected);
    const QString built = filterString::Build({lower, tab}, select);
    QCOMPARE(items(built), items(expected));
    if (select != -1)
        QVERIFY(built.endsWith(QStringLiteral("100||,%1||.-1").arg(select)));
}

void tst_FilterString::valueTexts_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text upper-cased, blanks kept") << filterString::TextValue(" abc ") << " ABC ";
    QTest::newRow("unicode upper case") << filterString::TextValue("straße ä") << "STRASSE Ä";
    QTest::newRow("date both") << filterString::DateValue("2460000", "2460010")
                               << "2460000;2460010";
    QTest::newRow("date begin only") << filterString::DateValue("2460000", "") << "2460000;";
    QTest::newRow("date end only") << filterString::DateValue("", "2460010") << ";2460010";
    QTest::newRow("date none") << filterString::DateValue("", "") << "";
    QTest::newRow("number both") << filterString::NumberValue(">=10", "<20") << ">=10;<20";
    QTest::newRow("number second only") << filterString::NumberValue("", "<20") << ";<20";
    QTest::newRow("number none") << filterString::NumberValue("", "") << "";
    QTest::newRow("combination all")
        << filterString::CombinationValue(true, "#a##b#") << "1||+#a##b#";
    QTest::newRow("combination any") << filterString::CombinationValue(false, "#a#") << "0||+#a#";
    QTest::newRow("combination none") << filterString::CombinationValue(true, "") << "";
    QTest::newRow("key plain") << filterString::Key(10) << "10";
    QTest::newRow("key kinded") << filterString::Key(1, 8) << "1||.8";
    QTest::newRow("value") << filterString::Value(9, "-1") << "9||.-1";
    QTest::newRow("value request")
        << filterString::ValueRequest(4, 2, 1, "say \"hi\"") << "4;2;1;say \"\"hi\"\"";
}

void tst_FilterString::valueTexts()
{
    QFETCH(QString, made);
    QFETCH(QString, expected);
    QCOMPARE(made, expected);
}

void tst_FilterString::tags_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("value");

    QTest::newRow("blanks and an empty piece")
        << " red,,Blue " << QStringList{"red", "Blue"} << "RED,BLUE";
    QTest::newRow("spaces inside kept")
        << "dark red , blue" << QStringList{"dark red", "blue"} << "DARK RED,BLUE";
    QTest::newRow("only commas") << " , ,, " << QStringList() << "";
    QTest::newRow("empty") << "" << QStringList() << "";
}

void tst_FilterString::tags()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, tags);
    QFETCH(QString, value);
    QCOMPARE(filterString::Tags(typed), tags);
    QCOMPARE(filterString::TagsValue(filterString::Tags(typed)), value);
}

void tst_FilterString::separators_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("holds");

    QTest::newRow("plain") << "abc" << false;
    QTest::newRow("one bar") << "a|b" << false;
    QTest::newRow("trailing bar") << "abc|" << true;
    QTest::newRow("trailing bar before blanks") << "abc| " << true;
    QTest::newRow("bar alone") << "|" << true;
    QTest::newRow("leading bar") << "|abc" << false;
    QTest::newRow("semicolon and quotes") << "a;b\"c'd" << false;
    QTest::newRow("id list injection") << "x||:102||,5||.-1" << true;
    QTest::newRow("bare pair") << "||" << true;
    QTest::newRow("half separator") << "a||b" << true;
}

void tst_FilterString::separators()
{
    QFETCH(QString, typed);
    QFETCH(bool, holds);
    QCOMPARE(filterString::HoldsSeparator(typed), holds);
    if (holds)
        return;
    // A value that passes stays one item with two halves however the engine splits it.
    const QString built = filterString::Build(
        {filter({{"1", filterString::Value(5, filterString::TextValue(typed))}})}, 40);
    const QStringList parts = built.split(QStringLiteral("||:"));
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts.at(0).split(QStringLiteral("||,")).size(), 2);
    QCOMPARE(parts.at(0).split(QStringLiteral("||.")).size(), 2);
    // Nor does it meet the separator after it as the batch separator, whichever follows.
    QVERIFY(!built.contains(QStringLiteral("|||")));
    QVERIFY(!(filterString::Value(5, filterString::TextValue(typed)) + QStringLiteral("||;"))
                 .contains(QStringLiteral("|||")));
}

void tst_FilterString::presetLinkText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("send");

    const QHash<QString, QString> user{{"name", "O\"Brien"}, {"city", "Oslo"}};
    QTest::newRow("plain") << "Acme" << true << "Acme" << true;
    QTest::newRow("quotes as typed") << "say \"hi\"" << true << "say \"hi\"" << true;
    QTest::newRow("user mark in local work") << "[~user.name]" << true << "" << false;
    QTest::newRow("user mark any case, local") << "x [~USER.name]" << true << "" << false;
    QTest::newRow("user value with a quote") << "[~user.name]" << false << "O\"Brien" << true;
    QTest::newRow("every mark of the key, any case")
        << "[~user.city]-[~User.city]" << false << "Oslo-Oslo" << true;
    QTest::newRow("unknown key gives nothing") << "a[~user.zip]b" << false << "ab" << true;
    QTest::newRow("no closing bracket") << "[~user.name" << false << "[~user.name" << false;
    QTest::newRow("no opening mark") << "~user" << false << "~user" << false;
}

void tst_FilterString::presetLinkText()
{
    QFETCH(QString, text);
    QFETCH(bool, local);
    QFETCH(QString, expected);
    QFETCH(bool, send);
    const QHash<QString, QString> user{{"name", "O\"Brien"}, {"city", "Oslo"}};
    bool sent = true;
    const QString made = filterString::PresetLinkText(text, local, user, &sent);
    QCOMPARE(made, expected);
    QCOMPARE(sent, send);
    // The user's value is put in first, so its quote reaches the lookup doubled like any
    // other: the engine halves doubled quotes back.
    if (sent) {
        QString lookup = filterString::ValueRequest(1, 2, 3, made).section(';', 3);
        QCOMPARE(lookup.replace("\"\"", "\""), made);
    }
}

void tst_FilterString::filterDataAnswer_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<Entries>("entries");

    QTest::newRow("two entries") << "4||:17||;6||:-1" << Entries{{4, 17}, {6, -1}};
    QTest::newRow("empty") << "" << Entries();
    QTest::newRow("bad pieces skipped")
        << "4||:x||;||;5||:1||:2||;y||:3||;7||:8" << Entries{{7, 8}};
}

void tst_FilterString::filterDataAnswer()
{
    QFETCH(QString, part);
    QFETCH(Entries, entries);
    QCOMPARE(filterString::FilterDataAnswer(part), entries);
}

void tst_FilterString::tagAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("tags");

    QTest::newRow("tags") << "6||;Red||:red||:blue" << true << 6 << "Red||:red||:blue";
    QTest::newRow("no tags") << "6||;" << true << 6 << "";
    QTest::newRow("empty answer") << "" << false << 0 << "";
    QTest::newRow("three pieces") << "6||;a||;b" << false << 0 << "";
    QTest::newRow("field not a number") << "x||;a" << false << 0 << "";
}

void tst_FilterString::tagAnswer()
{
    QFETCH(QString, answer);
    QFETCH(bool, ok);
    QFETCH(int, fieldId);
    QFETCH(QString, tags);
    int id = 0;
    QString got;
    QCOMPARE(filterString::TagAnswer(answer, &id, &got), ok);
    if (ok) {
        QCOMPARE(id, fieldId);
        QCOMPARE(got, tags);
    }
}

QTEST_GUILESS_MAIN(tst_FilterString)
#include "tst_filterstring.moc"
