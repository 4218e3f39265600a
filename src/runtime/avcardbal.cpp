#include "runtime/avcardbal.h"
#include "ui_avcardbal.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omformbal.h"
#include "widgets/paintdelegate.h"
#include "widgets/windowhost.h"

#include <QHeaderView>
#include <QPixmap>
#include <QTableWidget>

namespace {
constexpr int CardRowHeight = 36;

int cardRowHeight()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    return useful && useful->ControlHeight() > 0 ? useful->ControlHeight() : CardRowHeight;
}
} // namespace

avCardBal::avCardBal(windowHost *host, const omFormBal *form, const omObject *,
                     const QString &iconPath, QWidget *parent)
    : QWidget(parent ? parent : (host ? host->HostWidget() : nullptr)), ui(new Ui_avCardBal),
      m_host(host), m_form(form), m_card(form, host)
{
    ui->setupUi(this);
    if (form)
        ui->tab_Card->setTabText(0, form->name);
    ui->btn_Documents->setText(Translator::Tr(QStringLiteral("Documents")));
    if (host)
        ui->tab_Card->setIconSize(host->TabIconSize());
    const QPixmap icon(iconPath.isEmpty() ? QStringLiteral(":/ctrl/img/ctrl/form_balance.png")
                                          : iconPath);
    ui->tab_Card->setTabIcon(0, QIcon(icon));
    ui->btn_Documents->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/print.png"));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->btn_Documents}, false, false);

    QTableWidget *table = ui->tbl_List;
    const QStringList headers = m_card.Headers();
    table->setColumnCount(headers.size());
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setItemDelegate(new PaintDelegate(table));
}

avCardBal::~avCardBal()
{
    delete ui;
}

QTableWidget *avCardBal::Table() const
{
    return ui->tbl_List;
}

void avCardBal::ShowDocumentsButton(bool show)
{
    ui->btn_Documents->setVisible(show);
    ui->modalTop->setVisible(show);
}

void avCardBal::Clear()
{
    ui->tbl_List->clearContents();
    ui->tbl_List->setRowCount(0);
}

void avCardBal::FillData(const QString &part)
{
    QTableWidget *table = ui->tbl_List;
    Clear();
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(cardRowHeight());

    const QVector<balanceCard::Row> rows = m_card.Rows(part);
    if (rows.isEmpty()) {
        table->resizeColumnsToContents();
        return;
    }
    // Filled hidden and without repaints, in one pass over the computed rows.
    table->setUpdatesEnabled(false);
    table->hide();
    table->clearSelection();
    table->setRowCount(rows.size());
    const int columns = table->columnCount();
    for (int r = 0; r < rows.size(); ++r) {
        const balanceCard::Row &row = rows.at(r);
        for (int c = 0; c < columns && c < row.texts.size(); ++c) {
            auto *item = new QTableWidgetItem(row.texts.at(c));
            item->setTextAlignment(row.alignments.at(c));
            item->setData(Qt::BackgroundRole, row.colour);
            table->setItem(r, c, item);
        }
    }
    table->setUpdatesEnabled(true);
    table->show();
}
