#include "designer/propformlistpanel.h"

#include "designer/gotobox.h"
#include "designer/idbox.h"
#include "designer/pagefield.h"
#include "designer/sdiobjects.h"
#include "model/omfield.h"
#include "model/omformfield.h"
#include "model/omobjlinkfield.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

propFormListPanel::propFormListPanel(QWidget *parent, sdiObjects *designer, const omForm *form)
    : propFormPanel(parent, designer, form)
{}

void propFormListPanel::setNumericPages(const numericPage &number, const numericPage &calc)
{
    numberPage = number;
    calcPage = calc;
    // Operators read the same in every language.
    const QStringList operators{QString(),           QStringLiteral(">"),  QStringLiteral(">="),
                                QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="),
                                QStringLiteral("!=")};
    for (QComboBox *box : {number.first, number.second, calc.first, calc.second}) {
        box->clear();
        for (int i = 0; i < operators.size(); ++i)
            box->addItem(operators.at(i), i == 0 ? int(Enums::Op_None) : i);
    }
}

void propFormListPanel::setGotoBox(QComboBox *box)
{
    gotoChoice = box;
}

void propFormListPanel::connectListPages()
{
    using numberSlot = void (propFormListPanel::*)(int);
    const struct
    {
        const numericPage &page;
        void (propFormListPanel::*filterChanged)();
        numberSlot first, second, firstValue, secondValue;
    } pages[] = {
        {numberPage, &propFormListPanel::numberFilterTypeChanged,
         &propFormListPanel::numberCondFirstChanged, &propFormListPanel::numberCondSecondChanged,
         &propFormListPanel::numberCondValue1Changed, &propFormListPanel::numberCondValue2Changed},
        {calcPage, &propFormListPanel::calcFilterTypeChanged,
         &propFormListPanel::calcCondFirstChanged, &propFormListPanel::calcCondSecondChanged,
         &propFormListPanel::calcCondValue1Changed, &propFormListPanel::calcCondValue2Changed}};
    for (const auto &entry : pages) {
        const numericPage &page = entry.page;
        connectClicks({page.below, page.tab, page.hidden, page.no}, entry.filterChanged);
        connect(page.first, qOverload<int>(&QComboBox::currentIndexChanged), this, entry.first);
        connect(page.second, qOverload<int>(&QComboBox::currentIndexChanged), this, entry.second);
        connect(page.firstValue, qOverload<int>(&QSpinBox::valueChanged), this, entry.firstValue);
        connect(page.secondValue, qOverload<int>(&QSpinBox::valueChanged), this, entry.secondValue);
    }
    for (auto it = filterTexts.cbegin(); it != filterTexts.cend(); ++it) {
        const int type = it.key();
        connect(it.value().line, &QLineEdit::textEdited, this,
                [this, type](const QString &text) { writeText(Enums::FormFieldType(type), text); });
    }
    connect(gotoChoice, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormListPanel::objGotoChanged);
}

void propFormListPanel::fillGotoBox()
{
    const int *target = gotoTarget();
    if (!target)
        return;
    const bool wasLoading = loading;
    loading = true;
    gotoChoice->clear();
    gotoChoice->addItem(QString(), -1);
    const omField *field = objectField(current->id);
    if (field && field->type == Enums::FT_Object) {
        const auto *link = static_cast<const omObjLinkField *>(field);
        if (const omObject *linked = designer->FindObj(link->objectId))
            gotoBox::Append(gotoChoice, *designer, *linked, true);
    }
    // A target that is none of them leaves the empty entry shown and the field's own untouched.
    idBox::SelectIfPresent(gotoChoice, *target);
    loading = wasLoading;
}

void propFormListPanel::loadFilterText(Enums::FormFieldType type)
{
    const auto found = filterTexts.constFind(type);
    if (found == filterTexts.cend())
        return;
    const QString *stored = found.value().member(current);
    found.value().line->setText(stored ? *stored : QString());
}

bool propFormListPanel::showsInner(const omFormField *inner) const
{
    if (!inner || !current)
        return false;
    const omField *field = objectField(current->id);
    return field && field->type == Enums::FT_FieldLink;
}

void propFormListPanel::objGotoChanged(int index)
{
    if (loading)
        return;
    if (int *target = gotoTarget())
        *target = idBox::At(gotoChoice, index);
}

void propFormListPanel::enableConditions(const numericPage &page, bool on)
{
    pageField::EnableAll(
        {page.title, page.andLabel, page.first, page.second, page.firstValue, page.secondValue},
        on);
}

void propFormListPanel::loadConditions(const numericPage &page)
{
    const fieldCondition first = conditionOf(true);
    const fieldCondition second = conditionOf(false);
    if (!first.op || !second.op)
        return;
    enableConditions(page, current->filter != Enums::Filter_No);
    // Copies: the slots the choices run write into the field.
    const int op1 = *first.op, value1 = *first.value;
    const int op2 = *second.op, value2 = *second.value;
    const int firstIndex = page.first->findData(op1);
    if (firstIndex >= 0) {
        page.first->setCurrentIndex(firstIndex);
        page.firstValue->setValue(value1);
    }
    const int secondIndex = page.second->findData(op2);
    if (secondIndex >= 0) {
        page.second->setCurrentIndex(secondIndex);
        page.secondValue->setValue(value2);
    }
}

void propFormListPanel::numericFilterChanged(const numericPage &page)
{
    enableConditions(page, placementFrom(page.below, page.tab, page.hidden) != Enums::Filter_No);
}

void propFormListPanel::operatorChanged(const numericPage &page, int index, bool first)
{
    const int chosen = idBox::At(first ? page.first : page.second, index);
    (first ? page.firstValue : page.secondValue)->setEnabled(chosen != Enums::Op_None);
    if (int *op = conditionOf(first).op)
        *op = chosen;
}

void propFormListPanel::valueChanged(const numericPage &page, int value, bool first)
{
    if (int *stored = conditionOf(first).value)
        *stored = value;
    QSpinBox *box = first ? page.firstValue : page.secondValue;
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString::number(value)) + 12);
}

void propFormListPanel::writeText(Enums::FormFieldType type, const QString &text)
{
    const auto found = filterTexts.constFind(type);
    if (found == filterTexts.cend())
        return;
    if (QString *stored = found.value().member(current))
        *stored = text;
}
