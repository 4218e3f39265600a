#include "runtime/datetable.h"
#include "runtime/formpagerequest.h"
#include "runtime/listtotals.h"
#include "runtime/resultanswer.h"

#include <QDate>
#include <QTest>

Q_DECLARE_METATYPE(QList<listTotals::Item>)

namespace {
const int Monday = int(QDate(2026, 12, 7).toJulianDay());

QString row(const QString &id, int day, const QString &key, const QString &text,
            const QString &value)
{
    return QStringList{id, day ? QString::number(day) : QString(), key, text, value}.join("||,");
}

// Two cells joined by " | ", each its texts and its ids.
QString cellText(const dateTable::Cell &cell)
{
    return cell.texts.join(", ") + "/" + cell.ids.join(",");
}
} // namespace

class tst_FormListRequests : public QObject
{
    Q_OBJECT
private slots:
    void totalsRequest_data();
    void totalsRequest();
    void totalsFormat_data();
    void totalsFormat();
    void pageRequests();
    void resultAnswers_data();
    void resultAnswers();
    void tableAnswerShapes_data();
    void tableAnswerShapes();
    void tableSpan_data();
    void tableSpan();
    void filterRange();
    void tableByLinkedRecords_data();
    void tableByLinkedRecords();
    void tableByTimes();
};

void tst_FormListRequests::totalsRequest_data()
{
    QTest::addColumn<QList<listTotals::Item>>("items");
    QTest::addColumn<QString>("request");
    QTest::newRow("none") << QList<listTotals::Item>{} << "";
    QTest::newRow("two cells") << QList<listTotals::Item>{{3, 2, false}, {4, 0, false}}
                               << "3:2||:4:0";
    QTest::newRow("cells before rows")
        << QList<listTotals::Item>{{5, 1, true}, {3, 2, false}, {6, 0, true}, {4, 0, false}}
        << "3:2||:4:0||:5:1||:6:0";
}

void tst_FormListRequests::totalsRequest()
{
    QFETCH(QList<listTotals::Item>, items);
    QFETCH(QString, request);
    QCOMPARE(listTotals::Request(items), request);
}

void tst_FormListRequests::totalsFormat_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    QTest::newRow("padded") << "12.5" << 2 << "12.50";
    QTest::newRow("whole") << "7" << 0 << "7";
    QTest::newRow("rounded") << "7.456" << 1 << "7.5";
    QTest::newRow("sum over nothing") << "" << 2 << "";
    QTest::newRow("no number") << "n/a" << 2 << "n/a";
    QTest::newRow("negative decimals") << "3.25" << -1 << "3";
}

void tst_FormListRequests::totalsFormat()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    QCOMPARE(listTotals::Format(value, decimals), shown);
}

void tst_FormListRequests::pageRequests()
{
    QCOMPARE(formPageRequest::ListPage(7, "7||.0||:7||.1", "100||,5||.-1", "500||,0", "", "3:2"),
             QStringLiteral("7||;L||;t7||;7||.0||:7||.1||;100||,5||.-1||;500||,0||;||;3:2"));
    QCOMPARE(formPageRequest::TablePage(7, "7||.0", "", "0:1:ASC", "2:1:DESC", ""),
             QStringLiteral("7||;T||;t7||;7||.0||;||;0:1:ASC||;2:1:DESC||;"));
    QCOMPARE(formPageRequest::RowObjectItem(2, 1, true), QStringLiteral("2:1:ASC"));
    QCOMPARE(formPageRequest::RowObjectItem(2, 1, false), QStringLiteral("2:1:DESC"));
    QVERIFY(formPageRequest::RowObjectItem(2, -1, true).isEmpty());
    QCOMPARE(formPageRequest::Detail(7, "42", {"3", "4"}), QStringLiteral("7||;D||;42||;3||:4"));
    QCOMPARE(formPageRequest::Detail(7, "", {"3"}), QStringLiteral("7||;D||;||;3"));
    QCOMPARE(listTotals::Split("12.5,7"), QStringList({"12.5", "7"}));
    QCOMPARE(listTotals::Split(",7"), QStringList({"", "7"}));
    QVERIFY(listTotals::Split("").isEmpty());
}

void tst_FormListRequests::resultAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("totals");
    QTest::newRow("page") << "5||;4||;1||;1||,a||:2||,b||;10,2||;7||;3.5" << int(resultAnswer::Page)
                          << 2 << QStringList{"10", "2", "7", "3.5"};
    QTest::newRow("empty page") << "0||;0||;0||;||;||;||;" << int(resultAnswer::Page) << 0
                                << QStringList{};
    QTest::newRow("message") << "Wrong conditions" << int(resultAnswer::Message) << 0
                             << QStringList{};
    QTest::newRow("nothing") << "" << int(resultAnswer::Ignored) << 0 << QStringList{};
    QTest::newRow("six parts") << "5||;4||;1||;1||,a||;||;" << int(resultAnswer::Ignored) << 0
                               << QStringList{};
    QTest::newRow("counts no numbers") << "x||;4||;1||;||;||;||;" << int(resultAnswer::Ignored)
                                       << 0 << QStringList{};
}

void tst_FormListRequests::resultAnswers()
{
    QFETCH(QString, answer);
    QFETCH(int, kind);
    QFETCH(int, rows);
    QFETCH(QStringList, totals);
    const resultAnswer parsed = resultAnswer::Parse(answer);
    QCOMPARE(int(parsed.kind), kind);
    QCOMPARE(parsed.rows.size(), rows);
    QCOMPARE(parsed.usualTotals + parsed.resultTotals + parsed.postTotals, totals);
    if (kind == resultAnswer::Message)
        QCOMPARE(parsed.message, answer);
}

void tst_FormListRequests::tableAnswerShapes_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("headers");
    QTest::addColumn<int>("rows");
    QTest::newRow("rows and headers") << "T||;3||;2||;Red||:Blue||;1||,a||:2||,b" << true << 2
                                      << 2;
    QTest::newRow("with totals") << "T||;3||;2||;||;1||,a||;12" << true << 0 << 1;
    QTest::newRow("empty table") << "T||;0||;0||;||;" << true << 0 << 0;
    QTest::newRow("list part") << "L||;3||;2||;1||;1||,a" << false << 0 << 0;
    QTest::newRow("too short") << "T||;3||;2||;x" << false << 0 << 0;
}

void tst_FormListRequests::tableAnswerShapes()
{
    QFETCH(QString, part);
    QFETCH(bool, valid);
    QFETCH(int, headers);
    QFETCH(int, rows);
    QStringList headerValues;
    QStringList lines;
    QString totals;
    QCOMPARE(dateTable::ParseAnswer(part, &headerValues, &lines, &totals), valid);
    if (!valid)
        return;
    QCOMPARE(headerValues.size(), headers);
    QCOMPARE(lines.size(), rows);
}

void tst_FormListRequests::tableByLinkedRecords_data()
{
    QTest::addColumn<bool>("emptyDays");
    QTest::addColumn<bool>("emptyRows");
    QTest::addColumn<bool>("daysAscending");
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QStringList>("dayHeaders");
    QTest::addColumn<QStringList>("rowHeaders");
    QTest::addColumn<QStringList>("rowKeys");
    QTest::addColumn<QString>("firstCells");

    // Bookings: Ann in room 10 (Blue) on Monday and Bob and Cid in room 11 (Red) on
    // Wednesday; room Green has none. Rooms come from the answer in its order.
    QTest::newRow("every day and room")
        << true << true << true << 0 << QStringList{"07.12", "08.12", "09.12"}
        << QStringList{"Green", "Blue", "Red"} << QStringList{"", "10", "11"}
        << "/ | / | /";
    QTest::newRow("no empty rows") << true << false << true << 0
                                   << QStringList{"07.12", "08.12", "09.12"}
                                   << QStringList{"Blue", "Red"} << QStringList{"10", "11"}
                                   << "Ann/1 | / | /";
    QTest::newRow("no empty days") << false << true << true << 0
                                   << QStringList{"07.12", "09.12"}
                                   << QStringList{"Green", "Blue", "Red"}
                                   << QStringList{"", "10", "11"} << "/ | /";
    QTest::newRow("days descending, filter's week")
        << true << false << false << Monday - 1
        << QStringList{"13.12", "12.12", "11.12", "10.12", "09.12", "08.12", "07.12", "06.12"}
        << QStringList{"Blue", "Red"} << QStringList{"10", "11"}
        << "/ | / | / | / | / | / | Ann/1 | /";
}

void tst_FormListRequests::tableByLinkedRecords()
{
    QFETCH(bool, emptyDays);
    QFETCH(bool, emptyRows);
    QFETCH(bool, daysAscending);
    QFETCH(int, firstDay);
    QFETCH(QStringList, dayHeaders);
    QFETCH(QStringList, rowHeaders);
    QFETCH(QStringList, rowKeys);
    QFETCH(QString, firstCells);

    dateTable::Settings settings;
    settings.showEmptyDays = emptyDays;
    settings.showEmptyRows = emptyRows;
    settings.daysAscending = daysAscending;
    settings.firstDay = firstDay;
    settings.lastDay = firstDay ? Monday + 6 : 0;
    settings.dayMonthFormat = "dd.MM";
    const QStringList rows{row("1", Monday, "10", "Blue", "Ann"),
                           row("2", Monday + 2, "11", "Red", "Bob"),
                           row("3", Monday + 2, "11", "Red", "Cid"),
                           // No day, and a room the answer does not name: no cell.
                           row("4", 0, "10", "Blue", "Dan"), row("5", Monday, "12", "Grey", "Eve"),
                           "6||,broken"};
    dateTable table;
    table.Build(settings, {"Green", "Blue", "Red", "Blue"}, rows);
    QCOMPARE(table.dayHeaders, dayHeaders);
    QStringList headers;
    QStringList keys;
    for (const dateTable::Row &one : qAsConst(table.rows)) {
        headers << one.header;
        keys << one.key;
    }
    QCOMPARE(headers, rowHeaders);
    QCOMPARE(keys, rowKeys);
    QStringList cells;
    for (const dateTable::Cell &cell : table.cells.first())
        cells << cellText(cell);
    QCOMPARE(cells.join(" | "), firstCells);
    const QPair<int, int> both = table.CellOf("3");
    QCOMPARE(cellText(table.cells.at(both.first).at(both.second)), QStringLiteral("Bob, Cid/2,3"));
    QCOMPARE(table.days.at(both.second), Monday + 2);
    QCOMPARE(table.CellOf("4"), qMakePair(-1, -1));
}

void tst_FormListRequests::tableSpan_data()
{
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<int>("lastDay");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("shownFrom");
    QTest::addColumn<int>("cutFrom");

    const int far = int(QDate(226, 1, 1).toJulianDay());
    const int max = dateTable::MaxDays;
    // The rows' days: Monday and a day typed with the year 0226.
    QTest::newRow("no filter: the last days")
        << 0 << 0 << max << Monday - max + 1 << Monday - max + 1;
    QTest::newRow("the filter's week") << Monday - 3 << Monday + 3 << 7 << Monday - 3 << 0;
    QTest::newRow("begin only: up to the last row") << Monday - 9 << 0 << 10 << Monday - 9 << 0;
    QTest::newRow("end only: bounded")
        << 0 << Monday + 1 << max << Monday - max + 2 << Monday - max + 2;
    QTest::newRow("a filter that spans centuries")
        << far << Monday << max << Monday - max + 1 << Monday - max + 1;
    QTest::newRow("exactly the most days")
        << Monday - max + 1 << Monday << max << Monday - max + 1 << 0;
}

void tst_FormListRequests::tableSpan()
{
    QFETCH(int, firstDay);
    QFETCH(int, lastDay);
    QFETCH(int, days);
    QFETCH(int, shownFrom);
    QFETCH(int, cutFrom);
    dateTable::Settings settings;
    settings.firstDay = firstDay;
    settings.lastDay = lastDay;
    dateTable table;
    table.Build(settings, {"Blue"},
                {row("1", Monday, "10", "Blue", "Ann"),
                 row("2", int(QDate(226, 1, 1).toJulianDay()), "10", "Blue", "Old")});
    QCOMPARE(table.days.size(), days);
    QCOMPARE(table.days.first(), shownFrom);
    QCOMPARE(table.cutFrom, cutFrom);
    QCOMPARE(table.cells.first().size(), days);
    // The far-off booking has no cell; Monday's has.
    QCOMPARE(table.CellOf("2"), qMakePair(-1, -1));
    QVERIFY(table.CellOf("1").first >= 0 || lastDay == Monday - 1);
}

void tst_FormListRequests::filterRange()
{
    QMultiHash<QString, QString> filter;
    filter.insert("3", "7||.100;200;;");
    filter.insert("3", "8||.;300;;");
    filter.insert("1", "7||.ABC");
    int first = 0;
    int last = 0;
    dateTable::FilterRange(filter, 7, &first, &last);
    QCOMPARE(qMakePair(first, last), qMakePair(100, 200));
    first = last = 0;
    dateTable::FilterRange(filter, 8, &first, &last);
    QCOMPARE(qMakePair(first, last), qMakePair(0, 300));
    first = last = 0;
    dateTable::FilterRange(filter, 9, &first, &last);
    QCOMPARE(qMakePair(first, last), qMakePair(0, 0));
}

void tst_FormListRequests::tableByTimes()
{
    dateTable::Settings settings;
    settings.rowsByObject = false;
    settings.rowsAscending = false;
    settings.rowText = [](const QString &stored) { return stored.left(2) + ":" + stored.mid(2); };
    settings.valueText = [](const QString &value) { return value.toUpper(); };
    dateTable table;
    table.Build(settings, {},
                {row("1", Monday, "0930", "", "ann"), row("2", Monday + 1, "1400", "", "bob"),
                 row("3", Monday + 1, "0930", "", "cid")});
    QCOMPARE(table.rows.size(), 2);
    QCOMPARE(table.rows.at(0).key, QStringLiteral("1400"));
    QCOMPARE(table.rows.at(0).header, QStringLiteral("14:00"));
    QCOMPARE(table.rows.at(1).header, QStringLiteral("09:30"));
    QCOMPARE(table.days, QList<int>({Monday, Monday + 1}));
    QCOMPARE(cellText(table.cells.at(1).at(1)), QStringLiteral("CID/3"));
}

QTEST_APPLESS_MAIN(tst_FormListRequests)
#include "tst_formlistrequests.moc"
