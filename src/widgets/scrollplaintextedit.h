#pragma once

#include <QPlainTextEdit>
#include <QSize>
#include <QTimer>

class ctrlSearch;

// The editor of long texts: Ctrl+F searches and marks the matches, the wheel scrolls line by
// line, and Tab moves the focus.
class scrollPlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit scrollPlainTextEdit(QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize sizeHint() const override { return hint; }
    QSize minimumSizeHint() const override { return hint; }

    void showSearchPopup();

public slots:
    void HideSearchPopup();
    void find(QString text);

private:
    // Undoes the marks of the last search while they are still the last undo step.
    void removeHighlight();
    void scrollStep();

    QString searchText;
    int matchIndex = 0;
    ctrlSearch *searchPopup;
    QSize hint;
    // Undo steps of the document right after the last search pass; -1 without a pass.
    int passUndoSteps = -1;
    bool inPass = false;
    // Lines still to scroll: negative up, positive down; one per tick of the timer.
    int pendingLines = 0;
    QTimer scrollTimer;
};
