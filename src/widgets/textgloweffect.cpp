#include "widgets/textgloweffect.h"

#include <QAbstractSlider>
#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QTextEdit>

#include <cmath>

namespace {
// What may change how the view looks without a signal of its document or scroll bars.
bool changesLook(QEvent::Type type)
{
    switch (type) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::LocaleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ActivationChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::Polish:
        return true;
    default:
        return false;
    }
}
} // namespace

TextGlowEffect::TextGlowEffect(QTextEdit *view) : QGraphicsDropShadowEffect(view), m_view(view)
{
    watch(view);
    QTextDocument *document = view->document();
    connect(document, &QTextDocument::contentsChanged, this, &TextGlowEffect::invalidate);
    connect(document->documentLayout(), &QAbstractTextDocumentLayout::update, this,
            &TextGlowEffect::invalidate);
    connect(view, &QTextEdit::selectionChanged, this, &TextGlowEffect::invalidate);
    connect(view, &QTextEdit::cursorPositionChanged, this, &TextGlowEffect::invalidate);
    connect(this, &QGraphicsDropShadowEffect::blurRadiusChanged, this, &TextGlowEffect::invalidate);
    connect(this, &QGraphicsDropShadowEffect::colorChanged, this, &TextGlowEffect::invalidate);
    connect(this, &QGraphicsDropShadowEffect::offsetChanged, this, &TextGlowEffect::invalidate);
    view->setGraphicsEffect(this);
}

void TextGlowEffect::watch(QObject *object)
{
    object->installEventFilter(this);
    if (auto *slider = qobject_cast<QAbstractSlider *>(object)) {
        connect(slider, &QAbstractSlider::valueChanged, this, &TextGlowEffect::invalidate);
        connect(slider, &QAbstractSlider::rangeChanged, this, &TextGlowEffect::invalidate);
    }
    for (QObject *child : object->children())
        if (child->isWidgetType())
            watch(child);
}

bool TextGlowEffect::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            watch(child);
    }
    if (changesLook(event->type()))
        invalidate();
    return QGraphicsDropShadowEffect::eventFilter(watched, event);
}

void TextGlowEffect::invalidate()
{
    if (!m_valid)
        return;
    m_valid = false;
    m_picture = QPixmap();
    // No repaint of its own: whatever changed the view schedules one, and an input event that
    // changed nothing would otherwise blur the whole view again.
}

void TextGlowEffect::sourceChanged(ChangeFlags flags)
{
    invalidate();
    QGraphicsDropShadowEffect::sourceChanged(flags);
}

void TextGlowEffect::draw(QPainter *painter)
{
    // No text, nothing to glow around: a start page without news would blur a whole window
    // of transparent pixels.
    if (m_view->document()->isEmpty()) {
        drawSource(painter);
        return;
    }
    const QTransform transform = painter->worldTransform();
    // Anything but a move is drawn afresh each time: the picture is kept in device pixels.
    // Without blur or offset the base class draws the view itself, nothing to keep.
    if (transform.type() > QTransform::TxTranslate || (blurRadius() <= 0 && offset().isNull())) {
        QGraphicsDropShadowEffect::draw(painter);
        return;
    }
    const QPaintDevice *device = painter->device();
    const QSize deviceSize(device->width(), device->height());
    if (!m_valid || transform != m_transform || device != m_device || deviceSize != m_deviceSize) {
        // The base class draws in device coordinates; a window over the picture's area
        // makes it draw into the picture instead, the same pixels.
        const int margin = int(std::ceil(blurRadius())) + int(std::ceil(offset().manhattanLength()));
        const QRect area = transform.mapRect(boundingRect())
                               .toAlignedRect()
                               .adjusted(-margin, -margin, margin, margin);
        const qreal ratio = device->devicePixelRatioF();
        QPixmap picture(area.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            QPainter into(&picture);
            into.setRenderHints(painter->renderHints());
            into.setWindow(QRect(area.topLeft(), area.size()));
            into.setViewport(QRect(QPoint(0, 0), area.size()));
            QGraphicsDropShadowEffect::draw(&into);
        }
        m_picture = picture;
        m_origin = area.topLeft();
        m_transform = transform;
        m_device = device;
        m_deviceSize = deviceSize;
        m_valid = true;
    }
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(m_origin, m_picture);
    painter->setWorldTransform(transform);
}
