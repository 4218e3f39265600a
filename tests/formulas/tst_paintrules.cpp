#include "core/enums.h"
#include "formulas/paintrules.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/ompaintfield.h"
#include "model/omradiofield.h"

#include <QTest>

namespace {
// Object 5: Number 2 "Amount", Switch 3 "State", Object 6 "Client" to object 7, Number 8
// "Limit", then the Paint fields of the test. Object 7: Number 1 "Code".
struct paintFixture
{
    omObject main{5, QStringLiteral("Orders"), 20};
    omObject clients{7, QStringLiteral("Clients"), 2};

    paintFixture()
    {
        main.AppendField(omField::createField(Enums::FT_Number, 2, QStringLiteral("Amount")));
        auto *state = static_cast<omRadioField *>(
            omField::createField(Enums::FT_Switch, 3, QStringLiteral("State")));
        state->variants = QStringList{"Open", "Closed"};
        main.AppendField(state);
        auto *link = static_cast<omObjLinkField *>(
            omField::createField(Enums::FT_Object, 6, QStringLiteral("Client")));
        link->objectId = 7;
        main.AppendField(link);
        main.AppendField(omField::createField(Enums::FT_Number, 8, QStringLiteral("Limit")));
        clients.AppendField(omField::createField(Enums::FT_Number, 1, QStringLiteral("Code")));
    }

    void paint(int id, const QString &colour, const QString &conditions)
    {
        auto *field = static_cast<omPaintField *>(
            omField::createField(Enums::FT_Paint, id, QStringLiteral("Paint %1").arg(id)));
        field->color = colour;
        field->conditions = conditions;
        main.AppendField(field);
    }

    paintRules::Services services(const QLocale &locale = QLocale::c(), bool fields = false)
    {
        paintRules::Services result;
        result.findObject = [this](int id) -> omObject * {
            return id == 7 ? &clients : (id == 5 ? &main : nullptr);
        };
        result.fieldRequest = [](omObject *object, omField *field) {
            QString request = QStringLiteral("%1||.%2").arg(object->id).arg(field->id);
            if (field->type == Enums::FT_Object)
                request +=
                    QStringLiteral("||,%1||.1").arg(static_cast<omObjLinkField *>(field)->objectId);
            return request;
        };
        result.locale = locale;
        result.fieldOperands = fields;
        return result;
    }
};
} // namespace

class tst_PaintRules : public QObject
{
    Q_OBJECT
private slots:
    void keysAndRequests();
    void invalidRulesAreDropped();
    void rowColours_data();
    void rowColours();
    void decimalPointInAnyLocale();
    void sameInEveryList_data();
    void sameInEveryList();
    void operatorsByType_data();
    void operatorsByType();
    void fieldAgainstField_data();
    void fieldAgainstField();
};

void tst_PaintRules::keysAndRequests()
{
    paintFixture fixture;
    fixture.paint(10, "#ff0000", "[Amount]>[Limit]");
    fixture.paint(11, "#00ff00", "[Amount]>10, [Client.Code]=5, [Amount]<90");
    paintRules rules(&fixture.main, fixture.services());
    // A Number compared with a field is no rule; a key is asked for once.
    QCOMPARE(rules.Rules().size(), 1);
    QCOMPARE(rules.ExtraRequests(), (QStringList{"5||.2", "5||.6||,7||.1"}));
    QCOMPARE(rules.Keys(), (QList<paintRules::FieldKey>{{5, 2}, {7, 1}}));
    QCOMPARE(rules.KeyCount(), 2);
    QCOMPARE(rules.KeyField(1)->id, 1);
}

void tst_PaintRules::invalidRulesAreDropped()
{
    paintFixture fixture;
    fixture.paint(10, "#ff0000", "[Nothing]=1");
    fixture.paint(11, "#00ff00", "[Amount]>ten");
    fixture.paint(12, "#0000ff", QString());
    fixture.paint(13, "#0000ff", "[Client.Missing]=1");
    paintRules rules(&fixture.main, fixture.services());
    QVERIFY(rules.Rules().isEmpty());
    QCOMPARE(rules.KeyCount(), 0);
    QCOMPARE(rules.RowColour({}), QString());
}

void tst_PaintRules::rowColours_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("colour");
    // Keys in the order first met: Amount, Limit, State.
    QTest::newRow("both rules hold: the first wins")
        << QStringList{"500", "0", "Open"} << "#ff0000";
    QTest::newRow("second rule only") << QStringList{"60", "0", "open"} << "#00ff00";
    QTest::newRow("none holds") << QStringList{"1", "1", "Closed"} << QString();
    QTest::newRow("empty colour stops the search")
        << QStringList{"150", "7", "Closed"} << QString();
    QTest::newRow("number that does not convert") << QStringList{"", "0", "Closed"} << QString();
    QTest::newRow("not equal on numbers") << QStringList{"3", "1", "Closed"} << "#0000ff";
    QTest::newRow("equal numbers") << QStringList{"1", "3", "Closed"} << QString();
    QTest::newRow("wrong value count") << QStringList{"500"} << QString();
}

void tst_PaintRules::rowColours()
{
    QFETCH(QStringList, values);
    paintFixture fixture;
    fixture.paint(10, "#ff0000", "[Amount]>100, [Limit]<5");
    fixture.paint(11, "#00ff00", "[State]=Open");
    fixture.paint(12, QString(), "[Amount]>=150");
    fixture.paint(13, "#0000ff", "[Amount]!=1, [State]!=open");
    paintRules rules(&fixture.main, fixture.services());
    QCOMPARE(rules.Rules().size(), 4);
    QTEST(rules.RowColour(values), "colour");
}

void tst_PaintRules::decimalPointInAnyLocale()
{
    paintFixture fixture;
    fixture.paint(10, "#ff0000", "[Amount]>99.5");
    paintRules rules(&fixture.main, fixture.services(QLocale(QLocale::German)));
    // Values come formatted in the interface locale; the condition keeps its decimal point.
    QCOMPARE(rules.RowColour({"1.500,25"}), QStringLiteral("#ff0000"));
    QCOMPARE(rules.RowColour({"99,75"}), QStringLiteral("#ff0000"));
    QCOMPARE(rules.RowColour({"99,25"}), QString());
}

// Object windows, pickers, list and result forms, sub-lists and detail panels colour a row
// alike: a field named as the value is its name, not the field's value.
void tst_PaintRules::sameInEveryList_data()
{
    QTest::addColumn<QString>("conditions");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("colour");

    QTest::newRow("Number against an own field: left out")
        << "[Amount]>=[Limit]" << QStringList() << QStringList() << QString();
    QTest::newRow("Number against a linked field: left out")
        << "[Amount]=[Client.Code]" << QStringList() << QStringList() << QString();
    QTest::newRow("Number against a field, beside a usable item: left out")
        << "[State]=Open, [Amount]<[Limit]" << QStringList() << QStringList() << QString();
    QTest::newRow("Switch against a field name: the name as text, no column for it")
        << "[State]=[Limit]" << QStringList{"5||.3"} << QStringList{"limit"} << "#ff0000";
    QTest::newRow("Switch against a field name: another text fails")
        << "[State]=[Limit]" << QStringList{"5||.3"} << QStringList{"Open"} << QString();
}

void tst_PaintRules::sameInEveryList()
{
    QFETCH(QString, conditions);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, values);
    paintFixture fixture;
    fixture.paint(10, "#ff0000", conditions);
    paintRules rules(&fixture.main, fixture.services());
    QCOMPARE(rules.Rules().size(), requests.isEmpty() ? 0 : 1);
    QCOMPARE(rules.ExtraRequests(), requests);
    QTEST(rules.RowColour(values), "colour");
}

void tst_PaintRules::operatorsByType_data()
{
    QTest::addColumn<QString>("conditions");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("coloured");
    QTest::newRow("*= on a Number is equality") << "[Amount]*=\"12\"" << "12" << true;
    QTest::newRow("*= on a Number, another value") << "[Amount]*=\"12\"" << "123" << false;
    QTest::newRow("= on a text ignores case") << "[State]=OPEN" << "open" << true;
    QTest::newRow("> on a text never holds") << "[State]>A" << "Open" << false;
    QTest::newRow("*= on a text never holds") << "[State]*=\"Op\"" << "Open" << false;
    QTest::newRow("!= on a text ignores case") << "[State]!=OPEN" << "open" << false;
}

void tst_PaintRules::operatorsByType()
{
    QFETCH(QString, conditions);
    QFETCH(QString, value);
    QFETCH(bool, coloured);
    paintFixture fixture;
    fixture.paint(10, "#ff0000", conditions);
    // Both ways of reading a value name: the rule works alike.
    for (bool fields : {false, true}) {
        paintRules rules(&fixture.main, fixture.services(QLocale::c(), fields));
        QCOMPARE(rules.KeyCount(), 1);
        QCOMPARE(rules.RowColour({value}), coloured ? QStringLiteral("#ff0000") : QString());
    }
}

// The e-mail notification list compares a Number with another catalogued field of the same
// row: the second field's column is asked for even when an earlier item named it already.
void tst_PaintRules::fieldAgainstField_data()
{
    QTest::addColumn<QString>("conditions");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("colour");
    QTest::newRow("greater, holds") << "[Amount]>[Limit]" << QStringList{"5||.2", "5||.8"}
                                    << QStringList{"20", "10"} << "#ff0000";
    QTest::newRow("greater, fails") << "[Amount]>[Limit]" << QStringList{"5||.2", "5||.8"}
                                    << QStringList{"10", "20"} << QString();
    QTest::newRow("*= is equality") << "[Amount]*=\"[Limit]\"" << QStringList{"5||.2", "5||.8"}
                                    << QStringList{"7", "7"} << "#ff0000";
    QTest::newRow("the other field empty fails") << "[Amount]!=[Limit]"
                                                 << QStringList{"5||.2", "5||.8"}
                                                 << QStringList{"7", ""} << QString();
    QTest::newRow("a linked field") << "[Amount]<=[Client.Code]"
                                    << QStringList{"5||.2", "5||.6||,7||.1"}
                                    << QStringList{"3", "3"} << "#ff0000";
    QTest::newRow("value field named first") << "[Limit]<5, [Amount]>=[Limit]"
                                             << QStringList{"5||.8", "5||.2"}
                                             << QStringList{"4", "4"} << "#ff0000";
    QTest::newRow("an unknown name is no rule") << "[Amount]>[Nothing]" << QStringList()
                                                << QStringList() << QString();
}

void tst_PaintRules::fieldAgainstField()
{
    QFETCH(QString, conditions);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, values);
    paintFixture fixture;
    fixture.paint(10, "#ff0000", conditions);
    paintRules rules(&fixture.main, fixture.services(QLocale::c(), true));
    QCOMPARE(rules.Rules().size(), requests.isEmpty() ? 0 : 1);
    QCOMPARE(rules.ExtraRequests(), requests);
    QTEST(rules.RowColour(values), "colour");
}

QTEST_APPLESS_MAIN(tst_PaintRules)
#include "tst_paintrules.moc"
