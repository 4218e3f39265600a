#include "designer/modalrecalcdate.h"
#include "ui_modalrecalcdate.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "widgets/windowhost.h"

#include <QKeySequence>

modalRecalcDate::modalRecalcDate(windowHost *window)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalRecalcDate)
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Content);
    setWindowTitle(Translator::Tr(QStringLiteral("Recalc for date")));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Date")));
    ui->label_Date->setText(Translator::Tr(QStringLiteral("Fields with ~today will be "
                                                          "recalculated on")));
    ui->ctrl_Ok->setText(Translator::Tr(QStringLiteral("OK")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    ui->ctrl_Ok->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    ui->editDate->setDate(QDate::currentDate());
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        ui->editDate->setDisplayFormat(useful->DateFormat());
        useful->BindShortcut(ui->ctrl_Ok, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Ok, QKeySequence(Qt::Key_Enter));
        useful->AdjustButtons({ui->ctrl_Ok, ui->ctrl_Cancel}, true, false);
    }
    // Wide enough for the whole date and the calendar button.
    const int textWidth = ui->editDate->fontMetrics().horizontalAdvance(
        QDate(2000, 12, 28).toString(ui->editDate->displayFormat()));
    ui->editDate->setMinimumWidth(qMax(window ? window->GetDateWidth(true) : 0, textWidth + 48));
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &modalRecalcDate::choose);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalRecalcDate::~modalRecalcDate()
{
    delete ui;
}

QDate modalRecalcDate::Date() const
{
    return ui->editDate->date();
}

void modalRecalcDate::choose()
{
    const QDate date = Date();
    accept();
    emit SetToday(date);
}
