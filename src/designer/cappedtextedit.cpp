#include "designer/cappedtextedit.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

cappedTextEdit::cappedTextEdit(int maxChars, QWidget *parent)
    : SmartPlainTextEdit(QString(), parent), m_max(maxChars)
{}

int cappedTextEdit::length() const
{
    // The document counts the end of its last paragraph as one more character.
    return document()->characterCount() - 1;
}

bool cappedTextEdit::Cut()
{
    if (m_cutting)
        return false;
    const int surplus = length() - m_max;
    if (surplus <= 0)
        return true;
    m_cutting = true;
    QTextCursor cursor = textCursor();
    const int end = cursor.position();
    if (end >= surplus) {
        cursor.setPosition(end - surplus);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    } else {
        // Nothing typed before the cursor to take back: the end goes instead.
        cursor.setPosition(m_max);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
    m_cutting = false;
    return true;
}

void cappedTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    const QTextCursor cursor = textCursor();
    const int kept = length() - (cursor.selectionEnd() - cursor.selectionStart());
    QString text = source->text();
    const int room = qMax(0, m_max - kept);
    if (text.size() > room) {
        text.truncate(room);
        if (!text.isEmpty() && text.at(text.size() - 1).isHighSurrogate())
            text.chop(1);
    }
    QMimeData fitting;
    fitting.setText(text);
    SmartPlainTextEdit::insertFromMimeData(&fitting);
}
