#include "widgets/ctrltext.h"

#include "widgets/scrollplaintextedit.h"
#include "widgets/windowhost.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>

ctrlText::ctrlText(QWidget *parent, windowHost *host, int lineCount, Enums2::ExecMode mode,
                   bool console)
    : QWidget(parent), mode(mode), console(console), textEdit(new scrollPlainTextEdit(this)),
      runButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("ctrlText"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    if (lineCount != 0) {
        const QFont font = host ? host->GetFont() : textEdit->font();
        textEdit->setFixedHeight(lineCount * QFontMetrics(font).height() + 11);
        textEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    runButton->setObjectName(QStringLiteral("obj_Run"));
    runButton->setIcon(QIcon(QStringLiteral(":/field/img/field/execute.png")));
    runButton->setFocusPolicy(Qt::NoFocus);
    runButton->setEnabled(false);
    layout->addWidget(textEdit, 1);
    layout->addWidget(runButton, 0, Qt::AlignTop);
    connect(runButton, &QPushButton::clicked, this, [this] { emit Run(GetText()); });
}

void ctrlText::SetText(const QString &text)
{
    textEdit->setPlainText(text);
    runButton->setEnabled(!text.trimmed().isEmpty());
}

QString ctrlText::GetText() const
{
    return textEdit->toPlainText();
}
