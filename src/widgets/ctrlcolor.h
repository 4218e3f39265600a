#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QColorDialog;
class QLineEdit;
class QPushButton;

// A colour typed as a hexadecimal name, with a button to the colour dialog; the line shows
// the colour as its background.
class ctrlColor : public QWidget
{
    Q_OBJECT
public:
    ctrlColor(QWidget *parent, bool light);

    // "#rrggbb" for an opaque colour, "#aarrggbb" otherwise.
    static QString ColorName(const QColor &color);

public slots:
    void setColorOrClear(QColor color);
    void colorEdited(QString text);
    void applyColor(bool valid);
    void openColorDialog();
    void openColorPicker();

signals:
    // Null when the colour was cleared.
    void Color(QString name);

private:
    QLineEdit *lineEdit;
    QPushButton *button;
    QColorDialog *dialog;
    bool light;
};
