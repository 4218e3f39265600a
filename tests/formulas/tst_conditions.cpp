#include "formulas/conditionevaluator.h"
#include "formulas/conditionvaluesource.h"

#include <QTest>

namespace {
const QString Format = QStringLiteral("dd.MM.yyyy");
const QDate Today(2026, 12, 15);

// The fields of an order, one of them reached through the Customer link, and a user "admin".
class orderSource : public conditionValueSource
{
public:
    QHash<QString, QString> values;
    QHash<QString, QString> linked;

    bool FieldType(const QString &name, Enums::FieldType *type) const override
    {
        static const QHash<QString, Enums::FieldType> types{
            {"Qty", Enums::FT_Number},        {"Limit", Enums::FT_Number},
            {"Total", Enums::FT_Calculation}, {"Note", Enums::FT_String},
            {"Paid", Enums::FT_String},       {"Status", Enums::FT_String},
            {"Due", Enums::FT_Date},          {"Start", Enums::FT_Date},
            {"Tags", Enums::FT_Combination},  {"Customer.City", Enums::FT_String}};
        if (!types.contains(name))
            return false;
        *type = types.value(name);
        return true;
    }
    bool IsOwnField(const QString &name) const override
    {
        Enums::FieldType type;
        return FieldType(name, &type) && !name.contains('.');
    }
    QString OwnFieldValue(const QString &name, bool) const override { return values.value(name); }
    bool LinkedValue(const QString &name, QString *value) const override
    {
        if (!linked.contains(name))
            return false;
        *value = linked.value(name);
        return true;
    }
    QHash<QString, QString> UserData() const override { return {{"Login", "admin"}}; }
};

QVariantMap fields(std::initializer_list<std::pair<QString, QVariant>> list)
{
    QVariantMap map;
    for (const auto &entry : list)
        map.insert(entry.first, entry.second);
    return map;
}
} // namespace

// The condition language of Condition fields, Group fields and macros.
class tst_Conditions : public QObject
{
    Q_OBJECT
private slots:
    void matches_data();
    void matches();
};

void tst_Conditions::matches_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QVariantMap>("linked");
    QTest::addColumn<bool>("storedForm");
    QTest::addColumn<bool>("expected");

    const QVariantMap none;
    QTest::newRow("both items hold")
        << "[Qty]>5, [Qty]<10" << fields({{"Qty", "7"}}) << none << false << true;
    QTest::newRow("second item fails")
        << "[Qty]>5, [Qty]<10" << fields({{"Qty", "12"}}) << none << false << false;
    QTest::newRow("blanks closed up")
        << "[Qty] >= 7 ,[Qty] <= 7" << fields({{"Qty", "7.00"}}) << none << false << true;
    QTest::newRow("number in the locale's form")
        << "[Qty]=2.5" << fields({{"Qty", "2,5"}}) << none << false << true;
    QTest::newRow("text is no number")
        << "[Qty]=many" << fields({{"Qty", "7"}}) << none << false << false;
    QTest::newRow("calculation compares as a number")
        << "[Total]!=10" << fields({{"Total", "10.50"}}) << none << false << true;
    QTest::newRow("contains on a number fails")
        << "[Qty]*=\"7\"" << fields({{"Qty", "7"}}) << none << false << false;
    QTest::newRow("value names a field")
        << "[Qty]>[Limit]" << fields({{"Qty", "7"}, {"Limit", "5"}}) << none << false << true;
    QTest::newRow("value names a field that is not there")
        << "[Status]=[Closed]" << fields({{"Status", "Closed"}}) << none << false << true;

    QTest::newRow("quoted text with a comma")
        << "[Note]*=\"a, b\"" << fields({{"Note", "x A, B y"}}) << none << false << true;
    QTest::newRow("quoted text not contained")
        << "[Note]*=\"a, b\"" << fields({{"Note", "a b"}}) << none << false << false;
    QTest::newRow("contains without quotes has no items")
        << "[Note]*=abc" << fields({{"Note", "zzz"}}) << none << false << true;
    QTest::newRow("empty text") << "[Paid]=" << fields({{"Paid", ""}}) << none << false << true;
    QTest::newRow("quoted empty text")
        << "[Paid]=''" << fields({{"Paid", "yes"}}) << none << false << false;
    QTest::newRow("text ignores letter case")
        << "[Status]=closed" << fields({{"Status", "Closed"}}) << none << false << true;
    QTest::newRow("text has no order")
        << "[Status]>A" << fields({{"Status", "B"}}) << none << false << false;
    QTest::newRow("<> reads as <")
        << "[Status]<>Open" << fields({{"Status", "Closed"}}) << none << false << false;
    QTest::newRow("<> on a number")
        << "[Qty]<>5" << fields({{"Qty", "3"}}) << none << false << false;

    QTest::newRow("empty date decides at once")
        << "[Due]=, [Status]=Closed" << fields({{"Due", ""}, {"Status", "Open"}}) << none << false
        << true;
    QTest::newRow("set date against an empty value decides")
        << "[Due]!=, [Status]=Closed" << fields({{"Due", "01.02.2026"}, {"Status", "Open"}}) << none
        << false << true;
    QTest::newRow("empty date is not set")
        << "[Due]!=" << fields({{"Due", ""}}) << none << false << false;
    QTest::newRow("earlier than today")
        << "[Start]<~today" << fields({{"Start", "14.12.2026"}}) << none << false << true;
    QTest::newRow("today is not earlier")
        << "[Start]<~today" << fields({{"Start", "15.12.2026"}}) << none << false << false;
    QTest::newRow("written date") << "[Start]>=01.12.2026" << fields({{"Start", "15.12.2026"}})
                                  << none << false << true;
    QTest::newRow("date in another format")
        << "[Start]<2027-01-01" << fields({{"Start", "15.12.2026"}}) << none << false << false;

    QTest::newRow("combination item")
        << "[Tags]=red" << fields({{"Tags", "red, blue"}}) << none << false << true;
    QTest::newRow("combination letter case")
        << "[Tags]=Red" << fields({{"Tags", "red, blue"}}) << none << false << false;
    QTest::newRow("combination without the item")
        << "[Tags]!=green" << fields({{"Tags", "red, blue"}}) << none << false << true;
    QTest::newRow("empty combination decides")
        << "[Tags]=, [Qty]>100" << fields({{"Tags", ""}, {"Qty", "1"}}) << none << false << true;

    QTest::newRow("user data ignores letter case")
        << "[~User.Login]=ADMIN" << none << none << false << true;
    QTest::newRow("user data other operator")
        << "[~user.login]>a" << none << none << false << false;
    QTest::newRow("user key that is missing")
        << "[~User.Phone]!=1" << none << none << false << false;

    QTest::newRow("unknown name") << "[Nope]=1" << none << none << false << false;
    QTest::newRow("unknown name with !=") << "[Nope]!=1" << none << none << false << false;
    QTest::newRow("unknown name after a holding item")
        << "[Qty]>1, [Nope]!=1" << fields({{"Qty", "7"}}) << none << false << false;

    QTest::newRow("linked value") << "[Customer.City]=Paris" << none
                                  << fields({{"Customer.City", "paris"}}) << false << true;
    QTest::newRow("linked name without a value reads empty")
        << "[Customer.City]=" << none << none << false << true;
    QTest::newRow("linked name without a value in stored form")
        << "[Customer.City]=" << none << none << true << false;
    QTest::newRow("linked value in stored form")
        << "[Customer.City]=Paris" << none << fields({{"Customer.City", "Paris"}}) << true << true;
    QTest::newRow("empty text matches") << "" << none << none << false << true;
    QTest::newRow("name without operator") << "[Qty]5" << none << none << false << true;
}

void tst_Conditions::matches()
{
    QFETCH(QString, condition);
    QFETCH(QVariantMap, values);
    QFETCH(QVariantMap, linked);
    QFETCH(bool, storedForm);
    QFETCH(bool, expected);

    orderSource source;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        source.values.insert(it.key(), it.value().toString());
    for (auto it = linked.cbegin(); it != linked.cend(); ++it)
        source.linked.insert(it.key(), it.value().toString());
    conditionEvaluator evaluator(&source, Format, QLocale(QLocale::German));
    evaluator.SetToday(Today);
    QCOMPARE(evaluator.Matches(condition, storedForm, false), expected);
    // Asked for own fields only in stored form, a linked name fails whatever it holds.
    if (!linked.isEmpty() && storedForm)
        QVERIFY(!evaluator.Matches(condition, true, true));
}

QTEST_GUILESS_MAIN(tst_Conditions)
#include "tst_conditions.moc"
