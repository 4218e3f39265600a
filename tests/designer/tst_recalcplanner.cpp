// Planning a recalculation: the evaluation order of Calculation fields, the arguments their
// formulas may name, and the Period fields that use "~today".
#include "structure/recalcplanner.h"
#include "recalcmodel.h"

#include <QTest>

class tst_RecalcPlanner : public QObject
{
    Q_OBJECT
private slots:
    void dependentFieldsComeAfterWhatTheyNeed();
    void cycles_data();
    void cycles();
    void longAcyclicChainIsOrdered();
    void arguments_data();
    void arguments();
    void periodFields_data();
    void periodFields();
    void tables();
    void containsTildaToday();

private:
    // Orders: Amount, Title, Start (Date), Closed (Period), Client (link to Clients), and the
    // chain Clients -> Regions -> Countries -> Zones.
    omObject *orders(recalcModel &model);
};

omObject *tst_RecalcPlanner::orders(recalcModel &model)
{
    omObject *zones = model.add(5, "Zones");
    recalcModel::field(zones, 1, Enums::FT_Number, "Code");
    omObject *countries = model.add(4, "Countries");
    recalcModel::link(countries, 1, "Zone", 5);
    recalcModel::field(countries, 2, Enums::FT_Number, "Tax");
    omObject *regions = model.add(3, "Regions");
    recalcModel::link(regions, 1, "Country", 4);
    omObject *clients = model.add(2, "Clients");
    recalcModel::field(clients, 1, Enums::FT_String, "Name");
    recalcModel::field(clients, 2, Enums::FT_Number, "Limit");
    recalcModel::link(clients, 3, "Region", 3);
    omObject *object = model.add(1, "Orders");
    recalcModel::field(object, 1, Enums::FT_Number, "Amount");
    recalcModel::field(object, 2, Enums::FT_String, "Title");
    recalcModel::field(object, 3, Enums::FT_Date, "Start");
    recalcModel::period(object, 4, "Closed", "3", "~today");
    recalcModel::link(object, 5, "Client", 2);
    return object;
}

void tst_RecalcPlanner::dependentFieldsComeAfterWhatTheyNeed()
{
    recalcModel model;
    omObject *object = orders(model);
    recalcModel::calc(object, 10, "A", "[B]+1");
    recalcModel::calc(object, 11, "B", "[Amount]*2");
    recalcModel::calc(object, 12, "C", "[A]+[B]");
    const recalcPlan plan = recalcPlanner(model.finder()).Plan(object);
    QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error));
    QStringList names;
    for (const recalcField &field : plan.fields)
        names << field.name;
    // The Period field with "~today" follows the Calculation fields.
    QCOMPARE(names, (QStringList{"B", "A", "C", "Closed"}));
    QCOMPARE(plan.fields.at(0).arguments.size(), 1);
    QCOMPARE(plan.fields.at(0).arguments.at(0).name, QString("Amount"));
    QCOMPARE(plan.fields.at(0).arguments.at(0).type, Enums::FT_Number);
}

void tst_RecalcPlanner::cycles_data()
{
    QTest::addColumn<QStringList>("formulas");
    QTest::newRow("two fields need each other") << QStringList{"[B]+1", "[A]+1"};
    QTest::newRow("a field needs itself") << QStringList{"[A]+1", "[Amount]"};
    QTest::newRow("three in a ring behind a free one")
        << QStringList{"[B]+[Amount]", "[C]", "[A]", "[Amount]"};
}

void tst_RecalcPlanner::cycles()
{
    QFETCH(QStringList, formulas);
    recalcModel model;
    omObject *object = orders(model);
    const QStringList names{"A", "B", "C", "D"};
    for (int i = 0; i < formulas.size(); ++i)
        recalcModel::calc(object, 10 + i, names.at(i), formulas.at(i));
    const recalcPlan plan = recalcPlanner(model.finder()).Plan(object);
    QCOMPARE(plan.error, QString("Object <b>Orders</b> recalculation failed: calc field formula "
                                 "contains circular reference"));
}

void tst_RecalcPlanner::longAcyclicChainIsOrdered()
{
    // Declared last first: each field needs the one declared after it.
    recalcModel model;
    omObject *object = orders(model);
    const int count = 150;
    for (int i = count; i >= 1; --i) {
        const QString formula =
            i == 1 ? QStringLiteral("[Amount]+1") : QStringLiteral("[C%1]+1").arg(i - 1);
        recalcModel::calc(object, 100 + i, QStringLiteral("C%1").arg(i), formula);
    }
    const recalcPlan plan = recalcPlanner(model.finder()).Plan(object);
    QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error));
    QCOMPARE(plan.fields.size(), count + 1);
    for (int i = 0; i < count; ++i)
        QCOMPARE(plan.fields.at(i).name, QStringLiteral("C%1").arg(i + 1));
}

void tst_RecalcPlanner::arguments_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("unknown");
    QTest::addColumn<int>("steps");
    QTest::newRow("own number") << "[Amount]*2"
                                << "" << 1;
    QTest::newRow("today is no argument") << "[~today]-[Start]"
                                          << "" << 1;
    QTest::newRow("one link away") << "[Client.Limit]+1"
                                   << "" << 2;
    QTest::newRow("three links away") << "[Client.Region.Country.Tax]"
                                      << "" << 4;
    QTest::newRow("four links away") << "[Client.Region.Country.Zone.Code]"
                                     << "Client.Region.Country.Zone.Code" << 0;
    QTest::newRow("unknown name") << "[Nope]+1"
                                  << "Nope" << 0;
    QTest::newRow("string field") << "[Title]"
                                  << "Title" << 0;
    QTest::newRow("period field") << "[Closed]"
                                  << "Closed" << 0;
    QTest::newRow("link field itself") << "[Client]"
                                       << "Client" << 0;
    QTest::newRow("string behind a link") << "[Client.Name]"
                                          << "Client.Name" << 0;
}

void tst_RecalcPlanner::arguments()
{
    QFETCH(QString, formula);
    QFETCH(QString, unknown);
    QFETCH(int, steps);
    recalcModel model;
    omObject *object = orders(model);
    recalcModel::calc(object, 10, "Total", formula);
    const recalcPlan plan = recalcPlanner(model.finder()).Plan(object);
    if (!unknown.isEmpty()) {
        QCOMPARE(plan.error, QStringLiteral("Object <b>Orders</b> recalculation failed: formula "
                                            "in field Total contains unknown argument %1")
                                 .arg(unknown));
        return;
    }
    QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error));
    const recalcArgument argument = plan.fields.at(0).arguments.value(0);
    QCOMPARE(argument.steps.size(), steps);
    QCOMPARE(argument.steps.at(0).table, QString("t1"));
    if (steps > 1) {
        QCOMPARE(argument.steps.at(0).fieldId, 5);
        QCOMPARE(argument.steps.at(1).table, QString("t2"));
    }
}

void tst_RecalcPlanner::periodFields_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("problem");
    QTest::newRow("today first") << "~today"
                                 << "3"
                                 << "[~today]-[Start]" << false;
    QTest::newRow("today second") << "3"
                                  << "~today"
                                  << "[Start]-[~today]" << false;
    QTest::newRow("today on both sides") << "~today"
                                         << "~today"
                                         << "[~today]-[~today]" << false;
    QTest::newRow("missing date field") << "~today"
                                        << "99"
                                        << "" << true;
    QTest::newRow("between two dates") << "3"
                                       << "3"
                                       << "<none>" << false;
}

void tst_RecalcPlanner::periodFields()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, formula);
    QFETCH(bool, problem);
    recalcModel model;
    omObject *object = model.add(1, "Orders");
    recalcModel::field(object, 3, Enums::FT_Date, "Start");
    recalcModel::period(object, 4, "Age", first, second);
    const recalcPlan plan = recalcPlanner(model.finder()).Plan(object);
    QVERIFY(plan.error.isEmpty());
    if (formula == QLatin1String("<none>")) {
        QVERIFY(plan.fields.isEmpty());
        return;
    }
    QCOMPARE(plan.fields.size(), 1);
    QVERIFY(plan.fields.at(0).period);
    QCOMPARE(plan.fields.at(0).formula, formula);
    QCOMPARE(plan.fields.at(0).problem.contains("Age"), problem);
}

void tst_RecalcPlanner::tables()
{
    recalcModel model;
    omObject *clients = model.add(2, "Clients");
    auto *secret =
        static_cast<omStringField *>(recalcModel::field(clients, 1, Enums::FT_String, "Pin"));
    secret->subtype = Enums::ST_Password;
    recalcModel::field(clients, 2, Enums::FT_Number, "Limit");
    recalcModel::calc(clients, 3, "Twice", "[Limit]*2");
    omObject *goods = model.add(3, "Goods");
    recalcModel::field(goods, 1, Enums::FT_String, "Name");
    omObject *link = model.prices();

    const recalcPlanner planner(model.finder());
    const recalcPlan linkPlan = planner.Plan(link);
    QCOMPARE(linkPlan.table, QString("t2_3"));
    QCOMPARE(linkPlan.fields.value(0).arguments.value(0).steps.value(0).table, QString("t2_3"));
    // A password never names a record.
    QCOMPARE(planner.Plan(clients).keyFieldId, -1);
    QCOMPARE(planner.Plan(goods).keyFieldId, 1);
}

void tst_RecalcPlanner::containsTildaToday()
{
    recalcModel model;
    omObject *plain = model.add(1, "Plain");
    recalcModel::field(plain, 1, Enums::FT_Date, "Start");
    recalcModel::calc(plain, 2, "Next", "[Start]+1");
    recalcModel::period(plain, 3, "Span", "1", "1");
    omObject *byCalc = model.add(2, "ByCalc");
    recalcModel::field(byCalc, 1, Enums::FT_Date, "Due");
    recalcModel::calc(byCalc, 2, "Left", "[Due]-[~today]");
    omObject *byPeriod = model.add(3, "ByPeriod");
    recalcModel::field(byPeriod, 1, Enums::FT_Date, "Start");
    recalcModel::period(byPeriod, 2, "Age", "1", "~today");
    QVERIFY(!recalcPlanner::ContainsTildaToday(plain));
    QVERIFY(recalcPlanner::HasRecalcFields(plain));
    QVERIFY(recalcPlanner::ContainsTildaToday(byCalc));
    QVERIFY(recalcPlanner::ContainsTildaToday(byPeriod));
}

QTEST_GUILESS_MAIN(tst_RecalcPlanner)
#include "tst_recalcplanner.moc"
