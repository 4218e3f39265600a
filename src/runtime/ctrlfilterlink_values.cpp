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

namespace {
QDate readDate(const QString &text)
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    return useful ? QDate::fromString(text, useful->DateFormat()) : QDate();
}
} // namespace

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
        QLineEdit *edit = part(fid, QString::fromLatin1(prefix));
        const QDate date = edit ? readDate(edit->text().trimmed()) : QDate();
        parts << (date.isValid() ? QString::number(date.toJulianDay()) : QString());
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
    case Enums::FT_String:
    case Enums::FT_Text:
    case Enums::FT_Composite:
    case Enums::FT_File:
        if (auto *tags = qobject_cast<ctrlFilterStringTags *>(control))
            return filterString::TagsValue(filterString::Tags(tags->GetValue()));
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            return filterString::TextValue(edit->text());
        return QString();
    case Enums::FT_Number:
    case Enums::FT_Calculation:
        if (auto *number = qobject_cast<ctrlFilterNumber *>(control))
            return filterString::NumberValue(number->GetValue1(true), number->GetValue2(true));
        return QString();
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
    case Enums::FT_Object:
        if (auto *link = qobject_cast<ctrlObjSet *>(control)) {
            if (link->EmptyChosen())
                return QStringLiteral("-1");
            return link->recId != -1 ? QString::number(link->recId) : QString();
        }
        return QString();
    case Enums::FT_Combination:
        if (auto *combi = qobject_cast<ctrlCombi *>(control))
            return filterString::CombinationValue(logic.value(fid, true), combi->GetValueForDB());
        return QString();
    default:
        return QString();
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
    QList<QLineEdit *> edits;
    for (int fid : qAsConst(order)) {
        for (QWidget *widget : rows.value(fid).parts) {
            QLineEdit *edit = qobject_cast<QLineEdit *>(widget);
            if (auto *tags = qobject_cast<ctrlFilterStringTags *>(widget))
                edit = tags->LineEdit();
            if (edit)
                edits << edit;
        }
    }
    if (!filterControls::RefuseSeparators(edits))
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

void ctrlFilterLink::btnClearClicked()
{
    for (int fid : qAsConst(order)) {
        const QList<QWidget *> parts = rows.value(fid).parts;
        for (QWidget *widget : parts) {
            if (auto *number = qobject_cast<ctrlFilterNumber *>(widget))
                number->Clear();
            else
                filterControls::Clear(widget);
        }
    }
}

void ctrlFilterLink::FillData(const QString &data)
{
    if (rows.isEmpty())
        return;
    const QList<QPair<int, int>> entries = filterString::FilterDataAnswer(data);
    for (const auto &entry : entries) {
        if (auto *link = qobject_cast<ctrlObjSet *>(rows.value(entry.first).parts.value(0)))
            link->recId = entry.second;
    }
}

void ctrlFilterLink::TagResponse(const QString &data)
{
    int fid = -1;
    QString tags;
    if (!filterString::TagAnswer(data, &fid, &tags))
        return;
    if (auto *control = qobject_cast<ctrlFilterStringTags *>(rows.value(fid).parts.value(0)))
        control->TagsReady(tags);
}

void ctrlFilterLink::objFilterClicked()
{
    auto *link = qobject_cast<ctrlObjSet *>(sender());
    if (!link || !rows.contains(link->fid))
        return;
    const auto *field = dynamic_cast<const omObjLinkField *>(rows.value(link->fid).field);
    if (!field)
        return;
    filterControls::PickRecord(mainWindow, link, field->objectId, this,
                               [this](int sn, int recId, const QString &displayName) {
                                   linkObjSelect(sn, recId, displayName);
                               });
}

void ctrlFilterLink::linkObjSelect(int sn, int recId, QString displayName)
{
    filterControls::ShowRecord(rows.value(sn).parts.value(0), recId, displayName);
}

bool ctrlFilterLink::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnApplyClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
