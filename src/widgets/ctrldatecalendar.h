#pragma once

#include <QDate>
#include <QWidget>

class QDateEdit;

// The date of a Date field in calendar view: a date edit in the display date format with a
// calendar that drops down. It always holds a date; it starts on today.
class ctrlDateCalendar : public QWidget
{
    Q_OBJECT
public:
    // With wheelFilter the mouse wheel does not change the date.
    ctrlDateCalendar(QWidget *parent, int fieldId, int width, bool wheelFilter);

    // An invalid date changes nothing.
    void SetDate(const QDate &date);
    QDate GetDate() const;
    // The Julian day number, or the date in the display date format.
    QString GetDateStr(bool dayNumber) const;
    // Focuses the edit with its day part selected.
    void SetFocus();

    int fid;

signals:
    void DateChanged(int fieldId, QDate date);

private:
    QDateEdit *dateEdit;
};
