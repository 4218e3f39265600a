// The operations of the utility singleton that need fonts or widgets.
#include "formulas/usefulfunctions.h"

#include "widgets/wheeleater.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGraphicsEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QIcon>
#include <QImage>
#include <QImageWriter>
#include <QListWidget>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>

#include <cmath>

namespace {
const QString InvalidMark = QStringLiteral(" QWidget { background: rgb(255, 170, 170);}");
const QString AttentionMark = QStringLiteral(" QWidget { background: rgb(255, 248, 153);}");
const QString OneItemStyleSheet =
    QStringLiteral("QListView::item {  border-radius: 2px;  border: 1px solid #66666666; }");
constexpr int ThumbnailSide = 94;

void setMark(QWidget *widget, const QString &mark, bool on)
{
    const QString own = widget->styleSheet();
    if (on) {
        widget->setStyleSheet(own + mark);
        return;
    }
    QString rest = own;
    rest.remove(mark, Qt::CaseSensitive);
    // Setting an unchanged sheet would still re-polish the widget.
    if (rest != own)
        widget->setStyleSheet(rest);
}

template <typename Match>
void collectWidgets(QLayout *layout, const Match &match, QList<QWidget *> &out)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QLayout *nested = item->layout()) {
            collectWidgets(nested, match, out);
        } else if (QWidget *widget = item->widget()) {
            if (match(widget))
                out.append(widget);
            if (widget->layout())
                collectWidgets(widget->layout(), match, out);
        }
    }
}

void clearLayout(QLayout *layout)
{
    QList<QLayoutItem *> items;
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayoutItem *item = layout->itemAt(i))
            items.append(item);
    }
    for (QLayoutItem *item : qAsConst(items)) {
        if (QLayout *nested = item->layout()) {
            clearLayout(nested);
            // Taken out, a nested layout has no parent any more.
            layout->removeItem(item);
            delete nested;
        } else if (QWidget *widget = item->widget()) {
            layout->removeWidget(widget);
            delete widget;
        } else {
            // Spacers belong to nobody once they are out of the layout.
            layout->removeItem(item);
            delete item;
        }
    }
}
} // namespace

int usefulFunctions::GetDateWidth(const QString &family, unsigned int pointSize,
                                  bool withButton) const
{
    const QFont font(family, int(pointSize));
    const QFontMetrics metrics(font);
    double width = metrics.horizontalAdvance(QStringLiteral("09.09.2009----")) + 2 * m_density +
                   m_controlHeight;
    if (withButton)
        width += std::floor(m_controlHeight * 1.5);
    return int(width);
}

void usefulFunctions::Pink(QWidget *widget, bool on)
{
    if (usefulFunctions *useful = s_pInstance)
        useful->PinkStylesheet(widget, on);
}

void usefulFunctions::PinkStylesheet(QWidget *widget, bool on)
{
    setMark(widget, InvalidMark, on);
}

void usefulFunctions::YellowSs(QWidget *widget, bool on)
{
    setMark(widget, AttentionMark, on);
}

void usefulFunctions::AdjustButtons(const QList<QToolButton *> &buttons, bool sameWidth,
                                    bool minimumWidth)
{
    int widest = 0;
    for (QToolButton *button : buttons) {
        button->setToolButtonStyle(Qt::ToolButtonStyle(m_toolButtonStyle));
        button->setIconSize(m_iconSize);
        const QSize actual = button->icon().actualSize(m_iconSize, QIcon::Normal, QIcon::Off);
        if (actual.height() < m_iconSize.height()) {
            const QString source = button->property("iconSource").toString();
            const QPixmap picture = source.isEmpty() ? QPixmap() : QPixmap(source);
            // A missing picture file leaves the icon the button has.
            if (!picture.isNull())
                button->setIcon(
                    QIcon(picture.scaledToWidth(m_iconSize.height(), Qt::SmoothTransformation)));
        }
        if (sameWidth) {
            button->adjustSize();
            widest = qMax(widest, button->width());
        }
    }
    for (QToolButton *button : buttons) {
        if (sameWidth)
            button->setFixedWidth(widest);
        if (minimumWidth)
            button->setMinimumWidth(m_iconSize.width());
    }
}

void usefulFunctions::BindShortcut(QAbstractButton *button, const QKeySequence &sequence)
{
    auto *shortcut = new QShortcut(sequence, button);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(
        shortcut, &QShortcut::activated, button, [button] { button->animateClick(100); },
        Qt::DirectConnection);
}

void usefulFunctions::InstallWheelEater(QLayout *layout)
{
    if (!m_wheelEater)
        m_wheelEater = new wheelEater(this);
    static const char *const classes[] = {"QComboBox", "QSpinBox", "QDoubleSpinBox",
                                          "DoubleSpinBox", "MultiBox"};
    for (const char *name : classes) {
        const QList<QWidget *> widgets = GetWidgetsByClassName(layout, QLatin1String(name));
        for (QWidget *widget : widgets)
            widget->installEventFilter(m_wheelEater);
    }
}

QList<QWidget *> usefulFunctions::GetWidgetsByAccDesc(QLayout *layout, const QString &description)
{
    QList<QWidget *> found;
    collectWidgets(
        layout, [&](QWidget *w) { return w->accessibleDescription() == description; }, found);
    return found;
}

QList<QWidget *> usefulFunctions::GetWidgetsByClassName(QLayout *layout, QLatin1String className)
{
    QList<QWidget *> found;
    collectWidgets(
        layout,
        [&](QWidget *w) { return QLatin1String(w->metaObject()->className()) == className; },
        found);
    return found;
}

void usefulFunctions::ClearLayout(QBoxLayout *layout)
{
    clearLayout(layout);
}

void usefulFunctions::SetListWidgetFileProperties(QListWidget *list)
{
    // Icon mode first: it resets movement, flow and wrapping.
    list->setViewMode(QListView::IconMode);
    list->setAccessibleName(QStringLiteral("toolbox"));
    list->setFrameShape(QFrame::NoFrame);
    list->setDragDropMode(QAbstractItemView::NoDragDrop);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setMovement(QListView::Static);
    list->setFlow(QListView::LeftToRight);
    list->setResizeMode(QListView::Adjust);
    list->setSelectionRectVisible(false);
    list->setWrapping(true);
    list->setTextElideMode(Qt::ElideRight);
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    const int cell = 4 * m_controlHeight + 6;
    list->setGridSize(QSize(cell, cell));
    list->setMinimumSize(cell, cell);
    list->setIconSize(QSize(ThumbnailSide, ThumbnailSide));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
}

void usefulFunctions::SetListOneItemStyleSheet(QListWidget *list)
{
    list->setStyleSheet(list->count() == 1 ? OneItemStyleSheet : QString());
}

QImage usefulFunctions::ApplyEffectToImage(const QImage &source, QGraphicsEffect *effect,
                                           int extent)
{
    if (source.isNull()) {
        delete effect;
        return QImage();
    }
    if (!effect)
        return source;

    QGraphicsScene scene;
    auto *item = new QGraphicsPixmapItem(QPixmap::fromImage(source));
    item->setGraphicsEffect(effect);
    scene.addItem(item);

    QImage result(source.size() + QSize(2 * extent, 2 * extent), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    scene.render(&painter, QRectF(), QRectF(-extent, -extent, result.width(), result.height()));
    painter.end();
    return result;
}

bool usefulFunctions::MakeThumbnail(const QString &source, const QString &target,
                                    const QByteArray &format, int quality)
{
    const QImage image(source);
    if (image.isNull())
        return false;
    if (image.width() <= ThumbnailSide && image.height() <= ThumbnailSide)
        return QFile::copy(source, target);
    const QImage scaled =
        image.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImageWriter writer(target, format);
    writer.setQuality(quality);
    return writer.write(scaled);
}

QStringList usefulFunctions::GetSupportedImageFormats()
{
    if (m_imageFormats.isEmpty()) {
        const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
        for (const QByteArray &format : formats)
            m_imageFormats.append(QString::fromLocal8Bit(format).toLower());
    }
    return m_imageFormats;
}

QIcon usefulFunctions::GetSystemIcon(const QString &)
{
    return QIcon();
}
