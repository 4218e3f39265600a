#include "app/centralwidget.h"
#include "formulas/usefulfunctions.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Counts the palette changes, each of which is one rebuild of the background.
class PaletteCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            ++count;
        return false;
    }
};
} // namespace

class tst_CentralWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void resizesRebuildOnceAfterTheLast();
    void missingPicturePaintsColour();
    void noPictureAndNoColourKeepsPalette();
    void blurredPictureFillsWidget();
    void minimisedWindowIsLeftAlone();

private:
    // Shows the widget and waits until the rebuild after showing is done.
    void showSettled(CentralWidget &widget);
    QString picturePath() const { return m_dir.filePath(QStringLiteral("bg.png")); }

    QTemporaryDir m_dir;
    usefulFunctions *m_useful = nullptr;
    QWidget m_window;
};

void tst_CentralWidget::init()
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    QVERIFY(picture.save(picturePath()));
    m_useful = new usefulFunctions;
    m_useful->SetBgColor(QStringLiteral("#123456"));
    m_window.showNormal();
}

void tst_CentralWidget::cleanup()
{
    delete m_useful;
}

void tst_CentralWidget::showSettled(CentralWidget &widget)
{
    widget.SetMainWindow(&m_window);
    // The widget's own wait before it rebuilds.
    QTimer *delay = widget.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(delay);
    QSignalSpy rebuilt(delay, &QTimer::timeout);
    widget.resize(200, 150);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTRY_VERIFY_WITH_TIMEOUT(!rebuilt.isEmpty() && !delay->isActive(), 20000);
}

void tst_CentralWidget::resizesRebuildOnceAfterTheLast()
{
    m_useful->SetBgImage(picturePath());
    CentralWidget widget;
    showSettled(widget);
    QCOMPARE(widget.palette().window().texture().size(), QSize(200, 150));

    PaletteCounter counter;
    widget.installEventFilter(&counter);
    int resized = 0;
    for (int i = 1; i <= 10; ++i) {
        // Started before the resize, so on this thread it fires before the widget's wait of a
        // quarter second however busy the machine: nothing is rebuilt soon after a resize. (A
        // busy machine may let the wait end between two resizes; that rebuild is due.)
        const int before = counter.count;
        bool probed = false;
        int countAtProbe = -1;
        QTimer probe;
        probe.setSingleShot(true);
        probe.setTimerType(Qt::PreciseTimer);
        connect(&probe, &QTimer::timeout, this, [&] {
            probed = true;
            countAtProbe = counter.count;
        });
        probe.start(i < 10 ? 50 : 200);
        widget.resize(200 + 10 * i, 150 + 5 * i);
        QTRY_VERIFY(probed);
        QCOMPARE(countAtProbe, before);
        resized = countAtProbe;
    }
    QTRY_COMPARE_WITH_TIMEOUT(counter.count, resized + 1, 20000);
    QTest::qWait(300);
    QCOMPARE(counter.count, resized + 1);
    // Scaled to cover the widget, keeping the picture's 4:3.
    QCOMPARE(widget.palette().window().texture().size(), QSize(300, 225));
}

void tst_CentralWidget::missingPicturePaintsColour()
{
    m_useful->SetBgImage(m_dir.filePath(QStringLiteral("missing.png")));
    CentralWidget widget;
    showSettled(widget);
    QCOMPARE(widget.palette().window().style(), Qt::SolidPattern);
    QCOMPARE(widget.palette().window().color(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(widget.grab().toImage().pixelColor(100, 75), QColor(0x12, 0x34, 0x56));
    // The frame along the edges.
    QCOMPARE(widget.grab().toImage().pixelColor(0, 75), QColor(0x70, 0x70, 0x70));
}

void tst_CentralWidget::noPictureAndNoColourKeepsPalette()
{
    m_useful->SetBgImage(QString());
    m_useful->SetBgColor(QString());
    CentralWidget widget;
    const QBrush before = widget.palette().window();
    showSettled(widget);
    QCOMPARE(widget.palette().window(), before);
}

void tst_CentralWidget::blurredPictureFillsWidget()
{
    m_useful->SetBgImage(picturePath());
    m_useful->SetBlur(2);
    CentralWidget widget;
    showSettled(widget);
    const QPixmap texture = widget.palette().window().texture();
    QCOMPARE(texture.size(), QSize(200, 150));
    QCOMPARE(texture.toImage().pixelColor(100, 75).rgb(), QColor(10, 200, 30).rgb());
}

void tst_CentralWidget::minimisedWindowIsLeftAlone()
{
    m_useful->SetBgImage(picturePath());
    m_window.showMinimized();
    CentralWidget widget;
    const QBrush before = widget.palette().window();
    showSettled(widget);
    QCOMPARE(widget.palette().window(), before);
    m_window.showNormal();
    widget.SetBgImage();
    QCOMPARE(widget.palette().window().texture().size(), QSize(200, 150));
}

QTEST_MAIN(tst_CentralWidget)
#include "tst_centralwidget.moc"
