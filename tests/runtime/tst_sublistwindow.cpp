#include "chainproject.h"
#include "app/mainwindow.h"
#include "runtime/avlistlink.h"
#include "runtime/card/formmodal.h"
#include "runtime/formselect.h"
#include "runtime/link/avsublistequal.h"
#include "runtime/link/avsublistsub.h"
#include "runtime/link/viewformlink.h"
#include "windowtest.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace projectFixture;
using namespace chainProject;

// The sub-lists of a list form over the real engine: child records made, shown, selected and
// deleted, and records of another object paired through a link object.
class tst_SublistWindow : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void childRecords();
    void equalLinks();

private:
    viewFormLink *open(int formId);
};

void tst_SublistWindow::initTestCase()
{
    setUpOnce();
}

void tst_SublistWindow::init()
{
    openFresh(Project, makeProject);
}

void tst_SublistWindow::cleanup()
{
    closeWindow();
}

viewFormLink *tst_SublistWindow::open(int formId)
{
    m_window->openSdiForm(formId, -1, QString(), false);
    auto *view = qobject_cast<viewFormLink *>(m_window->formWindows.value(formId));
    if (!QTest::qWaitFor([this] { return !m_window->IsProgressVisible(); }, TIRN_TRY_MS))
        return nullptr;
    return view;
}

void tst_SublistWindow::childRecords()
{
    viewFormLink *view = open(OrderList);
    QVERIFY(view);
    auto *lines = sublist<avSublistSub>(view, Lines);
    QVERIFY(lines);
    QCOMPARE(lines->objectName(), QStringLiteral("avSublistSub"));
    QTableWidget *table = lines->Table();
    QTRY_COMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("A"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("20.00"));

    // Another order: its own line.
    auto *list = view->findChild<avListLink *>();
    list->Table()->setFocus();
    QTest::keyClick(list->Table(), Qt::Key_Down);
    QTRY_COMPARE(view->CurrentRecordId(), 2);
    QTRY_COMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("X"));
    QTRY_VERIFY(!m_window->IsProgressVisible());

    // A new line of order 2 through its card.
    bool saved = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *card = qobject_cast<formModal *>(QApplication::activeModalWidget());
        if (!card || saved || card->objectName() != QStringLiteral("formModal_%1").arg(Lines) ||
            !card->findChild<QToolButton *>("ctrl_Save")->isEnabled())
            return;
        saved = true;
        poll.stop();
        auto *name = card->findChild<QLineEdit *>("edit_1");
        QVERIFY(name);
        QTest::keyClicks(name, QStringLiteral("Y"));
        QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
    });
    poll.start(5);
    QVERIFY(lines->btnCreate->isEnabled());
    lines->btnCreate->click();
    QTRY_VERIFY(saved);
    QTRY_VERIFY(m_window->findChildren<QDialog *>(QStringLiteral("formModal_3")).isEmpty());
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(value("SELECT f2 FROM t3 WHERE f1 = 'Y'"), QStringLiteral("2"));
    const int newId = value("SELECT f0 FROM t3 WHERE f1 = 'Y'").toInt();
    QTRY_COMPARE(table->rowCount(), 2);
    QTRY_COMPARE(lines->recId, newId);
    QCOMPARE(table->currentItem()->text(), QStringLiteral("Y"));

    // Deleted after Yes: gone from the database and the list.
    {
        boxAnswerer boxes({QStringLiteral("Yes")});
        lines->findChild<QAction *>(QStringLiteral("act_Delete"))->trigger();
        QCOMPARE(boxes.seen, QStringList{"Record deletion|Delete record?"});
    }
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t3 WHERE f0 = %1").arg(newId)),
             QStringLiteral("0"));
    QTRY_COMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("X"));
}

void tst_SublistWindow::equalLinks()
{
    viewFormLink *view = open(ProjectList);
    QVERIFY(view);
    // A link object of its two links alone has nothing to edit.
    auto *elements = sublist<avSublistEqual>(view, ProjectElements);
    QVERIFY(elements);
    QVERIFY(elements->btnEdit->isHidden());
    auto *workers = sublist<avSublistEqual>(view, ProjectWorkers);
    QVERIFY(!workers->btnEdit->isHidden());

    auto *tabs = view->findChild<QTabWidget *>(QStringLiteral("tabs_Sublist"));
    tabs->setCurrentIndex(1);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    auto *products = sublist<avSublistEqual>(view, ProjectProducts);
    QCOMPARE(products->Table()->rowCount(), 0);
    bool picked = false;
    whenModal(QStringLiteral("formSelect_%1").arg(Products), [&picked](QDialog *picker) {
        picked = true;
        emit static_cast<formSelect *>(picker)->SelectOne(Products, 2, QStringLiteral("Ink"));
        picker->accept();
    });
    QVERIFY(products->btnAdd->isEnabled());
    products->btnAdd->click();
    QTRY_VERIFY(picked);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    // The product (id 1 < 9) in column 1, the project in column 2 of "t1_9".
    QTRY_COMPARE(value("SELECT f1 || ':' || f2 FROM t1_9"), QStringLiteral("2:1"));
    QTRY_COMPARE(products->Table()->rowCount(), 1);
    QCOMPARE(products->Table()->item(0, 0)->text(), QStringLiteral("Ink"));
    QCOMPARE(products->rowIds, QList<int>{value("SELECT f0 FROM t1_9").toInt()});
}

QTEST_MAIN(tst_SublistWindow)
#include "tst_sublistwindow.moc"
