#pragma once

#include <QDate>
#include <QWidget>

class QLineEdit;
class QPushButton;

// The date of a Date field in calendar view: a date typed over a mask in the display date
// format, and a button that drops a calendar down. It starts on today. A typed text that is no
// existing date stays as typed: the control then holds no date until it is corrected.
class ctrlDateCalendar : public QWidget
{
    Q_OBJECT
public:
    // The typed line ignores the mouse wheel anyway; wheelFilter is kept for the callers.
    ctrlDateCalendar(QWidget *parent, int fieldId, int width, bool wheelFilter);

    // An invalid date changes nothing.
    void SetDate(const QDate &date);
    // The date the text stands for; invalid while it stands for none.
    QDate GetDate() const;
    bool HoldsDate() const { return GetDate().isValid(); }
    // The Julian day number, or the date in the display date format; empty without a date.
    QString GetDateStr(bool dayNumber) const;
    // Focuses the edit with its day part selected.
    void SetFocus();

    bool eventFilter(QObject *watched, QEvent *event) override;

    int fid;

signals:
    // The date the text stands for changed (invalid: it stands for none any more).
    void DateChanged(int fieldId, QDate date);

private:
    void textChanged();
    void showCalendar();

    QLineEdit *dateEdit;
    QPushButton *dropButton;
    QString editFormat;
    QDate shown;
    // The click that brought the focus in selects the whole date once it is released.
    bool selectOnRelease = false;
    // The keys typed since the cursor was last placed: once they make up a whole date, it is
    // the date, wherever the typing began.
    QString typedKeys;
};
