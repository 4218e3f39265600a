#pragma once

#include <QString>
#include <QWidget>

// Base of the time inputs of a Time field: the card sets and reads them alike. A time is kept
// as "HHmm" and shown as "HH:mm".
class ctrlTime : public QWidget
{
    Q_OBJECT
public:
    ctrlTime(QWidget *parent, int fid);

    virtual void SetTime(QString time);
    // Null when no time is chosen; "HHmm" when inner, "HH:mm" otherwise.
    virtual QString GetTimeStr(bool inner);

    int fid;

public slots:
    virtual void setCurrentTime();

signals:
    void TimeChanged(int fid);

protected:
    // Either stored form, else the display form.
    static QTime readTime(const QString &text);
    static QString format(bool inner);
    // The wheel over these widgets changes nothing.
    void eatWheel(const QList<QWidget *> &widgets);
};
