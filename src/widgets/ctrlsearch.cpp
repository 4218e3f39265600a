#include "widgets/ctrlsearch.h"

#include "core/translator.h"
#include "widgets/compoundcontrol.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

ctrlSearch::ctrlSearch(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctrlSearch"));
    setAutoFillBackground(true);
    resize(200, 28);
    editSearchStr = compoundControl::LineEdit(this, QStringLiteral("editSearchStr"));
    editSearchStr->setClearButtonEnabled(true);
    editSearchStr->setPlaceholderText(Translator::Tr(QStringLiteral("Search")));
    btnFind = compoundControl::Row(this, editSearchStr, QStringLiteral("btnFind"),
                                   QStringLiteral("search"));
    btnFind->setToolTip(Translator::Tr(QStringLiteral("Find")));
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
