#include "widgets/compoundcontrol.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

QLineEdit *compoundControl::LineEdit(QWidget *owner, const QString &editName)
{
    auto *edit = new QLineEdit(owner);
    edit->setObjectName(editName);
    return edit;
}

QPushButton *compoundControl::Row(QWidget *owner, QWidget *first, const QString &buttonName,
                                  const QString &description, bool stretch)
{
    auto *layout = new QHBoxLayout(owner);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    first->setAccessibleName(QStringLiteral("first"));
    auto *button = new QPushButton(owner);
    button->setObjectName(buttonName);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(QStringLiteral("last"));
    button->setAccessibleDescription(description);
    layout->addWidget(first);
    layout->addWidget(button);
    if (stretch)
        layout->addStretch(1);
    return button;
}
