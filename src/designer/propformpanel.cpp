#include "designer/propformpanel.h"

#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omformfield.h"
#include "model/omobject.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

propFormPanel::propFormPanel(QWidget *parent, sdiObjects *designer, const omForm *form)
    : QWidget(parent), designer(designer), form(form)
{}

propFormPanel::~propFormPanel() = default;

void propFormPanel::CheckRows(const rowButtons &buttons, bool inList, int filter)
{
    if (buttons.show && buttons.hide)
        (inList ? buttons.show : buttons.hide)->setChecked(true);
    QPushButton *placement = nullptr;
    if (filter == Enums::Filter_Below)
        placement = buttons.below;
    else if (filter == Enums::Filter_Tab)
        placement = buttons.tab;
    else if (filter == Enums::Filter_Hidden)
        placement = buttons.hidden;
    if (!placement)
        placement = buttons.no;
    if (placement)
        placement->setChecked(true);
}

int propFormPanel::CheckedPlacement(QPushButton *below, QPushButton *tab, QPushButton *hidden)
{
    if (below && below->isChecked())
        return Enums::Filter_Below;
    if (tab && tab->isChecked())
        return Enums::Filter_Tab;
    if (hidden && hidden->isChecked())
        return Enums::Filter_Hidden;
    return Enums::Filter_No;
}

void propFormPanel::setPages(QStackedWidget *pages, QWidget *empty)
{
    stack = pages;
    emptyPage = empty;
}

void propFormPanel::addRows(QWidget *page, const rowButtons &buttons)
{
    pageRows.insert(page, buttons);
}

void propFormPanel::connectRows()
{
    for (const rowButtons &rows : qAsConst(pageRows)) {
        const QList<QPair<QPushButton *, void (propFormPanel::*)()>> targets{
            {rows.show, &propFormPanel::fieldSetInList},
            {rows.hide, &propFormPanel::fieldSetHidden},
            {rows.ownFilter ? nullptr : rows.no, &propFormPanel::fieldSetNoFilter},
            {rows.ownFilter ? nullptr : rows.below, &propFormPanel::fieldSetFilterBelow},
            {rows.ownFilter ? nullptr : rows.tab, &propFormPanel::fieldSetFilterOnTab},
            {rows.ownFilter ? nullptr : rows.hidden, &propFormPanel::fieldSetHiddenFilter}};
        for (const auto &entry : targets) {
            if (entry.first)
                connect(entry.first, &QPushButton::clicked, this, entry.second);
        }
    }
}

void propFormPanel::addFilterLine(Enums::FormFieldType type, QLineEdit *line)
{
    filterLines.insert(type, line);
}

void propFormPanel::LoadEmpty()
{
    stack->setCurrentWidget(emptyPage);
}

int propFormPanel::CurrentPage() const
{
    return stack->currentIndex();
}

void propFormPanel::showPage(QWidget *page)
{
    stack->setCurrentWidget(page);
    if (!current)
        return;
    checkPageRows(page, current->inList, current->filter);
    if (QLineEdit *line = filterLines.value(current->type))
        line->setEnabled(current->filter != Enums::Filter_No);
}

void propFormPanel::checkPageRows(QWidget *page, bool inList, int filter)
{
    CheckRows(pageRows.value(page), inList, filter);
}

void propFormPanel::addPage(Enums::FormFieldType type, QWidget *page, const rowButtons &buttons,
                            std::function<void()> fill)
{
    typePages.insert(type, {page, std::move(fill)});
    if (page)
        addRows(page, buttons);
}

void propFormPanel::showField(omFormField *field)
{
    current = field;
    const auto found = field ? typePages.constFind(field->type) : typePages.cend();
    if (found == typePages.cend()) {
        LoadEmpty();
        return;
    }
    // A copy: a fill may show another field through this same function.
    const typePage shown = found.value();
    if (shown.page)
        showPage(shown.page);
    if (shown.fill)
        shown.fill();
}

void propFormPanel::placeFilter(int placement)
{
    if (!current)
        return;
    current->filter = placement;
    if (QLineEdit *line = filterLines.value(current->type))
        line->setEnabled(placement != Enums::Filter_No);
}

int propFormPanel::placementFrom(QPushButton *below, QPushButton *tab, QPushButton *hidden)
{
    const int placement = CheckedPlacement(below, tab, hidden);
    if (current)
        current->filter = placement;
    return placement;
}

void propFormPanel::setInList(bool inList)
{
    if (current)
        current->inList = inList;
}

void propFormPanel::translateTexts(const QList<QLabel *> &kept)
{
    for (QLabel *label : findChildren<QLabel *>()) {
        if (!kept.contains(label))
            label->setText(Translator::Tr(label->text()));
    }
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setText(Translator::Tr(button->text()));
}

void propFormPanel::translatePlaceholder(QLineEdit *line, placeholderTip tip)
{
    if (line->placeholderText().isEmpty())
        return;
    const QString text = Translator::Tr(line->placeholderText());
    line->setPlaceholderText(text);
    if (tip == PT_Placeholder)
        line->setToolTip(text);
    else if (tip == PT_Joined)
        line->setToolTip(text + QStringLiteral("<br/>") + Translator::Tr(line->toolTip()));
}

const omField *propFormPanel::objectField(int fieldId) const
{
    const omObject *object = designer && form ? designer->FindObj(form->objectId) : nullptr;
    return omObject::FindField(object, fieldId);
}
