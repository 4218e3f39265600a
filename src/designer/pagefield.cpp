#include "designer/pagefield.h"

#include "core/res.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omgroupfield.h"
#include "model/omlabelfield.h"
#include "model/omobject.h"
#include "model/ompaintfield.h"
#include "widgets/ctrlcolor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegExpValidator>
#include <QVBoxLayout>

pageField::pageField(Enums::FieldType type, QWidget *parent) : QWidget(parent), fieldType(type)
{
    initFormulaHelper();
}

pageField::~pageField() = default;

void pageField::SetObject(omObject *object, sdiObjects *designer, QStringList existing)
{
    ownerObject = object;
    designerPage = designer;
    existingNames = std::move(existing);
    if (omField::CanBeInGroup(fieldType))
        updateGroupBoxes();
    const char *slot = nullptr;
    switch (fieldType) {
    case Enums::FT_Object:
        slot = "updateObjBox";
        break;
    case Enums::FT_FieldLink:
        slot = "updateFieldLink";
        break;
    case Enums::FT_Period:
        slot = "updateDateBoxes";
        break;
    case Enums::FT_SMS:
        slot = "updateSmsBoxes";
        break;
    default:
        break;
    }
    // Pages that fill source boxes have these slots; the others have none to call.
    if (slot && metaObject()->indexOfSlot(QByteArray(slot).append("()").constData()) >= 0)
        QMetaObject::invokeMethod(this, slot, Qt::DirectConnection);
}

void pageField::updateLabelWidthes(QVBoxLayout *layout)
{
    if (layout)
        EqualLabelWidths({layout});
}

void pageField::EnableAll(const QList<QWidget *> &widgets, bool on)
{
    for (QWidget *widget : widgets)
        widget->setEnabled(on);
}

void pageField::EqualLabelWidths(const QList<QLayout *> &layouts)
{
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (!useful)
        return;
    QList<QWidget *> labels;
    for (QLayout *layout : layouts)
        labels += useful->GetWidgetsByAccDesc(layout, QStringLiteral("fix"));
    QString longest;
    for (const QWidget *widget : qAsConst(labels)) {
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            if (label->text().size() > longest.size())
                longest = label->text();
        }
    }
    int width = 0;
    if (!longest.isEmpty()) {
        QLabel probe(longest + QStringLiteral(".."));
        width = probe.sizeHint().width();
    }
    for (QWidget *widget : qAsConst(labels))
        widget->setFixedWidth(width);
}

QString pageField::CleanText(const QString &text, TextClean clean)
{
    switch (clean) {
    case TC_Trimmed:
        return text.trimmed();
    case TC_Simplified:
        return text.simplified();
    case TC_Formula:
        return QString(text).remove(QLatin1Char('&')).trimmed();
    case TC_AsTyped:
        break;
    }
    return text;
}

void pageField::FillIdCombo(QComboBox *box, const QList<QPair<QString, int>> &entries)
{
    QList<idEntry> list;
    for (const auto &entry : entries)
        list << idEntry{entry.first, entry.second};
    FillIdCombo(box, list, 0);
}

void pageField::FillIdCombo(QComboBox *box, QList<idEntry> entries, int flags)
{
    if (flags & IC_Sorted) {
        QMap<QString, idEntry> byText;
        for (const idEntry &entry : qAsConst(entries))
            byText.insert(entry.text, entry);
        entries = byText.values();
    }
    box->clear();
    if (!entries.isEmpty() || !(flags & IC_EmptyOnlyWithEntries))
        box->addItem(QString(), -1);
    for (const idEntry &entry : qAsConst(entries)) {
        if ((flags & IC_Icons) && entry.type > 0)
            box->addItem(QIcon(Res::FieldIcon(Enums::FieldType(entry.type))), entry.text, entry.id);
        else
            box->addItem(entry.text, entry.id);
    }
    if (flags & IC_Today)
        box->addItem(Str::TildaToday(), Str::TildaToday());
}

QList<pageField::idEntry>
pageField::FieldEntries(const omObject *object, const QList<Enums::FieldType> &types, int excluded)
{
    QList<idEntry> entries;
    for (const omField *field : omObject::FindFieldsByTypes(object, types)) {
        if (field->id != excluded)
            entries << idEntry{field->PrefixedName(), field->id, int(field->type)};
    }
    return entries;
}

bool pageField::SelectData(QComboBox *box, const QString &data)
{
    for (int i = 0; i < box->count(); ++i) {
        const QVariant entry = box->itemData(i);
        if (entry.isValid() && entry.toString() == data) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    if (box->count() > 0)
        box->setCurrentIndex(0);
    return false;
}

void pageField::SelectId(QComboBox *box, int id)
{
    SelectData(box, QString::number(id));
}

QButtonGroup *pageField::MakeChoiceGroup(QObject *owner, const choiceRow &buttons)
{
    if (buttons.isEmpty())
        return nullptr;
    auto *group = new QButtonGroup(owner);
    group->setExclusive(true);
    for (const auto &button : buttons)
        group->addButton(button.first, button.second);
    return group;
}

void pageField::CheckChoice(QButtonGroup *group, int value)
{
    if (!group)
        return;
    if (QAbstractButton *button = group->button(value))
        button->setChecked(true);
}

void pageField::FitPrefixEdit(QWidget *edit, const QString &text)
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const int unit = useful ? useful->ControlHeight() : 0;
    const int margin = useful ? useful->Density() : 2;
    const int advance =
        edit->fontMetrics().horizontalAdvance(text.isEmpty() ? QStringLiteral("Z") : text);
    edit->setMaximumWidth(QWIDGETSIZE_MAX);
    edit->setFixedWidth(advance + unit / 3 + 2 * margin);
}

void pageField::FitDecimalsSpin(QWidget *spin)
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const int unit = useful ? useful->ControlHeight() : 0;
    const int density = useful ? useful->Density() : 0;
    spin->setFixedWidth(spin->fontMetrics().horizontalAdvance(QStringLiteral("00")) + unit / 3 +
                        2 * density);
}

void pageField::setCommonRows(const commonRows &rows)
{
    common = rows;
    if (common.prefix) {
        common.prefix->setValidator(
            new QRegExpValidator(QRegExp(QStringLiteral("([^|<>()=\"&.+-]+$)")), this));
        common.prefix->setAcceptDrops(false);
        common.prefix->setMaximumWidth(20);
        connect(common.prefix, &QLineEdit::textChanged, this, &pageField::prefixChanged);
        connect(common.prefix, &QLineEdit::textEdited, this, &pageField::prefixEdited);
    }
    if (common.name)
        connect(common.name, &QLineEdit::textEdited, this, &pageField::fieldNameEdited);

    displayGroup = MakeChoiceGroup(this, common.display);
    if (displayGroup && !common.ownDisplay) {
        connect(displayGroup, &QButtonGroup::idClicked, this, [this](int d) {
            if (d == Enums::FD_ListAndTab)
                emit FieldSetDisplayList();
            else if (d == Enums::FD_Tab)
                emit FieldSetDisplayTab();
            else
                emit FieldSetDisplayHidden();
        });
    }

    choiceRow tabs;
    for (int i = 0; i < common.tabs.size(); ++i)
        tabs << qMakePair(common.tabs.at(i), i + 1);
    tabGroup = MakeChoiceGroup(this, tabs);
    if (tabGroup) {
        connect(tabGroup, &QButtonGroup::idClicked, this, [this](int tab) {
            using signal = void (pageField::*)();
            static const signal tabSignals[] = {&pageField::FieldSetTab1, &pageField::FieldSetTab2,
                                                &pageField::FieldSetTab3, &pageField::FieldSetTab4,
                                                &pageField::FieldSetTab5, &pageField::FieldSetTab6,
                                                &pageField::FieldSetTab7, &pageField::FieldSetTab8};
            if (tab >= 1 && tab <= 8)
                emit(this->*tabSignals[tab - 1])();
        });
    }

    if (common.newLine && common.sameLine) {
        lineGroup = MakeChoiceGroup(this, {{common.newLine, 0}, {common.sameLine, 1}});
        connect(lineGroup, &QButtonGroup::idClicked, this, [this](int same) {
            if (same)
                emit FieldSetSameLine();
            else
                emit FieldSetNewLine();
        });
    }
    if (common.tooltip)
        connect(common.tooltip, &QLineEdit::textEdited, this, &pageField::TooltipEdited);

    filterGroup = MakeChoiceGroup(this, common.filter);
    if (filterGroup && !common.ownFilter) {
        connect(filterGroup, &QButtonGroup::idClicked, this, [this](int f) {
            if (f == Enums::Filter_Below)
                emit FieldSetFilterBelow();
            else if (f == Enums::Filter_Tab)
                emit FieldSetFilterOnTab();
            else
                emit FieldSetNoFilter();
        });
    }
    if (common.group)
        connect(common.group, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &pageField::fieldGroupChanged);
}

void pageField::setupInnerLayout(QLayout *layout)
{
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (!useful)
        return;
    useful->InstallWheelEater(layout);
    const QList<QWidget *> boxes =
        useful->GetWidgetsByClassName(layout, QLatin1String("QComboBox"));
    for (QWidget *widget : boxes) {
        auto *box = static_cast<QComboBox *>(widget);
        box->view()->setTextElideMode(Qt::ElideRight);
        box->setMinimumContentsLength(10);
        box->setMaxVisibleItems(50);
    }
}

void pageField::translateTexts()
{
    const QList<QLabel *> labels = findChildren<QLabel *>();
    for (QLabel *label : labels)
        label->setText(Translator::Tr(label->text()));
    const QList<QAbstractButton *> buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (!tabGroup || tabGroup->id(button) < 0)
            button->setText(Translator::Tr(button->text()));
    }
}

void pageField::loadCommonTop(omField *field)
{
    editedField = field;
    if (common.name) {
        common.name->setText(field->name);
        common.name->setFocus();
    }
    if (common.prefix)
        common.prefix->setText(field->prefix);
    CheckChoice(displayGroup, field->display);
    CheckChoice(tabGroup, field->tab);
    CheckChoice(lineGroup, field->sameLine ? 1 : 0);
    if (common.tooltip)
        common.tooltip->setText(field->tooltip);
}

void pageField::loadCommonBottom()
{
    CheckChoice(filterGroup, editedField->filter);
    if (common.group)
        SelectId(common.group, editedField->group);
}

void pageField::autoName(QLineEdit *nameEdit, const QString &proposed)
{
    const QString name = CleanText(proposed, TC_Simplified);
    if (!editedField || name.isEmpty())
        return;
    // Compared with the prefix: a bare-name check would let "x" + "Customers" meet an
    // existing "xCustomers".
    QString candidate = name;
    for (int n = 1; existingNames.contains(editedField->prefix + candidate); ++n)
        candidate = name + QLatin1Char(' ') + QString::number(n);
    if (candidate == name) {
        if (usefulFunctions *useful = usefulFunctions::s_pInstance)
            useful->PinkStylesheet(nameEdit, false);
    }
    nameEdit->setText(candidate);
    const QString prefixed = editedField->prefix + candidate;
    if (prefixed == editedField->PrefixedName())
        return;
    const int at = existingNames.indexOf(editedField->PrefixedName());
    if (at >= 0)
        existingNames[at] = prefixed;
    emit FieldNameEdited(candidate);
}

void pageField::setTabTooltips(const QStringList &detailTabs)
{
    for (int k = 1; k < common.tabs.size() && k < detailTabs.size(); ++k)
        common.tabs.at(k)->setToolTip(detailTabs.at(k));
}

void pageField::setupCopyEdit(QLineEdit *edit)
{
    const QString hint = Translator::Tr(QStringLiteral("[Field] or [Object.Field]"));
    edit->setToolTip(hint);
    edit->setPlaceholderText(hint);
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, this, &pageField::editContextMenu);
}

namespace {
// The "col" of the field types that carry a colour, null for the others.
QString *colorOf(omField *field)
{
    if (!field)
        return nullptr;
    switch (field->type) {
    case Enums::FT_Label:
        return &static_cast<omLabelField *>(field)->color;
    case Enums::FT_Paint:
        return &static_cast<omPaintField *>(field)->color;
    case Enums::FT_Group:
        return &static_cast<omGroupField *>(field)->color;
    default:
        return nullptr;
    }
}
} // namespace

void pageField::loadColor(ctrlColor *control)
{
    const QString *stored = colorOf(editedField);
    QColor color;
    if (stored && !stored->isEmpty())
        color.setNamedColor(*stored);
    control->setColorOrClear(color);
}

void pageField::storeColor(const QString &color)
{
    if (loading)
        return;
    if (QString *stored = colorOf(editedField))
        *stored = color;
}

void pageField::prefixEdited(const QString &prefix)
{
    emit PrefixEdited(common.name, prefix);
}

void pageField::fieldNameEdited(QString name)
{
    if (loading || !editedField)
        return;
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    auto *edit = qobject_cast<QWidget *>(sender());
    const auto mark = [useful, edit](bool on) {
        if (useful && edit)
            useful->PinkStylesheet(edit, on);
    };
    name = CleanText(name, TC_Simplified);
    const QString candidate = editedField->prefix + name;
    if (candidate == editedField->PrefixedName())
        return;
    if (existingNames.contains(candidate)) {
        emit FieldNameEdited(name);
        mark(true);
        return;
    }
    // An emptied name gives its old one free again, so that it can be typed back.
    const int at = existingNames.indexOf(editedField->PrefixedName());
    if (at >= 0)
        existingNames[at] = candidate;
    mark(name.isEmpty());
    emit FieldNameEdited(name);
    editedField->name = name;
}

void pageField::prefixChanged(const QString &prefix)
{
    if (auto *edit = qobject_cast<QWidget *>(sender()))
        FitPrefixEdit(edit, prefix);
}

void pageField::fieldGroupChanged(int)
{
    if (loading || !editedField || !common.group)
        return;
    const int id = common.group->currentData().toInt();
    editedField->group = id > 0 ? id : -1;
}

void pageField::updateGroupBoxes()
{
    if (!common.group)
        return;
    const bool wasLoading = loading;
    loading = true;
    QList<QPair<QString, int>> entries;
    const QList<omField *> groups = omObject::FindFieldsByType(ownerObject, Enums::FT_Group);
    for (const omField *group : groups)
        entries << qMakePair(group->PrefixedName(), group->id);
    const bool any = !groups.isEmpty();
    common.group->setEnabled(any);
    for (QWidget *widget : qAsConst(common.groupSection))
        widget->setEnabled(any);
    FillIdCombo(common.group, entries);
    loading = wasLoading;
}
