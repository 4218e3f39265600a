// Recomputing planned fields over a real database: how stored values enter the formulas,
// what a failing record does to its field, and that a second run writes nothing.
#include "structure/recalcpass.h"
#include "structure/recalcplanner.h"
#include "structure/recalcvalues.h"
#include "formulas/usefulfunctions.h"
#include "recalcmodel.h"
#include "storage/sqlitecipherdriver.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {
const QDate FirstMarch(2026, 3, 1);

QString day(const QDate &date)
{
    return QString::number(date.toJulianDay());
}
} // namespace

class tst_RecalcPass : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void convert_data();
    void convert();
    void substituteReadsEachNameOnce();
    void cutFormulaFillsAsSubstituted_data();
    void storedNumbersWrittenAsQtWritesThem();
    void cutFormulaFillsAsSubstituted();
    void valuesFromTheDatabase_data();
    void valuesFromTheDatabase();
    void secondRunChangesNothing();
    void failingRecordKeepsItsField_data();
    void failingRecordKeepsItsField();
    void keyRecalculatedInThePass();
    void periodFields();
    void linkObjectTable();

private:
    void exec(const QStringList &statements);
    QVariant value(const QString &sql);
    // Orders: Name (key), Amount, Due (Date), Client (link to Clients: Limit).
    omObject *orders(recalcModel &model);

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_RecalcPass::initTestCase()
{
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale(QLocale::C));
    m_useful->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
}

void tst_RecalcPass::init()
{
    QFile::remove(m_dir.filePath("test.tdb"));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), QStringLiteral("pass"));
    m_db.setDatabaseName(m_dir.filePath("test.tdb"));
    QVERIFY(m_db.open());
    exec({"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL default 0, "
          "f3 INTEGER default 0, f4 INTEGER, f5 REAL default 0, f6 REAL default 0, "
          "f7 TEXT default \"\", f8 REAL default 0)",
          "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 REAL default 0)",
          "INSERT INTO t2 (f0, f1) VALUES (1, 7)"});
}

void tst_RecalcPass::cleanup()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("pass"));
}

void tst_RecalcPass::exec(const QStringList &statements)
{
    QSqlQuery query(m_db);
    for (const QString &statement : statements)
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text() + ": " + statement));
}

QVariant tst_RecalcPass::value(const QString &sql)
{
    QSqlQuery query(m_db);
    if (!query.exec(sql) || !query.next())
        return QStringLiteral("<no row>");
    return query.value(0);
}

omObject *tst_RecalcPass::orders(recalcModel &model)
{
    omObject *clients = model.add(2, "Clients");
    recalcModel::field(clients, 1, Enums::FT_Number, "Limit");
    omObject *object = model.add(1, "Orders");
    recalcModel::field(object, 1, Enums::FT_String, "Name");
    recalcModel::field(object, 2, Enums::FT_Number, "Amount");
    recalcModel::field(object, 3, Enums::FT_Date, "Due");
    recalcModel::link(object, 4, "Client", 2);
    return object;
}

void tst_RecalcPass::convert_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("dateOnly");
    QTest::addColumn<QString>("taken");
    QTest::newRow("empty number") << "" << int(Enums::FT_Number) << false << "0";
    QTest::newRow("unreadable number") << "abc" << int(Enums::FT_Number) << false << "0";
    QTest::newRow("number") << "12.500000000" << int(Enums::FT_Number) << false << "12.500000000";
    QTest::newRow("time") << "0930" << int(Enums::FT_Time) << false << "09:30";
    QTest::newRow("empty time") << "" << int(Enums::FT_Time) << false << "0";
    QTest::newRow("empty date") << "" << int(Enums::FT_Date) << false << "";
    QTest::newRow("zero date") << "0" << int(Enums::FT_Date) << false << "";
    QTest::newRow("day number") << day(FirstMarch) << int(Enums::FT_Date) << false << "01.03.2026";
    QTest::newRow("day number as real")
        << day(FirstMarch) + ".000000000" << int(Enums::FT_Date) << false << "01.03.2026";
    QTest::newRow("other date text") << "soon" << int(Enums::FT_Date) << false << "soon";
    QTest::newRow("period keeps numbers") << "" << int(Enums::FT_Number) << true << "";
    QTest::newRow("period converts dates")
        << day(FirstMarch) << int(Enums::FT_Date) << true << "01.03.2026";
    QTest::newRow("composite unchanged") << "a b" << int(Enums::FT_Composite) << false << "a b";
}

void tst_RecalcPass::convert()
{
    QFETCH(QString, stored);
    QFETCH(int, type);
    QFETCH(bool, dateOnly);
    QFETCH(QString, taken);
    QCOMPARE(recalcValues::Convert(stored, Enums::FieldType(type), "dd.MM.yyyy", dateOnly), taken);
}

void tst_RecalcPass::substituteReadsEachNameOnce()
{
    const QHash<QString, QString> values{{"A", "[B]"}, {"B", "2"}};
    QCOMPARE(recalcValues::Substitute("[A]+[B]-[C]", values), QString("[B]+2-[C]"));
    QCOMPARE(recalcValues::FromDatabase(QVariant(12.5)), QString("12.500000000"));
    QCOMPARE(recalcValues::FromDatabase(QVariant()), QString());
}

// A formula cut once per field gives each record the expression that substituting its values
// gives, and Calc computes the same from it.
void tst_RecalcPass::cutFormulaFillsAsSubstituted_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");
    const QStringList noNames;
    QTest::newRow("no names") << "2+3" << noNames << noNames << "2+3"
                              << "5";
    QTest::newRow("empty formula") << "" << QStringList{"A"} << QStringList{"1"} << ""
                                   << "";
    QTest::newRow("name a prefix of another")
        << "[Amount]*[Amount2]+[Amount]" << QStringList{"Amount", "Amount2"}
        << QStringList{"2", "10"} << "2*10+2"
        << "22";
    QTest::newRow("longer name first")
        << "[Amount2]-[Amount]" << QStringList{"Amount2", "Amount"} << QStringList{"10", "2"}
        << "10-2"
        << "8";
    QTest::newRow("name given twice takes its last value")
        << "[A]+[A]" << QStringList{"A", "A"} << QStringList{"1", "5"} << "5+5"
        << "10";
    QTest::newRow("today") << "[Due]-[~today]" << QStringList{"Due"} << QStringList{"11.03.2026"}
                           << "11.03.2026-01.03.2026"
                           << "10";
    QTest::newRow("argument named as today")
        << "[~today]+1" << QStringList{"~today"} << QStringList{"05.03.2026"} << "05.03.2026+1"
        << "06.03.2026";
    QTest::newRow("date and number")
        << "[Due]+[Days]" << QStringList{"Due", "Days"} << QStringList{"28.02.2026", "2"}
        << "28.02.2026+2"
        << "02.03.2026";
    QTest::newRow("value holding a name") << "[A]+[B]" << QStringList{"A", "B"}
                                          << QStringList{"[B]", "2"} << "[B]+2"
                                          << "";
    QTest::newRow("unknown name kept") << "[A]+[C]" << QStringList{"A"} << QStringList{"1"}
                                       << "1+[C]"
                                       << "";
    QTest::newRow("bracket inside brackets")
        << "[x[A]]+[[A]" << QStringList{"A"} << QStringList{"1"} << "[x1]+[1"
        << "";
    QTest::newRow("unclosed bracket") << "[A]+[B" << QStringList{"A", "B"}
                                      << QStringList{"1", "2"} << "1+[B"
                                      << "";
    QTest::newRow("empty name") << "[]+[A]" << QStringList{"", "A"} << QStringList{"3", "1"}
                                << "3+1"
                                << "4";
    QTest::newRow("quotes and spaces")
        << "[Client's \"rate\"] * 2" << QStringList{"Client's \"rate\""} << QStringList{"1.5"}
        << "1.5 * 2"
        << "3";
    QTest::newRow("name next to name") << "[A][B]" << QStringList{"A", "B"}
                                       << QStringList{"1", "2"} << "12"
                                       << "12";
}

void tst_RecalcPass::cutFormulaFillsAsSubstituted()
{
    QFETCH(QString, formula);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    QFETCH(QString, expression);
    QFETCH(QString, result);
    const QString today = FirstMarch.toString("dd.MM.yyyy");
    QHash<QString, QString> byName{{RecalcToday, today}};
    QList<recalcValues::argument> arguments;
    for (int i = 0; i < names.size(); ++i) {
        byName.insert(names.at(i), values.at(i));
        arguments << recalcValues::argument{names.at(i), values.at(i), Enums::FT_String};
    }
    QCOMPARE(recalcValues::Substitute(formula, byName), expression);
    const recalcValues::cutFormula cut = recalcValues::Cut(formula, arguments);
    QCOMPARE(cut.isEmpty(), formula.isEmpty());
    if (!formula.isEmpty())
        QCOMPARE(cut.Fill([&](int i) { return i == 0 ? today : values.at(i - 1); }), expression);
    bool error = false;
    QStringList errors;
    const QString calculated = recalcValues::Calc(*m_useful, cut, 0, arguments, today, &error,
                                                  &errors, QString());
    QCOMPARE(calculated, result);
    QCOMPARE(error, !errors.isEmpty());
    if (!formula.isEmpty() && !expression.contains('['))
        QCOMPARE(calculated, m_useful->CalcFormulaResult(expression, 0, &error, &errors, QString()));
}

// Stored numbers enter formulas as Qt writes them: a REAL with 9 decimals, halves rounded
// away from zero, an INTEGER in its digits.
void tst_RecalcPass::storedNumbersWrittenAsQtWritesThem()
{
    for (const double real : {0.0, -0.0, 12.5, -0.1, 1.0 / 1024, -1.0 / 1024, 1.0 / 3,
                              0.0000000004999, 999999999.9999999, 1e300, 4.9e-324})
        QCOMPARE(recalcValues::FromDatabase(QVariant(real)), QString::number(real, 'f', 9));
    for (const qlonglong whole : {qlonglong(0), qlonglong(-1), qlonglong(2460736),
                                  std::numeric_limits<qlonglong>::min(),
                                  std::numeric_limits<qlonglong>::max()})
        QCOMPARE(recalcValues::FromDatabase(QVariant(whole)), QString::number(whole));
    QCOMPARE(recalcValues::FromDatabase(QVariant(-7)), QStringLiteral("-7"));
}

void tst_RecalcPass::valuesFromTheDatabase_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty number") << "NULL, NULL, NULL"
                                  << "[Amount]+1"
                                  << "1";
    QTest::newRow("number") << "2.5, NULL, NULL"
                            << "[Amount]*2"
                            << "5";
    QTest::newRow("due minus the chosen day")
        << QStringLiteral("0, %1, NULL").arg(day(FirstMarch.addDays(9))) << "[Due]-[~today]"
        << "9";
    QTest::newRow("empty date") << "0, NULL, NULL"
                                << "[Due]-[~today]"
                                << "";
    QTest::newRow("zero date") << "0, 0, NULL"
                               << "[Due]-[~today]"
                               << "";
    QTest::newRow("through a link") << "0, NULL, 1"
                                    << "[Client.Limit]+1"
                                    << "8";
    QTest::newRow("empty link") << "0, NULL, NULL"
                                << "[Client.Limit]+1"
                                << "1";
    QTest::newRow("dangling link") << "0, NULL, 99"
                                   << "[Client.Limit]+1"
                                   << "1";
}

void tst_RecalcPass::valuesFromTheDatabase()
{
    QFETCH(QString, row);
    QFETCH(QString, formula);
    QFETCH(QString, expected);
    exec({QStringLiteral("INSERT INTO t1 (f0, f1, f2, f3, f4, f5) VALUES (1, 'R1', %1, -5)")
              .arg(row)});
    recalcModel model;
    omObject *object = orders(model);
    recalcModel::calc(object, 5, "Total", formula);
    const recalcPlan plan = recalcPlanner(model.finder()).Plan(object);
    QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error));
    recalcPass pass(m_db, *m_useful, "en", FirstMarch);
    QVERIFY2(pass.Run(plan), qPrintable(pass.Messages().join('\n')));
    const QVariant stored = value("SELECT f5 FROM t1");
    if (expected.isEmpty())
        QCOMPARE(stored.toString(), QString());
    else
        QCOMPARE(stored.toDouble(), expected.toDouble());
}

void tst_RecalcPass::secondRunChangesNothing()
{
    for (int i = 1; i <= 20; ++i)
        exec({QStringLiteral("INSERT INTO t1 (f0, f1, f2, f3, f4) VALUES (%1, 'R%1', %1.5, %2, %3)")
                  .arg(i)
                  .arg(i % 4 ? day(FirstMarch.addDays(i)) : QStringLiteral("0"))
                  .arg(i % 3 ? QStringLiteral("1") : QStringLiteral("NULL"))});
    recalcModel model;
    omObject *object = orders(model);
    recalcModel::calc(object, 5, "Total", "[Amount]*[Client.Limit]", 2);
    recalcModel::calc(object, 6, "Left", "[Due]-[~today]");
    recalcModel::period(object, 7, "Age", "3", "~today");
    const recalcPlan plan = recalcPlanner(model.finder()).Plan(object);
    QVERIFY(plan.error.isEmpty());

    recalcPass first(m_db, *m_useful, "en", FirstMarch);
    QVERIFY2(first.Run(plan), qPrintable(first.Messages().join('\n')));
    QVERIFY(first.Changed() > 0);
    QCOMPARE(value("SELECT f5 FROM t1 WHERE f0 = 2").toDouble(), 2.5 * 7);
    const int before = value("SELECT total_changes()").toInt();
    recalcPass second(m_db, *m_useful, "en", FirstMarch);
    QVERIFY(second.Run(plan));
    QCOMPARE(second.Changed(), 0);
    QCOMPARE(value("SELECT total_changes()").toInt(), before);
}

void tst_RecalcPass::failingRecordKeepsItsField_data()
{
    QTest::addColumn<bool>("period");
    QTest::addColumn<bool>("password");
    QTest::newRow("calculation field") << false << false;
    QTest::newRow("period field") << true << false;
    QTest::newRow("record named by a password") << false << true;
}

void tst_RecalcPass::failingRecordKeepsItsField()
{
    QFETCH(bool, period);
    QFETCH(bool, password);
    // Ten records; the third divides by zero, or holds a date that is no date.
    for (int i = 1; i <= 10; ++i)
        exec({QStringLiteral("INSERT INTO t1 (f0, f1, f2, f3, f5, f6, f7) "
                             "VALUES (%1, 'R%1', %2, %3, -1, -1, 'old')")
                  .arg(i)
                  .arg(i == 3 && !period ? 0 : i)
                  .arg(i == 3 && period ? QStringLiteral("'[bad]'") : day(FirstMarch))});
    recalcModel model;
    omObject *object = orders(model);
    if (password)
        static_cast<omStringField *>(object->fields.at(0))->subtype = Enums::ST_Password;
    if (period)
        recalcModel::period(object, 7, "Age", "3", "~today");
    else
        recalcModel::calc(object, 5, "Ratio", "10/[Amount]", 2);
    recalcModel::calc(object, 6, "Twice", "[Amount]*2");
    const recalcPlan plan = recalcPlanner(model.finder()).Plan(object);
    QVERIFY(plan.error.isEmpty());
    recalcPass pass(m_db, *m_useful, "en", FirstMarch);
    QVERIFY(!pass.Run(plan));

    const QString column = period ? "f7" : "f5";
    const QString kept = period ? "old" : "-1";
    QCOMPARE(
        value(QStringLiteral("SELECT COUNT(*) FROM t1 WHERE %1 = '%2'").arg(column, kept)).toInt(),
        10);
    // The field after it is still recomputed.
    QCOMPARE(value("SELECT f6 FROM t1 WHERE f0 = 4").toDouble(), period ? 8.0 : 8.0);
    QCOMPARE(pass.Messages().size(), 1);
    const QString message = pass.Messages().at(0);
    QVERIFY2(message.contains(password ? "record: 3)" : "record: R3)"), qPrintable(message));
    if (!period)
        QVERIFY2(message.contains("Field: Ratio"), qPrintable(message));
}

// When the field that names records is itself recomputed, a message names the record as it
// was named before the pass.
void tst_RecalcPass::keyRecalculatedInThePass()
{
    for (int i = 1; i <= 5; ++i)
        exec({QStringLiteral("INSERT INTO t1 (f0, f1, f2, f5) VALUES (%1, 'R%1', %2, -1)")
                  .arg(i)
                  .arg(i == 3 ? 0 : i)});
    recalcModel model;
    omObject *object = model.add(1, "Orders");
    recalcModel::calc(object, 1, "Label", "[Amount]*3");
    recalcModel::field(object, 2, Enums::FT_Number, "Amount");
    recalcModel::calc(object, 5, "Ratio", "10/[Amount]", 2);
    const recalcPlan plan = recalcPlanner(model.finder()).Plan(object);
    QVERIFY(plan.error.isEmpty());
    recalcPass pass(m_db, *m_useful, "en", FirstMarch);
    QVERIFY(!pass.Run(plan));
    QCOMPARE(value("SELECT f1 FROM t1 WHERE f0 = 3").toString(), QStringLiteral("0"));
    QCOMPARE(pass.Messages().size(), 1);
    QVERIFY2(pass.Messages().at(0).contains("record: R3)"), qPrintable(pass.Messages().at(0)));
}

void tst_RecalcPass::periodFields()
{
    exec({QStringLiteral("INSERT INTO t1 (f0, f1, f3, f7, f8) VALUES (1, 'R1', %1, 'old', 0)")
              .arg(day(FirstMarch.addDays(5)))});
    recalcModel model;
    omObject *object = orders(model);
    recalcModel::period(object, 7, "Zero", "~today", "~today");
    // Negative periods write a text that may hold quotes; it is bound, never spliced in.
    omPeriodField *before = recalcModel::period(object, 8, "Before", "~today", "3");
    before->negativeText = QStringLiteral("not \"yet\"'); DROP TABLE t1; --");
    const recalcPlan plan = recalcPlanner(model.finder()).Plan(object);
    recalcPass pass(m_db, *m_useful, "en", FirstMarch);
    QVERIFY2(pass.Run(plan), qPrintable(pass.Messages().join('\n')));
    bool error = false;
    QStringList errors;
    const QString zero = m_useful->CalcPeriod("en", "01.03.2026-01.03.2026", Enums::PD_Days,
                                              QString(), &error, &errors, QString());
    QVERIFY(!error);
    QCOMPARE(value("SELECT f7 FROM t1").toString(), zero);
    QCOMPARE(value("SELECT f8 FROM t1").toString(), before->negativeText);

    // A Period field whose date field is gone keeps its values and is named.
    exec({"UPDATE t1 SET f7 = 'old'"});
    recalcModel broken;
    omObject *other = orders(broken);
    recalcModel::period(other, 7, "Age", "~today", "42");
    recalcPass second(m_db, *m_useful, "en", FirstMarch);
    QVERIFY(!second.Run(recalcPlanner(broken.finder()).Plan(other)));
    QCOMPARE(value("SELECT f7 FROM t1").toString(), QString("old"));
    QVERIFY(second.Messages().value(0).contains("Age"));
}

void tst_RecalcPass::linkObjectTable()
{
    exec({"CREATE TABLE t2_3 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 INTEGER, f3 REAL, f4 REAL)",
          "INSERT INTO t2_3 VALUES (1, 1, 1, 4, 0)"});
    recalcModel model;
    recalcModel::field(model.add(2, "Clients"), 1, Enums::FT_Number, "Limit");
    recalcModel::field(model.add(3, "Goods"), 1, Enums::FT_Number, "Weight");
    omObject *link = model.prices();
    recalcPass pass(m_db, *m_useful, "en", FirstMarch);
    QVERIFY2(pass.Run(recalcPlanner(model.finder()).Plan(link)),
             qPrintable(pass.Messages().join('\n')));
    QCOMPARE(value("SELECT f4 FROM t2_3").toDouble(), 8.0);
}

QTEST_GUILESS_MAIN(tst_RecalcPass)
#include "tst_recalcpass.moc"
