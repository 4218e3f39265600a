#include "app/windowgeometry.h"

#include <QTest>

class tst_WindowGeometry : public QObject
{
    Q_OBJECT
private slots:
    void restored_data();
    void restored();
    void first_data();
    void first();
    void screenIndex_data();
    void screenIndex();
    void programNamePointSize_data();
    void programNamePointSize();
    void defaultSplitterSizes_data();
    void defaultSplitterSizes();
    void navigationWidth_data();
    void navigationWidth();
    void navigationMargin_data();
    void navigationMargin();
};

void tst_WindowGeometry::restored_data()
{
    QTest::addColumn<QRect>("normal");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("expected");
    const QRect fullHd(0, 0, 1920, 1040);
    QTest::newRow("fits") << QRect(100, 80, 800, 600) << fullHd << QRect(100, 80, 800, 600);
    QTest::newRow("larger than the screen: cut and moved inside")
        << QRect(50, 40, 2000, 1200) << fullHd << QRect(10, 10, 1910, 1030);
    QTest::newRow("larger at the origin")
        << QRect(0, 0, 2000, 1200) << fullHd << QRect(0, 0, 1910, 1030);
    QTest::newRow("off the right edge")
        << QRect(1500, 100, 800, 600) << fullHd << QRect(1120, 100, 800, 600);
    QTest::newRow("above and left of the screen")
        << QRect(-300, -50, 800, 600) << fullHd << QRect(0, 0, 800, 600);
    QTest::newRow("second screen")
        << QRect(1800, 10, 800, 600) << QRect(1920, 0, 1280, 1000) << QRect(1920, 10, 800, 600);
    QTest::newRow("invalid stays") << QRect() << fullHd << QRect();
}

void tst_WindowGeometry::restored()
{
    QFETCH(QRect, normal);
    QFETCH(QRect, screen);
    QFETCH(QRect, expected);
    const QRect result = windowGeometry::Restored(normal, screen);
    QCOMPARE(result, expected);
    if (expected.isValid())
        QVERIFY(screen.contains(result));
}

void tst_WindowGeometry::first_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("window");
    QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 768) << QRect(34, 32, 1297, 704);
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080) << QRect(48, 45, 1824, 990);
    QTest::newRow("below a top panel") << QRect(0, 30, 1366, 738) << QRect(34, 61, 1297, 676);
    QTest::newRow("second screen") << QRect(1366, 0, 1280, 1024) << QRect(1398, 43, 1216, 938);
}

void tst_WindowGeometry::first()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, window);
    QCOMPARE(windowGeometry::First(screen), window);
    QVERIFY(screen.contains(window));
}

void tst_WindowGeometry::screenIndex_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<int>("screen");
    QTest::newRow("on the first") << QRect(100, 100, 800, 600) << 0;
    QTest::newRow("on the second") << QRect(2000, 100, 800, 600) << 1;
    QTest::newRow("centre on the second") << QRect(1500, 100, 1000, 600) << 1;
    QTest::newRow("centre between, more on the second") << QRect(1800, 900, 800, 600) << 1;
    QTest::newRow("on none") << QRect(-5000, -5000, 100, 100) << 0;
}

void tst_WindowGeometry::screenIndex()
{
    QFETCH(QRect, window);
    QFETCH(int, screen);
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    QCOMPARE(windowGeometry::ScreenIndex(window, screens), screen);
}

void tst_WindowGeometry::programNamePointSize_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("points");
    QTest::newRow("8") << 8 << 7;
    QTest::newRow("9") << 9 << 7;
    QTest::newRow("13") << 13 << 11;
    QTest::newRow("14") << 14 << 10;
    QTest::newRow("24") << 24 << 20;
}

void tst_WindowGeometry::programNamePointSize()
{
    QFETCH(int, fontSize);
    QFETCH(int, points);
    QCOMPARE(windowGeometry::ProgramNamePointSize(fontSize), points);
}

void tst_WindowGeometry::defaultSplitterSizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("1400") << 1400 << QList<int>{233, 1398};
    QTest::newRow("1366") << 1366 << QList<int>{227, 1362};
    QTest::newRow("narrower than six") << 5 << QList<int>{0, 0};
}

void tst_WindowGeometry::defaultSplitterSizes()
{
    QFETCH(int, width);
    QFETCH(QList<int>, sizes);
    QCOMPARE(windowGeometry::DefaultSplitterSizes(width), sizes);
}

void tst_WindowGeometry::navigationWidth_data()
{
    QTest::addColumn<int>("widest");
    QTest::addColumn<int>("value");
    QTest::newRow("usual") << 180 << 180;
    QTest::newRow("1000") << 1000 << 1000;
    QTest::newRow("above 1000") << 1001 << 500;
}

void tst_WindowGeometry::navigationWidth()
{
    QFETCH(int, widest);
    QFETCH(int, value);
    QCOMPARE(windowGeometry::NavigationWidth(widest), value);
}

void tst_WindowGeometry::navigationMargin_data()
{
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("margin");
    QTest::newRow("0") << 0 << 2;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("3") << 3 << 2;
    QTest::newRow("6") << 6 << 5;
}

void tst_WindowGeometry::navigationMargin()
{
    QFETCH(int, density);
    QFETCH(int, margin);
    QCOMPARE(windowGeometry::NavigationMargin(density), margin);
}

QTEST_APPLESS_MAIN(tst_WindowGeometry)
#include "tst_windowgeometry.moc"
