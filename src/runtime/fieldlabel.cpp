#include "runtime/fieldlabel.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

QLabel *fieldLabel::Create(QWidget *parent, const QString &text, const QString &colour,
                           const QString &objectName)
{
    auto *label = new QLabel(parent);
    if (text == QLatin1String("---")) {
        label->setObjectName(QStringLiteral("sep"));
        return label;
    }
    if (text == QLatin1String("===")) {
        label->setObjectName(QStringLiteral("sep_bold"));
        return label;
    }
    label->setText(text);
    label->setObjectName(objectName);
    label->setAccessibleName(QStringLiteral("ul"));
    if (QColor::isValidColor(colour)) {
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(label->backgroundRole(), Qt::transparent);
        palette.setColor(label->foregroundRole(), QColor(colour));
        label->setPalette(palette);
    }
    return label;
}
