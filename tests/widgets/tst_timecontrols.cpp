#include "formulas/usefulfunctions.h"
#include "widgets/ctrltimeinterval.h"
#include "widgets/ctrltimelist.h"
#include "widgets/ctrltimestring.h"
#include "widgets/ctrltimevalue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>

#include <memory>

// The four time inputs: what they offer, what they show and the forms they read.
class tst_TimeControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void intervalOffers_data();
    void intervalOffers();
    void intervalEmptyHour();
    void intervalReads_data();
    void intervalReads();
    void listSetTime_data();
    void listSetTime();
    void stringTyped_data();
    void stringTyped();
    void stringRange();
    void valueRange();
    void wheelChangesNothing();

private:
    std::unique_ptr<usefulFunctions> m_useful;
};

namespace {
QStringList texts(QComboBox *box)
{
    QStringList result;
    for (int i = 0; i < box->count(); ++i)
        result << box->itemText(i);
    return result;
}
} // namespace

void tst_TimeControls::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
}

void tst_TimeControls::intervalOffers_data()
{
    QTest::addColumn<QTime>("earliest");
    QTest::addColumn<QTime>("latest");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("hour");
    QTest::addColumn<QStringList>("hours");
    QTest::addColumn<QStringList>("minutes");

    const QStringList workHours = {"",    "  8", "  9", " 10", " 11", " 12",
                                   " 13", " 14", " 15", " 16", " 17"};
    QTest::newRow("first hour from the earliest minute")
        << QTime(8, 30) << QTime(17, 15) << 15 << 8 << workHours << QStringList{"", " 30", " 45"};
    QTest::newRow("whole hour") << QTime(8, 30) << QTime(17, 15) << 15 << 12 << workHours
                                << QStringList{"", " 00", " 15", " 30", " 45"};
    QTest::newRow("last hour up to the latest minute")
        << QTime(8, 30) << QTime(17, 15) << 15 << 17 << workHours << QStringList{"", " 00", " 15"};
    QTest::newRow("step of seven")
        << QTime(0, 0) << QTime(0, 59) << 7 << 0 << QStringList{"", "  0"}
        << QStringList{"", " 00", " 07", " 14", " 21", " 28", " 35", " 42", " 49", " 56"};
    QStringList everyMinute{""};
    for (int m = 0; m < 60; ++m)
        everyMinute << QStringLiteral(" %1").arg(m, 2, 10, QLatin1Char('0'));
    QTest::newRow("step below one counts as one")
        << QTime(23, 0) << QTime(23, 59) << 0 << 23 << QStringList{"", " 23"} << everyMinute;
    QTest::newRow("negative step counts as one")
        << QTime(23, 0) << QTime(23, 59) << -5 << 23 << QStringList{"", " 23"} << everyMinute;
}

void tst_TimeControls::intervalOffers()
{
    QFETCH(QTime, earliest);
    QFETCH(QTime, latest);
    QFETCH(int, step);
    QFETCH(int, hour);
    ctrlTimeInterval control(nullptr, 4, earliest, latest, step, QString(), QFont(), false);
    auto *hours = control.findChild<QComboBox *>("boxHours");
    auto *minutes = control.findChild<QComboBox *>("boxMinutes");
    QTEST(texts(hours), "hours");
    QVERIFY(!minutes->isEnabled());
    hours->setCurrentIndex(hours->findData(hour));
    QVERIFY(minutes->isEnabled());
    QTEST(texts(minutes), "minutes");
    // The first real minute is chosen for a first hour.
    QCOMPARE(minutes->currentIndex(), 1);
}

void tst_TimeControls::intervalEmptyHour()
{
    ctrlTimeInterval control(nullptr, 4, QTime(8, 0), QTime(17, 0), 5, "09:05", QFont(), false);
    QSignalSpy changed(&control, &ctrlTime::TimeChanged);
    QCOMPARE(control.GetTimeStr(true), QStringLiteral("0905"));
    auto *hours = control.findChild<QComboBox *>("boxHours");
    hours->setCurrentIndex(0);
    QVERIFY(!control.findChild<QComboBox *>("boxMinutes")->isEnabled());
    QVERIFY(control.GetTimeStr(true).isNull());
    QVERIFY(control.GetTimeStr(false).isNull());
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.constLast().at(0).toInt(), 4);
}

void tst_TimeControls::intervalReads_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("shown");
    QTest::newRow("stored form") << "1030"
                                 << "1030"
                                 << "10:30";
    QTest::newRow("display form") << "16:45"
                                  << "1645"
                                  << "16:45";
    QTest::newRow("hour outside the range") << "1900" << QString() << QString();
    QTest::newRow("unreadable") << "ab" << QString() << QString();
}

void tst_TimeControls::intervalReads()
{
    QFETCH(QString, given);
    ctrlTimeInterval control(nullptr, 4, QTime(8, 0), QTime(17, 0), 15, QString(), QFont(), false);
    control.SetTime(given);
    QTEST(control.GetTimeStr(true), "inner");
    QTEST(control.GetTimeStr(false), "shown");
}

void tst_TimeControls::listSetTime_data()
{
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("inner");
    QTest::newRow("with leading zero") << QStringList{"9:05", "09:05"} << "0905"
                                       << "09:05"
                                       << "0905";
    QTest::newRow("without leading zero") << QStringList{"8:00", "9:05"} << "0905"
                                          << "9:05"
                                          << "0905";
    QTest::newRow("missing") << QStringList{"8:00"} << "0905" << QString() << QString();
    QTest::newRow("unreadable") << QStringList{"8:00"} << "x" << QString() << QString();
}

void tst_TimeControls::listSetTime()
{
    QFETCH(QStringList, times);
    QFETCH(QString, given);
    ctrlTimeList control(nullptr, 3, times, times.first(), QFont(), false);
    control.SetTime(given);
    auto *box = control.findChild<QComboBox *>("boxTime");
    QTEST(box->currentText(), "item");
    QTEST(control.GetTimeStr(true), "inner");
}

void tst_TimeControls::stringTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("shown");
    QTest::newRow("hour, blank, minute") << "9 5"
                                         << "0905"
                                         << "09:05";
    QTest::newRow("colon") << "17:45"
                           << "1745"
                           << "17:45";
    QTest::newRow("hour out of the day") << "25:00" << QString() << QString();
    QTest::newRow("nothing") << "" << QString() << QString();
}

void tst_TimeControls::stringTyped()
{
    QFETCH(QString, typed);
    ctrlTimeString control(nullptr, 2, QTime(0, 0), QTime(23, 59), QString(), 60);
    auto *edit = control.findChild<QLineEdit *>("editTime");
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    QTEST(control.GetTimeStr(true), "inner");
    QTEST(control.GetTimeStr(false), "shown");
}

void tst_TimeControls::stringRange()
{
    ctrlTimeString control(nullptr, 2, QTime(8, 0), QTime(8, 0), "7:00", 60);
    auto *edit = control.findChild<QLineEdit *>("editTime");
    QCOMPARE(edit->text(), QStringLiteral("7:00"));
    control.SetTime("0930");
    QCOMPARE(edit->text(), QString());
    control.SetTime("0800");
    QCOMPARE(edit->text(), QStringLiteral("08:00"));
    edit->clear();
    // Whatever the time of day, a range of one minute holds it there.
    control.setCurrentTime();
    QCOMPARE(edit->text(), QStringLiteral("08:00"));
}

void tst_TimeControls::valueRange()
{
    ctrlTimeValue empty(nullptr, 1, QTime(0, 0), QTime(23, 59), QString(), 60, false);
    QVERIFY(!empty.GetTimeStr(true).isEmpty());
    ctrlTimeValue control(nullptr, 1, QTime(8, 0), QTime(17, 0), "12:30", 60, false);
    QCOMPARE(control.GetTimeStr(true), QStringLiteral("1230"));
    control.SetTime("1900");
    QCOMPARE(control.GetTimeStr(false), QStringLiteral("17:00"));
    control.SetTime("bad");
    QCOMPARE(control.GetTimeStr(false), QStringLiteral("17:00"));
    ctrlTimeValue held(nullptr, 1, QTime(8, 0), QTime(8, 0), QString(), 60, false);
    QCOMPARE(held.GetTimeStr(false), QStringLiteral("08:00"));
}

void tst_TimeControls::wheelChangesNothing()
{
    ctrlTimeInterval interval(nullptr, 4, QTime(8, 0), QTime(17, 0), 15, "09:15", QFont(), true);
    ctrlTimeList list(nullptr, 3, {"8:00", "9:00"}, "8:00", QFont(), true);
    ctrlTimeValue value(nullptr, 1, QTime(0, 0), QTime(23, 59), "10:00", 60, true);
    const QList<QWidget *> targets = {
        interval.findChild<QComboBox *>("boxHours"), interval.findChild<QComboBox *>("boxMinutes"),
        list.findChild<QComboBox *>("boxTime"), value.findChild<QTimeEdit *>("timeEdit")};
    for (QWidget *target : targets) {
        target->setFocus();
        QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPoint(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
    QCOMPARE(interval.GetTimeStr(true), QStringLiteral("0915"));
    QCOMPARE(list.GetTimeStr(true), QStringLiteral("0800"));
    QCOMPARE(value.GetTimeStr(true), QStringLiteral("1000"));
}

QTEST_MAIN(tst_TimeControls)
#include "tst_timecontrols.moc"
