// The kind of value a Calculation formula gives, decided from samples before the object
// editor hands an object back.
#include "core/enums2.h"
#include "core/translator.h"
#include "structure/calcresulttyper.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {
const QDate Today(2026, 12, 15);
const QTime Now(10, 20);

template <class T = omField>
T *add(omObject *object, Enums::FieldType type, int id, const QString &name)
{
    auto *field = static_cast<T *>(omField::createField(type, id, name));
    object->AppendField(field);
    return field;
}

omCalcField *calc(omObject *object, int id, const QString &name, const QString &formula,
                  int resultType = Enums2::CR_Number)
{
    auto *field = add<omCalcField>(object, Enums::FT_Calculation, id, name);
    field->formula = formula;
    field->resultType = resultType;
    return field;
}

// Goods (1) with Number fields Price, Count, Area, A, B, Net-weight and A+B, Date fields Date
// and Birthday, Start and End of the given type, the Calculation fields Due (a date) and Odd
// (undecided), and Client, a link to Clients (2: Since, a Date, and Region, a link to
// Regions 3: Founded, a Date, and Country, a link to Countries 4: Joined, a Date).
struct project
{
    explicit project(Enums::FieldType startEnd = Enums::FT_Time)
    {
        objects.push_back(std::make_unique<omObject>(1, "Goods", -1));
        omObject *goods = objects.back().get();
        int id = 1;
        for (const char *name : {"Price", "Count", "Area", "A", "B", "Net-weight", "A+B"})
            add(goods, Enums::FT_Number, id++, name);
        add(goods, Enums::FT_Date, id++, "Date");
        add(goods, Enums::FT_Date, id++, "Birthday");
        add(goods, startEnd, id++, "Start");
        add(goods, startEnd, id++, "End");
        add(goods, Enums::FT_String, id++, "Title");
        calc(goods, id++, "Due", "[Date]+7", Enums2::CR_Date);
        calc(goods, id++, "Odd", "", Enums2::CR_Undecided);
        link(goods, id++, "Client", 2);
        objects.push_back(std::make_unique<omObject>(2, "Clients", -1));
        add(objects.back().get(), Enums::FT_Date, 1, "Since");
        link(objects.back().get(), 2, "Region", 3);
        objects.push_back(std::make_unique<omObject>(3, "Regions", -1));
        add(objects.back().get(), Enums::FT_Date, 1, "Founded");
        link(objects.back().get(), 2, "Country", 4);
        objects.push_back(std::make_unique<omObject>(4, "Countries", -1));
        add(objects.back().get(), Enums::FT_Date, 1, "Joined");
    }

    static void link(omObject *object, int id, const QString &name, int target)
    {
        add<omObjLinkField>(object, Enums::FT_Object, id, name)->objectId = target;
    }

    ExportHelper::ObjectFinder finder() const
    {
        return [this](int id) {
            return id >= 1 && id <= int(objects.size()) ? objects.at(id - 1).get() : nullptr;
        };
    }

    // The catalogue the object editor builds for the check.
    std::unique_ptr<ExportHelper> catalogue() const
    {
        auto helper = std::make_unique<ExportHelper>(finder(), nullptr);
        for (omField *field : objects.front()->fields) {
            if (omField::CanBeInCalcFormula(field->type))
                helper->processField4Export(1, field, QString(), QString(), -1, false, 8,
                                            {Enums::FT_FieldLink});
        }
        return helper;
    }

    std::vector<std::unique_ptr<omObject>> objects;
};

QString today(const QString &format)
{
    return Today.toString(format);
}
} // namespace

class tst_CalcResultTyper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void formulaType_data();
    void formulaType();
    void datesWithOperatorSigns_data();
    void datesWithOperatorSigns();
    void functionNames_data();
    void functionNames();
    void wholeObject();
    void linkDepth();

private:
    std::unique_ptr<Translator> m_translator;
    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_CalcResultTyper::initTestCase()
{
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
}

void tst_CalcResultTyper::init()
{
    m_useful->SetDateFormat("dd.MM.yyyy");
}

void tst_CalcResultTyper::formulaType_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("startEnd"); // the field type of Start and End
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("reason");
    const int time = Enums::FT_Time;
    const int date = Enums::FT_Date;
    const QString none;
    const auto count = [](const QString &name, int arguments) {
        return QStringLiteral("The number of function %1 arguments: %2").arg(name).arg(arguments);
    };

    QTest::newRow("product") << "[Price]*[Count]" << time << 1 << none;
    QTest::newRow("quotient with a sign") << "[Price]/-2" << time << 1 << none;
    QTest::newRow("literal zero divisor") << "[Price]/0" << time << 0 << none;
    QTest::newRow("time plus minutes") << "[Start]+30" << time << 3 << none;
    QTest::newRow("minutes plus time") << "30+[Start]" << time << 3 << none;
    QTest::newRow("time plus zero") << "[Start]+0" << time << 3 << none;
    QTest::newRow("lone time") << "[Start]" << time << 0 << none;
    QTest::newRow("date plus days") << "[Date]+7" << time << 2 << none;
    QTest::newRow("days plus date") << "7+[Date]" << time << 2 << none;
    QTest::newRow("date minus days") << "[Date]-7" << time << 2 << none;
    QTest::newRow("date plus date") << "[Date]+[Date]" << time << 0 << none;
    QTest::newRow("days minus date") << "7-[Date]" << time << 0 << none;
    QTest::newRow("date plus a time field") << "[Date]+[Start]" << time << 2 << none;
    QTest::newRow("difference of dates") << "[End]-[Start]" << date << 1 << none;
    QTest::newRow("difference of times, plus five") << "[End]-[Start]+5" << time << 1 << none;
    QTest::newRow("today minus a date") << "[~today]-[Birthday]" << time << 1 << none;
    QTest::newRow("lone today") << "[~today]" << time << 2 << none;
    QTest::newRow("today in a product") << "[~today]*2" << time << 0 << none;
    QTest::newRow("lone date") << "[Date]" << time << 2 << none;
    QTest::newRow("lone number") << "[Price]" << time << 1 << none;
    QTest::newRow("date calculation") << "[Due]+1" << time << 2 << none;
    QTest::newRow("undecided calculation") << "[Odd]+1" << time << 0 << none;
    QTest::newRow("string field") << "[Title]+1" << time << 0 << none;
    QTest::newRow("unknown name") << "[Weight]*2" << time << 0 << none;
    QTest::newRow("date two links away") << "[Client.Region.Founded]+1" << time << 2 << none;
    QTest::newRow("date three links away")
        << "[~today]-[Client.Region.Country.Joined]" << time << 1 << none;
    QTest::newRow("add day") << "ADDDAY([Date];7)" << time << 2 << none;
    QTest::newRow("add day, arguments unexamined") << "ADDDAY([Nothing];x)" << time << 2 << none;
    QTest::newRow("add month in a difference") << "ADDMONTH([Date];1)-[Date]" << time << 1 << none;
    QTest::newRow("add day, one argument") << "ADDDAY([Date])" << time << 0 << count("ADDDAY", 2);
    QTest::newRow("root of a date")
        << "SQRT([Date])" << time << 0
        << QStringLiteral("Unknown function argument: %1").arg(today("dd.MM.yyyy"));
    QTest::newRow("lower-case function") << "sqrt([Area])" << time << 1 << none;
    QTest::newRow("unknown function")
        << "ROUND([Area])" << time << 0 << QStringLiteral("Unknown function name <b>ROUND</b>");
    QTest::newRow("arguments without a name")
        << "([A];[B])" << time << 0 << QStringLiteral("Function name cannot be empty");
    QTest::newRow("three powers") << "POW(1;2;3)" << time << 0 << count("POW", 2);
    QTest::newRow("argument without a kind") << "POW([Weight];2)" << time << 0 << none;
    QTest::newRow("power of a date") << "POW([Date];2)" << time << 1 << none;
    QTest::newRow("group times two") << "([A]+[B])*2" << time << 1 << none;
    QTest::newRow("nested calls") << "SQRT(POW([A];2))" << time << 1 << none;
    QTest::newRow("date in a group") << "([Date]+1)-[Birthday]" << time << 1 << none;
    QTest::newRow("signs folded after a group") << "[A]+-2*([B])" << time << 1 << none;
    QTest::newRow("minus inside a name") << "[Net-weight]" << time << 1 << none;
    QTest::newRow("minus inside a name, then more") << "[Net-weight]-[A]+1" << time << 1 << none;
    QTest::newRow("plus inside a name") << "[A+B]*2" << time << 1 << none;
    QTest::newRow("plus inside a name, summed") << "[A+B]+2" << time << 0 << none;
    QTest::newRow("open without close") << "([A]+[B]" << time << 0 << none;
    QTest::newRow("close without open") << "[A]+[B])" << time << 0 << none;
    QTest::newRow("leading sign, two sums") << "-5+2+[A]" << time << 1 << none;
    QTest::newRow("empty argument") << "SQRT()" << time << 0 << none;
    QTest::newRow("plain text") << "abc" << time << 0 << none;
    QTest::newRow("a time literal") << "12:30" << time << 3 << none;
}

void tst_CalcResultTyper::formulaType()
{
    QFETCH(QString, formula);
    QFETCH(int, startEnd);
    const project shop{Enums::FieldType(startEnd)};
    const auto catalogue = shop.catalogue();
    const calcResultTyper typer(*catalogue, *m_useful, Today, Now);
    QString reason;
    QTEST(typer.FormulaType(formula, &reason), "type");
    QTEST(reason, "reason");
}

// Display formats whose separators are operator signs: the samples of dates carry no sign.
void tst_CalcResultTyper::datesWithOperatorSigns_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("type");
    for (const QString format : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const auto row = [&format](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", qPrintable(format), name) << format;
        };
        row("date plus days") << "[Date]+7" << 2;
        row("days plus date") << "7+[Date]" << 2;
        row("difference") << "[~today]-[Birthday]" << 1;
        row("add day minus date") << "ADDDAY([Date];7)-[Date]" << 1;
        row("date in a group") << "([Date]+1)*2" << 0;
        row("literal date") << today(format) << 2;
        row("literal date plus days") << today(format) + "+3" << 2;
    }
}

void tst_CalcResultTyper::datesWithOperatorSigns()
{
    QFETCH(QString, format);
    QFETCH(QString, formula);
    const project shop;
    const auto catalogue = shop.catalogue();
    m_useful->SetDateFormat(format);
    const calcResultTyper typer(*catalogue, *m_useful, Today, Now);
    QString reason;
    QTEST(typer.FormulaType(formula, &reason), "type");
    QCOMPARE(reason, QString());
    QCOMPARE(typer.FormulaType("SQRT([Date])", &reason), 0);
    QCOMPARE(reason, QStringLiteral("Unknown function argument: %1").arg(today(format)));
}

void tst_CalcResultTyper::functionNames_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "1+sqrt("
                           << "SQRT";
    QTest::newRow("digit before") << "2("
                                  << "";
    QTest::newRow("underscore ends") << "a_pow("
                                     << "POW";
    QTest::newRow("letters beyond ASCII") << "x+äbc("
                                          << "ÄBC";
    QTest::newRow("at the start") << "("
                                  << "";
}

void tst_CalcResultTyper::functionNames()
{
    QFETCH(QString, formula);
    QTEST(calcResultTyper::FuncName(formula, formula.size() - 1), "name");
}

// The whole object: in list order, later fields see earlier ones retyped, the first failure
// ends the typing and keeps 0, empty formulas keep their type.
void tst_CalcResultTyper::wholeObject()
{
    project shop;
    omObject *goods = shop.objects.front().get();
    omCalcField *stamp = calc(goods, 20, "Stamp", "[Date]+1", Enums2::CR_Number);
    omCalcField *gap = calc(goods, 21, "Gap", "[Stamp]-[Birthday]", Enums2::CR_Number);
    omCalcField *empty = calc(goods, 22, "Empty", "", Enums2::CR_Time);
    omCalcField *bad = calc(goods, 23, "Bad", "ROUND([A])", Enums2::CR_Number);
    omCalcField *after = calc(goods, 24, "After", "[A]*2", Enums2::CR_Date);
    const omField *failed = nullptr;
    QString reason;
    QVERIFY(!calcResultTyper::TypeObject(goods, shop.finder(), 8, *m_useful, Today, Now, &failed,
                                         &reason));
    QCOMPARE(failed, bad);
    QCOMPARE(reason, QStringLiteral("Unknown function name <b>ROUND</b>"));
    QCOMPARE(stamp->resultType, int(Enums2::CR_Date));
    QCOMPARE(gap->resultType, int(Enums2::CR_Number));
    QCOMPARE(empty->resultType, int(Enums2::CR_Time));
    QCOMPARE(bad->resultType, int(Enums2::CR_Undecided));
    QCOMPARE(after->resultType, int(Enums2::CR_Date));

    bad->formula = "[A]/[B]";
    failed = nullptr;
    QVERIFY(calcResultTyper::TypeObject(goods, shop.finder(), 8, *m_useful, Today, Now, &failed,
                                        &reason));
    QCOMPARE(failed, nullptr);
    QCOMPARE(bad->resultType, int(Enums2::CR_Number));
    QCOMPARE(after->resultType, int(Enums2::CR_Number));
}

// The catalogue follows links as deep as it is told: three links away needs four objects.
void tst_CalcResultTyper::linkDepth()
{
    project shop;
    omObject *goods = shop.objects.front().get();
    omCalcField *far = calc(goods, 20, "Far", "[Client.Region.Country.Joined]+1");
    const omField *failed = nullptr;
    QString reason;
    QVERIFY(calcResultTyper::TypeObject(goods, shop.finder(), 4, *m_useful, Today, Now, &failed,
                                        &reason));
    QCOMPARE(far->resultType, int(Enums2::CR_Date));
    QVERIFY(!calcResultTyper::TypeObject(goods, shop.finder(), 3, *m_useful, Today, Now, &failed,
                                         &reason));
    QCOMPARE(failed, far);
}

QTEST_GUILESS_MAIN(tst_CalcResultTyper)
#include "tst_calcresulttyper.moc"
