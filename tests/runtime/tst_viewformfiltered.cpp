// The shared base of the list-form and e-mail notification views: which answers it takes, the
// load a deletion's or a failure's answer brings, and the wait a view kind asks for.
#include "../widgets/fakehost.h"
#include "core/enums.h"
#include "core/str.h"
#include "runtime/arealistbase.h"
#include "runtime/viewformfiltered.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// A view on the base that counts what the base asks of it.
class probeView : public viewFormFiltered
{
public:
    probeView(windowHost *host, bool wait)
        : viewFormFiltered(host, Enums::FormT_List, wait, nullptr), list(host, nullptr, this)
    {
        setList(&list);
        objId = 7;
        prevRecId = 4;
        rIdToSel = 5;
    }
    void LoadData(int recId, bool warn) override { loads << qMakePair(recId, warn); }
    void LoadNext() override { ++nexts; }
    // The list fills and selects its second row.
    void fillList(const QString &piece) override
    {
        pages << piece.toUtf8();
        list.recId = 9;
        list.listFilled = true;
    }
    void listRecordChanged(int recId, int, bool requestData) override
    {
        selected << recId;
        QVERIFY(!requestData);
    }
    bool take(int code, const QByteArray &data) { return takeAnswer(code, data); }
    void ask(Enums::RCode code, const QByteArray &data) { request(code, data); }
    formRequestRoad &requestRoad() { return road; }
    void warnOnMissedRecord() { warnOnNavFail = true; }

    areaListBase list;
    QList<QPair<int, bool>> loads;
    QList<int> selected;
    QByteArrayList pages;
    int nexts = 0;
};
} // namespace

class tst_ViewFormFiltered : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void presetsFailureLoadsTheFirstPage();
    void requestsWaitAsTheKindAsks();
};

void tst_ViewFormFiltered::answers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("loadedRecord");

    QTest::newRow("page: the list, its selection, the next request")
        << int(Enums::RC_List) << (QStringLiteral("L") + Str::Sep2() + "rows").toUtf8() << true
        << 1 << -2;
    QTest::newRow("deleted: the previous record loads")
        << int(Enums::RC_Delete) << QByteArray() << true << 0 << 4;
    QTest::newRow("deletion refused: nothing loads")
        << int(Enums::RC_Delete) << QByteArray("The record is in use") << true << 0 << -2;
    QTest::newRow("a saved record is the view's own")
        << int(Enums::RC_Edit) << QByteArray() << false << 0 << -2;
    QTest::newRow("an added one too") << int(Enums::RC_Add) << QByteArray("1") << false << 0 << -2;
}

void tst_ViewFormFiltered::answers()
{
    QFETCH(int, code);
    QFETCH(QByteArray, answer);
    QFETCH(bool, taken);
    QFETCH(int, pages);
    QFETCH(int, loadedRecord);
    fakeHost host;
    probeView view(&host, false);
    view.requestRoad().DeletionSent(7, {"5"});
    QCOMPARE(view.take(code, answer), taken);
    QCOMPARE(view.pages.size(), pages);
    QCOMPARE(view.nexts, pages);
    QCOMPARE(view.selected, pages ? QList<int>{9} : QList<int>());
    QVERIFY(!view.list.listFilled);
    if (loadedRecord == -2) {
        QVERIFY(view.loads.isEmpty());
    } else {
        QCOMPARE(view.loads.size(), 1);
        QCOMPARE(view.loads.first(), qMakePair(loadedRecord, false));
    }
}

void tst_ViewFormFiltered::presetsFailureLoadsTheFirstPage()
{
    fakeHost host;
    probeView view(&host, false);
    view.warnOnMissedRecord();
    // A failed page leaves the load where it stopped; the failed presets lookup still owes
    // the first page, with the record that was to be selected.
    view.RequestFailed(-Enums::RC_List);
    host.ShowProgress(false, false, false);
    view.RequestFailed(-Enums::RC_FilterData);
    QVERIFY(!host.progressShown);
    QTRY_COMPARE(view.loads.size(), 1);
    QCOMPARE(view.loads.first(), qMakePair(5, true));
}

void tst_ViewFormFiltered::requestsWaitAsTheKindAsks()
{
    qRegisterMetaType<Enums::RCode>();
    fakeHost host;
    for (bool wait : {false, true}) {
        probeView view(&host, wait);
        QSignalSpy plain(&view, QOverload<Enums::RCode, QByteArray>::of(&workWindow::RequestData));
        QSignalSpy waiting(&view,
                           QOverload<Enums::RCode, QByteArray, bool>::of(&workWindow::RequestData));
        view.ask(Enums::RC_Edit, "x");
        QCOMPARE(plain.size(), wait ? 0 : 1);
        QCOMPARE(waiting.size(), wait ? 1 : 0);
        if (wait)
            QCOMPARE(waiting.first().at(2).toBool(), true);
    }
}

QTEST_MAIN(tst_ViewFormFiltered)
#include "tst_viewformfiltered.moc"
