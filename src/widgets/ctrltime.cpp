#include "widgets/ctrltime.h"

#include "core/str.h"
#include "widgets/wheeleater.h"

#include <QTime>

ctrlTime::ctrlTime(QWidget *parent, int fid) : QWidget(parent), fid(fid) {}

void ctrlTime::SetTime(QString) {}

QString ctrlTime::GetTimeStr(bool)
{
    return QString();
}

void ctrlTime::setCurrentTime() {}

QTime ctrlTime::readTime(const QString &text)
{
    QTime time = QTime::fromString(text, Str::TimeFormatInner());
    if (!time.isValid())
        time = QTime::fromString(text, Str::TimeFormatHM());
    return time;
}

QString ctrlTime::format(bool inner)
{
    return inner ? Str::TimeFormatInner() : Str::TimeFormatHM();
}

void ctrlTime::eatWheel(const QList<QWidget *> &widgets)
{
    auto *eater = new wheelEater(this);
    for (QWidget *widget : widgets)
        widget->installEventFilter(eater);
}
