#include "widgets/ctrltimestring.h"

#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "widgets/compoundcontrol.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>

ctrlTimeString::ctrlTimeString(QWidget *parent, int fid, QTime earliest, QTime latest,
                               QString value, int width)
    : ctrlTime(parent, fid), earliest(earliest), latest(latest)
{
    setObjectName(QStringLiteral("ctrlTimeString"));
    resize(255, 34);
    editTime = compoundControl::LineEdit(this, QStringLiteral("editTime"));
    // The edit has a fixed width; the rest of the row stays empty rather than a long button.
    QPushButton *button = compoundControl::Row(this, editTime, QStringLiteral("obj_Time"),
                                               QStringLiteral("time"), true);

    editTime->setFixedWidth(width);
    editTime->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("[0-2]{0,1}[0-9]{1}[: ]{1}[0-5]{0,1}[0-9]{1}")), editTime));
    if (!value.isEmpty())
        editTime->setText(value);
    connect(editTime, &QLineEdit::textChanged, this, &ctrlTimeString::timeChanged);
    connect(button, &QPushButton::clicked, this, &ctrlTimeString::setCurrentTime);
}

void ctrlTimeString::SetTime(QString time)
{
    const QTime read = readTime(time);
    if (read.isValid() && read >= earliest && read <= latest)
        editTime->setText(read.toString(Str::TimeFormatHM()));
    else
        editTime->clear();
}

QString ctrlTimeString::GetTimeStr(bool inner)
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const QString text = editTime->text().trimmed();
    if (!useful || text.isEmpty())
        return QString();
    const QString time = useful->GetTimeHint(text, inner);
    return time == QLatin1String("?") || time.isEmpty() ? QString() : time;
}

void ctrlTimeString::setCurrentTime()
{
    QTime now = QTime::currentTime();
    if (now < earliest)
        now = earliest;
    if (now > latest)
        now = latest;
    editTime->setText(now.toString(Str::TimeFormatHM()));
}

void ctrlTimeString::timeChanged(const QString &)
{
    emit TimeChanged(fid);
}
