#include "app/mainwindow.h"
#include "app/windowgeometry.h"
#include "app/settings.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QTest>

class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void firstStart();
    void savedGeometryStaysOnScreen_data();
    void savedGeometryStaysOnScreen();
    void maximizedRoundTrip();
    void startPathThatDoesNotExistIsIgnored();

private:
    static QString iniPath() { return Settings::GetGlobalIniPath(); }
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

void tst_MainWindow::init()
{
    QFile::remove(iniPath());
    QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Project")).removeRecursively();
}

void tst_MainWindow::firstStart()
{
    {
        MainWindow window;
        window.show();
        window.Init(QString());
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QRect avail = available();
        QCOMPARE(window.geometry(), windowGeometry::First(avail));
        QVERIFY(QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/Project")).isDir());
        QWidget *promo = window.findChild<QWidget *>(QStringLiteral("sdiPromo"));
        QVERIFY(promo && promo->isVisible());
        auto *hint = window.findChild<QLabel *>(QStringLiteral("PopUp"));
        QVERIFY(hint && hint->isVisible());
        QCOMPARE(hint->text(), QStringLiteral("Go to Projects to create first base"));
        QVERIFY(window.close());
    }
    QSettings ini(iniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Pst")).toBool(), false);
    QVERIFY(!ini.value(QStringLiteral("Si")).toByteArray().isEmpty());
    QVERIFY(ini.contains(QStringLiteral("LP")));
    // No project was open: nothing is written into a project folder.
    QVERIFY(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Project"))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                .isEmpty());
}

void tst_MainWindow::savedGeometryStaysOnScreen_data()
{
    QTest::addColumn<QRect>("saved");
    const QRect a = available();
    QTest::newRow("wider than the screen, far right")
        << QRect(a.width() / 2, 20, a.width() + 300, a.height() / 2);
    QTest::newRow("taller than the screen") << QRect(30, 30, a.width() / 2, a.height() + 200);
    QTest::newRow("negative edges") << QRect(-200, -100, a.width() / 2, a.height() / 2);
    QTest::newRow("beyond 80 percent") << QRect(a.width() - 20, a.height() - 20, 200, 150);
    QTest::newRow("fits") << QRect(40, 40, a.width() / 2, a.height() / 2);
}

void tst_MainWindow::savedGeometryStaysOnScreen()
{
    QFETCH(QRect, saved);
    QByteArray state;
    {
        QWidget probe;
        probe.setWindowFlags(Qt::FramelessWindowHint);
        probe.setGeometry(saved);
        state = probe.saveGeometry();
    }
    Settings::WriteKey(iniPath(), QStringLiteral("Si"), state);

    MainWindow window;
    window.show();
    window.Init(QString());
    QVERIFY(available().contains(window.geometry()));
}

void tst_MainWindow::maximizedRoundTrip()
{
    QRect normal;
    {
        MainWindow window;
        window.show();
        window.Init(QString());
        normal = window.geometry();
        QMetaObject::invokeMethod(&window, "maximize");
        QVERIFY(window.close());
    }
    QSettings ini(iniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Pst")).toBool(), true);
    QCOMPARE(ini.value(QStringLiteral("Pgm")).toRect(), normal);

    MainWindow again;
    again.show();
    again.Init(QString());
    QTRY_VERIFY(again.isMaximized());
}

void tst_MainWindow::startPathThatDoesNotExistIsIgnored()
{
    MainWindow window;
    window.show();
    window.Init(QStringLiteral("/nonexistent/archive.tbase"));
    QWidget *promo = window.findChild<QWidget *>(QStringLiteral("sdiPromo"));
    QVERIFY(promo && promo->isVisible());
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
