#include "runtime/listmodel.h"

#include <QFontMetrics>

#include <utility>

const char *const listModel::DefaultColour = "#66ffffff";

listModel::listModel(QObject *parent) : QAbstractTableModel(parent) {}

void listModel::SetColumns(const QStringList &headers, const QVector<int> &alignments,
                           const QSet<int> &pictureColumns)
{
    beginResetModel();
    m_headers = headers;
    m_alignments = alignments;
    m_pictureColumns = pictureColumns;
    endResetModel();
}

void listModel::SetHeaderToolTip(int column, const QString &tip)
{
    m_headerTips.insert(column, tip);
}

void listModel::SetWidthTips(const QHash<int, int> &widths, const QFont &font)
{
    m_tipWidths = widths;
    m_tipFont = font;
}

void listModel::SetRows(QVector<Row> rows, QHash<QString, QPixmap> pictures)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_pictures = std::move(pictures);
    m_rowById.clear();
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        // A row of no record (a totals row) is never a row to select.
        if (m_rows.at(i).complete && m_rows.at(i).recId != -1)
            m_rowById.insert(m_rows.at(i).recId, i);
    }
    m_checked = QVector<bool>(m_rows.size(), false);
    endResetModel();
}

void listModel::SetRowColour(int row, const QString &colour)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].colour = colour;
}

void listModel::Clear()
{
    SetRows({}, {});
}

void listModel::SetAllChecked(bool on)
{
    for (int i = 0; i < m_rows.size(); ++i)
        m_checked[i] = on && m_rows.at(i).complete;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, 0), {Qt::CheckStateRole});
}

QList<int> listModel::CheckedRows() const
{
    QList<int> rows;
    for (int i = 0; i < m_checked.size(); ++i) {
        if (m_checked.at(i))
            rows << i;
    }
    return rows;
}

int listModel::RecId(int row) const
{
    if (row < 0 || row >= m_rows.size() || !m_rows.at(row).complete)
        return -1;
    return m_rows.at(row).recId;
}

int listModel::RowOf(int recId) const
{
    return m_rowById.value(recId, -1);
}

int listModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int listModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_headers.size() + 1;
}

QVariant listModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const Row &row = m_rows.at(index.row());
    const int column = index.column();
    if (!row.complete || column >= m_headers.size())
        return QVariant();
    const bool picture = m_pictureColumns.contains(column);
    const QString text = row.texts.value(column);
    switch (role) {
    case Qt::DisplayRole:
        return picture ? QVariant() : QVariant(text);
    case Qt::UserRole:
        return row.recId;
    case Qt::TextAlignmentRole:
        return m_alignments.value(column, int(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        return row.colour.isEmpty() ? QString::fromLatin1(DefaultColour) : row.colour;
    case Qt::DecorationRole:
        if (picture) {
            const auto found = m_pictures.constFind(text.toLower());
            if (found != m_pictures.constEnd())
                return *found;
        }
        if (column == 0 && !row.icon.isNull())
            return row.icon;
        return QVariant();
    case Qt::ToolTipRole:
        if (picture && m_pictures.contains(text.toLower()))
            return text;
        if (!picture && m_tipWidths.contains(column) && !text.isEmpty() &&
            QFontMetrics(m_tipFont).horizontalAdvance(text) > m_tipWidths.value(column))
            return text;
        return QVariant();
    case Qt::CheckStateRole:
        if (m_checkable && column == 0)
            return m_checked.value(index.row()) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    default:
        return QVariant();
    }
}

bool listModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !m_checkable || index.column() != 0 ||
        index.row() >= m_rows.size() || !m_rows.at(index.row()).complete)
        return false;
    m_checked[index.row()] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant listModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headers.value(section);
    if (role == Qt::ToolTipRole && m_headerTips.contains(section))
        return m_headerTips.value(section);
    return QVariant();
}

Qt::ItemFlags listModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (m_checkable && index.column() == 0 && index.row() < m_rows.size() &&
        m_rows.at(index.row()).complete)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
