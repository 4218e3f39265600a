#include "widgets/ctrldatestring.h"

#include "formulas/usefulfunctions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
QString complete(const QString &text)
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !useful)
        return QString();
    return useful->GetDateHint(trimmed);
}
} // namespace

ctrlDateString::ctrlDateString(QWidget *parent, int fieldId, int width, bool readOnly,
                               const QString &hint)
    : QWidget(parent), fid(fieldId), lineEdit(new QLineEdit(this)), hintLabel(new QLabel(this)),
      readOnly(readOnly)
{
    setObjectName(QStringLiteral("ctrlDateString"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setReadOnly(readOnly);
    lineEdit->setAlignment(Qt::AlignCenter);
    if (width > 0)
        lineEdit->setFixedWidth(width);
    hintLabel->setObjectName(QStringLiteral("labelHint"));
    hintLabel->setText(hint);
    layout->addWidget(lineEdit);
    layout->addWidget(hintLabel);
    setFocusProxy(lineEdit);
    connect(lineEdit, &QLineEdit::textChanged, this, &ctrlDateString::textChanged);
}

void ctrlDateString::SetDateStr(const QString &text)
{
    lineEdit->setText(text);
}

QString ctrlDateString::GetText() const
{
    return lineEdit->text();
}

QString ctrlDateString::GetDateStr() const
{
    const QString completed = complete(lineEdit->text());
    return completed == QLatin1String("?") ? QString() : completed;
}

void ctrlDateString::SetHint(const QString &hint)
{
    hintLabel->setText(hint);
}

QString ctrlDateString::GetHint() const
{
    return hintLabel->text();
}

void ctrlDateString::SetFocus()
{
    lineEdit->setFocus(Qt::OtherFocusReason);
    lineEdit->selectAll();
}

void ctrlDateString::textChanged(const QString &text)
{
    const QString completed = complete(text);
    // A read-only date shows what it is given; its label keeps the hint it was made with.
    if (!readOnly)
        hintLabel->setText(completed);
    emit DateChanged(fid, completed);
}
