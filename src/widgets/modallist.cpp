#include "widgets/modallist.h"
#include "ui_modallist.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "widgets/windowhost.h"

#include <QKeySequence>

modalList::modalList(windowHost *window, const QString &title, const QStringList &items,
                     const QString &current)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalList)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("modalList"));
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Tall);
    setWindowTitle(title);
    ui->tabWidget->setTabText(0, title);
    ui->ctrl_Save->setText(Translator::Tr(QStringLiteral("Choose")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
    }

    ui->listItems->addItems(items);
    const QList<QListWidgetItem *> found =
        ui->listItems->findItems(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) {
        ui->listItems->setCurrentItem(found.first());
        ui->listItems->scrollToItem(found.first(), QAbstractItemView::PositionAtCenter);
    }

    connect(ui->listItems, &QListWidget::itemDoubleClicked, this, &modalList::itemDoubleClicked);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalList::choose);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalList::~modalList()
{
    delete ui;
}

void modalList::choose()
{
    QListWidgetItem *item = ui->listItems->currentItem();
    if (!item)
        return;
    const QString text = item->text();
    accept();
    emit Select(text);
}

void modalList::itemDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    ui->listItems->setCurrentItem(item);
    choose();
}
