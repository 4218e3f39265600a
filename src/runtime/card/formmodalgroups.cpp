// The record card's Group fields: the rows of their members take a colour, are disabled or
// are hidden while the group's conditions hold.
#include "runtime/card/formmodal.h"

#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omgroupfield.h"
#include "model/omobject.h"
#include "model/omtextfield.h"
#include "widgets/formmodalpage.h"

#include <QColor>
#include <QLayout>

namespace {
struct memberRow
{
    int fieldId;
    int tab;
    int row;
    int column;
    formModalPage *page;
    QWidget *widget;
};
} // namespace

void formModal::initGroupFields()
{
    for (int i : qAsConst(initialShownTabs)) {
        if (!shownTabs.contains(i))
            continue;
        for (omField *field : tabFields.value(i + 1)) {
            if (field->group == -1 || !omObject::FindField(object, field->group))
                continue;
            if (!groups.contains(field->group))
                groups.append(field->group);
            groupMembers[field->group].append(field->id);
        }
    }
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    for (int id : qAsConst(groups)) {
        auto *group = dynamic_cast<omGroupField *>(omObject::FindField(object, id));
        if (!group || !useful)
            continue;
        QStringList names = useful->GetFieldsList(group->bgCondition, true);
        names << useful->GetFieldsList(group->blockCondition, true);
        names << useful->GetFieldsList(group->hideCondition, true);
        names.removeDuplicates();
        registerRuleNames(id, names);
    }
    for (int id : qAsConst(groups))
        updateGroup(id, false);
}

void formModal::updateGroup(int groupId, bool adjust)
{
    auto *group = dynamic_cast<omGroupField *>(omObject::FindField(object, groupId));
    if (!group)
        return;
    QList<memberRow> rows;
    for (int id : groupMembers.value(groupId)) {
        omField *field = omObject::FindField(object, id);
        formModalPage *page = field ? pages.value(field->tab) : nullptr;
        QWidget *widget = page ? page->FindFieldWidget(id) : nullptr;
        if (!widget)
            continue;
        const QList<QList<int>> pageRows = rowFields.value(field->tab);
        for (int row = 0; row < pageRows.size(); ++row) {
            const int column = pageRows.at(row).indexOf(id);
            if (column >= 0) {
                rows.append({id, field->tab, row, column, page, widget});
                break;
            }
        }
    }
    if (rows.isEmpty())
        return;

    if (!group->color.isEmpty()) {
        if (doesConditionMatch(group->bgCondition, false, true)) {
            // An unknown colour name leaves the rows as they are.
            if (QColor::isValidColor(group->color)) {
                for (const memberRow &member : qAsConst(rows))
                    member.page->SetFieldStyleSheet(
                        member.widget, QStringLiteral("QWidget#%1 {background-color: %2; }")
                                           .arg(member.widget->objectName(), group->color));
            }
        } else {
            for (const memberRow &member : qAsConst(rows))
                member.page->SetFieldStyleSheet(member.widget, QString());
        }
    }

    if (!group->blockCondition.isEmpty()) {
        const bool blocked = doesConditionMatch(group->blockCondition, false, true);
        for (const memberRow &member : qAsConst(rows))
            member.widget->setEnabled(!blocked);
    }

    if (group->hideCondition.isEmpty())
        return;
    const bool hide = doesConditionMatch(group->hideCondition, false, true);
    bool touched = false;
    QList<int> touchedTabs;
    for (const memberRow &member : qAsConst(rows)) {
        const bool tabShown = shownTabs.contains(member.tab - 1);
        if (!touched)
            touched = member.widget->isHidden() != hide || tabShown == hide;
        if (touched && !touchedTabs.contains(member.tab))
            touchedTabs.append(member.tab);
        member.page->HideField(member.widget, hide);

        QList<bool> flags = rowStretch.value(member.tab).value(member.row);
        if (hide && member.column < flags.size())
            flags.removeAt(member.column);
        // The row's trailing stretch is taken off first so that it is never added twice.
        member.page->RemoveStretchAt(member.row);
        if (!flags.contains(true) && !flags.isEmpty())
            member.page->AddStretchAt(member.row, rowTypes.value(member.tab).value(member.row));

        if (hide && !fieldsHiddenByGroups.contains(member.fieldId))
            fieldsHiddenByGroups.append(member.fieldId);
        else if (!hide)
            fieldsHiddenByGroups.removeAll(member.fieldId);
    }

    if (hasTextField) {
        // A visible Text field of free height takes the spare room; otherwise the end spacer.
        bool expand = true;
        for (int tab : qAsConst(touchedTabs)) {
            for (omField *field : tabFields.value(tab)) {
                const auto *text = dynamic_cast<omTextField *>(field);
                formModalPage *page = pages.value(tab);
                QWidget *widget = page ? page->FindFieldWidget(field->id) : nullptr;
                if (text && text->lineCount == 0 && widget && !widget->isHidden() &&
                    widget->height() > 0)
                    expand = false;
            }
        }
        for (int tab : qAsConst(touchedTabs)) {
            formModalPage *page = pages.value(tab);
            if (!page)
                continue;
            page->StretchSpacer(expand);
            page->layout()->invalidate();
            page->layout()->update();
            page->layout()->activate();
        }
    }
    if (!touchedTabs.isEmpty()) {
        groupLayoutChanged = true;
        if (adjust)
            adjustUI();
    }
}
