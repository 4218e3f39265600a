#include "widgets/ctrltimeinterval.h"

#include "core/str.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {
QComboBox *makeBox(QWidget *parent, const QString &name, const QFont &font)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(QStringLiteral("combo"));
    // Five characters wide: the numbers are shorter, so both boxes size to this.
    box->setMinimumContentsLength(5);
    box->setFont(font);
    box->view()->setTextElideMode(Qt::ElideNone);
    return box;
}
} // namespace

ctrlTimeInterval::ctrlTimeInterval(QWidget *parent, int fid, QTime earliest, QTime latest, int step,
                                   QString value, QFont font, bool noWheel)
    // A step below one minute would never reach the end of the hour.
    : ctrlTime(parent, fid), earliest(earliest), latest(latest), step(qMax(1, step))
{
    setObjectName(QStringLiteral("ctrlTimeInterval"));
    resize(294, 34);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    boxHours = makeBox(this, QStringLiteral("boxHours"), font);
    auto *label = new QLabel(QStringLiteral(":"), this);
    label->setObjectName(QStringLiteral("label"));
    boxMinutes = makeBox(this, QStringLiteral("boxMinutes"), font);
    boxMinutes->setEnabled(false);
    layout->addWidget(boxHours, 1);
    layout->addWidget(label);
    layout->addWidget(boxMinutes, 1);

    boxHours->addItem(QString());
    for (int hour = earliest.hour(); hour <= latest.hour(); ++hour)
        boxHours->addItem(QString::number(hour).rightJustified(3, QLatin1Char(' ')), hour);
    boxHours->setMaxVisibleItems(boxHours->count());
    boxMinutes->setMaxVisibleItems(13);

    if (noWheel)
        eatWheel({boxHours, boxMinutes});
    connect(boxHours, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ctrlTimeInterval::timeHoursChanged);
    connect(boxMinutes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ctrlTimeInterval::timeMinutesChanged);
    if (!value.isEmpty()) {
        const QTime time = QTime::fromString(value, Str::TimeFormatHM());
        if (time.isValid()) {
            chooseByData(boxHours, time.hour());
            chooseByData(boxMinutes, time.minute());
        }
    }
}

void ctrlTimeInterval::chooseByData(QComboBox *box, int value)
{
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
}

void ctrlTimeInterval::SetTime(QString time)
{
    const QTime read = readTime(time);
    if (!read.isValid()) {
        boxHours->setCurrentIndex(0);
        return;
    }
    chooseByData(boxHours, read.hour());
    chooseByData(boxMinutes, read.minute());
}

QString ctrlTimeInterval::GetTimeStr(bool inner)
{
    const QString hour = boxHours->currentText().trimmed();
    const QString minute = boxMinutes->currentText().trimmed();
    if (hour.isEmpty() || minute.isEmpty() || !boxMinutes->isEnabled())
        return QString();
    return QTime(hour.toInt(), minute.toInt()).toString(format(inner));
}

void ctrlTimeInterval::timeHoursChanged(int index)
{
    boxMinutes->setEnabled(index > 0);
    if (index <= 0) {
        emit TimeChanged(fid);
        return;
    }
    const int hour = boxHours->currentText().trimmed().toInt();
    int remembered = boxMinutes->currentIndex();
    if (remembered == -1)
        remembered = 1;
    boxMinutes->clear();
    boxMinutes->addItem(QString());
    for (int minute = 0; minute <= 59; minute += step) {
        const QTime time(hour, minute);
        if (time > latest)
            break;
        if (time >= earliest)
            boxMinutes->addItem(QString::number(minute)
                                    .rightJustified(2, QLatin1Char('0'))
                                    .prepend(QLatin1Char(' ')),
                                minute);
    }
    if (remembered < boxMinutes->count())
        boxMinutes->setCurrentIndex(remembered);
}

void ctrlTimeInterval::timeMinutesChanged(int)
{
    emit TimeChanged(fid);
}
