// The dialog that picks the day "~today" stands for in a recalculation: its calendar, and
// what Recalc, Cancel and Escape hand over.
#include "core/translator.h"
#include "designer/modalrecalctoday.h"
#include "fakehost.h"
#include "formulas/usefulfunctions.h"

#include <QCalendarWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

class tst_ModalRecalcToday : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void calendar();
    void recalcHandsOverTheDay_data();
    void recalcHandsOverTheDay();
    void closingHandsOverNothing_data();
    void closingHandsOverNothing();

private:
    std::unique_ptr<Translator> m_translator;
    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<fakeHost> m_host;
    QPointer<modalRecalcToday> m_dialog;
};

void tst_ModalRecalcToday::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
    m_host = std::make_unique<fakeHost>();
    m_host->resize(1000, 700);
    m_host->show();
}

void tst_ModalRecalcToday::init()
{
    m_dialog = new modalRecalcToday(m_host.get());
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->open();
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
}

void tst_ModalRecalcToday::cleanup()
{
    delete m_dialog.data();
}

void tst_ModalRecalcToday::calendar()
{
    QCOMPARE(m_dialog->objectName(), QStringLiteral("modalRecalcToday"));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Recalc for date"));
    auto *calendar = m_dialog->findChild<QCalendarWidget *>("calendarWidget");
    QVERIFY(calendar);
    QCOMPARE(calendar->minimumDate(), QDate(1900, 8, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2500, 12, 31));
    QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
    QCOMPARE(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    QVERIFY(calendar->isGridVisible());
    QVERIFY(calendar->isNavigationBarVisible());
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
    calendar->setSelectedDate(QDate(1900, 7, 31));
    QCOMPARE(calendar->selectedDate(), QDate(1900, 8, 1));
    calendar->setSelectedDate(QDate(2501, 1, 1));
    QCOMPARE(calendar->selectedDate(), QDate(2500, 12, 31));
    auto *year = calendar->findChild<QToolButton *>("qt_calendar_yearbutton");
    QVERIFY(year);
    QCOMPARE(year->toolButtonStyle(), Qt::ToolButtonTextOnly);
    QCOMPARE(year->focusPolicy(), Qt::NoFocus);
    QCOMPARE(calendar->focusPolicy(), Qt::NoFocus);
}

void tst_ModalRecalcToday::recalcHandsOverTheDay_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QDate>("picked"); // null: untouched
    QTest::newRow("untouched, clicked") << "click" << QDate();
    QTest::newRow("untouched, Enter") << "enter" << QDate();
    QTest::newRow("picked, Return") << "return" << QDate(2001, 2, 3);
}

void tst_ModalRecalcToday::recalcHandsOverTheDay()
{
    QFETCH(QString, how);
    QFETCH(QDate, picked);
    if (picked.isValid())
        m_dialog->findChild<QCalendarWidget *>("calendarWidget")->setSelectedDate(picked);
    QSignalSpy days(m_dialog.data(), &modalRecalcToday::SetToday);
    QSignalSpy accepted(m_dialog.data(), &QDialog::accepted);
    if (how == "click")
        m_dialog->findChild<QToolButton *>("ctrl_Recalc")->click();
    else
        QTest::keyClick(m_dialog, how == "enter" ? Qt::Key_Enter : Qt::Key_Return);
    QTRY_COMPARE(days.size(), 1);
    QCOMPARE(days.at(0).at(0).toDate(), picked.isValid() ? picked : QDate::currentDate());
    QCOMPARE(accepted.size(), 1);
    QTRY_VERIFY(!m_dialog);
}

void tst_ModalRecalcToday::closingHandsOverNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

void tst_ModalRecalcToday::closingHandsOverNothing()
{
    QFETCH(bool, escape);
    QSignalSpy days(m_dialog.data(), &modalRecalcToday::SetToday);
    QSignalSpy rejected(m_dialog.data(), &QDialog::rejected);
    if (escape)
        QTest::keyClick(m_dialog, Qt::Key_Escape);
    else
        m_dialog->findChild<QToolButton *>("ctrl_Cancel")->click();
    QCOMPARE(rejected.size(), 1);
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(days.size(), 0);
}

QTEST_MAIN(tst_ModalRecalcToday)
#include "tst_modalrecalctoday.moc"
