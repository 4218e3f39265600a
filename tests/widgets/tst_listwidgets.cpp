#include "widgets/hintwidget.h"
#include "widgets/paintdelegate.h"
#include "widgets/smartcontextmenu.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

class tst_ListWidgets : public QObject
{
    Q_OBJECT
private slots:
    void delegateFillsTheNamedColour_data();
    void delegateFillsTheNamedColour();
    void sizeHintHoldsTheMargins();
    void tipOfACutText_data();
    void tipOfACutText();
    void hintStaysOnScreen_data();
    void hintStaysOnScreen();
    void deleteActionFollowsShift();
};

void tst_ListWidgets::delegateFillsTheNamedColour_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("colour") << "#ff0000" << false << QColor(Qt::red);
    QTest::newRow("selected is white") << "#ff0000" << true << QColor(Qt::white);
    QTest::newRow("with alpha") << "#ff00ff00" << false << QColor(Qt::green);
    QTest::newRow("no colour name: standard painting") << "nonsense" << false << QColor();
}

void tst_ListWidgets::delegateFillsTheNamedColour()
{
    QFETCH(QString, background);
    QFETCH(bool, selected);
    QFETCH(QColor, expected);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), background, Qt::BackgroundRole);
    QTableView table;
    table.setModel(&model);
    table.setItemDelegate(new PaintDelegate(&table));
    table.setShowGrid(false);
    table.horizontalHeader()->hide();
    table.verticalHeader()->hide();
    table.setColumnWidth(0, 80);
    table.setRowHeight(0, 30);
    table.resize(120, 60);
    table.setPalette(QPalette(Qt::black));
    if (selected)
        table.selectRow(0);
    const QImage image = table.viewport()->grab().toImage();
    const QColor inside = image.pixelColor(40, 10);
    if (expected.isValid()) {
        QCOMPARE(inside.rgb(), expected.rgb());
        // The cell's bottom line is drawn over the fill.
        QVERIFY(image.pixelColor(40, 29).rgb() != expected.rgb());
    } else {
        QVERIFY(inside.rgb() != QColor(Qt::red).rgb());
    }
}

void tst_ListWidgets::sizeHintHoldsTheMargins()
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("1 234 567.89"));
    model.setData(model.index(0, 0), QStringLiteral("#ff0000"), Qt::BackgroundRole);
    QTableView table;
    table.setModel(&model);
    auto *delegate = new PaintDelegate(&table);
    table.setItemDelegate(delegate);
    table.resizeColumnsToContents();
    // The whole text fits between the margins the delegate draws it in.
    QVERIFY(table.columnWidth(0) >=
            table.fontMetrics().horizontalAdvance(QStringLiteral("1 234 567.89")) +
                2 * PaintDelegate::TextMargin);
}

void tst_ListWidgets::tipOfACutText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    const QChar gap(0x200B);
    QTest::newRow("short") << "Acme & <Sons>"
                           << "<p>Acme &amp; &lt;Sons&gt;</p>";
    QTest::newRow("a long run gets break chances")
        << QString(130, 'x')
        << "<p>" + QString(60, 'x') + gap + QString(60, 'x') + gap + QString(10, 'x') + "</p>";
    QTest::newRow("words wrap as they are")
        << QString("word ").repeated(30).trimmed()
        << "<p>" + QString("word ").repeated(30).trimmed() + "</p>";
    QTest::newRow("cut after the limit")
        << QString("ab ").repeated(1000)
        << "<p>" + QString("ab ").repeated(1000).left(PaintDelegate::TipLimit) + QChar(0x2026) +
               "</p>";
}

void tst_ListWidgets::tipOfACutText()
{
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QCOMPARE(PaintDelegate::TipText(text), tip);
}

void tst_ListWidgets::hintStaysOnScreen_data()
{
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<bool>("above");
    QTest::newRow("bottom right") << QPoint(-5, -5) << false;
    QTest::newRow("top left above") << QPoint(0, 0) << true;
    QTest::newRow("middle") << QPoint(200, 200) << false;
}

void tst_ListWidgets::hintStaysOnScreen()
{
    QFETCH(QPoint, corner);
    QFETCH(bool, above);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint at = corner;
    if (at.x() < 0)
        at = area.bottomRight() + at;
    hintWidget hint(QStringLiteral("#336699"));
    hint.Show(QStringLiteral("First line\nsecond line of the hint, a little longer"),
              QRect(at, QSize(20, 20)), above);
    QVERIFY(hint.isVisible());
    QVERIFY(hint.Text().contains(QStringLiteral("<br/>")));
    QVERIFY2(area.contains(hint.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                 .arg(hint.x())
                                                                 .arg(hint.y())
                                                                 .arg(hint.width())
                                                                 .arg(hint.height())));
}

void tst_ListWidgets::deleteActionFollowsShift()
{
    smartContextMenu menu;
    menu.SetShift(true);
    QVERIFY(!menu.IsShift());
    QAction action(QStringLiteral("x"), &menu);
    menu.SetActionDel(&action);
    menu.SetShift(true);
    QVERIFY(menu.IsShift());
    QCOMPARE(action.text(), QStringLiteral("Delete"));
    menu.SetShift(false);
    QCOMPARE(action.text(), QStringLiteral("Delete ?"));
}

QTEST_MAIN(tst_ListWidgets)
#include "tst_listwidgets.moc"
