// The values editors' text read into stored lists: Switch values, Combination values and the
// Time page's list of times.
#include "structure/valuelistparser.h"

#include <QTest>

Q_DECLARE_METATYPE(valueListParser::rules)

class tst_ValueListParser : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
};

void tst_ValueListParser::parse_data()
{
    QTest::addColumn<valueListParser::rules>("rules");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    const auto time = valueListParser::TimeListRules();
    const auto radio = valueListParser::SwitchRules();
    const auto combi = valueListParser::CombinationRules();

    QTest::newRow("time: one line")
        << time << "09:00, 10:00, 11:00" << QStringList{"09:00", "10:00", "11:00"};
    QTest::newRow("time: trailing comma")
        << time << "09:00, 10:00," << QStringList{"09:00", "10:00", ""};
    QTest::newRow("time: ampersand dropped") << time << "a&b, 1&0:00" << QStringList{"ab", "10:00"};
    QTest::newRow("time: three lines")
        << time << "09:00\n10:00\n11:00" << QStringList{"09:00", "10:00", "11:00"};
    QTest::newRow("time: commas on a line of several")
        << time << "09:00, 10:00\n11:00" << QStringList{"09:00", "10:00", "11:00"};
    QTest::newRow("time: empty") << time << "" << QStringList{""};

    QTest::newRow("switch: simplified") << radio << "a  b ,c" << QStringList{"a b", "c"};
    QTest::newRow("switch: empty parts and repeats")
        << radio << "a,,a," << QStringList{"a", "", "a", ""};
    QTest::newRow("switch: line break is a blank")
        << radio << "red\ngreen, blue" << QStringList{"red green", "blue"};
    QTest::newRow("switch: keeps every character") << radio << "#a (b)" << QStringList{"#a (b)"};
    QTest::newRow("switch: empty") << radio << "" << QStringList{""};

    QTest::newRow("combi: strips syntax characters")
        << combi << "#a, (b), c|d^e<f>g=h\"i" << QStringList{"a", "b", "cdefghi"};
    QTest::newRow("combi: trims only") << combi << " a  b , c" << QStringList{"a  b", "c"};
    QTest::newRow("combi: one value per line") << combi << "a\nb\nc" << QStringList{"a", "b", "c"};
    QTest::newRow("combi: loaded line then a new one")
        << combi << "a, b\nc" << QStringList{"a", "b", "c"};
    QTest::newRow("combi: final line break gives nothing") << combi << "a\nb\n"
                                                           << QStringList{"a", "b"};
    QTest::newRow("combi: blank line in the middle")
        << combi << "a\n\nb" << QStringList{"a", "", "b"};
    QTest::newRow("combi: empty") << combi << "" << QStringList{""};
    QTest::newRow("combi: trailing comma") << combi << "a,b," << QStringList{"a", "b", ""};
}

void tst_ValueListParser::parse()
{
    QFETCH(valueListParser::rules, rules);
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    QCOMPARE(valueListParser::Parse(text, rules), values);
}

QTEST_APPLESS_MAIN(tst_ValueListParser)
#include "tst_valuelistparser.moc"
