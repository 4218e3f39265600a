#include "widgets/ctrlsearch.h"
#include "widgets/scrollplaintextedit.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWheelEvent>

// The long-text editor: search pop-up, marks, stepping through matches, wheel and Tab.
class tst_ScrollPlainTextEdit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void popupPlace();
    void cyclesMatches();
    void newTextStartsAgain();
    void noMatch();
    void escapeKeepsTyping();
    void typingAfterSearchIsKept();
    void tabMovesFocus();
    void wheel();

private:
    int marked() const;
    void search(const QString &text);

    QWidget *m_window = nullptr;
    scrollPlainTextEdit *m_edit = nullptr;
    QLineEdit *m_next = nullptr;
};

void tst_ScrollPlainTextEdit::init()
{
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_edit = new scrollPlainTextEdit(m_window);
    m_next = new QLineEdit(m_window);
    layout->addWidget(m_edit);
    layout->addWidget(m_next);
    m_window->resize(400, 300);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_edit->setFocus();
}

void tst_ScrollPlainTextEdit::cleanup()
{
    delete m_window;
}

// Characters with the yellow background.
int tst_ScrollPlainTextEdit::marked() const
{
    int count = 0;
    for (QTextBlock block = m_edit->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().background().color() == Qt::yellow)
                count += it.fragment().length();
    return count;
}

void tst_ScrollPlainTextEdit::search(const QString &text)
{
    auto *line = m_edit->findChild<QLineEdit *>("editSearchStr");
    line->setText(text);
    QTest::keyClick(line, Qt::Key_Return);
}

void tst_ScrollPlainTextEdit::popupPlace()
{
    m_edit->setPlainText(QString("line\n").repeated(100));
    QScrollBar *bar = m_edit->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QTest::keyClick(m_edit, Qt::Key_F, Qt::ControlModifier);
    auto *popup = m_edit->findChild<ctrlSearch *>();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->y(), 0);
    QCOMPARE(popup->geometry().right() + 1, m_edit->width() - 1 - bar->width());
    QTRY_COMPARE(QApplication::focusWidget(), popup->findChild<QLineEdit *>("editSearchStr"));
}

void tst_ScrollPlainTextEdit::cyclesMatches()
{
    m_edit->setPlainText("Cat, a cat.\nThird CAT");
    QTest::keyClick(m_edit, Qt::Key_F, Qt::ControlModifier);
    const QList<int> ends = {3, 10, 21, 3};
    for (int end : ends) {
        search("cat");
        QCOMPARE(marked(), 9);
        QCOMPARE(m_edit->textCursor().position(), end);
        QVERIFY(!m_edit->textCursor().hasSelection());
    }
    // Escape in the pop-up closes it and takes the marks away, not the text.
    QTest::keyClick(m_edit->findChild<QLineEdit *>("editSearchStr"), Qt::Key_Escape);
    QVERIFY(!m_edit->findChild<ctrlSearch *>()->isVisible());
    QCOMPARE(marked(), 0);
    QCOMPARE(m_edit->toPlainText(), QStringLiteral("Cat, a cat.\nThird CAT"));
}

void tst_ScrollPlainTextEdit::newTextStartsAgain()
{
    m_edit->setPlainText("ab ab ab");
    search("ab");
    search("ab");
    QCOMPARE(m_edit->textCursor().position(), 5);
    search("b");
    QCOMPARE(m_edit->textCursor().position(), 2);
    QCOMPARE(marked(), 3);
}

void tst_ScrollPlainTextEdit::noMatch()
{
    m_edit->setPlainText("abc");
    m_edit->moveCursor(QTextCursor::End);
    search("zz");
    QCOMPARE(marked(), 0);
    QCOMPARE(m_edit->textCursor().position(), 0);
}

void tst_ScrollPlainTextEdit::escapeKeepsTyping()
{
    QTest::keyClicks(m_edit, "typed");
    QTest::keyClick(m_edit, Qt::Key_Escape);
    QCOMPARE(m_edit->toPlainText(), QStringLiteral("typed"));
}

// A search followed by typing: hiding the pop-up must not undo the typing.
void tst_ScrollPlainTextEdit::typingAfterSearchIsKept()
{
    m_edit->setPlainText("one two");
    search("two");
    m_edit->setFocus();
    m_edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(m_edit, " three");
    QTest::keyClick(m_edit, Qt::Key_Escape);
    QCOMPARE(m_edit->toPlainText(), QStringLiteral("one two three"));
    search("one");
    QCOMPARE(m_edit->toPlainText(), QStringLiteral("one two three"));
}

void tst_ScrollPlainTextEdit::tabMovesFocus()
{
    QTest::keyClick(m_edit, Qt::Key_Tab);
    QCOMPARE(m_edit->toPlainText(), QString());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_next));
}

void tst_ScrollPlainTextEdit::wheel()
{
    m_edit->setPlainText(QString("line\n").repeated(100));
    QScrollBar *bar = m_edit->verticalScrollBar();
    const auto turn = [this](int delta) {
        QWheelEvent event(QPointF(10, 10), m_edit->viewport()->mapToGlobal(QPoint(10, 10)),
                          QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_edit->viewport(), &event);
    };
    QCOMPARE(bar->value(), 0);
    turn(120);
    QTest::qWait(50);
    QCOMPARE(bar->value(), 0);
    turn(-120);
    QTRY_COMPARE(bar->value(), 3);
    QTest::qWait(50);
    QCOMPARE(bar->value(), 3);
    turn(120);
    QTRY_COMPARE(bar->value(), 0);
    bar->setValue(bar->maximum() - 1);
    turn(-120);
    QTRY_COMPARE(bar->value(), bar->maximum());
}

QTEST_MAIN(tst_ScrollPlainTextEdit)
#include "tst_scrollplaintextedit.moc"
