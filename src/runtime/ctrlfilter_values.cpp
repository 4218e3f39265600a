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
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int ResizeDelayMs = 10;
constexpr int EnoughEnters = 2;
// Room a panel below the list keeps under its rows.
constexpr int BelowExtra = 9;

QDate readDate(const QString &text)
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    return useful ? QDate::fromString(text, useful->DateFormat()) : QDate();
}

void pink(QWidget *widget, bool on)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->PinkStylesheet(widget, on);
}
} // namespace

QString ctrlFilter::dateHalf(int fid, const char *which) const
{
    const QList<QWidget *> edits = controls.values(fid);
    for (QWidget *widget : edits) {
        auto *edit = qobject_cast<QLineEdit *>(widget);
        if (!edit || !edit->objectName().contains(QLatin1String(which)))
            continue;
        const QDate date = readDate(edit->text().trimmed());
        return date.isValid() ? QString::number(date.toJulianDay()) : QString();
    }
    return QString();
}

QString ctrlFilter::getFilterValue(int fid) const
{
    const omField *field = fields.value(fid);
    QWidget *control = controls.value(fid);
    if (!field || !control)
        return QString();
    switch (field->type) {
    case Enums::FT_String:
    case Enums::FT_Text:
    case Enums::FT_Composite:
    case Enums::FT_File:
        if (auto *tags = qobject_cast<ctrlFilterStringTags *>(control))
            return filterString::TagsValue(filterString::Tags(tags->GetValue()));
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            return filterString::TextValue(edit->text());
        return QString();
    case Enums::FT_Date:
        return filterString::DateValue(dateHalf(fid, "begin"), dateHalf(fid, "end"));
    case Enums::FT_Switch:
        if (auto *box = qobject_cast<QComboBox *>(control))
            return box->currentText();
        return QString();
    case Enums::FT_Object:
        if (auto *link = qobject_cast<ctrlObjSet *>(control)) {
            if (link->EmptyChosen())
                return QStringLiteral("-1");
            return link->recId != -1 ? QString::number(link->recId) : QString();
        }
        return QString();
    case Enums::FT_Combination: {
        auto *combi = qobject_cast<ctrlCombi *>(control);
        const auto *model = dynamic_cast<const omCombiField *>(field);
        if (!combi || !model)
            return QString();
        return filterString::CombinationValue(model->filterLogic, combi->GetValueForDB());
    }
    default:
        return QString();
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

QList<QLineEdit *> ctrlFilter::typedEdits() const
{
    QList<QLineEdit *> edits;
    for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
        if (auto *tags = qobject_cast<ctrlFilterStringTags *>(it.value()))
            edits << tags->LineEdit();
        else if (auto *edit = qobject_cast<QLineEdit *>(it.value()))
            edits << edit;
    }
    return edits;
}

void ctrlFilter::markTyped(QLineEdit *edit, bool invalid)
{
    pink(edit, invalid);
    if (invalid)
        edit->setFocus();
}

bool ctrlFilter::validateFilters()
{
    if (!filterControls::RefuseSeparators(typedEdits()))
        return false;
    QList<int> ids = fields.keys();
    std::sort(ids.begin(), ids.end());
    for (int fid : qAsConst(ids)) {
        if (fields.value(fid)->type == Enums::FT_Date && !validateDates(fid))
            return false;
    }
    return true;
}

bool ctrlFilter::validateDates(int fid)
{
    QLineEdit *begin = nullptr;
    QLineEdit *end = nullptr;
    const QList<QWidget *> widgets = controls.values(fid);
    for (QWidget *widget : widgets) {
        auto *edit = qobject_cast<QLineEdit *>(widget);
        if (edit && edit->objectName().startsWith(QLatin1String("begin")))
            begin = edit;
        else if (edit && edit->objectName().startsWith(QLatin1String("end")))
            end = edit;
    }
    return filterControls::ValidatePeriod(begin, end);
}

void ctrlFilter::dateTextEdited()
{
    const QString name = sender() ? sender()->objectName() : QString();
    bool ok = false;
    const int fid = name.section(QLatin1Char('_'), 1).toInt(&ok);
    if (!ok)
        return;
    const QList<QWidget *> edits = controls.values(fid);
    for (QWidget *edit : edits)
        pink(edit, false);
}

void ctrlFilter::btnClearClicked()
{
    for (QWidget *control : qAsConst(controls))
        filterControls::Clear(control);
}

void ctrlFilter::setFilterControlValue(int fid, const QString &value)
{
    bool ok = false;
    const int recId = value.toInt(&ok);
    if (!ok)
        return;
    if (auto *link = qobject_cast<ctrlObjSet *>(controls.value(fid)))
        link->recId = recId;
}

void ctrlFilter::FillData(const QByteArray &data)
{
    const QList<QPair<int, int>> entries = filterString::FilterDataAnswer(QString::fromUtf8(data));
    for (const auto &entry : entries)
        setFilterControlValue(entry.first, QString::number(entry.second));
}

void ctrlFilter::TagResponse(const QByteArray &data)
{
    int fid = -1;
    QString tags;
    if (!filterString::TagAnswer(QString::fromUtf8(data), &fid, &tags))
        return;
    if (auto *control = qobject_cast<ctrlFilterStringTags *>(controls.value(fid)))
        control->TagsReady(tags);
}

void ctrlFilter::objFilterClicked()
{
    auto *link = qobject_cast<ctrlObjSet *>(sender());
    if (!link || !controls.contains(link->fid) || !fields.contains(link->fid))
        return;
    const auto *field = dynamic_cast<const omObjLinkField *>(fields.value(link->fid));
    if (!field)
        return;
    filterControls::PickRecord(mainWindow, link, field->objectId, this,
                               [this](int sn, int recId, const QString &displayName) {
                                   linkObjSelect(sn, recId, displayName);
                               });
}

void ctrlFilter::linkObjSelect(int sn, int recId, QString displayName)
{
    filterControls::ShowRecord(controls.value(sn), recId, displayName);
}

bool ctrlFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Only "two or more" matters, so the count stops there and never wraps.
            enterCount = qMin(enterCount + 1, EnoughEnters);
            btnApplyClicked();
            return true;
        }
    } else if (event->type() == QEvent::Resize && watched == ui->scrollArea) {
        QTimer::singleShot(ResizeDelayMs, this, &ctrlFilter::fixScrollContentsWidth);
    }
    return QWidget::eventFilter(watched, event);
}

void ctrlFilter::fixScrollContentsWidth()
{
    const QScrollBar *bar = ui->scrollArea->verticalScrollBar();
    const int barWidth = bar && bar->isVisible() ? bar->width() + 2 : 0;
    ui->scrollWidgetContents->setFixedWidth(ui->scrollArea->width() - barWidth);
}

void ctrlFilter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const int unit = useful ? useful->ControlHeight() : 0;
    const int top = qMax(ui->modalTop->height(), ui->modalTop->sizeHint().height());
    ui->modalTop->setFixedHeight(top);
    ui->scrollArea->setMinimumHeight(unit);
    ui->scrollWidgetContents->setMinimumHeight(unit);
    ui->scrollWidgetContents->adjustSize();
    setMinimumHeight(top + unit);
    if (placement == Enums::Filter_Below)
        setMaximumHeight(top + ui->scrollWidgetContents->sizeHint().height() + BelowExtra);
    const QSize size = ui->scrollArea->size();
    ui->scrollArea->resize(size + QSize(2, 2));
    ui->scrollArea->resize(size);
}
