#include "widgets/ctrldatecalendar.h"

#include "formulas/datetyping.h"
#include "formulas/usefulfunctions.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
QString displayFormat()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    return useful ? useful->DateFormat() : QStringLiteral("dd.MM.yyyy");
}
} // namespace

ctrlDateCalendar::ctrlDateCalendar(QWidget *parent, int fieldId, int width, bool)
    : QWidget(parent), fid(fieldId), dateEdit(new QLineEdit(this)),
      dropButton(new QPushButton(this)), editFormat(dateTyping::EditFormat(displayFormat()))
{
    setObjectName(QStringLiteral("ctrlDateCalendar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    dateEdit->setObjectName(QStringLiteral("dateEdit"));
    dateEdit->setAccessibleName(QStringLiteral("first"));
    dateEdit->setAlignment(Qt::AlignCenter);
    dateEdit->setInputMask(dateTyping::InputMask(editFormat));
    dropButton->setObjectName(QStringLiteral("dateDrop"));
    dropButton->setAccessibleName(QStringLiteral("last"));
    dropButton->setAccessibleDescription(QStringLiteral("date"));
    dropButton->setFocusPolicy(Qt::NoFocus);
    if (width > 0)
        setFixedWidth(width);
    layout->addWidget(dateEdit, 1);
    layout->addWidget(dropButton);
    setFocusProxy(dateEdit);
    SetDate(QDate::currentDate());
    shown = GetDate();
    dateEdit->installEventFilter(this);
    connect(dateEdit, &QLineEdit::textChanged, this, &ctrlDateCalendar::textChanged);
    connect(dropButton, &QPushButton::clicked, this, &ctrlDateCalendar::showCalendar);
}

void ctrlDateCalendar::SetDate(const QDate &date)
{
    if (date.isValid())
        dateEdit->setText(date.toString(editFormat));
}

QDate ctrlDateCalendar::GetDate() const
{
    return dateTyping::Read(dateEdit->displayText(), editFormat);
}

QString ctrlDateCalendar::GetDateStr(bool dayNumber) const
{
    const QDate date = GetDate();
    if (!date.isValid())
        return QString();
    return dayNumber ? QString::number(date.toJulianDay()) : date.toString(displayFormat());
}

void ctrlDateCalendar::SetFocus()
{
    dateEdit->setFocus(Qt::OtherFocusReason);
    const int day = editFormat.indexOf(QLatin1Char('d'));
    dateEdit->setSelection(qMax(0, day), day < 0 ? 0 : 2);
}

bool ctrlDateCalendar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != dateEdit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        selectOnRelease = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
        typedKeys.clear();
        break;
    case QEvent::MouseButtonPress:
        typedKeys.clear();
        break;
    case QEvent::MouseButtonRelease:
        // A date is typed whole from wherever the click landed; a drag keeps its selection.
        if (selectOnRelease && !dateEdit->hasSelectedText())
            dateEdit->selectAll();
        selectOnRelease = false;
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 ||
            (key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier))) {
            showCalendar();
            return true;
        }
        if (key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control ||
            key->key() == Qt::Key_Alt || key->key() == Qt::Key_AltGr || key->key() == Qt::Key_Meta)
            break;
        const QString text = key->text();
        if (text.size() != 1 || !text.at(0).isPrint()) {
            typedKeys.clear();
            break;
        }
        typedKeys += text;
        const QString whole = dateTyping::Typed(typedKeys, editFormat);
        if (whole.isEmpty())
            break;
        typedKeys.clear();
        dateEdit->setText(whole);
        dateEdit->setCursorPosition(whole.size());
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ctrlDateCalendar::textChanged()
{
    const QDate date = GetDate();
    if (date == shown)
        return;
    shown = date;
    emit DateChanged(fid, date);
}

void ctrlDateCalendar::showCalendar()
{
    auto *popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("datePopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QHBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *calendar = new QCalendarWidget(popup);
    calendar->setObjectName(QStringLiteral("calendar"));
    const QDate date = GetDate();
    calendar->setSelectedDate(date.isValid() ? date : QDate::currentDate());
    layout->addWidget(calendar);
    const auto pick = [this, popup](const QDate &picked) {
        SetDate(picked);
        popup->close();
        dateEdit->setFocus(Qt::PopupFocusReason);
    };
    connect(calendar, &QCalendarWidget::clicked, popup, pick);
    connect(calendar, &QCalendarWidget::activated, popup, pick);
    popup->adjustSize();
    // Below the control; above it where the screen ends.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (at.y() + popup->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - popup->width())));
    }
    popup->move(at);
    popup->show();
    calendar->setFocus(Qt::PopupFocusReason);
}
