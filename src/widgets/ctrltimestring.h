#pragma once

#include "widgets/ctrltime.h"

#include <QTime>

class QLineEdit;

// A typed time that a pattern checks: "9 5", "9:05" or "09:05".
class ctrlTimeString : public ctrlTime
{
    Q_OBJECT
public:
    ctrlTimeString(QWidget *parent, int fid, QTime earliest, QTime latest, QString value,
                   int width);

    void SetTime(QString time) override;
    QString GetTimeStr(bool inner) override;

public slots:
    void setCurrentTime() override;

private slots:
    void timeChanged(const QString &text);

private:
    QLineEdit *editTime;
    QTime earliest;
    QTime latest;
};
