#include "core/importgate.h"

#include <QTest>

namespace {
// One look at whether the archive may go: the event-loop level, a modal window up, dialogs
// still registered.
struct look
{
    int level;
    bool modal;
    bool dialogs;
};
} // namespace
Q_DECLARE_METATYPE(QList<look>)

class tst_ImportGate : public QObject
{
    Q_OBJECT
private slots:
    void waitsForWhatIsOpen_data();
    void waitsForWhatIsOpen();
    void pathsWaitInTurn();
};

void tst_ImportGate::waitsForWhatIsOpen_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<QList<int>>("openers");
    QTest::addColumn<QList<look>>("looks");
    // The look at which the path is taken; -1 when it never is.
    QTest::addColumn<int>("taken");

    QTest::newRow("nothing open") << 1 << false << QList<int>() << QList<look>{{1, false, false}}
                                  << 0;
    QTest::newRow("card opened from the main loop")
        << 2 << true << QList<int>{1}
        << QList<look>{{2, true, true}, {2, false, false}, {1, false, false}} << 2;
    // Closed, but its loop has not returned yet: the window that opened it is still running.
    QTest::newRow("closed card whose loop still runs")
        << 2 << true << QList<int>{1} << QList<look>{{2, false, false}, {2, false, false}} << -1;
    QTest::newRow("message box over a card")
        << 3 << true << QList<int>{1}
        << QList<look>{{2, false, true}, {2, false, false}, {1, false, true}, {1, false, false}}
        << 3;
    QTest::newRow("message box of no dialog")
        << 2 << true << QList<int>() << QList<look>{{2, false, false}, {1, false, false}} << 1;
    QTest::newRow("card registered, not shown yet")
        << 1 << false << QList<int>{1} << QList<look>{{1, false, true}, {1, false, false}} << 1;
    QTest::newRow("a dialog opened from a card")
        << 3 << true << QList<int>{1, 2} << QList<look>{{2, true, true}, {1, false, false}} << 1;
    QTest::newRow("tests run without a main loop")
        << 1 << true << QList<int>{0} << QList<look>{{1, false, false}, {0, false, false}} << 1;
    // A loop that waits inside a handler, as a project's opening waits for its recalculation:
    // the handler goes on once it returns.
    QTest::newRow("handed inside a nested loop")
        << 2 << false << QList<int>() << QList<look>{{2, false, false}, {1, false, false}} << 1;
    QTest::newRow("message box over a nested loop")
        << 3 << true << QList<int>() << QList<look>{{2, false, false}, {1, false, false}} << 1;
}

void tst_ImportGate::waitsForWhatIsOpen()
{
    QFETCH(int, level);
    QFETCH(bool, modal);
    QFETCH(QList<int>, openers);
    QFETCH(QList<look>, looks);
    QFETCH(int, taken);

    importGate gate;
    gate.Hand(QStringLiteral("/a.tbase"), level, modal, openers);
    for (int i = 0; i < looks.size(); ++i) {
        const look &at = looks.at(i);
        const QString path = gate.Take(at.level, at.modal, at.dialogs);
        QCOMPARE(path, i == taken ? QStringLiteral("/a.tbase") : QString());
        QCOMPARE(gate.Waiting(), taken < 0 || i < taken);
    }
    // Taken once only.
    if (taken >= 0)
        QCOMPARE(gate.Take(0, false, false), QString());
}

void tst_ImportGate::pathsWaitInTurn()
{
    importGate gate;
    gate.Hand(QString(), 1, false, {});
    QVERIFY(!gate.Waiting());
    // Handed inside a card's loop, then twice from the main loop while the card is open: none
    // goes before the card's opener has returned, then each in turn, the repeated one once.
    gate.Hand(QStringLiteral("/first.tbase"), 2, true, {1});
    gate.Hand(QStringLiteral("/second.tbase"), 1, false, {1});
    gate.Hand(QStringLiteral("/first.tbase"), 1, false, {1});
    QCOMPARE(gate.Take(2, false, false), QString());
    QCOMPARE(gate.Take(1, false, false), QStringLiteral("/first.tbase"));
    QVERIFY(gate.Waiting());
    // The second waits for the first one's dialog like any other.
    QCOMPARE(gate.Take(1, false, true), QString());
    QCOMPARE(gate.Take(1, false, false), QStringLiteral("/second.tbase"));
    QVERIFY(!gate.Waiting());
    QCOMPARE(gate.Take(1, false, false), QString());
}

QTEST_APPLESS_MAIN(tst_ImportGate)
#include "tst_importgate.moc"
