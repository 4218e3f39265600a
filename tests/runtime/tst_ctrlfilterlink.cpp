#include "../core/lineeditfades.h"
#include "core/logger.h"
#include "core/str.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "listformproject.h"
#include "model/omfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omobject.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtest.h"
#include "runtime/avlistlink.h"
#include "runtime/ctrlfilterlink.h"
#include "runtime/filtercontrols.h"
#include "runtime/link/viewformlink.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/ctrlcombi.h"
#include "widgets/ctrlfilterstringtags.h"
#include "widgets/ctrlobjset.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace projectFixture;
using namespace listFormProject;

namespace {
QString dateText(int month, int dayOfMonth)
{
    return QDate(2026, month, dayOfMonth).toString(QStringLiteral("dd.MM.yyyy"));
}

QList<int> expectedIds(const QString &where)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QList<int> ids;
    if (!q.exec(QStringLiteral("SELECT f0 FROM t2 WHERE ") + where))
        return {-100};
    while (q.next())
        ids << q.value(0).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

ctrlFilterLink *panelOf(QWidget *control)
{
    for (QWidget *widget = control; widget; widget = widget->parentWidget()) {
        if (auto *panel = qobject_cast<ctrlFilterLink *>(widget))
            return panel;
    }
    return nullptr;
}
} // namespace

class tst_CtrlFilterLink : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void valueTexts_data();
    void valueTexts();
    void chainOfTwoLinks();
    void presetsAskFirstAndLoadOnce();
    void userMarkInLocalWork();
    void invalidPeriodAppliesNothing();
    void clearedNumberSendsNoOldValue();
    void hostileTexts_data();
    void hostileTexts();

private:
    viewFormLink *open(int formId);
    QList<int> listedIds(viewFormLink *view) const;

    std::unique_ptr<requestLog> m_log;
};

void tst_CtrlFilterLink::initTestCase()
{
    setUpOnce();
    remakeProjects(makeProject);
}

void tst_CtrlFilterLink::init()
{
    QVERIFY(openWindow(Project, QStringLiteral("dd.MM.yyyy")));
    m_log = requestLog::ofEvery<viewFormLink>(m_window.get());
}

void tst_CtrlFilterLink::cleanup()
{
    m_log.reset();
    closeWindow();
}

viewFormLink *tst_CtrlFilterLink::open(int formId)
{
    m_window->openSdiForm(formId, -1, QString(), false);
    return qobject_cast<viewFormLink *>(m_window->formWindows.value(formId));
}

QList<int> tst_CtrlFilterLink::listedIds(viewFormLink *view) const
{
    QTableView *table = view->findChild<avListLink *>()->Table();
    QList<int> ids;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        ids << table->model()->index(row, 0).data(Qt::UserRole).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

void tst_CtrlFilterLink::valueTexts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("where");

    QTest::newRow("text contains") << "filterString_1" << QStringList{"al"} << "1||,1||.AL"
                                   << "UPPER(f1) LIKE '%AL%'";
    QTest::newRow("text begins") << "filterString_1" << QStringList{"a*"} << "1||,1||.A*"
                                 << "UPPER(f1) LIKE 'A%'";
    QTest::newRow("number both") << "ctrlFilterNumber_2" << QStringList{">=", "5", "<", "12"}
                                 << "2||,2||.>=5;<12"
                                 << "f2 >= 5 AND f2 < 12";
    QTest::newRow("number second")
        << "ctrlFilterNumber_2" << QStringList{"", "0", "<", "7"} << "2||,2||.;<7"
        << "f2 < 7";
    QTest::newRow("period")
        << "period_3" << QStringList{dateText(1, 2), dateText(2, 1), "", ""}
        << QStringLiteral("3||,3||.%1;%2;;").arg(day(1, 2)).arg(day(2, 1))
        << QStringLiteral("f3 >= %1 AND f3 <= %2").arg(day(1, 2)).arg(day(2, 1));
    QTest::newRow("begin only") << "period_3" << QStringList{dateText(1, 4), "", "", ""}
                                << QStringLiteral("3||,3||.%1;;;").arg(day(1, 4))
                                << QStringLiteral("f3 >= %1").arg(day(1, 4));
    // The day and the month travel along; the engine does not read them.
    QTest::newRow("day and month")
        << "period_3" << QStringList{"", "", "15", "3"} << "3||,3||.;;15;3"
        << "1 = 1";
    QTest::newRow("switch") << "radio_5" << QStringList{"done"} << "8||,5||.done"
                            << "f5 = 'done'";
    QTest::newRow("switch picked blank") << "radio_5" << QStringList{"« »"} << "8||,5||."
                                         << "f5 = ''";
    QTest::newRow("object") << "ctrlObjSet_4" << QStringList{"2"} << "10||,4||.2"
                            << "f4 = 2";
    QTest::newRow("object empty link") << "ctrlObjSet_4" << QStringList{"empty"} << "10||,4||.-1"
                                       << "f4 = -1 OR f4 IS NULL";
    QTest::newRow("combination") << "ctrlCombi_6" << QStringList{"#red#"} << "21||,6||.1||+#red#"
                                 << "f6 LIKE '%#red#%'";
    QTest::newRow("combination all of two")
        << "ctrlCombi_6" << QStringList{"#red##green#"} << "21||,6||.1||+#red##green#"
        << "f6 LIKE '%#red#%' AND f6 LIKE '%#green#%'";
    QTest::newRow("link to field, two links")
        << "filterString_7" << QStringList{"ro"}
        << "26||,7||.4||^3||^3||^26||^||*2||^5||^1||^1||^RO"
        << "f4 IN (SELECT f0 FROM t3 WHERE f2 IN (SELECT f0 FROM t5 WHERE UPPER(f1) LIKE '%RO%'))";
    QTest::newRow("tags") << "ctrlFilterStringTags_8" << QStringList{"b"} << "1||.8||,8||.B"
                          << "UPPER(f8) LIKE '%B%'";
}

void tst_CtrlFilterLink::valueTexts()
{
    QFETCH(QString, control);
    QFETCH(QStringList, input);
    QFETCH(QString, item);
    QFETCH(QString, where);

    viewFormLink *view = open(Filters);
    QVERIFY(view);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(listedIds(view).size(), 5);
    auto *widget = view->findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->setText(input.at(0));
    } else if (auto *tags = qobject_cast<ctrlFilterStringTags *>(widget)) {
        tags->LineEdit()->setText(input.at(0));
    } else if (auto *box = qobject_cast<QComboBox *>(widget)) {
        box->setCurrentIndex(box->findText(input.at(0)));
    } else if (auto *link = qobject_cast<ctrlObjSet *>(widget)) {
        if (input.at(0) == QLatin1String("empty"))
            link->emptyClicked();
        else
            link->recId = input.at(0).toInt();
    } else if (auto *combi = qobject_cast<ctrlCombi *>(widget)) {
        combi->SetValue(input.at(0));
    } else if (control.startsWith("ctrlFilterNumber")) {
        const QStringList names{"First", "Second"};
        for (int i = 0; i < 2; ++i) {
            auto *op = widget->findChild<QComboBox *>("boxNumberCond" + names.at(i));
            op->setCurrentIndex(qMax(0, op->findText(input.at(2 * i))));
            widget->findChild<QDoubleSpinBox *>("spinNumber" + names.at(i))
                ->setValue(input.at(2 * i + 1).toDouble());
        }
    } else if (control.startsWith("period")) {
        view->findChild<QLineEdit *>("begin_3")->setText(input.at(0));
        view->findChild<QLineEdit *>("end_3")->setText(input.at(1));
        view->findChild<QLineEdit *>("day_3")->setText(input.at(2));
        view->findChild<QComboBox *>("month_3")->setCurrentIndex(input.at(3).toInt());
    }
    m_log->sent.clear();
    ctrlFilterLink *panel = panelOf(widget);
    QVERIFY(panel);
    QTest::mouseClick(panel->findChild<QToolButton *>("btn_Apply"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QVERIFY(!m_log->sent.isEmpty());
    const QString filter =
        m_log->sent.at(0).second.split(Str::Sep1()).value(0).split(Str::Sep2()).value(4);
    // The reload keeps the current record on its page.
    QCOMPARE(filter, item + "||:100||,1||.-1");
    QCOMPARE(listedIds(view), expectedIds(where));
}

void tst_CtrlFilterLink::chainOfTwoLinks()
{
    omObject *orders = m_window->FindObj(Orders);
    const auto find = [this](int id) { return m_window->FindObj(id); };
    const QList<ctrlFilterLink::chainStep> chain =
        ctrlFilterLink::Chain(find, orders, omObject::FindField(orders, 7));
    QCOMPARE(chain.size(), 2);
    QCOMPARE(chain.at(0).linkFid, 4);
    QCOMPARE(chain.at(0).linkedObjId, Clients);
    QCOMPARE(chain.at(1).linkedObjId, Cities);
    QCOMPARE(chain.at(1).field->id, 1);
    QCOMPARE(ctrlFilterLink::ChainValue(chain, "X"),
             QStringLiteral("4||^3||^3||^26||^||*2||^5||^1||^1||^X"));
    // A plain field is no chain; a link to a missing field breaks the chain.
    QVERIFY(ctrlFilterLink::Chain(find, orders, omObject::FindField(orders, 1)).isEmpty());
    omObject *clients = m_window->FindObj(Clients);
    auto *cityName = static_cast<omFieldLinkField *>(omObject::FindField(clients, 3));
    cityName->linkedFid = 99;
    QVERIFY(ctrlFilterLink::Chain(find, orders, omObject::FindField(orders, 7)).isEmpty());
    cityName->linkedFid = 1;
}

void tst_CtrlFilterLink::presetsAskFirstAndLoadOnce()
{
    viewFormLink *view = open(Presets);
    QVERIFY(view);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    // One page request for the answer of both panels.
    QCOMPARE(m_log->sent.size(), 2);
    QCOMPARE(m_log->sent.at(0).first, int(Enums::RC_FilterData));
    QCOMPARE(m_log->sent.at(0).second, QStringLiteral("9;3;1;Bob|||4;3;1;Ann"));
    QCOMPARE(m_log->sent.at(1).first, int(Enums::RC_List));
    const QString filter = m_log->sent.at(1).second.split(Str::Sep2()).value(4);
    const int today = int(QDate::currentDate().toJulianDay());
    const QStringList items = filter.split(Str::Sep3());
    QVERIFY2(items.contains("2||,2||.>=5;"), qPrintable(filter));
    QVERIFY2(items.contains(QStringLiteral("3||,3||.%1;%2;;").arg(today - 7).arg(today)),
             qPrintable(filter));
    QVERIFY2(items.contains("8||,5||.new"), qPrintable(filter));
    QVERIFY2(items.contains("10||,9||.2"), qPrintable(filter));
    QVERIFY2(items.contains("10||,4||.1"), qPrintable(filter));
    QCOMPARE(items.size(), 5);
    // The hidden switch filters without a row; the number shows its preset.
    QVERIFY(!view->findChild<QComboBox *>("radio_5")->isVisible());
    QCOMPARE(view->findChild<QComboBox *>("boxNumberCondFirst")->currentText(),
             QStringLiteral(">="));
    // Later loads never ask again.
    m_log->sent.clear();
    view->LoadData(-1, false);
    QCOMPARE(m_log->sent.size(), 1);
    QCOMPARE(m_log->sent.at(0).first, int(Enums::RC_List));
}

void tst_CtrlFilterLink::userMarkInLocalWork()
{
    viewFormLink *view = open(UserPreset);
    QVERIFY(view);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(m_log->sent.size(), 1);
    QCOMPARE(m_log->sent.at(0).first, int(Enums::RC_List));
    QCOMPARE(m_log->sent.at(0).second.split(Str::Sep2()).value(4), QString());
    auto *link = view->findChild<ctrlObjSet *>("ctrlObjSet_4");
    QCOMPARE(link->recId, -1);
    QCOMPARE(listedIds(view).size(), 5);
}

void tst_CtrlFilterLink::invalidPeriodAppliesNothing()
{
    viewFormLink *view = open(Filters);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    auto *begin = view->findChild<QLineEdit *>("begin_3");
    auto *end = view->findChild<QLineEdit *>("end_3");
    begin->setText(dateText(2, 1));
    end->setText(dateText(1, 1));
    auto *title = view->findChild<QLineEdit *>("filterString_1");
    title->setText("a||:b");
    m_log->sent.clear();
    QTest::mouseClick(panelOf(begin)->findChild<QToolButton *>("btn_Apply"), Qt::LeftButton);
    QVERIFY(m_log->sent.isEmpty());
    title->clear();
    QTest::mouseClick(panelOf(begin)->findChild<QToolButton *>("btn_Apply"), Qt::LeftButton);
    QVERIFY(m_log->sent.isEmpty());
    QVERIFY(begin->styleSheet().contains("rgb(255, 170, 170)"));
    end->setText(dateText(3, 1));
    QTest::mouseClick(panelOf(begin)->findChild<QToolButton *>("btn_Apply"), Qt::LeftButton);
    QCOMPARE(m_log->sent.size(), 1);
}

// Clear empties the number box; picking an operator afterwards must not bring back the
// number the box no longer shows.
void tst_CtrlFilterLink::clearedNumberSendsNoOldValue()
{
    viewFormLink *view = open(Filters);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    auto *number = view->findChild<QWidget *>("ctrlFilterNumber_2");
    auto *op = number->findChild<QComboBox *>("boxNumberCondFirst");
    auto *spin = number->findChild<QDoubleSpinBox *>("spinNumberFirst");
    ctrlFilterLink *panel = panelOf(number);
    op->setCurrentIndex(op->findText(">="));
    spin->selectAll();
    QTest::keyClicks(spin, "10");
    QCOMPARE(spin->text(), QStringLiteral("10"));
    QTest::mouseClick(panel->findChild<QToolButton *>("btn_Clear"), Qt::LeftButton);
    QCOMPARE(spin->text(), QString());
    op->setCurrentIndex(op->findText("<"));
    QCOMPARE(spin->text(), QString());
    m_log->sent.clear();
    QTest::mouseClick(panel->findChild<QToolButton *>("btn_Apply"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QVERIFY(!m_log->sent.isEmpty());
    const QString filter =
        m_log->sent.at(0).second.split(Str::Sep1()).value(0).split(Str::Sep2()).value(4);
    QVERIFY2(!filter.contains("2||,2||."), qPrintable(filter));
    QCOMPARE(listedIds(view).size(), 5);
    // A number typed after the clear counts again.
    QTest::keyClicks(spin, "3");
    m_log->sent.clear();
    QTest::mouseClick(panel->findChild<QToolButton *>("btn_Apply"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QVERIFY(!m_log->sent.isEmpty());
    QVERIFY(m_log->sent.at(0).second.contains("2||,2||.<3;"));
}

void tst_CtrlFilterLink::hostileTexts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    // The item the page request carries; empty when the panel refuses the text.
    QTest::addColumn<QString>("item");

    QTest::newRow("title ending in a bar") << "filterString_1"
                                           << "al|"
                                           << "";
    QTest::newRow("tags ending in a bar") << "ctrlFilterStringTags_8"
                                          << "a, b|"
                                          << "";
    QTest::newRow("linked text ending in a bar") << "filterString_7"
                                                 << "ro|"
                                                 << "";
    QTest::newRow("title with semicolon and quotes") << "filterString_1"
                                                     << "O'Brien; \"Sons\""
                                                     << "1||,1||.O'BRIEN; \"SONS\"";
    QTest::newRow("title with a bar first") << "filterString_1"
                                            << "|x"
                                            << "1||,1||.|X";
    QTest::newRow("linked text with a semicolon")
        << "filterString_7"
        << "Ro;me"
        << "26||,7||.4||^3||^3||^26||^||*2||^5||^1||^1||^RO;ME";
}

// Every panel row takes any text: it reaches the engine whole, or the panel says which
// characters it cannot search for and sends nothing.
void tst_CtrlFilterLink::hostileTexts()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, item);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(q.prepare("INSERT INTO t2 (f1) VALUES (?)"));
    q.addBindValue(typed);
    QVERIFY(q.exec());
    const int id = q.lastInsertId().toInt();
    viewFormLink *view = open(Filters);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    auto *widget = view->findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    QLineEdit *edit = qobject_cast<QLineEdit *>(widget);
    if (auto *tags = qobject_cast<ctrlFilterStringTags *>(widget))
        edit = tags->LineEdit();
    QVERIFY(edit);
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    boxAnswerer boxes({});
    m_log->sent.clear();
    QTest::mouseClick(panelOf(widget)->findChild<QToolButton *>("btn_Apply"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    if (item.isEmpty()) {
        QVERIFY(m_log->sent.isEmpty());
        QVERIFY(edit->styleSheet().contains("rgb(255, 170, 170)"));
        QCOMPARE(edit->toolTip(), filterControls::SeparatorsMessage());
    } else {
        QVERIFY(!m_log->sent.isEmpty());
        const QString filter =
            m_log->sent.at(0).second.split(Str::Sep1()).value(0).split(Str::Sep2()).value(4);
        QVERIFY2(filter.split(Str::Sep3()).contains(item), qPrintable(filter));
        if (control == QLatin1String("filterString_1"))
            QCOMPARE(listedIds(view), QList<int>{id});
    }
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(q.exec(QStringLiteral("DELETE FROM t2 WHERE f0 = %1").arg(id)));
}

void tst_CtrlFilterLink::cleanupTestCase()
{
    waitForLineEditFades();
}

QTEST_MAIN(tst_CtrlFilterLink)
#include "tst_ctrlfilterlink.moc"
