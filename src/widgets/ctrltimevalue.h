#pragma once

#include "widgets/ctrltime.h"

#include <QTime>

class QTimeEdit;

// A time edit without spin buttons and a button that puts in the current time.
class ctrlTimeValue : public ctrlTime
{
    Q_OBJECT
public:
    ctrlTimeValue(QWidget *parent, int fid, QTime earliest, QTime latest, QString value, int width,
                  bool noWheel);

    void SetTime(QString time) override;
    QString GetTimeStr(bool inner) override;

public slots:
    void setCurrentTime() override;

private slots:
    void timeChanged(QTime time);

private:
    QTimeEdit *timeEdit;
};
