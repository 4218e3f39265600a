#pragma once

#include <QColor>
#include <QDialog>
#include <QStringList>

class QTableWidget;
class QTableWidgetItem;

// A pop-up palette of 96 colours; a click takes one.
class ctrlColorPicker : public QDialog
{
    Q_OBJECT
public:
    ctrlColorPicker(QWidget *parent, bool light);

signals:
    void SetColor(QColor color);

private slots:
    void itemClicked(QTableWidgetItem *item);

private:
    void fillRow(int row, const QStringList &colors);
    void initLightPalette();
    void initDarkPalette();

    QTableWidget *tableColor;
};
