// The navigation list's rules that need no widget: filters, drop targets, the forms of an
// object's context menu and the "~today" test.
#include "structure/designernavigation.h"
#include "model/omcalcfield.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omperiodfield.h"

#include <QTest>

#include <memory>

class tst_DesignerNavigation : public QObject
{
    Q_OBJECT
private slots:
    void filters_data();
    void filters();
    void dropTarget_data();
    void dropTarget();
    void menuForms();
    void tildaToday_data();
    void tildaToday();
};

void tst_DesignerNavigation::filters_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prefixFilter");
    QTest::addColumn<QString>("nameFilter");
    QTest::addColumn<bool>("passes");
    QTest::newRow("no filters") << ""
                                << "Clients"
                                << ""
                                << "" << true;
    QTest::newRow("prefix inside, other case, blanks") << "xABy"
                                                       << "Clients"
                                                       << " ab "
                                                       << "" << true;
    QTest::newRow("prefix filter misses") << "xABy"
                                          << "Clients"
                                          << "ba"
                                          << "" << false;
    QTest::newRow("prefix filter ignores the name") << ""
                                                    << "Abc"
                                                    << "ab"
                                                    << "" << false;
    QTest::newRow("name filter ignores the prefix") << "Cli"
                                                    << "ents"
                                                    << ""
                                                    << "cli" << false;
    QTest::newRow("name filter, other case") << "1."
                                             << "Clients"
                                             << ""
                                             << "LIEN" << true;
    QTest::newRow("both must pass") << "1."
                                    << "Clients"
                                    << "1"
                                    << "x" << false;
    QTest::newRow("blank filter is none") << ""
                                          << "Clients"
                                          << "   "
                                          << "\t" << true;
}

void tst_DesignerNavigation::filters()
{
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QString, prefixFilter);
    QFETCH(QString, nameFilter);
    QFETCH(bool, passes);
    QCOMPARE(designerNavigation::Passes(prefix, name, prefixFilter, nameFilter), passes);
}

void tst_DesignerNavigation::dropTarget_data()
{
    // Items 20 pixel rows high: row 2 covers 40..59, its middle row is 50.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("dropY");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("target");
    QTest::newRow("upper half") << 2 << 41 << 0 << 2;
    QTest::newRow("middle pixel row counts as upper") << 2 << 50 << 0 << 2;
    QTest::newRow("lower half") << 2 << 51 << 0 << 3;
    QTest::newRow("lower half of the row above") << 2 << 55 << 3 << 3;
    QTest::newRow("upper half of the row below") << 2 << 45 << 1 << 2;
    QTest::newRow("onto the dragged item") << 2 << 45 << 2 << -1;
    QTest::newRow("no selection") << 2 << 45 << -1 << -1;
    QTest::newRow("no item") << -1 << 45 << 0 << -1;
}

void tst_DesignerNavigation::dropTarget()
{
    QFETCH(int, row);
    QFETCH(int, dropY);
    QFETCH(int, selected);
    QFETCH(int, target);
    QCOMPARE(designerNavigation::DropTarget(row, row * 20, row * 20 + 19, dropY, selected), target);
}

void tst_DesignerNavigation::menuForms()
{
    std::vector<std::unique_ptr<omForm>> owned;
    const auto form = [&owned](int id, const QString &prefix, const QString &name) {
        owned.emplace_back(omForm::createForm(Enums::FormT_List, id, name, 1));
        owned.back()->prefix = prefix;
        return owned.back().get();
    };
    omForm *beta = form(1, "", "beta");
    omForm *upper = form(2, "", "Alpha");
    omForm *lower = form(3, "", "alpha");
    omForm *first = form(4, "a", "lpha");
    omForm *second = form(5, "al", "pha");
    const QList<omForm *> ordered =
        designerNavigation::MenuForms({beta, upper, lower, nullptr, first, second});
    QCOMPARE(ordered, (QList<omForm *>{upper, second, beta}));
    QVERIFY(designerNavigation::MenuForms({}).isEmpty());
}

void tst_DesignerNavigation::tildaToday_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("today");
    QTest::newRow("period from today") << int(Enums::FT_Period) << "~today"
                                       << "2" << true;
    QTest::newRow("period to today") << int(Enums::FT_Period) << "2"
                                     << "~today" << true;
    QTest::newRow("period between fields") << int(Enums::FT_Period) << "2"
                                           << "3" << false;
    QTest::newRow("formula with today") << int(Enums::FT_Calculation) << "[Due]-~today"
                                        << "" << true;
    QTest::newRow("formula, other case") << int(Enums::FT_Calculation) << "[Due]-~Today"
                                         << "" << false;
    QTest::newRow("text field naming today") << int(Enums::FT_String) << "~today"
                                             << "" << false;
}

void tst_DesignerNavigation::tildaToday()
{
    QFETCH(int, type);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, today);
    omObject object(1, QStringLiteral("Tasks"), 1);
    omField *field = omField::createField(Enums::FieldType(type), 1, QStringLiteral("F"));
    if (auto *period = dynamic_cast<omPeriodField *>(field)) {
        period->firstDate = first;
        period->secondDate = second;
    } else if (auto *calc = dynamic_cast<omCalcField *>(field)) {
        calc->formula = first;
    } else {
        field->name = first;
    }
    object.AppendField(field);
    QCOMPARE(designerNavigation::ContainsTildaToday(&object), today);
    QVERIFY(!designerNavigation::ContainsTildaToday(nullptr));
}

QTEST_GUILESS_MAIN(tst_DesignerNavigation)
#include "tst_designernavigation.moc"
