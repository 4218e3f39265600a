#include "widgets/filtertagslist.h"
#include "ui_filtertagslist.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "widgets/listdelegate.h"
#include "widgets/windowhost.h"

#include <QMouseEvent>

namespace {
// Presses left of this are on the item's own check box, which toggles it by itself.
constexpr int CheckColumnWidth = 17;
} // namespace

filterTagsList::filterTagsList(windowHost *window, const QString &)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui_filterTagsList)
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    ui->listWidget->setItemDelegate(new ListDelegate(ui->listWidget));
    setWindowTitle(Translator::Tr(QStringLiteral("Filter")));
    ui->tab_List->setTabText(0, Translator::Tr(QStringLiteral("Tags")));
    ui->labelFilter->setText(Translator::Tr(QStringLiteral("Filter")));
    ui->ctrl_Ok->setText(Translator::Tr(QStringLiteral("Select")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    const QString okIcon = QStringLiteral(":/ctrl/img/ctrl/ok.png");
    const QString cancelIcon = QStringLiteral(":/tool/img/tool/cancel.png");
    ui->ctrl_Ok->setIcon(QIcon(okIcon));
    ui->ctrl_Ok->setProperty("iconSource", okIcon);
    ui->ctrl_Cancel->setIcon(QIcon(cancelIcon));
    ui->ctrl_Cancel->setProperty("iconSource", cancelIcon);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->ctrl_Ok, ui->ctrl_Cancel}, true, false);
    connect(ui->editFilter, &QLineEdit::textEdited, this, &filterTagsList::filterTextEdited);
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &filterTagsList::selectClicked);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    ui->listWidget->viewport()->installEventFilter(this);
}

filterTagsList::~filterTagsList()
{
    delete ui;
}

void filterTagsList::SetTags(QStringList list)
{
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SortCaseInsensitive(list);
    else
        list.sort(Qt::CaseInsensitive);
    // The sort keeps tags that differ only in case; the list shows one of them, the last
    // received, which the sort puts first.
    tags.clear();
    for (const QString &tag : qAsConst(list)) {
        if (tags.isEmpty() || tags.last().compare(tag, Qt::CaseInsensitive) != 0)
            tags << tag;
    }
    ui->editFilter->clear();
    showTagsList(QString());
}

void filterTagsList::SetCheckedTags(const QStringList &list)
{
    checkedTags = list;
    showTagsList(ui->editFilter->text().trimmed());
}

void filterTagsList::showTagsList(const QString &filter)
{
    ui->listWidget->clear();
    for (const QString &stored : qAsConst(tags)) {
        const QString tag = stored.trimmed();
        if (!tag.contains(filter, Qt::CaseInsensitive))
            continue;
        auto *item = new QListWidgetItem(tag, ui->listWidget);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checkedTags.contains(tag) ? Qt::Checked : Qt::Unchecked);
    }
}

void filterTagsList::filterTextEdited(const QString &filter)
{
    // Ticks made so far survive narrowing and widening.
    QStringList ticked = checkedTags;
    for (int row = 0; row < ui->listWidget->count(); ++row) {
        const QListWidgetItem *item = ui->listWidget->item(row);
        if (item->checkState() == Qt::Checked && !ticked.contains(item->text()))
            ticked << item->text();
        else if (item->checkState() != Qt::Checked)
            ticked.removeAll(item->text());
    }
    checkedTags = ticked;
    showTagsList(filter.trimmed());
}

void filterTagsList::toggleState(QListWidgetItem *item)
{
    if (item)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void filterTagsList::selectClicked()
{
    QStringList chosen;
    for (int row = 0; row < ui->listWidget->count(); ++row) {
        const QListWidgetItem *item = ui->listWidget->item(row);
        if (item->checkState() == Qt::Checked)
            chosen << item->text();
    }
    emit Select(chosen);
    accept();
}

bool filterTagsList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->listWidget->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->pos().x() > CheckColumnWidth)
            toggleState(ui->listWidget->itemAt(press->pos()));
    }
    return sizeSavingDialog::eventFilter(watched, event);
}
