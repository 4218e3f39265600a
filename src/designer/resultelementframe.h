#pragma once

#include <QString>
#include <QStringList>

class ContextMenu;
class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class sizeSavingDialog;
class windowHost;

// What the editors of a result form's columns, calculations and final calculations share:
// the frame (size memory, translated texts, icons, Save and Cancel with their keys), the
// total-mode buttons and the brackets that make a selected name an operand.
class resultElementFrame
{
public:
    resultElementFrame() = delete;

    // Translates the dialog's title, tab, labels, buttons, tool tips and placeholders (the
    // label named "label" keeps its text), sizes it by its object name and dresses Save and
    // Cancel; Cancel rejects, Enter, Return and the standard Save key click Save.
    static void Build(sizeSavingDialog *dialog, windowHost *window, QTabWidget *tabs,
                      const QString &tabIcon, QToolButton *save, QToolButton *cancel);

    // Checks the button of the total mode: "no" for 0 and any unknown mode.
    static void ShowTotal(int mode, QAbstractButton *bottom, QAbstractButton *row,
                          QAbstractButton *none);
    static int CheckedTotal(const QAbstractButton *bottom, const QAbstractButton *row);

    // Replaces the selection by itself in square brackets, the cursor after the closing one.
    static void Bracket(QPlainTextEdit *edit);
    static void Bracket(QLineEdit *edit);

    // The formula menu of an edit, made a child of its window: Copy, Paste, Select all (left
    // out with withSelectAll false) and Square brackets, shown without blocking half a line
    // below a right-click.
    static ContextMenu *FormulaMenu(QPlainTextEdit *edit, const QString &objectName);
    static ContextMenu *FormulaMenu(QLineEdit *edit, const QString &objectName, bool withSelectAll);

    // Marks the name edit while the prefixed name typed in either edit is among taken.
    static void MarkName(QLineEdit *name, QLineEdit *prefix, const QStringList *taken);
    // Save's check of an element's name against the names taken but its own; a refused name
    // is marked.
    static bool NameAccepted(QLineEdit *name, QLineEdit *prefix, const QString &ownName,
                             const QStringList &taken);
};
