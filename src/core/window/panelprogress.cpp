#include "core/window/panelprogress.h"

#include "core/translator.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

panelProgress::panelProgress(QWidget *parent)
    : QWidget(parent), m_title(new QLabel(this)),
      m_cancel(new QPushButton(Translator::Tr(QStringLiteral("Cancel")), this))
{
    setObjectName(QStringLiteral("panelProgress"));
    m_cancel->setObjectName(QStringLiteral("buttonCancel"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_title, 0, Qt::AlignCenter);
    layout->addWidget(m_cancel, 0, Qt::AlignCenter);
    layout->addStretch(1);
    connect(m_cancel, &QPushButton::clicked, this, &panelProgress::Cancel);
    hide();
}

void panelProgress::SetTitle(const QString &title)
{
    m_title->setText(title);
}
