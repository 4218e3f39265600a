#include "resultfixture.h"

#include "formulas/usefulfunctions.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

// Result-form pages (27) and pages with post-conditions (28): the sums of linked records with
// their conditions, dates and periods, final calculations, totals and failures.
class tst_DeraResult : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void emptyAnswer_data();
    void emptyAnswer();
    void paging_data();
    void paging();
    void resultCells_data();
    void resultCells();
    void failures_data();
    void failures();
    void refusedBatches_data();
    void refusedBatches();
    void failedSumIsReported();
    void totalsCoverEveryFilteredRecord();
    void hiddenColumnCountsButIsNotShown();
    void postCalcCells();
    void crossCheckWithHandWrittenSql();

private:
    // The page's answer for a form over the clients with the given paging and filter.
    QList<engineAnswer> page(int formId, const QString &names, const QString &paging = QString(),
                             const QString &filter = QString(), const QString &usual = QString(),
                             const QString &date = QString(), const QString &period = QString(),
                             const QString &columns = QStringLiteral("1||.0||:1||.1"));

    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<deraFixture> m_f;
    int m_current = 0;
};

using namespace resultShop;

namespace {
constexpr int FormId = 50;

QString request(const QStringList &fields)
{
    return fields.join(Str::Sep2());
}

// Answers written "code text".
QStringList written(const QList<engineAnswer> &answers)
{
    QStringList items;
    for (const engineAnswer &a : answers)
        items << QStringLiteral("%1 %2").arg(a.code).arg(a.text);
    return items;
}

// The rows of a page answer, each its cells joined with "|".
QStringList rowsOf(const QList<engineAnswer> &answers)
{
    if (answers.size() != 1 || answers.first().code <= 0)
        return {QStringLiteral("failed: ") + written(answers).join(QLatin1Char(' '))};
    const QStringList fields = answers.first().text.split(Str::Sep2());
    if (fields.size() != 7)
        return {QStringLiteral("malformed: ") + answers.first().text};
    QStringList rows;
    const QStringList lines = fields.at(3).split(Str::Sep3(), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        rows << line.split(Str::Sep4()).join(QLatin1Char('|'));
    return rows;
}

QStringList fieldsOf(const QList<engineAnswer> &answers)
{
    return answers.size() == 1 ? answers.first().text.split(Str::Sep2()) : QStringList();
}
} // namespace

void tst_DeraResult::initTestCase()
{
    TestConnection::registerDriver();
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
    m_useful->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
}

void tst_DeraResult::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    QVERIFY(build(*m_f));
}

void tst_DeraResult::cleanup()
{
    m_f.reset();
}

QList<engineAnswer> tst_DeraResult::page(int formId, const QString &names, const QString &paging,
                                         const QString &filter, const QString &usual,
                                         const QString &date, const QString &period,
                                         const QString &columns)
{
    return batchNotingRecord(
        *m_f, Enums::RC_Result,
        request({QStringLiteral("1"), QString::number(formId), columns, names, filter, paging,
                 QStringLiteral("1:0:ASC"), usual, date, period}),
        &m_current);
}

void tst_DeraResult::emptyAnswer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("objectId");
    QTest::addColumn<QString>("filter");

    QTest::newRow("page, object without records") << 27 << Empty << QString();
    QTest::newRow("page, filter matching nothing") << 27 << Clients << "1||,1||.ZZZ";
    QTest::newRow("post-condition page, object without records") << 28 << Empty << QString();
}

// The answer of no records, and no current record.
void tst_DeraResult::emptyAnswer()
{
    QFETCH(int, code);
    QFETCH(int, objectId);
    QFETCH(QString, filter);
    omFormRes *form = addForm(m_f->structure, FormId, objectId);
    addCalc(addColumn(form, QStringLiteral("R"), 2, Enums::TV_Bottom), Sales, 1, 2);
    form->postCondition = QStringLiteral("[R]>1");
    const QString object = QString::number(objectId);
    QStringList fields{object,
                       QString::number(FormId),
                       object + QStringLiteral("||.0"),
                       QStringLiteral("f0||:R"),
                       filter,
                       QStringLiteral("500||,1000"),
                       QString(),
                       QString(),
                       QString(),
                       QString()};
    if (code == 28)
        fields.insert(3, QString());
    int current = 0;
    QCOMPARE(written(batchNotingRecord(*m_f, Enums::RCode(code), request(fields), &current)),
             QStringList{QStringLiteral("%1 0||;0||;0||;||;||;||;").arg(code)});
    QCOMPARE(current, -1);
}

void tst_DeraResult::paging_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("paging");
    QTest::addColumn<QString>("pageNumber");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("current");

    const QStringList all{"1|Ann|16.9", "2|Bob|8.4", "3|Cid|", "4|Dan|"};
    const QString onThird = QStringLiteral("100||,3||.-1");
    QTest::newRow("page size 500, offset 1000") << QString() << "500||,1000"
                                                << "3" << QStringList() << -1;
    QTest::newRow("no paging: every record") << QString() << QString() << "1" << all << 1;
    QTest::newRow("second page") << QString() << "2||,2"
                                 << "2" << QStringList{"3|Cid|", "4|Dan|"} << 3;
    QTest::newRow("positioned on a record of the page") << onThird << QString() << "1" << all << 3;
    QTest::newRow("positioned on a record off the page")
        << onThird << "2||,0"
        << "1" << QStringList{"1|Ann|16.9", "2|Bob|8.4"} << 1;
}

void tst_DeraResult::paging()
{
    QFETCH(QString, filter);
    QFETCH(QString, paging);
    QFETCH(QString, pageNumber);
    QFETCH(QStringList, rows);
    QFETCH(int, current);
    addCalc(addColumn(addForm(m_f->structure, FormId, Clients), QStringLiteral("R"), 1), Sales, 1,
            2);
    const QList<engineAnswer> got = page(FormId, QStringLiteral("f0||:Name||:R"), paging, filter);
    const QStringList fields = fieldsOf(got);
    QCOMPARE(fields.mid(0, 3), (QStringList{"4", "4", pageNumber}));
    QCOMPARE(rowsOf(got), rows);
    QCOMPARE(m_current, current);
}

void tst_DeraResult::resultCells_data()
{
    QTest::addColumn<int>("sourceId");
    QTest::addColumn<int>("linkFieldId");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("dateField");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("calcs");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("resultType");
    QTest::addColumn<int>("dateMode");
    QTest::addColumn<int>("periodMode");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("period");
    // Cells of Ann, Bob, Cid and Dan.
    QTest::addColumn<QStringList>("cells");

    const QString day = QStringLiteral("[Day]");
    const QString d150 = QString::number(Day + 150);
    const QString period = QStringLiteral("%1:%2").arg(Day + 150).arg(Day + 250);
    const int total = Enums::FRT_Total;
    const int forDate = Enums::FRT_ForDate;
    const int forPeriod = Enums::FRT_ForPeriod;
    const QStringList all{"16.9", "8.4", "", ""};

    QTest::newRow("sum per client; no sale, no value")
        << Sales << 1 << QString() << QString() << true << 1 << 1 << total << 1 << 1 << QString()
        << QString() << all;
    QTest::newRow("subtracted") << Sales << 1 << QString() << QString() << false << 1 << 1 << total
                                << 1 << 1 << QString() << QString()
                                << QStringList{"-16.9", "-8.4", "", ""};
    QTest::newRow("value condition")
        << Sales << 1 << "[Kind]=A" << QString() << true << 1 << 1 << total << 1 << 1 << QString()
        << QString() << QStringList{"10.0", "8.4", "", ""};
    QTest::newRow("value equal to a column name is a value")
        << Sales << 1 << "[Kind]=f0" << QString() << true << 1 << 1 << total << 1 << 1 << QString()
        << QString() << QStringList{"1.4", "", "", ""};
    QTest::newRow("two conditions")
        << Sales << 1 << "[Kind]=A, [Amount]>5" << QString() << true << 1 << 1 << total << 1 << 1
        << QString() << QString() << QStringList{"10.0", "7.0", "", ""};
    QTest::newRow("≥ is >=") << Sales << 1 << "[Amount]≥7" << QString() << true << 1 << 1 << total
                             << 1 << 1 << QString() << QString()
                             << QStringList{"10.0", "7.0", "", ""};
    QTest::newRow("contains") << Sales << 1 << "[Kind]*=\"0\"" << QString() << true << 1 << 1
                              << total << 1 << 1 << QString() << QString()
                              << QStringList{"1.4", "", "", ""};
    QTest::newRow("condition through one link")
        << Sales << 1 << "[Product.Title]=Bolt" << QString() << true << 1 << 1 << total << 1 << 1
        << QString() << QString() << QStringList{"11.4", "1.4", "", ""};
    QTest::newRow("condition through two links")
        << Sales << 1 << "[Product.Maker.Name]=Zenith" << QString() << true << 1 << 1 << total << 1
        << 1 << QString() << QString() << QStringList{"5.5", "7.0", "", ""};
    QTest::newRow("date condition typed as a date")
        << Sales << 1 << QStringLiteral("[Day]>=%1").arg(dateText(Day + 200)) << QString() << true
        << 1 << 1 << total << 1 << 1 << QString() << QString() << QStringList{"6.9", "1.4", "", ""};
    QTest::newRow("rounded after each calculation")
        << Sales << 1 << "[Kind]=f0" << QString() << true << 2 << 0 << total << 1 << 1 << QString()
        << QString() << QStringList{"2", "", "", ""};
    QTest::newRow("through a record that links to the client")
        << Visits << 3 << QString() << QString() << true << 1 << 1 << total << 1 << 1 << QString()
        << QString() << QStringList{"3.5", "4.0", "", ""};
    QTest::newRow("total form ignores the date field")
        << Sales << 1 << QString() << day << true << 1 << 1 << total << 2 << 1 << d150 << QString()
        << all;
    QTest::newRow("for a date, mode 1 ignores the date")
        << Sales << 1 << QString() << day << true << 1 << 1 << forDate << 1 << 1 << d150
        << QString() << all;
    QTest::newRow("before the date")
        << Sales << 1 << QString() << day << true << 1 << 1 << forDate << 2 << 1 << d150
        << QString() << QStringList{"10.0", "", "", ""};
    QTest::newRow("up to the date")
        << Sales << 1 << QString() << day << true << 1 << 1 << forDate << 3 << 1 << d150
        << QString() << QStringList{"10.0", "7.0", "", ""};
    QTest::newRow("after the date")
        << Sales << 1 << QString() << day << true << 1 << 1 << forDate << 4 << 1 << d150
        << QString() << QStringList{"6.9", "1.4", "", ""};
    QTest::newRow("from the date on")
        << Sales << 1 << QString() << day << true << 1 << 1 << forDate << 5 << 1 << d150
        << QString() << QStringList{"6.9", "8.4", "", ""};
    QTest::newRow("date equal to a column name is a value")
        << Sales << 1 << QString() << day << true << 1 << 1 << forDate << 2 << 1 << "f0"
        << QString() << all;
    QTest::newRow("date field through a link")
        << Visits << 3 << QString() << "[Contract.Signed]" << true << 1 << 1 << forDate << 2 << 1
        << d150 << QString() << QStringList{"3.5", "", "", ""};
    QTest::newRow("date field through two links")
        << Visits << 3 << QString() << "[Contract.Client.Joined]" << true << 1 << 1 << forDate << 4
        << 1 << d150 << QString() << QStringList{"", "4.0", "", ""};
    QTest::newRow("before the period")
        << Sales << 1 << QString() << day << true << 1 << 1 << forPeriod << 1 << 1 << QString()
        << period << QStringList{"10.0", "", "", ""};
    QTest::newRow("until the end of the period")
        << Sales << 1 << QString() << day << true << 1 << 1 << forPeriod << 1 << 2 << QString()
        << period << QStringList{"16.9", "7.0", "", ""};
    QTest::newRow("within the period")
        << Sales << 1 << QString() << day << true << 1 << 1 << forPeriod << 1 << 3 << QString()
        << period << QStringList{"6.9", "7.0", "", ""};
    QTest::newRow("no date field: no period")
        << Sales << 1 << QString() << QString() << true << 1 << 1 << forPeriod << 1 << 3
        << QString() << "bad" << all;
}

void tst_DeraResult::resultCells()
{
    QFETCH(int, sourceId);
    QFETCH(int, linkFieldId);
    QFETCH(QString, condition);
    QFETCH(QString, dateField);
    QFETCH(bool, plus);
    QFETCH(int, calcs);
    QFETCH(int, decimals);
    QFETCH(int, resultType);
    QFETCH(int, dateMode);
    QFETCH(int, periodMode);
    QFETCH(QString, date);
    QFETCH(QString, period);
    QFETCH(QStringList, cells);

    omFormResResField *column =
        addColumn(addForm(m_f->structure, FormId, Clients, resultType), "R", decimals);
    column->dateType = dateMode;
    column->periodType = periodMode;
    for (int i = 0; i < calcs; ++i)
        addCalc(column, sourceId, linkFieldId, 2, condition, dateField, plus);
    const QStringList rows = rowsOf(page(FormId, QStringLiteral("f0||:R"), QString(), QString(),
                                         QString(), date, period, QStringLiteral("1||.0")));
    QStringList got;
    for (const QString &row : rows)
        got << row.section(QLatin1Char('|'), 1);
    QCOMPARE(got, cells);
}

void tst_DeraResult::failures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");

    const QString format = QStringLiteral("Wrong request format");
    const QString results = QStringLiteral("Wrong conditions (Result fields)");
    const QString finals = QStringLiteral("Wrong conditions (Final calculations)");
    const QString conditions = QStringLiteral("Wrong conditions");
    const QString read = QStringLiteral("Data read error");
    const struct
    {
        const char *setup;
        QString page;
        QString postConditionPage;
    } cases[] = {
        {"bad period", format, format},
        {"form id is no number", format, format},
        {"no such form", format, format},
        {"not a result form", format, format},
        {"paging of one part", format, format},
        {"paging of page size 0", format, format},
        {"usual total of one part", format, format},
        {"missing source object", results, conditions},
        {"missing link field", results, conditions},
        {"link to field without its object link", results, conditions},
        {"link leading to another object", results, conditions},
        {"link to field leading to another object", results, conditions},
        {"condition without operator", results, conditions},
        {"unknown operand", results, conditions},
        {"operand out of reach", results, conditions},
        {"unknown date field", results, conditions},
        {"unknown formula operand", finals, conditions},
        {"path step of one part", read, read},
        {"unknown post-condition column", QString(), conditions},
        {"post-condition value naming no column", QString(), finals},
        {"names past the cells", finals, conditions},
    };
    for (const auto &c : cases) {
        if (!c.page.isEmpty())
            QTest::newRow(qPrintable(QStringLiteral("27, %1").arg(QLatin1String(c.setup))))
                << 27 << QString::fromLatin1(c.setup) << c.page;
        QTest::newRow(qPrintable(QStringLiteral("28, %1").arg(QLatin1String(c.setup))))
            << 28 << QString::fromLatin1(c.setup) << c.postConditionPage;
    }
    QTest::newRow("27, empty column item") << 27 << "empty column item" << read;
}

// Each failure is told under the negative code and keeps an empty place in the batch.
void tst_DeraResult::failures()
{
    QFETCH(int, code);
    QFETCH(QString, setup);
    QFETCH(QString, message);

    omFormRes *form = addForm(m_f->structure, FormId, Clients, Enums::FRT_ForPeriod);
    omFormResResField *column = addColumn(form, QStringLiteral("R"), 1);
    column->periodType = Enums::CP_InPeriod;
    omFormResResFieldCalc *calc = addCalc(column, Sales, 1, 2, QString(), QStringLiteral("[Day]"));
    addPostCalc(form, QStringLiteral("P"), QStringLiteral("[R]*2"), 1);
    form->postCondition = QStringLiteral("[R]>1");
    m_f->structure.AddForm(new omFormLink(51, QStringLiteral("List"), Clients));

    QString formId = QString::number(FormId);
    QString columns = QStringLiteral("1||.0||:1||.1");
    QString paging = QStringLiteral("2||,0");
    QString usual;
    QString period = QStringLiteral("%1:%2").arg(Day).arg(Day + 500);
    if (setup == QLatin1String("bad period"))
        period = QStringLiteral("5");
    else if (setup == QLatin1String("form id is no number"))
        formId = QStringLiteral("x");
    else if (setup == QLatin1String("no such form"))
        formId = QStringLiteral("77");
    else if (setup == QLatin1String("not a result form"))
        formId = QStringLiteral("51");
    else if (setup == QLatin1String("paging of one part"))
        paging = QStringLiteral("500");
    else if (setup == QLatin1String("paging of page size 0"))
        paging = QStringLiteral("0||,0");
    else if (setup == QLatin1String("usual total of one part"))
        usual = QStringLiteral("2");
    else if (setup == QLatin1String("missing source object"))
        calc->objectId = 99;
    else if (setup == QLatin1String("missing link field"))
        calc->linkFieldId = 99;
    else if (setup == QLatin1String("link leading to another object"))
        calc->linkFieldId = 5; // Sales' Product
    else if (setup == QLatin1String("link to field leading to another object")) {
        // Visits' Client shows the contract's code, not its client.
        static_cast<omFieldLinkField *>(omObject::FindField(m_f->structure.FindObj(Visits), 3))
            ->linkedFid = 2;
        *calc = omFormResResFieldCalc();
        calc->objectId = Visits;
        calc->linkFieldId = 3;
        calc->sumFieldId = 2;
    } else if (setup == QLatin1String("link to field without its object link")) {
        static_cast<omFieldLinkField *>(omObject::FindField(m_f->structure.FindObj(Visits), 3))
            ->linkFid = 7;
        *calc = omFormResResFieldCalc();
        calc->objectId = Visits;
        calc->linkFieldId = 3;
        calc->sumFieldId = 2;
    } else if (setup == QLatin1String("condition without operator"))
        calc->condition = QStringLiteral("[Kind]");
    else if (setup == QLatin1String("unknown operand"))
        calc->condition = QStringLiteral("[Nope]=1");
    else if (setup == QLatin1String("operand out of reach"))
        calc->condition = QStringLiteral("[Product.Maker.Country.Name]=Norway");
    else if (setup == QLatin1String("unknown date field"))
        calc->dateField = QStringLiteral("[Nope]");
    else if (setup == QLatin1String("unknown formula operand"))
        form->postCalcs.first()->formula = QStringLiteral("[Nope]*2");
    else if (setup == QLatin1String("path step of one part"))
        columns += QStringLiteral("||:1||.3||,3");
    else if (setup == QLatin1String("empty column item"))
        columns += QStringLiteral("||:");
    else if (setup == QLatin1String("unknown post-condition column"))
        form->postCondition = QStringLiteral("[Nope]>1");
    else if (setup == QLatin1String("post-condition value naming no column"))
        form->postCondition = QStringLiteral("[P]>[Nope]");
    // One name more than the cells: the last one, P, names no cell.
    QString names = QStringLiteral("f0||:Name||:R||:P");
    if (setup == QLatin1String("names past the cells"))
        names = QStringLiteral("f0||:Name||:Extra||:R||:P");

    QStringList fields{QStringLiteral("1"), formId, columns,   names, QString(), paging,
                       QString(),           usual,  QString(), period};
    if (code == 28)
        fields.insert(3, QString());
    QCOMPARE(written(m_f->batch(Enums::RCode(code), request(fields))),
             (QStringList{QStringLiteral("-%1 %2").arg(code).arg(message),
                          QStringLiteral("%1 ").arg(code)}));
}

void tst_DeraResult::refusedBatches_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");

    QTest::newRow("page of nine fields") << 27 << "1||;50||;1||.0||;f0||;||;||;||;||;"
                                         << "-27 Wrong request format";
    QTest::newRow("post-condition page of ten fields")
        << 28 << "1||;50||;1||.0||;||;f0||;||;||;||;||;"
        << "-28 Wrong request format";
    QTest::newRow("object id that is no number") << 27 << "x||;50||;1||.0||;f0||;||;||;||;||;||;"
                                                 << "-27 Object not found";
}

// A request the batch cannot serve ends the batch: the failure is its only answer.
void tst_DeraResult::refusedBatches()
{
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    addCalc(addColumn(addForm(m_f->structure, FormId, Clients), QStringLiteral("R"), 1), Sales, 1,
            2);
    QCOMPARE(written(m_f->batch(Enums::RCode(code), payload + Str::Sep1() + payload)),
             QStringList{answer});
}

// A sum the database cannot compute is told, not shown as empty cells.
void tst_DeraResult::failedSumIsReported()
{
    addCalc(addColumn(addForm(m_f->structure, FormId, Clients), QStringLiteral("R"), 1), Sales, 1,
            2);
    QVERIFY(m_f->exec(QStringLiteral("DROP TABLE t2")));
    QCOMPARE(written(page(FormId, QStringLiteral("f0||:Name||:R"))),
             (QStringList{"-27 Database operation failed", "27 "}));
}

// The totals of result and final-calculation columns cover every record that passes the
// filter, whatever the page; the usual totals are the database's sums.
void tst_DeraResult::totalsCoverEveryFilteredRecord()
{
    omFormRes *form = addForm(m_f->structure, FormId, Clients);
    addCalc(addColumn(form, QStringLiteral("R"), 1, Enums::TV_Bottom), Sales, 1, 2);
    addCalc(addColumn(form, QStringLiteral("S"), 0), Sales, 1, 2);
    addPostCalc(form, QStringLiteral("P"), QStringLiteral("[R]+[Limit]"), 1, Enums::TV_Row);
    addPostCalc(form, QStringLiteral("Q"), QStringLiteral("[R]*2"), 2);
    const QString names = QStringLiteral("f0||:Name||:Limit||:R||:S||:P||:Q");
    const QString columns = QStringLiteral("1||.0||:1||.1||:1||.2");
    for (const QString &paging : {QStringLiteral("1||,0"), QStringLiteral("1||,3")}) {
        const QList<engineAnswer> got = page(FormId, names, paging, QString(),
                                             QStringLiteral("2:0"), QString(), QString(), columns);
        QStringList fields = fieldsOf(got);
        QCOMPARE(fields.size(), 7);
        fields.removeAt(3);
        fields.removeAt(2);
        // Ann 116.9, Bob 58.4, Cid and Dan 0 (no value): 175.3.
        QCOMPARE(fields, (QStringList{"4", "4", "150", "25.3", "175.3"}));
    }
    QCOMPARE(
        rowsOf(page(FormId, names, QString(), QString(), QString(), QString(), QString(), columns)),
        (QStringList{"1|Ann|100|16.9|17|116.9|33.80", "2|Bob|50|8.4|8|58.4|16.80", "3|Cid|0||||",
                     "4|Dan|0||||"}));
    // The filter narrows the totals too.
    QStringList fields = fieldsOf(page(FormId, names, QString(), QStringLiteral("2||,2||.>=60;"),
                                       QString(), QString(), QString(), columns));
    QCOMPARE(fields.mid(4), (QStringList{QString(), "16.9", "116.9"}));
}

void tst_DeraResult::hiddenColumnCountsButIsNotShown()
{
    omFormRes *form = addForm(m_f->structure, FormId, Clients);
    omFormResResField *hidden = addColumn(form, QStringLiteral("R"), 1, Enums::TV_Bottom);
    hidden->inList = false;
    addCalc(hidden, Sales, 1, 2);
    addPostCalc(form, QStringLiteral("P"), QStringLiteral("[R]*10"), 0);
    const QList<engineAnswer> got = page(FormId, QStringLiteral("f0||:Name||:R||:P"));
    QCOMPARE(rowsOf(got), (QStringList{"1|Ann|169", "2|Bob|84", "3|Cid|", "4|Dan|"}));
    QCOMPARE(fieldsOf(got).value(5), QStringLiteral("25.3"));
}

// Final calculations see later columns as 0, give no value for 0, and read the page's operands
// with 9 decimals but the totals' with the column's own.
void tst_DeraResult::postCalcCells()
{
    omFormRes *form = addForm(m_f->structure, FormId, Clients);
    addCalc(addColumn(form, QStringLiteral("R"), 2), Sales, 1, 2);
    addPostCalc(form, QStringLiteral("A"), QStringLiteral("[R]/3+[B]"), 1, Enums::TV_Bottom);
    addPostCalc(form, QStringLiteral("B"), QStringLiteral("[A]-[A]"), 2);
    addPostCalc(form, QStringLiteral("C"), QStringLiteral("[A]*3"), 0, Enums::TV_Bottom);
    const QList<engineAnswer> got =
        page(FormId, QStringLiteral("f0||:R||:A||:B||:C"), QString(), QString(), QString(),
             QString(), QString(), QStringLiteral("1||.0"));
    // Ann: A = 16.90 / 3 shown 5.6, C = 5.6 * 3 shown 17. In the totals C reads A with no
    // decimals: 6 * 3 + 3 * 3.
    QCOMPARE(rowsOf(got), (QStringList{"1|16.90|5.6||17", "2|8.40|2.8||8", "3||||", "4||||"}));
    QCOMPARE(fieldsOf(got).value(6), QStringLiteral("8.4,27"));
}

namespace {
// Sums by group of a hand-written query: group value to sum.
QHash<qlonglong, double> sumsBy(const TestConnection &connection, const QString &sql,
                                const QVariantList &values)
{
    QHash<qlonglong, double> sums;
    QSqlQuery query(connection.db());
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return {{-99, 0}};
    while (query.next())
        sums.insert(query.value(0).toLongLong(), query.value(1).toDouble());
    return sums;
}

QString two(double value)
{
    const QString text = QString::number(value, 'f', 2);
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}
} // namespace

// Forty more clients with random sales and visits: every number of a page, its counts and
// its totals equal what joins and groups written by hand give on the same file.
void tst_DeraResult::crossCheckWithHandWrittenSql()
{
    QRandomGenerator random(20240611);
    QVERIFY(m_f->exec(QStringLiteral("BEGIN")));
    for (int i = 5; i <= 44; ++i)
        QVERIFY(m_f->insert(
            QStringLiteral("t1"), {QStringLiteral("f1"), QStringLiteral("f2")},
            {QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), random.bounded(100)}));
    const QStringList kinds{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int i = 0; i < 600; ++i) {
        const QVariant client = random.bounded(10) == 0 ? QVariant(-1) : random.bounded(1, 45);
        QVERIFY(m_f->insert(QStringLiteral("t2"),
                            {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"),
                             QStringLiteral("f4"), QStringLiteral("f5")},
                            {client, random.bounded(10000) / 100.0, Day + random.bounded(400),
                             kinds.at(random.bounded(3)), random.bounded(1, 3)}));
    }
    for (int i = 3; i <= 30; ++i)
        QVERIFY(m_f->insert(QStringLiteral("t7"), {QStringLiteral("f1")}, {random.bounded(1, 45)}));
    for (int i = 0; i < 200; ++i)
        QVERIFY(m_f->insert(QStringLiteral("t6"), {QStringLiteral("f1"), QStringLiteral("f2")},
                            {random.bounded(1, 31), random.bounded(100) / 4.0}));
    QVERIFY(m_f->exec(QStringLiteral("COMMIT")));

    omFormRes *form = addForm(m_f->structure, FormId, Clients, Enums::FRT_ForPeriod);
    omFormResResField *acme = addColumn(form, QStringLiteral("Acme"), 2, Enums::TV_Bottom);
    acme->periodType = Enums::CP_InPeriod;
    addCalc(acme, Sales, 1, 2, QStringLiteral("[Product.Maker.Name]=Acme"),
            QStringLiteral("[Day]"));
    omFormResResField *balance = addColumn(form, QStringLiteral("Balance"), 2, Enums::TV_Row);
    balance->periodType = Enums::CP_BeforeStart;
    addCalc(balance, Sales, 1, 2, QStringLiteral("[Kind]=B"), QStringLiteral("[Day]"), false);
    addCalc(balance, Visits, 3, 2);
    addPostCalc(form, QStringLiteral("Sum"), QStringLiteral("[Acme]+[Balance]"), 2,
                Enums::TV_Bottom);

    const int begin = Day + 100;
    const int end = Day + 300;
    const QList<engineAnswer> got = m_f->batch(
        Enums::RC_Result,
        request({QStringLiteral("1"), QString::number(FormId), QStringLiteral("1||.0||:1||.1"),
                 QStringLiteral("f0||:Name||:Acme||:Balance||:Sum"),
                 QStringLiteral("2||,2||.>=10;"), QStringLiteral("10||,10"),
                 QStringLiteral("1:1:DESC"), QStringLiteral("2:0"), QString(),
                 QStringLiteral("%1:%2").arg(begin).arg(end)}));

    const TestConnection &db = m_f->connection();
    const QString filtered = QStringLiteral("SELECT f0 FROM t1 WHERE f2 >= 10");
    QStringList order;
    QHash<qlonglong, QString> names;
    QSqlQuery query(db.db());
    QVERIFY(query.exec(QStringLiteral("SELECT f0, f1 FROM t1 WHERE f2 >= 10 "
                                      "ORDER BY f1 COLLATE BINARY DESC, f0 DESC")));
    while (query.next()) {
        order << query.value(0).toString();
        names.insert(query.value(0).toLongLong(), query.value(1).toString());
    }
    QVERIFY(order.size() > 20);
    const QString acmeSql = QStringLiteral(
        "SELECT s.f1, SUM(s.f2) FROM t2 s JOIN t4 p ON p.f0 = s.f5 JOIN t5 m ON m.f0 = p.f2 "
        "WHERE m.f1 = 'Acme' AND s.f3 >= ? AND s.f3 <= ? GROUP BY s.f1");
    const QHash<qlonglong, double> acmeSums = sumsBy(db, acmeSql, {begin, end});
    const QHash<qlonglong, double> bSums = sumsBy(
        db, QStringLiteral("SELECT f1, SUM(f2) FROM t2 WHERE f4 = 'B' AND f3 < ? GROUP BY f1"),
        {begin});
    const QHash<qlonglong, double> hours =
        sumsBy(db,
               QStringLiteral("SELECT k.f1, SUM(v.f2) FROM t6 v JOIN t7 k ON k.f0 = v.f1 "
                              "GROUP BY k.f1"),
               {});

    // The cells as the form defines them: each sum rounded to the column's decimals as it is
    // added, the final calculation over the rounded cells.
    struct row
    {
        QString acme, balance, sum;
        double sumValue;
    };
    const auto rowOf = [&](qlonglong id, int decimals) {
        row r;
        if (acmeSums.contains(id))
            r.acme = two(acmeSums.value(id));
        if (bSums.contains(id))
            r.balance = two(-bSums.value(id));
        if (hours.contains(id))
            r.balance = two(r.balance.toDouble() + hours.value(id));
        r.sumValue = QString::number(r.acme.toDouble(), 'f', decimals).toDouble() +
                     QString::number(r.balance.toDouble(), 'f', decimals).toDouble();
        r.sum = qFuzzyIsNull(r.sumValue) ? QString() : two(r.sumValue);
        return r;
    };
    QStringList rows;
    for (const QString &id : order.mid(10, 10)) {
        const row r = rowOf(id.toLongLong(), 9);
        rows << QStringList{id, names.value(id.toLongLong()), r.acme, r.balance, r.sum}.join(
            Str::Sep4());
    }
    double sumTotal = 0;
    for (const QString &id : qAsConst(order))
        sumTotal += rowOf(id.toLongLong(), 2).sumValue;

    const QHash<qlonglong, double> acmeTotal =
        sumsBy(db,
               QStringLiteral("SELECT 0, SUM(s.f2) FROM t2 s JOIN t4 p ON p.f0 = s.f5 "
                              "JOIN t5 m ON m.f0 = p.f2 WHERE m.f1 = 'Acme' "
                              "AND s.f3 >= ? AND s.f3 <= ? AND s.f1 IN (%1)")
                   .arg(filtered),
               {begin, end});
    const QHash<qlonglong, double> bTotal =
        sumsBy(db,
               QStringLiteral("SELECT 0, SUM(f2) FROM t2 WHERE f4 = 'B' AND f3 < ? AND f1 IN (%1)")
                   .arg(filtered),
               {begin});
    const QHash<qlonglong, double> hoursTotal =
        sumsBy(db,
               QStringLiteral("SELECT 0, SUM(v.f2) FROM t6 v JOIN t7 k ON k.f0 = v.f1 "
                              "WHERE k.f1 IN (%1)")
                   .arg(filtered),
               {});
    const QString usual =
        db.scalar(QStringLiteral("SELECT SUM(f2) FROM t1 WHERE f2 >= 10")).toString();

    const QStringList expected{QStringLiteral("44"),
                               QString::number(order.size()),
                               QStringLiteral("2"),
                               rows.join(Str::Sep3()),
                               usual,
                               two(acmeTotal.value(0)) + QLatin1Char(',') +
                                   two(hoursTotal.value(0) - bTotal.value(0)),
                               two(sumTotal)};
    QCOMPARE(written(got), QStringList{QStringLiteral("27 ") + expected.join(Str::Sep2())});
}

QTEST_GUILESS_MAIN(tst_DeraResult)
#include "tst_deraresult.moc"
