#include "widgets/ctrltimelist.h"

#include "core/str.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QTime>

ctrlTimeList::ctrlTimeList(QWidget *parent, int fid, QStringList times, QString value, QFont font,
                           bool noWheel)
    : ctrlTime(parent, fid)
{
    setObjectName(QStringLiteral("ctrlTimeList"));
    resize(255, 34);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    boxTime = new QComboBox(this);
    boxTime->setObjectName(QStringLiteral("boxTime"));
    boxTime->setAccessibleName(QStringLiteral("combo"));
    boxTime->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    boxTime->setMinimumContentsLength(6);
    boxTime->setFont(font);
    boxTime->view()->setTextElideMode(Qt::ElideNone);
    layout->addWidget(boxTime);

    boxTime->addItem(QString());
    boxTime->addItems(times);
    boxTime->setMaxVisibleItems(boxTime->count());
    if (!value.isEmpty()) {
        const int index = boxTime->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            boxTime->setCurrentIndex(index);
    }
    if (noWheel)
        eatWheel({boxTime});
    connect(boxTime, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ctrlTimeList::timeIndexChanged);
}

void ctrlTimeList::SetTime(QString time)
{
    const QTime read = readTime(time);
    int index = -1;
    if (read.isValid()) {
        const Qt::MatchFlags exact = Qt::MatchExactly | Qt::MatchCaseSensitive;
        index = boxTime->findText(read.toString(Str::TimeFormatHM()), exact);
        if (index < 0)
            index = boxTime->findText(read.toString(QStringLiteral("H:mm")), exact);
    }
    boxTime->setCurrentIndex(qMax(0, index));
}

QString ctrlTimeList::GetTimeStr(bool inner)
{
    const QString text = boxTime->currentText();
    if (text.isEmpty())
        return QString();
    QTime time = QTime::fromString(text, Str::TimeFormatHM());
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("H:mm"));
    return time.isValid() ? time.toString(format(inner)) : QString();
}

void ctrlTimeList::timeIndexChanged(int)
{
    emit TimeChanged(fid);
}
