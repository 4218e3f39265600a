#include "widgets/keptopacityeffect.h"
#include "widgets/panelprogress.h"
#include "widgets/progressoverlay.h"

#include "../core/screenpixels.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
// A window under a panel that covers it, as the progress panel covers its window.
struct fadingWindow
{
    explicit fadingWindow(bool kept)
    {
        window.setStyleSheet(QStringLiteral("background: #203040;"));
        window.resize(420, 300);
        panel = new QWidget(&window);
        panel->setObjectName(QStringLiteral("panel"));
        panel->setStyleSheet(QStringLiteral(
            "QWidget#panel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
            "stop:0 rgba(255, 255, 255, 0), stop:1 rgba(220, 220, 220, 255)); }"));
        panel->setGeometry(window.rect());
        auto *layout = new QVBoxLayout(panel);
        label = new QLabel(QStringLiteral("Loading"));
        label->setStyleSheet(QStringLiteral("color: #a02020; font-size: 20px;"));
        layout->addWidget(label);
        layout->addWidget(new QPushButton(QStringLiteral("Cancel")));
        if (kept)
            effect = new KeptOpacityEffect(panel);
        else
            panel->setGraphicsEffect(effect = new QGraphicsOpacityEffect(panel));
    }

    QImage onScreen() { return shownOnScreen(window); }

    QWidget window;
    QWidget *panel = nullptr;
    QLabel *label = nullptr;
    QGraphicsOpacityEffect *effect = nullptr;
};
} // namespace

class tst_ProgressOverlay : public QObject
{
    Q_OBJECT
private slots:
    void coversAndFreezes_data();
    void coversAndFreezes();
    void hideIsSafeAtAnyTime();
    void hiddenBeforeItsWindowShows();
    void titleAndCancel();
    void contentTakesNoInput();
    void coversAnotherWidget();
    void keptFadeShowsWhatQtsFadeShows();
};

void tst_ProgressOverlay::coversAndFreezes_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<QRect>("panel");
    QTest::newRow("whole window") << 0 << QRect(0, 0, 400, 300);
    QTest::newRow("side margins") << 9 << QRect(9, 0, 382, 300);
    QTest::newRow("margins wider than the window") << 250 << QRect(250, 0, 0, 300);
}

void tst_ProgressOverlay::coversAndFreezes()
{
    QFETCH(int, margin);
    QFETCH(QRect, panel);
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    progressOverlay overlay(&window, {margin, progressOverlay::Events::Posted});
    QVERIFY(!overlay.Panel()->isVisible());

    overlay.Show();
    QVERIFY(overlay.IsShown());
    QVERIFY(overlay.Panel()->isVisible());
    QCOMPARE(overlay.Panel()->geometry(), panel);
    QCOMPARE(window.minimumSize(), QSize(400, 300));
    QCOMPARE(window.maximumSize(), QSize(400, 300));
    QCOMPARE(window.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    window.resize(500, 400);
    QCOMPARE(window.size(), QSize(400, 300));
    // A second showing while shown keeps the window frozen and the panel shown.
    overlay.Show();
    QVERIFY(overlay.IsShown());

    overlay.Hide();
    QVERIFY(!overlay.IsShown());
    QVERIFY(!overlay.Panel()->isVisible());
    QCOMPARE(window.minimumSize(), QSize(0, 0));
    QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(window.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    window.resize(500, 400);
    QTRY_COMPARE(window.size(), QSize(500, 400));
}

void tst_ProgressOverlay::hideIsSafeAtAnyTime()
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    progressOverlay overlay(&window);
    // Before any showing, and twice after one, hiding changes nothing of the window.
    overlay.Hide();
    QVERIFY(!overlay.IsShown());
    QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    overlay.Show();
    overlay.Hide();
    overlay.Hide();
    QVERIFY(!overlay.IsShown());
    QVERIFY(overlay.Panel()->isHidden());
    QCOMPARE(window.minimumSize(), QSize(0, 0));
    QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // It shows again after that.
    overlay.Show();
    QVERIFY(overlay.Panel()->isVisible());
}

void tst_ProgressOverlay::hiddenBeforeItsWindowShows()
{
    // Shown and hidden again while its window is not on screen yet (an answer that comes
    // before the dialog opens): the panel must not appear with the window.
    QWidget window;
    window.resize(300, 200);
    progressOverlay overlay(&window);
    overlay.Show();
    QVERIFY(overlay.IsShown());
    QVERIFY(!overlay.Panel()->isVisible());
    overlay.Hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!overlay.Panel()->isVisible());
    QVERIFY(!overlay.IsShown());
}

void tst_ProgressOverlay::titleAndCancel()
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    progressOverlay overlay(&window, {0, progressOverlay::Events::ExceptUserInput});
    QSignalSpy cancelled(overlay.Panel(), &panelProgress::Cancel);
    overlay.Show(QStringLiteral("Sending"), true);
    auto *title = overlay.Panel()->findChild<QLabel *>(QStringLiteral("labelTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Sending"));
    QVERIFY(overlay.Panel()->IsCancelShown());
    overlay.SetTitle(QStringLiteral("Record 2 of 5"));
    QCOMPARE(title->text(), QStringLiteral("Record 2 of 5"));
    auto *cancel = overlay.Panel()->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    QVERIFY(cancel && cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(cancelled.count(), 1);
    // Cancel only asks; the panel stays until its work ends.
    QVERIFY(overlay.IsShown());
    overlay.Hide();
    // The next showing starts without the last one's title and Cancel.
    overlay.Show();
    QVERIFY(title->text().isEmpty());
    QVERIFY(!overlay.Panel()->IsCancelShown());
}

void tst_ProgressOverlay::contentTakesNoInput()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    auto *off = new QPushButton(&window);
    layout->addWidget(edit);
    layout->addWidget(off);
    off->setEnabled(false);
    window.show();
    progressOverlay overlay(&window, {0, progressOverlay::Events::None, true});
    overlay.Show();
    QVERIFY(!edit->isEnabled());
    QVERIFY(overlay.Panel()->isEnabled());
    overlay.Hide();
    QVERIFY(edit->isEnabled());
    // What was off before stays off.
    QVERIFY(!off->isEnabled());
}

void tst_ProgressOverlay::coversAnotherWidget()
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    QWidget dialog;
    dialog.resize(200, 100);
    dialog.show();
    progressOverlay overlay(&window);
    overlay.Show();
    overlay.SetCovered(&dialog);
    // It stays shown over the dialog; the window it was made for stays frozen.
    QCOMPARE(overlay.Panel()->parentWidget(), &dialog);
    QVERIFY(overlay.Panel()->isVisible());
    QCOMPARE(overlay.Panel()->geometry(), QRect(0, 0, 200, 100));
    QCOMPARE(window.maximumSize(), QSize(600, 400));
    overlay.SetCovered(&window);
    QCOMPARE(overlay.Panel()->geometry(), QRect(0, 0, 600, 400));
    overlay.Hide();
    QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // Hidden, it moves hidden.
    overlay.SetCovered(&dialog);
    QVERIFY(!overlay.Panel()->isVisible());
    overlay.SetCovered(&window);
}

// Each step of a fade, and a change of the panel's content between steps, shows on the screen
// as with Qt's own effect: the kept picture is drawn afresh every time, only not allocated.
void tst_ProgressOverlay::keptFadeShowsWhatQtsFadeShows()
{
    fadingWindow plain(false);
    fadingWindow kept(true);
    for (fadingWindow *w : {&plain, &kept}) {
        w->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->window));
    }
    const QVector<qreal> steps{0.05, 0.37, 0.6, 0.995, 1.0};
    for (qreal step : steps) {
        for (fadingWindow *w : {&plain, &kept}) {
            w->effect->setOpacity(step);
            w->label->setText(QStringLiteral("Loading %1").arg(step));
        }
        const QImage expected = plain.onScreen();
        const QImage shown = kept.onScreen();
        QVERIFY2(largestDifference(shown, expected) <= 1,
                 qPrintable(QStringLiteral("at %1 differs by %2")
                                .arg(step)
                                .arg(largestDifference(shown, expected))));
    }
    // Hidden and shown again halfway: nothing of the earlier picture stays.
    for (fadingWindow *w : {&plain, &kept}) {
        w->panel->hide();
        w->effect->setOpacity(0.5);
        w->label->setText(QStringLiteral("Saving"));
        w->panel->show();
    }
    QVERIFY(largestDifference(kept.onScreen(), plain.onScreen()) <= 1);
}

QTEST_MAIN(tst_ProgressOverlay)
#include "tst_progressoverlay.moc"
