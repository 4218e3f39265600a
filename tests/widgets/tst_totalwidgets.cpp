#include "formulas/usefulfunctions.h"
#include "widgets/ctrltotal.h"
#include "widgets/flowlayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {
// A container with the flow layout and cells of fixed sizes.
struct flowFixture
{
    explicit flowFixture(int margin, const QList<QSize> &sizes)
    {
        layout = new FlowLayout(margin, 4, 2);
        holder.setLayout(layout);
        for (const QSize &size : sizes) {
            auto *cell = new QWidget(&holder);
            cell->setFixedSize(size);
            layout->addWidget(cell);
            cells << cell;
        }
    }

    QWidget holder;
    FlowLayout *layout;
    QList<QWidget *> cells;
};
} // namespace

class tst_TotalWidgets : public QObject
{
    Q_OBJECT
private slots:
    void emptyLayoutIsItsMargins_data();
    void emptyLayoutIsItsMargins();
    void wideItemStaysOnTheFirstRow();
    void cellsWrapWithTheirGaps_data();
    void cellsWrapWithTheirGaps();
    void layoutOwnsItsItems();
    void totalCellSuffix();
    void totalCellStoresTheLocalPoint();
};

void tst_TotalWidgets::emptyLayoutIsItsMargins_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("width");
    QTest::newRow("no width") << 5 << 0;
    QTest::newRow("wide") << 5 << 1000;
    QTest::newRow("no margins") << 0 << 300;
}

void tst_TotalWidgets::emptyLayoutIsItsMargins()
{
    QFETCH(int, margin);
    QFETCH(int, width);
    FlowLayout layout(margin, 4, 2);
    QCOMPARE(layout.heightForWidth(width), 2 * margin);
    QVERIFY(layout.hasHeightForWidth());
    QCOMPARE(layout.expandingDirections(), Qt::Orientations());
    QCOMPARE(layout.minimumSize(), QSize(2 * margin - 1, 2 * margin - 1));
}

void tst_TotalWidgets::wideItemStaysOnTheFirstRow()
{
    flowFixture flow(3, {QSize(300, 20)});
    QCOMPARE(flow.layout->heightForWidth(100), 20 + 2 * 3);
    flow.layout->setGeometry(QRect(0, 0, 100, 26));
    QCOMPARE(flow.cells.first()->geometry(), QRect(3, 3, 300, 20));
}

void tst_TotalWidgets::cellsWrapWithTheirGaps_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<QPoint>>("places");
    QTest::newRow("one row") << 200 << 20
                             << QList<QPoint>{QPoint(0, 0), QPoint(54, 0), QPoint(108, 0)};
    QTest::newRow("two rows") << 110 << 42
                              << QList<QPoint>{QPoint(0, 0), QPoint(54, 0), QPoint(0, 22)};
    QTest::newRow("three rows") << 60 << 64
                                << QList<QPoint>{QPoint(0, 0), QPoint(0, 22), QPoint(0, 44)};
}

void tst_TotalWidgets::cellsWrapWithTheirGaps()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<QPoint>, places);
    flowFixture flow(0, {QSize(50, 20), QSize(50, 20), QSize(50, 20)});
    QCOMPARE(flow.layout->heightForWidth(width), height);
    // Measuring moves nothing.
    const QRect before = flow.cells.last()->geometry();
    flow.layout->heightForWidth(width / 2);
    QCOMPARE(flow.cells.last()->geometry(), before);
    flow.layout->setGeometry(QRect(0, 0, width, height));
    for (int i = 0; i < places.size(); ++i)
        QCOMPARE(flow.cells.at(i)->pos(), places.at(i));
    QCOMPARE(flow.layout->minimumSize(), QSize(50, 20));
}

void tst_TotalWidgets::layoutOwnsItsItems()
{
    flowFixture flow(0, {QSize(10, 10), QSize(10, 10)});
    QCOMPARE(flow.layout->count(), 2);
    QVERIFY(!flow.layout->itemAt(2));
    QVERIFY(!flow.layout->itemAt(-1));
    QVERIFY(!flow.layout->takeAt(5));
    std::unique_ptr<QLayoutItem> taken(flow.layout->takeAt(0));
    QCOMPARE(taken->widget(), flow.cells.first());
    QCOMPARE(flow.layout->count(), 1);
}

void tst_TotalWidgets::totalCellSuffix()
{
    ctrlTotal plain("prAmount", "Amount", QString(), 2, 80);
    ctrlTotal weighed("prWeight", "Weight", "kg", 0, 60);
    plain.show();
    weighed.show();
    auto *none = plain.findChild<QLabel *>("labelSuffix");
    auto *kg = weighed.findChild<QLabel *>("labelSuffix");
    QCOMPARE(none->width(), 0);
    QCOMPARE(none->maximumWidth(), 0);
    QCOMPARE(kg->text(), QStringLiteral("kg"));
    QVERIFY(kg->width() > 0);
    QCOMPARE(plain.findChild<QLabel *>("labelName")->text(), QStringLiteral("Amount"));
    QCOMPARE(plain.findChild<QLineEdit *>("editValue")->width(), 80);
    QVERIFY(plain.findChild<QLineEdit *>("editValue")->isReadOnly());
    QCOMPARE(plain.Key(), QStringLiteral("prAmount"));
    QCOMPARE(plain.Decimals(), 2);
    plain.SetWidth(120);
    QCOMPARE(plain.findChild<QLineEdit *>("editValue")->width(), 120);
}

void tst_TotalWidgets::totalCellStoresTheLocalPoint()
{
    usefulFunctions useful(nullptr, QLocale(QLocale::German, QLocale::Germany));
    ctrlTotal total("prAmount", "Amount", QString(), 1, 80);
    total.SetValue("1234.5");
    QCOMPARE(total.Text(), QStringLiteral("1234.5"));
    QCOMPARE(total.Value(), QStringLiteral("1234,5"));
    total.Clear();
    QVERIFY(total.Text().isEmpty());
    QVERIFY(total.Value().isEmpty());
}

QTEST_MAIN(tst_TotalWidgets)
#include "tst_totalwidgets.moc"
