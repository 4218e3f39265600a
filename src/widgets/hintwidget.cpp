#include "widgets/hintwidget.h"

#include "widgets/safelinks.h"

#include <QApplication>
#include <QColor>
#include <QDesktopWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int BackgroundAlpha = 180;
constexpr int MaxTextWidth = 480;
} // namespace

hintWidget::hintWidget(const QString &backgroundColour, QWidget *parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("hintWidget"));
    setAttribute(Qt::WA_TranslucentBackground);
    QColor colour(backgroundColour);
    if (!colour.isValid())
        colour = QColor(Qt::white);
    colour.setAlpha(BackgroundAlpha);
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("hintFrame"));
    box->setStyleSheet(QStringLiteral("QFrame#hintFrame { background: %1; border: 1px solid "
                                      "#66666666; border-radius: 4px; }")
                           .arg(colour.name(QColor::HexArgb)));
    m_label->setObjectName(QStringLiteral("hintText"));
    m_label->setTextFormat(Qt::RichText);
    m_label->setWordWrap(false);
    m_label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // A hint shows record data: its links open only when they are safe.
    m_label->setOpenExternalLinks(false);
    connect(m_label, &QLabel::linkActivated, this,
            [](const QString &link) { safeLinks::Open(QUrl(link)); });
    auto *inner = new QVBoxLayout(box);
    inner->setContentsMargins(9, 6, 9, 6);
    inner->addWidget(m_label);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
}

QString hintWidget::Text() const
{
    return m_label->text();
}

void hintWidget::Show(const QString &text, const QRect &anchor, bool above)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    shown.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    m_label->setText(shown);
    m_label->setWordWrap(false);
    if (m_label->sizeHint().width() > MaxTextWidth) {
        m_label->setWordWrap(true);
        m_label->setFixedWidth(MaxTextWidth);
    } else {
        m_label->setMinimumWidth(0);
        m_label->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    adjustSize();

    QScreen *screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QPoint at(anchor.left(), above ? anchor.top() - height() : anchor.bottom() + 1);
    // Flip to the other side of the anchor when there is no room, then clamp to the screen.
    if (!above && at.y() + height() > area.bottom() + 1)
        at.setY(anchor.top() - height());
    if (above && at.y() < area.top())
        at.setY(anchor.bottom() + 1);
    at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - width())));
    at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() + 1 - height())));
    move(at);
    show();
    raise();
}
