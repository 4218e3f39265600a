#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QSet>
#include <QStringList>
#include <QVector>

// One page of a record list: a row per answer row, a column per list column and one empty
// last column. A row that came with the wrong number of cells stays blank. Cells give the
// record id in the user role, the column's alignment, the row's colour name in the background
// role and, in picture columns, the picture with the value as tooltip.
class listModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Row
    {
        int recId = -1;
        bool complete = false;
        QVector<QString> texts;
        QString colour;
        // Cells a derived list asked for beyond the shown ones.
        QStringList extra;
        // Shown before the first cell's text.
        QIcon icon;
    };

    explicit listModel(QObject *parent = nullptr);

    // The column headers (without the empty last one), alignments and picture columns.
    void SetColumns(const QStringList &headers, const QVector<int> &alignments,
                    const QSet<int> &pictureColumns);
    void SetHeaderToolTip(int column, const QString &tip);
    // A text wider, in the font, than its column's width (column to pixels) shows whole as
    // the cell's tooltip.
    void SetWidthTips(const QHash<int, int> &widths, const QFont &font);
    // Replaces the page; pictures are keyed by the lower-cased value.
    void SetRows(QVector<Row> rows, QHash<QString, QPixmap> pictures);
    void SetRowColour(int row, const QString &colour);
    void Clear();
    // A check box in the first column of every complete row.
    void SetCheckable(bool on) { m_checkable = on; }
    void SetAllChecked(bool on);
    QList<int> CheckedRows() const;

    const QStringList &Headers() const { return m_headers; }
    const QVector<int> &Alignments() const { return m_alignments; }
    const QSet<int> &PictureColumns() const { return m_pictureColumns; }
    const Row &RowAt(int row) const { return m_rows.at(row); }
    int RecId(int row) const;
    // The row of a record, -1 when it is not on the page.
    int RowOf(int recId) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static const char *const DefaultColour;

private:
    QStringList m_headers;
    QHash<int, QString> m_headerTips;
    QHash<int, int> m_tipWidths;
    QFont m_tipFont;
    QVector<int> m_alignments;
    QSet<int> m_pictureColumns;
    QVector<Row> m_rows;
    QHash<int, int> m_rowById;
    QHash<QString, QPixmap> m_pictures;
    QVector<bool> m_checked;
    bool m_checkable = false;
};
