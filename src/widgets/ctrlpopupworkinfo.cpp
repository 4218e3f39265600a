#include "widgets/ctrlpopupworkinfo.h"

#include <QFormLayout>
#include <QLabel>

ctrlPopupWorkInfo::ctrlPopupWorkInfo(QWidget *parent, const QList<QPair<QString, QString>> &pairs)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("ctrlPopupWorkInfo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    for (const auto &pair : pairs) {
        auto *value = new QLabel(pair.second, this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(new QLabel(pair.first, this), value);
    }
    ensurePolished();
    adjustSize();
}
