#include "designer/modalrecalctoday.h"
#include "ui_modalrecalctoday.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "widgets/windowhost.h"

#include <QCalendarWidget>
#include <QKeySequence>
#include <QToolButton>

modalRecalcToday::modalRecalcToday(windowHost *window)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalRecalcToday)
{
    ui->setupUi(this);
    ui->calendarWidget->setSelectedDate(QDate::currentDate());
    // All six weeks of a month stay in sight however the dialog is sized.
    ui->calendarWidget->setMinimumSize(ui->calendarWidget->sizeHint());
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Content);
    layout()->setContentsMargins(0, 0, 0, 0);
    // The year is picked with the mouse from its spin box; the button only shows it.
    if (auto *year = ui->calendarWidget->findChild<QToolButton *>(
            QStringLiteral("qt_calendar_yearbutton"))) {
        year->setToolButtonStyle(Qt::ToolButtonTextOnly);
        year->setMouseTracking(false);
        year->setFocusPolicy(Qt::NoFocus);
    }

    setWindowTitle(Translator::Tr(QStringLiteral("Recalc for date")));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Recalc for date")));
    ui->label_Recalc->setText(Translator::Tr(ui->label_Recalc->text()));
    ui->ctrl_Recalc->setText(Translator::Tr(QStringLiteral("Recalc")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));

    ui->tabWidget->setTabIcon(0, QIcon(QStringLiteral(":/ctrl/img/ctrl/recalc.png")));
    ui->ctrl_Recalc->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/recalc.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(ui->ctrl_Recalc, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Recalc, QKeySequence(Qt::Key_Enter));
        useful->AdjustButtons({ui->ctrl_Recalc, ui->ctrl_Cancel}, true, false);
    }
    connect(ui->ctrl_Recalc, &QToolButton::clicked, this, &modalRecalcToday::recalcForDate);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalRecalcToday::~modalRecalcToday()
{
    delete ui;
}

void modalRecalcToday::recalcForDate()
{
    emit SetToday(ui->calendarWidget->selectedDate());
    accept();
}
