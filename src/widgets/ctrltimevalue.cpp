#include "widgets/ctrltimevalue.h"

#include "core/str.h"
#include "widgets/compoundcontrol.h"

#include <QPushButton>
#include <QTimeEdit>

ctrlTimeValue::ctrlTimeValue(QWidget *parent, int fid, QTime earliest, QTime latest, QString value,
                             int width, bool noWheel)
    : ctrlTime(parent, fid)
{
    setObjectName(QStringLiteral("ctrlTimeValue"));
    resize(255, 34);
    timeEdit = new QTimeEdit(this);
    timeEdit->setObjectName(QStringLiteral("timeEdit"));
    timeEdit->setDisplayFormat(QStringLiteral("H:mm"));
    timeEdit->setAlignment(Qt::AlignCenter);
    timeEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    QPushButton *button = compoundControl::Row(this, timeEdit, QStringLiteral("obj_Time"),
                                               QStringLiteral("time"), true);

    timeEdit->setMinimumTime(earliest);
    // The whole latest minute can be reached.
    timeEdit->setMaximumTime(QTime(latest.hour(), latest.minute(), 59));
    timeEdit->setFixedWidth(width);
    if (value.isEmpty()) {
        setCurrentTime();
    } else {
        const QTime time = QTime::fromString(value, Str::TimeFormatHM());
        if (time.isValid())
            timeEdit->setTime(time);
    }
    if (noWheel)
        eatWheel({timeEdit});
    connect(timeEdit, &QTimeEdit::timeChanged, this, &ctrlTimeValue::timeChanged);
    connect(button, &QPushButton::clicked, this, &ctrlTimeValue::setCurrentTime);
}

void ctrlTimeValue::SetTime(QString time)
{
    const QTime read = readTime(time);
    if (read.isValid())
        timeEdit->setTime(read);
}

QString ctrlTimeValue::GetTimeStr(bool inner)
{
    return timeEdit->time().toString(format(inner));
}

void ctrlTimeValue::setCurrentTime()
{
    timeEdit->setTime(QTime::currentTime());
}

void ctrlTimeValue::timeChanged(QTime)
{
    emit TimeChanged(fid);
}
