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

void cappedTextEdit::Load(const QString &text)
{
    setPlainText(text);
    m_loaded = length();
}

int cappedTextEdit::room() const
{
    return qMax(m_max, m_loaded);
}

bool cappedTextEdit::Cut()
{
    if (m_cutting)
        return false;
    const int surplus = length() - room();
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
        cursor.setPosition(room());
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
    const int free = qMax(0, room() - kept);
    if (text.size() > free) {
        text.truncate(free);
        if (!text.isEmpty() && text.at(text.size() - 1).isHighSurrogate())
            text.chop(1);
    }
    QMimeData fitting;
    fitting.setText(text);
    SmartPlainTextEdit::insertFromMimeData(&fitting);
}
