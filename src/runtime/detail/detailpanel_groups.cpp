// The Group fields of the detail pages: the rows of their members take a colour or are hidden
// while the group's conditions hold on the record on screen, and a page whose fields are all
// hidden leaves the tab bar until one of them shows again.
#include "runtime/detail/detailpanel.h"

#include "formulas/conditionevaluator.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omgroupfield.h"
#include "model/omobject.h"
#include "model/omtextfield.h"
#include "runtime/detail/detailconditionsource.h"
#include "widgets/formmodalpage.h"

#include <QColor>
#include <QLayout>
#include <QTabWidget>

#include <algorithm>

namespace {
const QString DefaultDateFormat = QStringLiteral("dd.MM.yyyy");
}

bool detailPanel::doesConditionMatch(const QString &condition) const
{
    const detailConditionSource source(object, groupCatalogue, &detailValues, host);
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const conditionEvaluator evaluator(&source, useful ? useful->DateFormat() : DefaultDateFormat,
                                       useful ? useful->SystemLocale() : QLocale::system(),
                                       conditionEvaluator::Panel);
    return evaluator.Matches(condition, false, false);
}

int detailPanel::tabOfField(int fieldId) const
{
    for (auto it = tabFieldIds.cbegin(); it != tabFieldIds.cend(); ++it) {
        if (it.value() == fieldId)
            return it.key();
    }
    return -1;
}

void detailPanel::processGroupFields()
{
    bool layoutChanged = false;
    const QList<int> groupIds = groups.keys();
    for (int groupId : groupIds) {
        const omGroupField *group = groups.value(groupId);
        const QList<int> members = groupMembers.values(groupId);
        if (!group || members.isEmpty())
            continue;
        const bool colour = group->bgCondition.isEmpty() || doesConditionMatch(group->bgCondition);
        for (int member : members) {
            formModalPage *page = pages.value(tabOfField(member));
            QWidget *widget = page ? page->FindFieldWidget(member) : nullptr;
            if (!widget || group->color.isEmpty())
                continue;
            if (!colour)
                page->SetFieldStyleSheet(widget, QString());
            else if (QColor::isValidColor(group->color))
                page->SetFieldStyleSheet(widget,
                                         QStringLiteral("QWidget#%1 {background-color: %2; }")
                                             .arg(widget->objectName(), group->color));
        }
        if (group->hideCondition.isEmpty())
            continue;
        const bool hide = doesConditionMatch(group->hideCondition);
        for (int member : members) {
            const int n = tabOfField(member);
            formModalPage *page = pages.value(n);
            QWidget *widget = page ? page->FindFieldWidget(member) : nullptr;
            if (!widget)
                continue;
            if (!layoutChanged)
                layoutChanged = widget->isHidden() != hide || shownTabs.contains(n - 1) == hide;
            page->HideField(widget, hide);
            hideRow(page, n, member, hide);
            if (hide && !hiddenFields.contains(member))
                hiddenFields << member;
            else if (!hide)
                hiddenFields.removeAll(member);
            stretchPageSpacer(page);
        }
    }
    if (layoutChanged) {
        checkTabsVisibility();
        updateLabelWidthes();
    }
}

void detailPanel::hideRow(formModalPage *page, int tab, int fieldId, bool hide)
{
    const QMultiHash<int, int> &rows = rowFields[tab];
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (it.value() != fieldId)
            continue;
        const int row = it.key();
        QList<bool> flags = rowStretches[tab].value(row);
        const int at = rowFieldLists[tab].value(row).indexOf(fieldId);
        if (hide && at >= 0 && at < flags.size())
            flags.removeAt(at);
        if (flags.isEmpty())
            return;
        // The row's trailing stretch goes first so that it is never there twice.
        page->RemoveStretchAt(row);
        if (!flags.contains(true))
            page->AddStretchAt(row, rowTypes[tab].value(row));
        return;
    }
}

void detailPanel::stretchPageSpacer(formModalPage *page)
{
    const QList<omField *> texts = omObject::FindFieldsByType(object, Enums::FT_Text);
    if (texts.isEmpty())
        return;
    // A shown Text field of free height takes the spare room; otherwise the end spacer does.
    bool freeText = false;
    for (const omField *field : texts) {
        const auto *text = static_cast<const omTextField *>(field);
        const QWidget *widget = page->FindFieldWidget(field->id);
        if (text->lineCount == 0 && widget && widget->maximumHeight() != 0 &&
            widget->maximumWidth() >= 0)
            freeText = true;
    }
    page->StretchSpacer(!freeText);
    page->layout()->invalidate();
    page->layout()->update();
    page->layout()->activate();
}

void detailPanel::checkTabsVisibility()
{
    QList<int> takeOff;
    for (int i : qAsConst(builtTabs)) {
        QWidget *tab = tabWidgets.value(i);
        if (!tab)
            continue;
        const QList<int> fields = tabFieldIds.values(i + 1);
        const bool allHidden = std::all_of(fields.cbegin(), fields.cend(),
                                           [this](int id) { return hiddenFields.contains(id); });
        if (allHidden) {
            takeOff << i;
            continue;
        }
        if (shownTabs.contains(i))
            continue;
        const int before =
            int(std::count_if(shownTabs.cbegin(), shownTabs.cend(), [i](int s) { return s < i; }));
        const QString image = tabImages.value(tabTexts.value(i).toLower());
        QIcon icon(QStringLiteral(":/tool/img/tool/detail.png"));
        if (!image.isEmpty()) {
            const usefulFunctions *useful = usefulFunctions::s_pInstance;
            const int height = useful && useful->IconSize().height() > 0
                                   ? useful->IconSize().height()
                                   : tabs->iconSize().height();
            icon = QIcon(QPixmap(image).scaledToHeight(height, Qt::SmoothTransformation));
        }
        tabs->insertTab(before, tab, icon, tabTexts.value(i));
        const auto next =
            std::find_if(shownTabs.begin(), shownTabs.end(), [i](int s) { return s > i; });
        shownTabs.insert(next, i);
    }
    for (int i : qAsConst(takeOff)) {
        shownTabs.removeAll(i);
        const int at = tabs->indexOf(tabWidgets.value(i));
        if (at >= 0)
            tabs->removeTab(at);
    }
}
