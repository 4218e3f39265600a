#pragma once

#include "widgets/ctrltime.h"

#include <QFont>
#include <QTime>

class QComboBox;

// An hour list and a minute list whose minutes follow a step within the field's range.
class ctrlTimeInterval : public ctrlTime
{
    Q_OBJECT
public:
    ctrlTimeInterval(QWidget *parent, int fid, QTime earliest, QTime latest, int step,
                     QString value, QFont font, bool noWheel);

    void SetTime(QString time) override;
    QString GetTimeStr(bool inner) override;

private slots:
    void timeHoursChanged(int index);
    void timeMinutesChanged(int index);

private:
    void chooseByData(QComboBox *box, int value);

    QComboBox *boxHours;
    QComboBox *boxMinutes;
    QTime earliest;
    QTime latest;
    int step;
};
