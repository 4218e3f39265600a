#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// The date of a Date field in text view: a typed date and, beside it, the date it completes
// to in the display date format ("?" when it does not read). Read-only it only shows.
class ctrlDateString : public QWidget
{
    Q_OBJECT
public:
    ctrlDateString(QWidget *parent, int fieldId, int width, bool readOnly, const QString &hint);

    // The typed text; the completion follows.
    void SetDateStr(const QString &text);
    QString GetText() const;
    // The completed date; empty when nothing or nothing readable is typed.
    QString GetDateStr() const;
    // The text beside the edit.
    void SetHint(const QString &hint);
    QString GetHint() const;
    void SetFocus();

    int fid;

signals:
    // The completion of the typed text ("?" when it does not read, empty when nothing).
    void DateChanged(int fieldId, QString hint);

private:
    void textChanged(const QString &text);

    QLineEdit *lineEdit;
    QLabel *hintLabel;
    bool readOnly;
};
