#include "designer/modalmacroframe.h"

#include "core/str2.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "structure/macroeditorrules.h"
#include "widgets/multibox.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {
struct ownerEntry
{
    QString name;
    int id;
};

// Objects and forms are listed by name ignoring case.
void addOwners(QComboBox *box, QList<ownerEntry> entries, const QIcon &icon)
{
    std::stable_sort(entries.begin(), entries.end(), [](const ownerEntry &a, const ownerEntry &b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    for (const ownerEntry &entry : qAsConst(entries))
        box->addItem(icon, entry.name, entry.id);
}
} // namespace

modalMacroFrame::modalMacroFrame(sdiObjects *designer, const QStringList &forbiddenNames)
    : sizeSavingDialog(designer && designer->m_window ? designer->m_window->HostWidget() : nullptr),
      designer(designer), forbidden(forbiddenNames)
{}

modalMacroFrame::~modalMacroFrame() = default;

void modalMacroFrame::setupFrame(const frameWidgets &widgets,
                                 const QList<Enums::MacroExecType> &execTypes)
{
    w = widgets;
    windowHost *window = designer ? designer->m_window : nullptr;
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);

    w.name->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[^|<>=\"&]+")), this));
    w.prefix->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[^|<>=\"&().+\\-]+")), this));

    w.execution->clear();
    for (const Enums::MacroExecType type : execTypes)
        w.execution->addItem(Str2::MacroExecType(type), int(type));
    w.execution->setCurrentIndex(0);

    tabBox = new MultiBox(w.content);
    tabBox->setObjectName(QStringLiteral("boxTabs"));
    tabBox->setFocusPolicy(Qt::NoFocus);
    w.grid->addWidget(tabBox, w.tabsRow, 1);

    if (designer && model())
        model()->id = designer->nextMacroId;
    w.name->setFocus();

    w.owner->setIconSize(listIconSize());
    w.owner->addItem(QString(), -1);
    if (designer) {
        QList<ownerEntry> objects;
        for (const omObject *object : designer->Objects())
            if (object->type == Enums::OT_List && object->id != 0)
                objects.append({object->PrefixedName(), object->id});
        addOwners(w.owner, objects, QIcon(QStringLiteral(":/ctrl/img/ctrl/obj_list.png")));
        QList<ownerEntry> forms;
        for (const omForm *form : designer->Forms())
            if (form->type == Enums::FormT_List || form->type == Enums::FormT_EmailNotify)
                forms.append({form->PrefixedName(), form->id});
        addOwners(w.owner, forms, QIcon(QStringLiteral(":/ctrl/img/ctrl/form_link.png")));
    }
    w.owner->setCurrentIndex(0);
}

void modalMacroFrame::translateFrame(const QString &kindTitle, const QList<QLabel *> &labels)
{
    setWindowTitle(Translator::Tr(QStringLiteral("Operation")));
    w.tabs->setTabText(0, Translator::Tr(kindTitle));
    for (QLabel *label : labels)
        label->setText(Translator::Tr(label->text()));
    w.activeYes->setText(Translator::Tr(QStringLiteral("yes")));
    w.activeNo->setText(Translator::Tr(QStringLiteral("no")));
}

QSize modalMacroFrame::listIconSize() const
{
    const int side = qRound(QFontMetrics(font()).height() * 0.8);
    return QSize(side, side);
}

void modalMacroFrame::connectFrame()
{
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (useful)
        useful->InstallWheelEater(w.grid);
    connect(w.prefix, &QLineEdit::textChanged, this, &modalMacroFrame::prefixChanged);
    connect(w.prefix, &QLineEdit::textEdited, this, &modalMacroFrame::prefixEdited);
    connect(w.name, &QLineEdit::textEdited, this, &modalMacroFrame::nameEdited);
    connect(w.owner, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &modalMacroFrame::objFormChanged);
    if (useful) {
        useful->BindShortcut(w.save, QKeySequence(Qt::Key_Enter));
        useful->BindShortcut(w.save, QKeySequence(Qt::Key_Return));
    }
    w.save->setShortcut(QKeySequence::Save);
    connect(w.save, &QToolButton::clicked, this, &modalMacroFrame::saveAndClose);
    connect(w.cancel, &QToolButton::clicked, this, &QDialog::reject);

    w.save->setText(Translator::Tr(QStringLiteral("Save")));
    w.cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    w.save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    w.cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    w.tabs->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/macro.png")));
    if (useful)
        useful->AdjustButtons({w.save, w.cancel}, true, false);
    prefixChanged(w.prefix->text());
    const int extra = w.bottom->sizeHint().height() + w.tabs->tabBar()->sizeHint().height() +
                      w.scroll->horizontalScrollBar()->sizeHint().height();
    AdjustContentHeight(w.content, w.scroll, extra, !fitContentHeight);
}

void modalMacroFrame::initFrame(bool editing, bool copying)
{
    edit = editing;
    copy = copying;
    omOperation *macro = model();
    if (copy) {
        w.name->setText(macro->name + QLatin1Char(' ') + Translator::Tr(QStringLiteral("- copy")));
    } else {
        forbidden.removeAll(macro->PrefixedName());
        loadedName = macro->PrefixedName();
        w.name->setText(macro->name);
    }
    w.name->selectAll();
    w.prefix->setText(macro->prefix);
    (macro->active ? w.activeYes : w.activeNo)->setChecked(true);
    const QList<int> tabs = macro->tabs;
    const int owner = w.owner->findData(macro->ownerId);
    if (owner >= 0)
        w.owner->setCurrentIndex(owner);
    // By place, not by title: two tabs may share one title.
    for (int row = 0; row < tabBox->count(); ++row)
        tabBox->setItemData(row, tabs.contains(row + 1) ? Qt::Checked : Qt::Unchecked,
                            Qt::CheckStateRole);
    const int execution = w.execution->findData(int(macro->execType));
    if (execution >= 0)
        w.execution->setCurrentIndex(execution);
}

void modalMacroFrame::markName(const QString &prefixedName)
{
    usefulFunctions::Pink(w.name, macroEditorRules::NameRefused(prefixedName, forbidden));
}

void modalMacroFrame::nameEdited(const QString &name)
{
    markName(macroEditorRules::TypedName(w.prefix->text(), name));
}

void modalMacroFrame::prefixChanged(const QString &prefix)
{
    const QFontMetrics metrics(w.prefix->font());
    int unit = 24;
    int margin = 2;
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance) {
        if (useful->ControlHeight() > 0)
            unit = useful->ControlHeight();
        margin = qMax(margin, useful->Density());
    }
    const int text = metrics.horizontalAdvance(prefix.isEmpty() ? QStringLiteral("z") : prefix);
    w.prefix->setFixedWidth(text + unit / 3 + 2 * margin);
}

void modalMacroFrame::prefixEdited(const QString &prefix)
{
    markName(prefix + w.name->text().trimmed());
}

void modalMacroFrame::objFormChanged(int index)
{
    const int ownerId = index >= 0 ? w.owner->itemData(index).toInt() : -1;
    usefulFunctions::Pink(w.owner, false);
    const omObject *object =
        designer && ownerId > 0 ? macroEditorRules::OwnerObject(*designer, ownerId) : nullptr;
    ownerChanged(object);
    tabBox->clear();
    tabTitles.clear();
    if (!object)
        return;
    tabTitles = macroEditorRules::TabTitles(object);
    tabBox->addItems(tabTitles);
    for (int row = 0; row < tabBox->count(); ++row)
        tabBox->setItemData(row, Qt::Checked, Qt::CheckStateRole);
}

bool modalMacroFrame::save()
{
    omOperation *macro = model();
    const QString name = w.name->text().trimmed();
    const QString prefix = w.prefix->text().trimmed();
    const QString prefixed = prefix + name;
    if (name.isEmpty()) {
        usefulFunctions::Pink(w.name, true);
        w.name->setFocus();
        return false;
    }
    // Any new prefixed name is tested, so that two operations never share one.
    if (prefixed != loadedName && forbidden.contains(prefixed, Qt::CaseSensitive)) {
        usefulFunctions::Pink(w.name, true);
        w.name->setFocus();
        return false;
    }
    const int owner = w.owner->currentData().toInt();
    if (owner <= 0) {
        usefulFunctions::Pink(w.owner, true);
        return false;
    }
    if (!checkOwn())
        return false;
    if (!edit && designer)
        macro->id = designer->nextMacroId++;
    macro->prefix = prefix;
    macro->name = name;
    macro->active = w.activeYes->isChecked();
    macro->ownerId = owner;
    macro->tabs.clear();
    for (int row = 0; row < tabBox->count(); ++row)
        if (tabBox->itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked)
            macro->tabs.append(row + 1);
    macro->execType = Enums::MacroExecType(w.execution->currentData().toInt());
    writeOwn();
    emit SaveMacro(macro, edit);
    return true;
}

void modalMacroFrame::saveAndClose()
{
    if (save())
        accept();
}
