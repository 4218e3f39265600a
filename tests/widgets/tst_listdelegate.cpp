#include "widgets/listdelegate.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

namespace {
const QRect Item(0, 0, 40, 10);

// Whether the delegate's grey shows along the row of the item's rectangle.
bool lineAt(const QImage &image, int y)
{
    const QColor pixel = image.pixelColor(20, y);
    return pixel.alpha() > 0 && pixel.red() == pixel.green() && pixel.red() < 200;
}
} // namespace

class tst_ListDelegate : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
};

void tst_ListDelegate::lines_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("top");
    QTest::addColumn<bool>("bottom");
    QTest::newRow("one item") << 1 << 0 << false << false;
    QTest::newRow("first of two") << 2 << 0 << true << false;
    QTest::newRow("last of two") << 2 << 1 << false << true;
    QTest::newRow("middle of three") << 3 << 1 << false << false;
}

void tst_ListDelegate::lines()
{
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(bool, top);
    QFETCH(bool, bottom);
    QStandardItemModel model(rows, 1);
    ListDelegate delegate;
    QImage image(Item.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = Item;
    delegate.paint(&painter, option, model.index(row, 0));
    painter.end();
    QCOMPARE(lineAt(image, Item.top()), top);
    QCOMPARE(lineAt(image, Item.bottom()), bottom);
    QVERIFY(!lineAt(image, Item.center().y()));
    if (top || bottom) {
        // The line leaves one pixel free at either end, in the colour #66666666.
        const int y = top ? Item.top() : Item.bottom();
        QCOMPARE(image.pixelColor(0, y).alpha(), 0);
        QCOMPARE(image.pixelColor(Item.right(), y).alpha(), 0);
        QCOMPARE(image.pixelColor(1, y).alpha(), 102);
    }
}

QTEST_MAIN(tst_ListDelegate)
#include "tst_listdelegate.moc"
