#include "widgets/ctrlcolorpicker.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

ctrlColorPicker::ctrlColorPicker(QWidget *parent, bool light) : QDialog(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("ctrlColorPicker"));
    setFixedSize(290, 194);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    tableColor = new QTableWidget(8, 12, this);
    tableColor->setObjectName(QStringLiteral("tableColor"));
    tableColor->setFrameShape(QFrame::NoFrame);
    tableColor->setFrameShadow(QFrame::Plain);
    tableColor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableColor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableColor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableColor->setSelectionMode(QAbstractItemView::NoSelection);
    tableColor->horizontalHeader()->hide();
    tableColor->verticalHeader()->hide();
    // The style's minimum section would make the cells wider than the pop-up.
    tableColor->horizontalHeader()->setMinimumSectionSize(1);
    tableColor->verticalHeader()->setMinimumSectionSize(1);
    layout->addWidget(tableColor);
    for (int row = 0; row < 8; ++row)
        tableColor->setRowHeight(row, 24);

    fillRow(0, {"#fff", "#e9e9e9", "#d3d3d3", "#bdbdbd", "#a7a7a7", "#919191", "#7b7b7b", "#656565",
                "#4f4f4f", "#393939", "#232323", "#000"});
    fillRow(1, {"#ded7f2", "#b4cbe7", "#d3e0ef", "#d8bfd8", "#5a877a", "#00a269", "#046157",
                "#788396", "#14afc1", "#698cc0", "#456798", "#191970"});
    if (light)
        initLightPalette();
    else
        initDarkPalette();
    connect(tableColor, &QTableWidget::itemClicked, this, &ctrlColorPicker::itemClicked);
}

void ctrlColorPicker::fillRow(int row, const QStringList &colors)
{
    for (int column = 0; column < colors.size(); ++column) {
        tableColor->setColumnWidth(column, 24);
        auto *item = new QTableWidgetItem;
        item->setBackground(QBrush(QColor(colors.at(column))));
        tableColor->setItem(row, column, item);
    }
}

void ctrlColorPicker::initLightPalette()
{
    for (int row = 2; row < 8; ++row) {
        QStringList colors;
        for (int column = 0; column < 12; ++column)
            colors << QColor::fromHsl(28 * column, 255, 11 * row + 175).name();
        fillRow(row, colors);
    }
}

void ctrlColorPicker::initDarkPalette()
{
    for (int row = 2; row < 8; ++row) {
        QStringList colors;
        for (int column = 0; column < 12; ++column)
            colors << QColor::fromHsl(31 * column, 255, 11 * row + 35).name();
        fillRow(row, colors);
    }
}

void ctrlColorPicker::itemClicked(QTableWidgetItem *item)
{
    emit SetColor(item->background().color());
    accept();
}
