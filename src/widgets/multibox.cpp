#include "widgets/multibox.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {
const QString Separator = QStringLiteral(", ");
const QString Ellipsis = QStringLiteral("...");
} // namespace

MultiBox::MultiBox(QWidget *parent) : QComboBox(parent)
{
    setAccessibleName(QStringLiteral("combo"));
    setMaxVisibleItems(50);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumContentsLength(10);
    // The menu-like delegate of some styles marks the current item, not the ticks.
    setItemDelegate(new QStyledItemDelegate(this));
    connect(model(), &QAbstractItemModel::rowsInserted, this, &MultiBox::makeCheckable);
    connect(model(), &QAbstractItemModel::dataChanged, this, &MultiBox::itemChanged);
    view()->viewport()->installEventFilter(this);
}

void MultiBox::makeCheckable(const QModelIndex &parent, int first, int last)
{
    auto *items = qobject_cast<QStandardItemModel *>(model());
    if (!items || parent.isValid())
        return;
    const QSignalBlocker blocker(items);
    for (int row = first; row <= last; ++row) {
        QStandardItem *item = items->item(row);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void MultiBox::setCheckedItems(const QStringList &items)
{
    {
        const QSignalBlocker blocker(model());
        for (int row = 0; row < count(); ++row) {
            const bool on = items.contains(itemText(row));
            setItemData(row, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        }
    }
    updateText();
}

QStringList MultiBox::getCheckedItems() const
{
    QStringList checked;
    for (int row = 0; row < count(); ++row) {
        if (itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked)
            checked << itemText(row);
    }
    return checked;
}

void MultiBox::setCheckedRows(const QList<int> &rows)
{
    {
        const QSignalBlocker blocker(model());
        for (int row = 0; row < count(); ++row)
            setItemData(row, rows.contains(row) ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    updateText();
}

QList<int> MultiBox::getCheckedRows() const
{
    QList<int> checked;
    for (int row = 0; row < count(); ++row) {
        if (itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked)
            checked << row;
    }
    return checked;
}

bool MultiBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != view()->viewport())
        return QComboBox::eventFilter(watched, event);
    // A press ticks; the release would close the pop-up and pick a current item, so it ends
    // here.
    if (event->type() == QEvent::MouseButtonPress) {
        const QModelIndex index = view()->indexAt(static_cast<QMouseEvent *>(event)->pos());
        if (index.isValid()) {
            const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model()->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease ||
        event->type() == QEvent::MouseButtonDblClick)
        return true;
    return QComboBox::eventFilter(watched, event);
}

void MultiBox::itemChanged()
{
    updateText();
    emit Changed(m_displayText);
}

void MultiBox::updateText()
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const int room =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
            .width();
    QString text = getCheckedItems().join(Separator);
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(text) > room) {
        while (!text.isEmpty() && metrics.horizontalAdvance(text + Ellipsis) > room)
            text.chop(1);
        text += Ellipsis;
    }
    m_displayText = text;
    update();
}

void MultiBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = m_displayText;
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void MultiBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    updateText();
}
