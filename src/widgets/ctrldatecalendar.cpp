#include "widgets/ctrldatecalendar.h"

#include "formulas/usefulfunctions.h"
#include "widgets/wheeleater.h"

#include <QDateEdit>
#include <QHBoxLayout>

namespace {
QString displayFormat()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    return useful ? useful->DateFormat() : QStringLiteral("dd.MM.yyyy");
}
} // namespace

ctrlDateCalendar::ctrlDateCalendar(QWidget *parent, int fieldId, int width, bool wheelFilter)
    : QWidget(parent), fid(fieldId), dateEdit(new QDateEdit(this))
{
    setObjectName(QStringLiteral("ctrlDateCalendar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    dateEdit->setObjectName(QStringLiteral("dateEdit"));
    dateEdit->setCalendarPopup(true);
    dateEdit->setDisplayFormat(displayFormat());
    dateEdit->setDate(QDate::currentDate());
    if (width > 0)
        dateEdit->setFixedWidth(width);
    if (wheelFilter)
        dateEdit->installEventFilter(new wheelEater(this));
    layout->addWidget(dateEdit);
    setFocusProxy(dateEdit);
    connect(dateEdit, &QDateEdit::dateChanged, this,
            [this](const QDate &date) { emit DateChanged(fid, date); });
}

void ctrlDateCalendar::SetDate(const QDate &date)
{
    if (date.isValid())
        dateEdit->setDate(date);
}

QDate ctrlDateCalendar::GetDate() const
{
    return dateEdit->date();
}

QString ctrlDateCalendar::GetDateStr(bool dayNumber) const
{
    const QDate date = dateEdit->date();
    if (!date.isValid())
        return QString();
    return dayNumber ? QString::number(date.toJulianDay()) : date.toString(displayFormat());
}

void ctrlDateCalendar::SetFocus()
{
    dateEdit->setFocus(Qt::OtherFocusReason);
    dateEdit->setSelectedSection(dateEdit->sectionAt(0));
}
