#include "widgets/ctrlsearch.h"

#include "core/translator.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

ctrlSearch::ctrlSearch(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctrlSearch"));
    setAutoFillBackground(true);
    resize(200, 28);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    editSearchStr = new QLineEdit(this);
    editSearchStr->setObjectName(QStringLiteral("editSearchStr"));
    editSearchStr->setAccessibleName(QStringLiteral("first"));
    editSearchStr->setClearButtonEnabled(true);
    editSearchStr->setPlaceholderText(Translator::Tr(QStringLiteral("Search")));
    btnFind = new QPushButton(this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnFind->setFocusPolicy(Qt::NoFocus);
    btnFind->setAccessibleName(QStringLiteral("last"));
    btnFind->setAccessibleDescription(QStringLiteral("search"));
    btnFind->setToolTip(Translator::Tr(QStringLiteral("Find")));
    layout->addWidget(editSearchStr);
    layout->addWidget(btnFind);
    editSearchStr->installEventFilter(this);
    connect(btnFind, &QPushButton::clicked, this, &ctrlSearch::find);
}

void ctrlSearch::setCursorInEdit()
{
    editSearchStr->setFocus(Qt::OtherFocusReason);
}

bool ctrlSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editSearchStr && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            find();
            return true;
        }
        if (key == Qt::Key_Escape) {
            emit HideMe();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ctrlSearch::find()
{
    emit Find(editSearchStr->text().trimmed());
}
