// The list-form filter panel at work: reading its rows into the filter, validating, applying,
// clearing, the engine's answers and the keys.
#include "runtime/ctrlfilterlink.h"
#include "ui_ctrlfilterlink.h"

#include "core/filterstring.h"
#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/filtercontrols.h"
#include "widgets/ctrlcombi.h"
#include "widgets/ctrlfilternumber.h"
#include "widgets/ctrlfilterstringtags.h"
#include "widgets/ctrlobjset.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>

QLineEdit *ctrlFilterLink::part(int fid, const QString &prefix) const
{
    const QList<QWidget *> parts = rows.value(fid).parts;
    const QString name = prefix + QString::number(fid);
    for (QWidget *widget : parts) {
        if (widget->objectName() == name)
            return qobject_cast<QLineEdit *>(widget);
    }
    return nullptr;
}

QComboBox *ctrlFilterLink::monthBox(int fid) const
{
    const QList<QWidget *> parts = rows.value(fid).parts;
    for (QWidget *widget : parts) {
        if (widget->objectName() == QStringLiteral("month_%1").arg(fid))
            return qobject_cast<QComboBox *>(widget);
    }
    return nullptr;
}

QString ctrlFilterLink::dateValue(int fid) const
{
    QStringList parts;
    for (const char *prefix : {"begin_", "end_"}) {
        parts << filterControls::DayOf(part(fid, QString::fromLatin1(prefix)));
    }
    QLineEdit *day = part(fid, QStringLiteral("day_"));
    parts << (day ? day->text().trimmed() : QString());
    QComboBox *month = monthBox(fid);
    parts << (month && month->currentIndex() > 0 ? QString::number(month->currentIndex())
                                                 : QString());
    for (const QString &piece : qAsConst(parts)) {
        if (!piece.isEmpty())
            return parts.join(Str::Semicolon());
    }
    return QString();
}

// The value text of the row's own control, whatever chain leads to its field.
QString ctrlFilterLink::plainValue(int fid) const
{
    const row entry = rows.value(fid);
    QWidget *control = entry.parts.value(0);
    if (!entry.field || !control)
        return QString();
    switch (entry.field->type) {
    case Enums::FT_Date:
        return dateValue(fid);
    case Enums::FT_Switch:
        if (auto *box = qobject_cast<QComboBox *>(control)) {
            if (box->currentIndex() <= 0)
                return QString();
            const QVariant data = box->currentData();
            return data.isValid() ? data.toString() : box->currentText();
        }
        return QString();
    case Enums::FT_Combination:
        if (auto *combi = qobject_cast<ctrlCombi *>(control))
            return filterString::CombinationValue(logic.value(fid, true), combi->GetValueForDB());
        return QString();
    default:
        return filterControls::ValueOf(control);
    }
}

QString ctrlFilterLink::getFilterValue(int fid) const
{
    const row entry = rows.value(fid);
    const QString value = plainValue(fid);
    if (entry.chain.isEmpty() || value.isEmpty())
        return value;
    // A blank switch picked on purpose asks for the empty value at the chain's end.
    return ChainValue(entry.chain, value == QLatin1String(" ") ? QString() : value);
}

void ctrlFilterLink::CollectFilters(bool signal)
{
    filter.clear();
    for (int fid : qAsConst(order)) {
        const row entry = rows.value(fid);
        QString value = getFilterValue(fid);
        if (value.isEmpty())
            continue;
        // A switch left blank on purpose filters for the empty value.
        if (entry.chain.isEmpty() && entry.field->type == Enums::FT_Switch &&
            value == QLatin1String(" "))
            value.clear();
        const QString key = entry.chain.isEmpty() ? filterControls::KeyOf(entry.field)
                                                  : filterString::Key(Enums::FT_FieldLink);
        filter.insert(key, filterString::Value(fid, value));
    }
    if (!signal)
        return;
    emit FilterChanged();
    emit ApplyClicked();
}

void ctrlFilterLink::btnApplyClicked()
{
    if (validateFilters())
        CollectFilters(true);
}

bool ctrlFilterLink::validateFilters()
{
    if (!refuseSeparators())
        return false;
    for (int fid : qAsConst(order)) {
        if (rows.value(fid).field->type == Enums::FT_Date && !validateDates(fid))
            return false;
    }
    return true;
}

bool ctrlFilterLink::validateDates(int fid)
{
    return filterControls::ValidatePeriod(part(fid, QStringLiteral("begin_")),
                                          part(fid, QStringLiteral("end_")));
}

void ctrlFilterLink::TakeValues(const QByteArray &answer, ctrlFilterLink *below,
                                ctrlFilterLink *tab)
{
    const QStringList parts = QString::fromUtf8(answer).split(Str::Sep1());
    for (const QString &part : parts) {
        for (ctrlFilterLink *panel : {below, tab}) {
            if (panel)
                panel->FillData(part);
        }
    }
    if (below)
        below->CollectFilters(true);
}
