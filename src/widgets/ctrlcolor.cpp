#include "widgets/ctrlcolor.h"

#include "formulas/usefulfunctions.h"
#include "widgets/compoundcontrol.h"
#include "widgets/ctrlcolorpicker.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QScreen>

ctrlColor::ctrlColor(QWidget *parent, bool light) : QWidget(parent), light(light)
{
    setObjectName(QStringLiteral("ctrlColor"));
    lineEdit = compoundControl::LineEdit(this, QStringLiteral("lineEdit"));
    button =
        compoundControl::Row(this, lineEdit, QStringLiteral("obj_Color"), QStringLiteral("paint"));

    lineEdit->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^#{0,1}[A-Fa-f0-9]{0,8}$")), lineEdit));
    dialog = new QColorDialog(this);
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *dialogButton : buttons)
        dialogButton->setAccessibleName(QStringLiteral("last"));
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        dialog->setStyleSheet(useful->StyleSheet());
    const QStringList standard = {"#e9e9e9", "#d3d3d3", "#bdbdbd", "#a7a7a7", "#919191",
                                  "#7b7b7b", "#656565", "#4f4f4f", "#ded7f2", "#d8bfd8",
                                  "#d3e0ef", "#b4cbe7", "#00a269", "#5a877a", "#046157",
                                  "#788396", "#14afc1", "#698cc0", "#456798", "#191970"};
    for (int i = 0; i < standard.size(); ++i)
        QColorDialog::setStandardColor(i, QColor(standard.at(i)));
    connect(dialog, &QColorDialog::colorSelected, this, &ctrlColor::setColorOrClear);
    connect(lineEdit, &QLineEdit::textEdited, this, &ctrlColor::colorEdited);
    connect(button, &QPushButton::clicked, this, &ctrlColor::openColorDialog);
}

QString ctrlColor::ColorName(const QColor &color)
{
    return color.name(color.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb);
}

void ctrlColor::setColorOrClear(QColor color)
{
    if (!color.isValid()) {
        lineEdit->clear();
        applyColor(false);
        emit Color(QString());
        return;
    }
    lineEdit->setText(ColorName(color));
    applyColor(true);
    emit Color(ColorName(color));
}

void ctrlColor::colorEdited(QString text)
{
    if (text.isEmpty()) {
        applyColor(false);
        emit Color(QString());
        return;
    }
    QColor color;
    color.setNamedColor(text);
    if (!color.isValid())
        return;
    applyColor(true);
    emit Color(ColorName(color));
}

void ctrlColor::applyColor(bool valid)
{
    if (!valid) {
        lineEdit->setStyleSheet(QString());
        return;
    }
    QColor color;
    color.setNamedColor(lineEdit->text());
    lineEdit->setStyleSheet(lineEdit->styleSheet() +
                            QStringLiteral(" QLineEdit{background: %1; }").arg(color.name()));
}

void ctrlColor::openColorDialog()
{
    QColor color;
    color.setNamedColor(lineEdit->text());
    if (color.isValid())
        dialog->setCurrentColor(color);
    dialog->exec();
}

void ctrlColor::openColorPicker()
{
    auto *picker = new ctrlColorPicker(this, light);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &ctrlColorPicker::SetColor, this, &ctrlColor::setColorOrClear);
    QPoint position = mapToGlobal(
        QPoint(button->geometry().right() - picker->width(), button->geometry().bottom()));
    const QScreen *screen = QGuiApplication::screenAt(mapToGlobal(QPoint(0, 0)));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Too low for the pop-up below: it opens above the control.
    if (screen && position.y() + picker->height() > screen->availableGeometry().bottom() + 1)
        position.ry() -= picker->height() + height();
    picker->move(position);
    picker->show();
}
