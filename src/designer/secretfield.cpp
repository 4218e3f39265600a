#include "designer/secretfield.h"

#include <QLineEdit>

secretField::secretField(QLineEdit *edit) : QObject(edit), m_edit(edit)
{
    // Text changes come before the cursor's: what these keep is the state before an edit.
    connect(edit, &QLineEdit::cursorPositionChanged, this, &secretField::remember);
    connect(edit, &QLineEdit::selectionChanged, this, &secretField::remember);
    connect(edit, &QLineEdit::textEdited, this, &secretField::edited);
}

void secretField::Load(const QString &stored)
{
    m_entry = secretEntry(stored);
    m_edit->setText(m_entry.Shown());
    remember();
}

QString secretField::Value() const
{
    return m_entry.Value(m_edit->text());
}

void secretField::remember()
{
    if (m_entry.Touched())
        return;
    m_start = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
    m_length = m_edit->hasSelectedText() ? m_edit->selectedText().size() : 0;
}

void secretField::edited(const QString &text)
{
    const QString shown = m_entry.Edited(text, m_start, m_length);
    if (shown != text)
        m_edit->setText(shown);
}
