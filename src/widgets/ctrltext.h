#pragma once

#include "core/enums2.h"

#include <QWidget>

class QPushButton;
class scrollPlainTextEdit;
class windowHost;

// The command text of an Executable field with a button that asks to run it. With a line
// count other than 0 the text box has a fixed height of that many lines.
class ctrlText : public QWidget
{
    Q_OBJECT
public:
    ctrlText(QWidget *parent, windowHost *host, int lineCount, Enums2::ExecMode mode, bool console);

    void SetText(const QString &text);
    QString GetText() const;

    Enums2::ExecMode mode;
    bool console;

signals:
    // The run button was pressed with this command text.
    void Run(QString command);

private:
    scrollPlainTextEdit *textEdit;
    QPushButton *runButton;
};
