// The filter panel at work: reading its controls into the filter, validating, applying,
// clearing, the engine's answers and the keys.
#include "runtime/ctrlfilter.h"
#include "ui_ctrlfilter.h"

#include "core/filterstring.h"
#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "model/omcombifield.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/filtercontrols.h"
#include "widgets/ctrlcombi.h"
#include "widgets/ctrlfilterstringtags.h"
#include "widgets/ctrlobjset.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int ResizeDelayMs = 10;
constexpr int EnoughEnters = 2;
} // namespace

QLineEdit *ctrlFilter::dateHalf(int fid, const char *which) const
{
    const QList<QWidget *> edits = controls.values(fid);
    for (QWidget *widget : edits) {
        auto *edit = qobject_cast<QLineEdit *>(widget);
        if (edit && edit->objectName().startsWith(QLatin1String(which)))
            return edit;
    }
    return nullptr;
}

QString ctrlFilter::getFilterValue(int fid) const
{
    const omField *field = fields.value(fid);
    QWidget *control = controls.value(fid);
    if (!field || !control)
        return QString();
    switch (field->type) {
    case Enums::FT_Date:
        return filterString::DateValue(filterControls::DayOf(dateHalf(fid, "begin")),
                                       filterControls::DayOf(dateHalf(fid, "end")));
    case Enums::FT_Combination: {
        auto *combi = qobject_cast<ctrlCombi *>(control);
        const auto *model = dynamic_cast<const omCombiField *>(field);
        if (!combi || !model)
            return QString();
        return filterString::CombinationValue(model->filterLogic, combi->GetValueForDB());
    }
    default:
        return filterControls::ValueOf(control);
    }
}

void ctrlFilter::CollectFilters(bool signal)
{
    const QMultiHash<QString, QString> previous = filter;
    filter = filterControls::Collect(controls.uniqueKeys(), fields,
                                     [this](int fid) { return getFilterValue(fid); });
    if (!signal)
        return;
    const bool changed = filter != previous;
    emit ApplyClicked(changed);
    if (!changed && enterCount >= EnoughEnters)
        emit DblEnter();
}

void ctrlFilter::btnApplyClicked()
{
    if (validateFilters())
        CollectFilters(true);
}

bool ctrlFilter::validateFilters()
{
    if (!refuseSeparators())
        return false;
    QList<int> ids = fields.keys();
    std::sort(ids.begin(), ids.end());
    for (int fid : qAsConst(ids)) {
        if (fields.value(fid)->type == Enums::FT_Date &&
            !filterControls::ValidatePeriod(dateHalf(fid, "begin"), dateHalf(fid, "end")))
            return false;
    }
    return true;
}

void ctrlFilter::FillData(const QByteArray &data)
{
    filterPanel::FillData(QString::fromUtf8(data));
}

void ctrlFilter::TagResponse(const QByteArray &data)
{
    filterPanel::TagResponse(QString::fromUtf8(data));
}

void ctrlFilter::enterPressed()
{
    // Only "two or more" matters, so the count stops there and never wraps.
    enterCount = qMin(enterCount + 1, EnoughEnters);
    btnApplyClicked();
}

bool ctrlFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == ui->scrollArea)
        QTimer::singleShot(ResizeDelayMs, this, &ctrlFilter::fixScrollContentsWidth);
    return filterPanel::eventFilter(watched, event);
}

void ctrlFilter::fixScrollContentsWidth()
{
    const QScrollBar *bar = ui->scrollArea->verticalScrollBar();
    const int barWidth = bar && bar->isVisible() ? bar->width() + 2 : 0;
    ui->scrollWidgetContents->setFixedWidth(ui->scrollArea->width() - barWidth);
}

void ctrlFilter::showEvent(QShowEvent *event)
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    // The rows' area keeps one control's height even without rows.
    ui->scrollWidgetContents->setMinimumHeight(useful ? useful->ControlHeight() : 0);
    filterPanel::showEvent(event);
    const QSize size = ui->scrollArea->size();
    ui->scrollArea->resize(size + QSize(2, 2));
    ui->scrollArea->resize(size);
}
