#include "widgets/ctrlcolor.h"
#include "widgets/ctrlcolorpicker.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

// The colour line: what typing emits and shows, and where the palette pop-up opens.
class tst_CtrlColor : public QObject
{
    Q_OBJECT
private slots:
    void typed_data();
    void typed();
    void emptied();
    void validator_data();
    void validator();
    void setColorOrClear();
    void pickerPlace_data();
    void pickerPlace();
    void pickerChooses();
};

void tst_CtrlColor::typed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<QString>("background");
    QTest::newRow("three digits") << "#f00" << QStringList{"#ff0000"} << "#ff0000";
    QTest::newRow("eight digits, alpha first")
        << "#80112233" << QStringList{"#80112233"} << "#112233";
    QTest::newRow("two digits: nothing") << "#12" << QStringList() << QString();
}

void tst_CtrlColor::typed()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, emitted);
    QFETCH(QString, background);
    ctrlColor control(nullptr, true);
    QSignalSpy spy(&control, &ctrlColor::Color);
    auto *line = control.findChild<QLineEdit *>("lineEdit");
    QTest::keyClicks(line, typed);
    QCOMPARE(line->text(), typed);
    QStringList names;
    for (const QList<QVariant> &signal : qAsConst(spy))
        names << signal.at(0).toString();
    // Every prefix that is a colour emits too; the last one counts.
    if (emitted.isEmpty())
        QVERIFY(names.isEmpty());
    else
        QCOMPARE(names.constLast(), emitted.constLast());
    if (background.isEmpty())
        QCOMPARE(line->styleSheet(), QString());
    else
        QVERIFY2(line->styleSheet().endsWith(
                     QStringLiteral(" QLineEdit{background: %1; }").arg(background)),
                 qPrintable(line->styleSheet()));
}

void tst_CtrlColor::emptied()
{
    ctrlColor control(nullptr, true);
    auto *line = control.findChild<QLineEdit *>("lineEdit");
    QTest::keyClicks(line, "#00ff00");
    QVERIFY(!line->styleSheet().isEmpty());
    QSignalSpy spy(&control, &ctrlColor::Color);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QCOMPARE(spy.size(), 1);
    QVERIFY(spy.first().at(0).toString().isNull());
    QCOMPARE(line->styleSheet(), QString());
}

void tst_CtrlColor::validator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("ninth digit") << "#123456789"
                                 << "#12345678";
    QTest::newRow("second hash") << "#1#2"
                                 << "#12";
    QTest::newRow("letter beyond F") << "#fg0"
                                     << "#f0";
}

void tst_CtrlColor::validator()
{
    QFETCH(QString, typed);
    ctrlColor control(nullptr, true);
    auto *line = control.findChild<QLineEdit *>("lineEdit");
    QTest::keyClicks(line, typed);
    QTEST(line->text(), "kept");
}

void tst_CtrlColor::setColorOrClear()
{
    ctrlColor control(nullptr, true);
    QSignalSpy spy(&control, &ctrlColor::Color);
    auto *line = control.findChild<QLineEdit *>("lineEdit");
    control.setColorOrClear(QColor(10, 20, 30));
    QCOMPARE(line->text(), QStringLiteral("#0a141e"));
    control.setColorOrClear(QColor());
    QCOMPARE(line->text(), QString());
    QCOMPARE(line->styleSheet(), QString());
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("#0a141e"));
    QVERIFY(spy.at(1).at(0).toString().isNull());
}

void tst_CtrlColor::pickerPlace_data()
{
    QTest::addColumn<bool>("low");
    QTest::newRow("room below: under the button") << false;
    QTest::newRow("near the bottom: above the control") << true;
}

void tst_CtrlColor::pickerPlace()
{
    QFETCH(bool, low);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    auto *control = new ctrlColor(&window, true);
    control->setGeometry(0, 0, 200, 30);
    window.setGeometry(area.left() + 50, low ? area.bottom() - 60 : area.top() + 50, 200, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    control->openColorPicker();
    auto *picker = control->findChild<ctrlColorPicker *>();
    QVERIFY(picker && picker->isVisible());
    QCOMPARE(picker->size(), QSize(290, 194));
    const int controlTop = control->mapToGlobal(QPoint(0, 0)).y();
    if (low)
        QVERIFY2(picker->geometry().bottom() < controlTop,
                 qPrintable(QString::number(picker->y())));
    else
        QVERIFY(picker->y() > controlTop);
    picker->close();
}

void tst_CtrlColor::pickerChooses()
{
    ctrlColor control(nullptr, false);
    QSignalSpy spy(&control, &ctrlColor::Color);
    control.openColorPicker();
    auto *picker = control.findChild<ctrlColorPicker *>();
    auto *table = picker->findChild<QTableWidget *>("tableColor");
    QCOMPARE(table->rowCount() * table->columnCount(), 96);
    emit table->itemClicked(table->item(0, 11));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).toString(), QStringLiteral("#000000"));
    QVERIFY(!picker->isVisible());
}

QTEST_MAIN(tst_CtrlColor)
#include "tst_ctrlcolor.moc"
