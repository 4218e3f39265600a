#include "widgets/modalnetworkjournal.h"
#include "ui_modalnetworkjournal.h"

#include "core/str2.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "widgets/windowhost.h"

#include <QHeaderView>
#include <QIcon>
#include <QTableWidgetItem>

modalNetworkJournal::modalNetworkJournal(const changeJournal &journal, windowHost *mainWindow)
    : sizeSavingDialog(mainWindow ? mainWindow->HostWidget() : nullptr),
      ui(new Ui_modalNetworkJournal)
{
    ui->setupUi(this);
    setMW(mainWindow);
    readSize(mainWindow ? mainWindow->GetSavedFormSize(objectName()) : QSize(),
             Enums::DRM_Content);
    translateUi();

    QTableWidget *table = ui->tbl_Journal;
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setMinimumSectionSize(1);
    // A narrow last column keeps the header's background running to the right edge.
    table->setColumnCount(5);
    table->setHorizontalHeaderItem(4, new QTableWidgetItem(QString()));

    table->setUpdatesEnabled(false);
    table->clearContents();
    table->setRowCount(journal.size());
    int row = 0;
    // The map runs oldest first; the newest change goes on top.
    for (auto it = journal.cend(); it != journal.cbegin();) {
        --it;
        const journalRecord &record = it.value();
        table->setItem(row, 0, new QTableWidgetItem(it.key()));
        table->setItem(row, 1, new QTableWidgetItem(Str2::RCode(record.action)));
        table->setItem(row, 2, new QTableWidgetItem(record.user));
        table->setItem(row, 3, new QTableWidgetItem(record.recKey));
        ++row;
    }
    table->resizeColumnsToContents();
    table->setColumnWidth(4, 1);
    table->setUpdatesEnabled(true);

    ui->ctrl_Close->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    ui->ctrl_Close->setProperty("iconSource", QStringLiteral(":/tool/img/tool/cancel.png"));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->ctrl_Close}, true, false);
    connect(ui->ctrl_Close, &QToolButton::clicked, this, &QDialog::close);
}

modalNetworkJournal::~modalNetworkJournal()
{
    delete ui;
}

void modalNetworkJournal::translateUi()
{
    setWindowTitle(Translator::Tr(QStringLiteral("Journal")));
    ui->tab_List->setTabText(0, Translator::Tr(QStringLiteral("Journal")));
    // translator keys
    const QStringList headers{QStringLiteral("Time"), QStringLiteral("Action"),
                              QStringLiteral("User"), QStringLiteral("Record")};
    for (int column = 0; column < headers.size(); ++column) {
        if (QTableWidgetItem *item = ui->tbl_Journal->horizontalHeaderItem(column))
            item->setText(Translator::Tr(headers.at(column)));
    }
    ui->ctrl_Close->setText(Translator::Tr(QStringLiteral("Close")));
}
