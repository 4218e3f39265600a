#include "widgets/textgloweffect.h"

#include <QAbstractSlider>
#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <cstring>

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

// The smallest rectangle that holds every pixel that is not fully transparent; empty when none.
// Premultiplied, such a pixel is all zero bits: a row is compared whole, as most rows are empty.
QRect opaqueBounds(const QImage &image)
{
    Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    const QByteArray empty(width * int(sizeof(QRgb)), '\0');
    int top = -1, bottom = -1, left = width, right = -1;
    for (int row = 0; row < image.height(); ++row) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        if (std::memcmp(line, empty.constData(), size_t(empty.size())) == 0)
            continue;
        int first = 0;
        while (line[first] == 0)
            ++first;
        int last = width - 1;
        while (line[last] == 0)
            --last;
        if (top < 0)
            top = row;
        bottom = row;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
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

// The view's own pixels (text, selection, scroll bars) lie in a small part of it; the blur of
// the transparent rest would cost most of the time and change nothing.
QPixmap TextGlowEffect::glowAround(const QPixmap &source, QPoint *cut) const
{
    const QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect drawn = opaqueBounds(image);
    if (drawn.isEmpty())
        return QPixmap();
    // Far enough out for the blur's tail to have faded below a colour step. The blur halves the
    // picture first: the cut keeps the pixel pairs it averages where the whole view has them,
    // counting the border the shadow below adds around what it is given.
    const int reach = int(std::ceil(blurRadius())) + int(std::ceil(offset().manhattanLength()));
    const int pad = -boundingRectFor(QRectF(0, 0, 1, 1)).toAlignedRect().left();
    QRect crop = drawn.adjusted(-4 * reach, -4 * reach, 4 * reach, 4 * reach) & image.rect();
    // One column or row before the picture may be needed: the copy fills it transparent.
    if ((crop.left() - pad) % 2 != 0)
        crop.setLeft(crop.left() - 1);
    if ((crop.top() - pad) % 2 != 0)
        crop.setTop(crop.top() - 1);
    *cut = crop.topLeft();

    // The same drop shadow, drawn by Qt's own effect over the cut alone, in device pixels.
    QImage part = image.copy(crop);
    part.setDevicePixelRatio(1);
    QGraphicsScene scene;
    auto *item = new QGraphicsPixmapItem(QPixmap::fromImage(part));
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setBlurRadius(blurRadius());
    shadow->setOffset(offset());
    shadow->setColor(color());
    item->setGraphicsEffect(shadow);
    scene.addItem(item);
    QImage glow(part.size(), QImage::Format_ARGB32_Premultiplied);
    glow.fill(Qt::transparent);
    {
        QPainter into(&glow);
        const QRectF whole(QPointF(0, 0), QSizeF(part.size()));
        scene.render(&into, whole, whole);
    }
    glow.setDevicePixelRatio(source.devicePixelRatioF());
    return QPixmap::fromImage(std::move(glow));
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
        QPoint at;
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &at, PadToEffectiveBoundingRect);
        QPoint cut;
        m_picture = glowAround(source, &cut);
        m_origin = QPointF(at) + QPointF(cut) / source.devicePixelRatioF();
        m_transform = transform;
        m_device = device;
        m_deviceSize = deviceSize;
        m_valid = true;
    }
    if (m_picture.isNull())
        return;
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(m_origin, m_picture);
    painter->setWorldTransform(transform);
}
