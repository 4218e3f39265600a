#include "widgets/scrollplaintextedit.h"

#include "formulas/usefulfunctions.h"
#include "widgets/ctrlsearch.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

namespace {
constexpr int WheelLines = 3;
constexpr int StepMilliseconds = 5;
} // namespace

scrollPlainTextEdit::scrollPlainTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    searchPopup = new ctrlSearch(this);
    searchPopup->hide();
    connect(searchPopup, &ctrlSearch::Find, this, &scrollPlainTextEdit::find);
    connect(searchPopup, &ctrlSearch::HideMe, this, &scrollPlainTextEdit::HideSearchPopup);
    installEventFilter(this);
    viewport()->installEventFilter(this);
    setAcceptDrops(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const int rowHeight = useful && useful->ControlHeight() > 0 ? useful->ControlHeight()
                                                                : fontMetrics().height() + 8;
    hint = QSize(50, 2 * rowHeight);
    // Any edit after a search pass makes its marks part of the user's text history.
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] {
        if (!inPass)
            passUndoSteps = -1;
    });
    scrollTimer.setInterval(StepMilliseconds);
    connect(&scrollTimer, &QTimer::timeout, this, &scrollPlainTextEdit::scrollStep);
}

bool scrollPlainTextEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this && watched != viewport())
        return QPlainTextEdit::eventFilter(watched, event);
    if (event->type() == QEvent::Wheel) {
        const int direction = static_cast<QWheelEvent *>(event)->angleDelta().y() > 0 ? -1 : 1;
        if ((pendingLines < 0) != (direction < 0))
            pendingLines = 0;
        pendingLines += direction * WheelLines;
        if (!scrollTimer.isActive())
            scrollTimer.start();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F && key->modifiers().testFlag(Qt::ControlModifier)) {
            showSearchPopup();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            HideSearchPopup();
            return true;
        }
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

void scrollPlainTextEdit::scrollStep()
{
    QScrollBar *bar = verticalScrollBar();
    const bool atEnd =
        pendingLines < 0 ? bar->value() <= bar->minimum() : bar->value() >= bar->maximum();
    if (pendingLines == 0 || atEnd) {
        pendingLines = 0;
        scrollTimer.stop();
        return;
    }
    const int step = pendingLines < 0 ? -1 : 1;
    bar->setSliderPosition(bar->sliderPosition() + step);
    pendingLines -= step;
    viewport()->update();
}

void scrollPlainTextEdit::showSearchPopup()
{
    const int barWidth = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    searchPopup->move(width() - 1 - searchPopup->width() - barWidth, 0);
    searchPopup->show();
    searchPopup->raise();
    searchPopup->setCursorInEdit();
}

void scrollPlainTextEdit::HideSearchPopup()
{
    searchPopup->hide();
    removeHighlight();
    setFocus(Qt::OtherFocusReason);
}

void scrollPlainTextEdit::removeHighlight()
{
    QTextDocument *doc = document();
    if (passUndoSteps >= 0 && doc->availableUndoSteps() == passUndoSteps) {
        inPass = true;
        doc->undo();
        inPass = false;
    }
    passUndoSteps = -1;
}

void scrollPlainTextEdit::find(QString text)
{
    if (text == searchText) {
        ++matchIndex;
    } else {
        matchIndex = 0;
        searchText = text;
    }
    if (text.isEmpty())
        return;
    removeHighlight();

    QTextDocument *doc = document();
    QTextCharFormat mark;
    mark.setBackground(QBrush(Qt::yellow, Qt::SolidPattern));
    QTextCursor target(doc);
    QTextCursor first;
    int count = 0;
    inPass = true;
    QTextCursor block(doc);
    block.beginEditBlock();
    QTextCursor match = doc->find(text, 0);
    while (!match.isNull()) {
        match.mergeCharFormat(mark);
        if (count == 0)
            first = match;
        if (count == matchIndex) {
            target = match;
            target.clearSelection();
        }
        ++count;
        if (match.atEnd())
            break;
        match = doc->find(text, match.selectionEnd());
    }
    if (matchIndex >= count) {
        matchIndex = 0;
        if (count > 0) {
            target = first;
            target.clearSelection();
        }
    }
    block.endEditBlock();
    inPass = false;
    passUndoSteps = count > 0 ? doc->availableUndoSteps() : -1;
    setTextCursor(target);
}
