#include "widgets/textgloweffect.h"

#include "../core/screenpixels.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include <functional>

namespace {
// A text view under a half-transparent overlay, as the start page lies under the progress panel.
struct glowWindow
{
    explicit glowWindow(bool kept)
    {
        window.setStyleSheet(QStringLiteral("background: #203040;"));
        auto *layout = new QVBoxLayout(&window);
        view = new QTextBrowser;
        view->setStyleSheet(QStringLiteral("background: transparent; color: #102030;"));
        QString html;
        for (int i = 0; i < 60; ++i)
            html += QStringLiteral("<p>Line %1 of the news, <a href=\"https://example.org\">a link</a></p>")
                        .arg(i);
        view->setHtml(html);
        layout->addWidget(view);
        if (kept) {
            glow = new TextGlowEffect(view);
        } else {
            auto *plain = new QGraphicsDropShadowEffect(view);
            view->setGraphicsEffect(plain);
            glow = plain;
        }
        glow->setBlurRadius(9);
        glow->setOffset(0, 0);
        glow->setColor(Qt::white);
        overlay = new QLabel(&window);
        overlay->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 60);"));
        overlay->setGeometry(20, 20, 200, 120);
        window.resize(420, 320);
        view->viewport()->installEventFilter(&paints);
    }

    QImage onScreen() { return shownOnScreen(window); }

    struct paintCounter : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++count;
            return false;
        }
    };

    QWidget window;
    QTextBrowser *view = nullptr;
    QLabel *overlay = nullptr;
    QGraphicsDropShadowEffect *glow = nullptr;
    paintCounter paints;
};
} // namespace

using change = std::function<void(glowWindow &)>;
Q_DECLARE_METATYPE(change)

class tst_TextGlow : public QObject
{
    Q_OBJECT
private slots:
    void showsWhatThePlainGlowShows_data();
    void showsWhatThePlainGlowShows();
    void overlayRepaintsDoNotRedrawTheView();
};

void tst_TextGlow::showsWhatThePlainGlowShows_data()
{
    QTest::addColumn<change>("step");
    QTest::newRow("as shown") << change([](glowWindow &) {});
    QTest::newRow("overlay repainted") << change([](glowWindow &w) { w.overlay->setText("50 %"); });
    QTest::newRow("new text") << change([](glowWindow &w) {
        w.view->setHtml(QStringLiteral("<h1>Other news</h1><p>Short.</p>"));
    });
    QTest::newRow("text typed into the document") << change([](glowWindow &w) {
        QTextCursor cursor(w.view->document());
        cursor.insertText(QStringLiteral("Inserted at the top "));
    });
    QTest::newRow("scrolled") << change([](glowWindow &w) {
        w.view->verticalScrollBar()->setValue(w.view->verticalScrollBar()->maximum() / 2);
    });
    QTest::newRow("short centred text") << change([](glowWindow &w) {
        w.view->setHtml(QStringLiteral("<p align=\"center\" style=\"margin-top:47px; "
                                       "font-size:x-large\">No news</p><p align=\"center\">"
                                       "Projects opens your databases.</p>"));
    });
    QTest::newRow("all selected") << change([](glowWindow &w) { w.view->selectAll(); });
    QTest::newRow("window resized") << change([](glowWindow &w) { w.window.resize(360, 400); });
    QTest::newRow("text colour") << change([](glowWindow &w) {
        w.view->setStyleSheet(QStringLiteral("background: transparent; color: #a02020;"));
    });
    QTest::newRow("emptied") << change([](glowWindow &w) { w.view->clear(); });
    QTest::newRow("wider glow") << change([](glowWindow &w) { w.glow->setBlurRadius(4); });
    QTest::newRow("moved under a new layout margin") << change([](glowWindow &w) {
        w.window.layout()->setContentsMargins(40, 30, 5, 5);
    });
}

void tst_TextGlow::showsWhatThePlainGlowShows()
{
    QFETCH(change, step);
    glowWindow plain(false);
    glowWindow kept(true);
    for (glowWindow *w : {&plain, &kept}) {
        w->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->window));
        w->onScreen();
    }
    for (glowWindow *w : {&plain, &kept}) {
        step(*w);
        QCoreApplication::processEvents();
    }
    const QImage expected = plain.onScreen();
    const QImage shown = kept.onScreen();
    QCOMPARE(shown.size(), expected.size());
    QVERIFY2(largestDifference(shown, expected) <= 2,
             qPrintable(QStringLiteral("differs by %1").arg(largestDifference(shown, expected))));
}

void tst_TextGlow::overlayRepaintsDoNotRedrawTheView()
{
    glowWindow kept(true);
    kept.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kept.window));
    kept.onScreen();
    const int before = kept.paints.count;
    QVERIFY(before > 0);
    for (int frame = 0; frame < 5; ++frame) {
        kept.overlay->setText(QString::number(frame * 20) + QStringLiteral(" %"));
        kept.onScreen();
    }
    QCOMPARE(kept.paints.count, before);

    kept.view->verticalScrollBar()->setValue(kept.view->verticalScrollBar()->maximum());
    kept.onScreen();
    QVERIFY(kept.paints.count > before);
}

QTEST_MAIN(tst_TextGlow)
#include "tst_textglow.moc"
