#include "widgets/ctrlmacros.h"

#include "formulas/usefulfunctions.h"
#include "widgets/ui_ctrlmacros.h"

#include <QPixmap>
#include <QToolButton>

namespace {
const QString DefaultIcon = QStringLiteral(":/tool/img/tool/macro.png");
}

ctrlMacros::ctrlMacros(Qt::ToolButtonStyle style, int tabNumber, QWidget *parent)
    : QWidget(parent), ui(new Ui_ctrlMacros), m_style(style), m_tabNumber(tabNumber)
{
    ui->setupUi(this);
}

ctrlMacros::~ctrlMacros()
{
    delete ui;
}

void ctrlMacros::AddMacroButton(const QString &name, int macroId, QString iconPath)
{
    auto *button = new QToolButton(this);
    button->setText(name);
    button->setObjectName(QStringLiteral("macro_%1").arg(macroId));
    button->setAccessibleName(QStringLiteral("menu"));
    button->setToolButtonStyle(m_style);
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const QSize iconSize = useful ? useful->IconSize() : QSize(16, 16);
    button->setIconSize(iconSize);
    QPixmap picture = iconPath.isEmpty() ? QPixmap() : QPixmap(iconPath);
    if (picture.isNull()) {
        // A missing or unreadable picture shows as the default one.
        iconPath = DefaultIcon;
        button->setIcon(QIcon(DefaultIcon));
    } else {
        button->setIcon(QIcon(picture.scaledToHeight(iconSize.height(), Qt::SmoothTransformation)));
    }
    button->setProperty("iconSource", iconPath);
    connect(button, &QToolButton::clicked, this, &ctrlMacros::btnMacroClicked);
    ui->hl_Macros->addWidget(button, 1);
    button->adjustSize();
}

void ctrlMacros::AddSpacer()
{
    ui->hl_Macros->addStretch(1);
}

void ctrlMacros::AdjustButtons()
{
    QList<QToolButton *> buttons;
    for (int i = 0; i < ui->hl_Macros->count(); ++i) {
        QWidget *widget = ui->hl_Macros->itemAt(i)->widget();
        if (widget && QString::fromLatin1(widget->metaObject()->className())
                          .contains(QLatin1String("ToolButton")))
            buttons << static_cast<QToolButton *>(widget);
    }
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons(buttons, false, false);
}

void ctrlMacros::btnMacroClicked()
{
    const QString name = sender() ? sender()->objectName() : QString();
    const int at = name.indexOf(QLatin1Char('_'));
    if (at < 0)
        return;
    emit MacroClicked(name.mid(at + 1).toInt());
}
