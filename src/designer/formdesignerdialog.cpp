#include "designer/formdesignerdialog.h"

#include "core/str2.h"
#include "core/translator.h"
#include "designer/designerfieldlist.h"
#include "designer/formnameedits.h"
#include "designer/pagefield.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "structure/balanceformrules.h"
#include "structure/emailformrules.h"
#include "structure/resultformrules.h"
#include "widgets/multibox.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

formDesignerDialog::formDesignerDialog(sdiObjects *designer, QStringList existingNames, bool edit,
                                       bool copy)
    : sizeSavingDialog(designer && designer->m_window ? designer->m_window->HostWidget() : nullptr),
      designer(designer), existingNames(std::move(existingNames)), edit(edit), copy(copy)
{}

formDesignerDialog::~formDesignerDialog() = default;

void formDesignerDialog::restoreSize(Enums::DialogResizeMode mode)
{
    windowHost *window = designer ? designer->m_window : nullptr;
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), mode);
}

void formDesignerDialog::setupNameEdits(QLineEdit *name, QLineEdit *prefix)
{
    formNameEdits::SetValidators(name, prefix);
    name->setFocus();
}

void formDesignerDialog::markNames(QLineEdit *name, QLineEdit *prefix, bool fitNow)
{
    formNameEdits::MarkRefused(name, prefix, [this](const QString &prefixedName) {
        return resultFormRules::NameRefused(prefixedName, loadedName, existingNames);
    });
    formNameEdits::FitPrefix(prefix);
    if (fitNow)
        pageField::FitPrefixEdit(prefix, prefix->text());
}

void formDesignerDialog::fillObjectBox(QComboBox *box) const
{
    box->addItem(QString(), -1);
    if (!designer)
        return;
    // Each object keeps its own id, also beside one whose name differs only in letter case.
    const QList<QPair<QString, int>> objects = balanceFormRules::MainObjects(*designer);
    for (const auto &object : objects)
        box->addItem(object.first, object.second);
}

void formDesignerDialog::setupTabs(const QList<QTabWidget *> &tabs)
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    for (QTabWidget *widget : tabs) {
        for (int i = 0; i < widget->count(); ++i)
            widget->setTabText(i, Translator::Tr(widget->tabText(i)));
        if (useful)
            widget->setIconSize(useful->IconSize());
    }
}

void formDesignerDialog::fitListTabs(const QList<QTabWidget *> &tabs)
{
    windowHost *window = designer ? designer->m_window : nullptr;
    const QFontMetrics metrics(window ? window->GetFont() : font());
    for (QTabWidget *widget : tabs) {
        // The title's text alone leaves no room for its icon: the title would be cut.
        widget->tabBar()->ensurePolished();
        widget->setMinimumWidth(qMax(metrics.horizontalAdvance(widget->tabText(0)) + 20,
                                     widget->tabBar()->sizeHint().width()));
    }
}

void formDesignerDialog::translate(const QList<QLabel *> &labels)
{
    for (QLabel *label : labels)
        label->setText(Translator::Tr(label->text()));
}

void formDesignerDialog::translate(const QList<QPushButton *> &buttons)
{
    for (QPushButton *button : buttons)
        button->setText(Translator::Tr(button->text()));
}

void formDesignerDialog::setupSaveCancel(QToolButton *saveButton, QToolButton *cancelButton,
                                         bool saveKeys)
{
    saveButton->setText(Translator::Tr(saveButton->text()));
    cancelButton->setText(Translator::Tr(cancelButton->text()));
    saveButton->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    cancelButton->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->AdjustButtons({saveButton, cancelButton}, true, false);
    }
    if (usefulFunctions *useful = saveKeys ? usefulFunctions::s_pInstance : nullptr) {
        useful->BindShortcut(saveButton, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(saveButton, QKeySequence(Qt::Key_Enter));
        useful->BindShortcut(saveButton, QKeySequence::Save);
    }
    connect(saveButton, &QToolButton::clicked, this, &formDesignerDialog::save);
    connect(cancelButton, &QToolButton::clicked, this, &QDialog::reject);
}

int formDesignerDialog::objectIdAt(const QComboBox *box, int index)
{
    if (index < 0)
        return -1;
    const QVariant data = box->itemData(index);
    return data.isValid() ? data.toInt() : -1;
}

void formDesignerDialog::objectChosen(const omObject *object, QLineEdit *name, QLineEdit *prefix,
                                      QComboBox *box)
{
    formNameEdits::ProposeObjectName(name, prefix, object->name);
    usefulFunctions::Pink(box, false);
}

bool formDesignerDialog::loadStored(const omForm &form, QLineEdit *name, QLineEdit *prefix,
                                    QLineEdit *group, QComboBox *objects)
{
    loadedName = formNameEdits::Load(name, prefix, group, form, copy, existingNames);
    const int index = form.objectId < 0 ? -1 : objects->findData(form.objectId);
    if (index <= 0)
        return false;
    initialising = true;
    {
        const QSignalBlocker blocker(objects);
        objects->setCurrentIndex(index);
    }
    formObjChanged(index);
    initialising = false;
    return true;
}

omField *formDesignerDialog::toolboxField(int objectId, int fieldId) const
{
    return omObject::FindField(designer ? designer->FindObj(objectId) : nullptr, fieldId);
}

const omField *formDesignerDialog::finalField(int objectId, omField *field) const
{
    if (field->type != Enums::FT_FieldLink || !designer || !designer->m_window)
        return nullptr;
    return designer->m_window->GetFLinkInnerField(designer->FindObj(objectId), field);
}

bool formDesignerDialog::nameRefused(const QString &name, const QString &prefix) const
{
    // Tested whenever the prefixed name differs from the loaded one: a new prefix alone can
    // make a taken name.
    return resultFormRules::NameRefused(prefix + name, loadedName, existingNames);
}

bool formDesignerDialog::nameAndObjectAccepted(QLineEdit *name, QLineEdit *prefix,
                                               QComboBox *objectBox) const
{
    const QString typed = name->text().trimmed();
    if (typed.isEmpty() || nameRefused(typed, prefix->text().trimmed())) {
        formNameEdits::Refuse(name);
        return false;
    }
    if (objectIdAt(objectBox, objectBox->currentIndex()) == -1) {
        usefulFunctions::Pink(objectBox, true);
        objectBox->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void formDesignerDialog::writeNames(omForm &form, QLineEdit *name, QLineEdit *prefix,
                                    QLineEdit *group) const
{
    // Objects and forms draw their ids from one counter; a new or copied form takes the next.
    if (!edit && designer)
        form.id = designer->nextOFId++;
    form.name = name->text().trimmed();
    form.prefix = prefix->text().trimmed();
    form.group = group->text().trimmed();
}

QList<Enums::BtnType> formDesignerDialog::allButtons()
{
    return {Enums::Btn_Create, Enums::Btn_Edit, Enums::Btn_Delete};
}

MultiBox *formDesignerDialog::makeButtonBox(QWidget *parent, const QString &objectName)
{
    buttonList = new MultiBox(parent);
    buttonList->setObjectName(objectName);
    for (const Enums::BtnType kind : allButtons())
        buttonList->addItem(Str2::BtnType(kind));
    return buttonList;
}

void formDesignerDialog::showButtons(const QList<Enums::BtnType> &buttons)
{
    const QList<Enums::BtnType> kinds = allButtons();
    QList<int> rows;
    for (int row = 0; row < kinds.size(); ++row) {
        if (buttons.contains(kinds.at(row)))
            rows << row;
    }
    buttonList->setCheckedRows(rows);
}

void formDesignerDialog::resetButtons(QList<Enums::BtnType> &buttons)
{
    buttons = allButtons();
    showButtons(buttons);
}

QList<Enums::BtnType> formDesignerDialog::checkedButtons() const
{
    const QList<Enums::BtnType> kinds = allButtons();
    QList<Enums::BtnType> buttons;
    for (const int row : buttonList->getCheckedRows()) {
        if (row < kinds.size())
            buttons << kinds.at(row);
    }
    return buttons;
}

void formDesignerDialog::fillTabBoxes(const omObject *object, const QList<MultiBox *> &boxes,
                                      bool checkAll)
{
    tabNumbers.clear();
    QStringList names;
    QList<int> rows;
    const QList<QPair<int, QString>> tabs = emailFormRules::TabNames(object);
    for (const auto &tab : tabs) {
        rows << tabNumbers.size();
        tabNumbers << tab.first;
        names << tab.second;
    }
    for (MultiBox *box : boxes) {
        box->clear();
        box->addItems(names);
        if (checkAll)
            box->setCheckedRows(rows);
    }
}

void formDesignerDialog::showTabs(MultiBox *box, const QList<int> &tabs) const
{
    QList<int> rows;
    for (int row = 0; row < tabNumbers.size(); ++row) {
        if (tabs.contains(tabNumbers.at(row)))
            rows << row;
    }
    box->setCheckedRows(rows);
}

QList<int> formDesignerDialog::checkedTabs(const MultiBox *box) const
{
    QList<int> tabs;
    for (const int row : box->getCheckedRows())
        tabs << tabNumbers.value(row);
    return tabs;
}

void formDesignerDialog::makeFieldList(QListWidget *toolbox, QListWidget *list,
                                       designerFieldList::formSide side)
{
    fieldList = new designerFieldList(this, toolbox, list, std::move(side),
                                      designerFieldList::Greying | designerFieldList::Drops |
                                          designerFieldList::OneItemStyle,
                                      QStringLiteral("fieldMenu"));
}

void formDesignerDialog::dropOnFieldList(const QObject *source, const QPoint &pos)
{
    if (fieldList)
        fieldList->Drop(source, pos);
}

void formDesignerDialog::appendField()
{
    if (fieldList)
        fieldList->Append();
}

void formDesignerDialog::insertField(int row)
{
    if (fieldList)
        fieldList->Insert(row);
}

void formDesignerDialog::moveField(int newRow)
{
    if (fieldList)
        fieldList->Move(newRow);
}

void formDesignerDialog::moveFieldToEnd()
{
    if (fieldList)
        fieldList->MoveToEnd();
}

void formDesignerDialog::deleteField()
{
    if (fieldList)
        fieldList->Delete();
}

void formDesignerDialog::fieldContextMenu(QPoint pos)
{
    if (fieldList)
        fieldList->OpenMenu(pos);
}
