#include "core/enums.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/listanswer.h"
#include "runtime/listpaging.h"
#include "runtime/listrequest.h"
#include "runtime/listsort.h"

#include <QTest>

#include <memory>

namespace {
// Object 5: String 7, Number 8, Object 3 to object 7 (Number first field 2), Object 4 to object
// 9 (no fields), Calculation 6, Hint 10. Object 7: Number 2, String 5.
struct sortFixture
{
    omObject main{5, QStringLiteral("Main"), 11};
    omObject linked{7, QStringLiteral("Linked"), 6};
    omObject empty{9, QStringLiteral("Empty"), 1};

    sortFixture()
    {
        main.AppendField(omField::createField(Enums::FT_String, 7, QStringLiteral("Name")));
        main.AppendField(omField::createField(Enums::FT_Number, 8, QStringLiteral("Amount")));
        auto *link = static_cast<omObjLinkField *>(
            omField::createField(Enums::FT_Object, 3, QStringLiteral("Client")));
        link->objectId = 7;
        main.AppendField(link);
        auto *dead = static_cast<omObjLinkField *>(
            omField::createField(Enums::FT_Object, 4, QStringLiteral("Nothing")));
        dead->objectId = 9;
        main.AppendField(dead);
        main.AppendField(omField::createField(Enums::FT_Calculation, 6, QStringLiteral("Sum")));
        main.AppendField(omField::createField(Enums::FT_Hint, 10, QStringLiteral("Hint")));
        linked.AppendField(omField::createField(Enums::FT_Number, 2, QStringLiteral("Code")));
        linked.AppendField(omField::createField(Enums::FT_String, 5, QStringLiteral("Title")));
    }

    listSort sorter()
    {
        return listSort([this](int id) -> omObject * {
            if (id == 7)
                return &linked;
            if (id == 9)
                return &empty;
            return nullptr;
        });
    }
};
} // namespace

class tst_ListRequests : public QObject
{
    Q_OBJECT
private slots:
    void pagingString_data();
    void pagingString();
    void pageCounts_data();
    void pageCounts();
    void objectSortString_data();
    void objectSortString();
    void headerClicks();
    void answerParts_data();
    void answerParts();
    void listPart();
    void hintAnswer_data();
    void hintAnswer();
    void filterString_data();
    void filterString();
};

void tst_ListRequests::pagingString_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("expected");
    QTest::newRow("page 1") << 500 << 1 << "500||,0";
    QTest::newRow("page 3") << 500 << 3 << "500||,1000";
    QTest::newRow("size 0 takes the default") << 0 << 2 << "500||,500";
    QTest::newRow("negative size") << -20 << 1 << "500||,0";
}

void tst_ListRequests::pagingString()
{
    QFETCH(int, pageSize);
    QFETCH(int, page);
    QFETCH(QString, expected);
    listPaging paging(pageSize);
    paging.SetCounts(5000, 5000, page);
    QCOMPARE(paging.GetPagingStr(), expected);
    QCOMPARE(paging.Offset(), expected.section(QStringLiteral("||,"), 1).toInt());
    paging.Clear();
    QCOMPARE(paging.GetPagingStr(), QString::number(paging.PageSize()) + QStringLiteral("||,0"));
    QCOMPARE(paging.Filtered(), 0);
}

void tst_ListRequests::pageCounts_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("filtered");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pagesTotal");
    QTest::addColumn<int>("pagesFiltered");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::newRow("empty table") << 0 << 0 << 1 << 0 << 0 << false << false;
    QTest::newRow("one page exactly") << 500 << 500 << 1 << 1 << 1 << false << false;
    QTest::newRow("1200 on page 1") << 1200 << 1200 << 1 << 3 << 3 << false << true;
    QTest::newRow("1200 on page 3") << 1200 << 1200 << 3 << 3 << 3 << true << false;
    QTest::newRow("filter leaves one page") << 1200 << 20 << 1 << 3 << 1 << false << false;
}

void tst_ListRequests::pageCounts()
{
    QFETCH(int, total);
    QFETCH(int, filtered);
    QFETCH(int, page);
    listPaging paging(500);
    paging.SetCounts(total, filtered, page);
    QTEST(paging.PagesTotal(), "pagesTotal");
    QTEST(paging.PagesFiltered(), "pagesFiltered");
    QTEST(paging.HasPrevious(), "previous");
    QTEST(paging.HasNext(), "next");
}

void tst_ListRequests::objectSortString_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("firstAscending");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("secondAscending");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << -1 << true << -1 << true << QString();
    QTest::newRow("only the second set") << -1 << true << 8 << true << QString();
    QTest::newRow("string ascending") << 7 << true << -1 << true << "0:7:ASC";
    QTest::newRow("number descending") << 8 << false << -1 << true << "1:8:DESC";
    QTest::newRow("calculation sorts as text") << 6 << true << -1 << true << "0:6:ASC";
    QTest::newRow("link to a number") << 3 << true << -1 << true << "1:3:ASC:7:2";
    QTest::newRow("two keys") << 3 << false << 7 << true << "1:3:DESC:7:2||:0:7:ASC";
    QTest::newRow("link without first field") << 7 << true << 4 << true << QString();
    QTest::newRow("unknown first field gives no key") << 42 << true << 8 << true << "1:8:ASC";
    QTest::newRow("unknown second field gives no key") << 7 << true << 42 << true << "0:7:ASC";
    QTest::newRow("both unknown") << 41 << true << 42 << true << QString();
}

void tst_ListRequests::objectSortString()
{
    QFETCH(int, first);
    QFETCH(bool, firstAscending);
    QFETCH(int, second);
    QFETCH(bool, secondAscending);
    sortFixture fixture;
    fixture.main.sortField = first;
    fixture.main.sortAscending = firstAscending;
    fixture.main.sortField2 = second;
    fixture.main.sortAscending2 = secondAscending;
    const listSort sort = fixture.sorter();
    QTEST(sort.GetSortStr(&fixture.main), "expected");
}

void tst_ListRequests::headerClicks()
{
    sortFixture fixture;
    fixture.main.sortField = 7;
    listSort sort = fixture.sorter();
    QVERIFY(sort.Click(&fixture.main, 3));
    QCOMPARE(sort.GetSortStr(&fixture.main), QStringLiteral("1:3:ASC:7:2"));
    QVERIFY(sort.Click(&fixture.main, 3));
    QCOMPARE(sort.GetSortStr(&fixture.main), QStringLiteral("1:3:DESC:7:2"));
    QVERIFY(sort.Click(&fixture.main, 8));
    QCOMPARE(sort.GetSortStr(&fixture.main), QStringLiteral("1:8:ASC"));
    // Columns that cannot be sorted by leave the order as it was.
    QVERIFY(!sort.Click(&fixture.main, 10));
    QVERIFY(!sort.Click(&fixture.main, 4));
    QVERIFY(!sort.Click(&fixture.main, 99));
    QCOMPARE(sort.GetSortStr(&fixture.main), QStringLiteral("1:8:ASC"));
    sort.Reset();
    QCOMPARE(sort.GetSortStr(&fixture.main), QStringLiteral("0:7:ASC"));
}

void tst_ListRequests::answerParts_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("totalsAllowed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("filtered");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("two rows") << "L||;1200||;40||;2||;4||,a||,||:9||,b||," << false << true << 1200
                              << 40 << 2 << QStringList{"4||,a||,", "9||,b||,"};
    QTest::newRow("no rows") << "L||;0||;0||;1||;" << false << true << 0 << 0 << 1 << QStringList();
    QTest::newRow("four parts") << "L||;3||;3||;1" << false << false << 0 << 0 << 1
                                << QStringList();
    QTest::newRow("totals part refused")
        << "L||;3||;3||;1||;1||,a||;5" << false << false << 0 << 0 << 1 << QStringList();
    QTest::newRow("totals part allowed")
        << "L||;3||;3||;1||;1||,a||;5" << true << true << 3 << 3 << 1 << QStringList{"1||,a"};
    QTest::newRow("other view code")
        << "D||;3||;3||;1||;1||,a" << false << false << 0 << 0 << 1 << QStringList();
    QTest::newRow("count not a number")
        << "L||;x||;3||;1||;1||,a" << false << false << 0 << 0 << 1 << QStringList();
    QTest::newRow("empty") << "" << false << false << 0 << 0 << 1 << QStringList();
}

void tst_ListRequests::answerParts()
{
    QFETCH(QString, part);
    QFETCH(bool, totalsAllowed);
    const listAnswer answer = listAnswer::Parse(part, QStringLiteral("L"), totalsAllowed);
    QTEST(answer.valid, "valid");
    QTEST(answer.total, "total");
    QTEST(answer.filtered, "filtered");
    QTEST(answer.page, "page");
    QTEST(answer.rows, "rows");
}

void tst_ListRequests::listPart()
{
    const QString columns = listRequest::Columns(5, {"A", "B"}, {"C"});
    QCOMPARE(columns, QStringLiteral("5||.0||:A||:B||:C"));
    QCOMPARE(listRequest::ListPart(5, "t5", listRequest::Columns(5, {"A", "B"}, {}), "F", "P", "S"),
             QStringLiteral("5||;L||;t5||;5||.0||:A||:B||;F||;P||;S"));
    QCOMPARE(listRequest::HintRequest(5, 10, 42), QStringLiteral("5||;10||;42"));
}

void tst_ListRequests::hintAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("objId");
    QTest::addColumn<QString>("text");
    QTest::newRow("object and text") << "5||;the hint" << true << 5 << "the hint";
    QTest::newRow("empty text") << "5||;" << true << 5 << QString("");
    QTest::newRow("no text part") << "5" << false << -1 << QString();
    QTest::newRow("a third part") << "5||;a||;b" << false << -1 << QString();
}

void tst_ListRequests::hintAnswer()
{
    QFETCH(QString, answer);
    int objId = -1;
    QString text;
    QTEST(listRequest::HintAnswer(answer, &objId, &text), "ok");
    QTEST(objId, "objId");
    QTEST(text, "text");
}

void tst_ListRequests::filterString_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << QStringList() << -1 << QString();
    QTest::newRow("record only") << QStringList() << 42 << "100||,42||.-1";
    QTest::newRow("entry and record") << QStringList{"K||,V"} << 42 << "K||,V||:100||,42||.-1";
    QTest::newRow("entries only") << QStringList{"1||,3||.AB", "2||,4||.>=5;"} << -1
                                  << "1||,3||.AB||:2||,4||.>=5;";
}

void tst_ListRequests::filterString()
{
    QFETCH(QStringList, entries);
    QFETCH(int, record);
    QTEST(listRequest::FilterString(entries, record), "expected");
}

QTEST_APPLESS_MAIN(tst_ListRequests)
#include "tst_listrequests.moc"
