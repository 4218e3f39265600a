#pragma once

#include <QPlainTextEdit>
#include <QSize>

// A plain-text editor of a fixed, small size hint, so that property grids do not grow with
// their formulas and lists.
class SmartPlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    SmartPlainTextEdit(const QString &text, QWidget *parent);

    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};
