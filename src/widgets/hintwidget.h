#pragma once

#include <QFrame>

class QLabel;

// A floating hint in rich text, shown beside an anchor rectangle and kept on the screen; it
// closes at the next click elsewhere.
class hintWidget : public QFrame
{
    Q_OBJECT
public:
    hintWidget(const QString &backgroundColour, QWidget *parent = nullptr);

    // The anchor is in screen coordinates; above puts the hint over it instead of below.
    void Show(const QString &text, const QRect &anchor, bool above);
    QString Text() const;

private:
    QLabel *m_label;
};
