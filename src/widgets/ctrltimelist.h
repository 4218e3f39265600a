#pragma once

#include "widgets/ctrltime.h"

#include <QFont>
#include <QStringList>

class QComboBox;

// A list of fixed times after an empty item.
class ctrlTimeList : public ctrlTime
{
    Q_OBJECT
public:
    ctrlTimeList(QWidget *parent, int fid, QStringList times, QString value, QFont font,
                 bool noWheel);

    void SetTime(QString time) override;
    QString GetTimeStr(bool inner) override;

private slots:
    void timeIndexChanged(int index);

private:
    QComboBox *boxTime;
};
