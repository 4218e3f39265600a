// The designer page's tool buttons, menus and the context menu of the navigation list.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include "core/res.h"
#include "core/translator.h"
#include "structure/designernavigation.h"
#include "formulas/usefulfunctions.h"
#include "model/omform.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "widgets/contextmenu.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace {
const QString IconAdd = QStringLiteral(":/tool/img/tool/add.png");
const QString IconEdit = QStringLiteral(":/ctrl/img/ctrl/edit.png");
const QString IconMore = QStringLiteral(":/ctrl/img/ctrl/more.png");
const QString IconPrint = QStringLiteral(":/ctrl/img/ctrl/print.png");
const QString IconUp = QStringLiteral(":/tool/img/tool/up.png");
const QString IconDown = QStringLiteral(":/tool/img/tool/down.png");

struct buttonSpec
{
    QToolButton *sdiObjects::*member;
    const char *name;
    const char *key;
    const QString *icon;
    char group;
    // Measured with its group but left without the group's cap; it shows the arrow of its menu.
    bool menu = false;
};

struct rowSpec
{
    QHBoxLayout *row;
    QList<buttonSpec> buttons;
    // The buttons before the spacer; the rest stand after it.
    int beforeSpacer;
};

int toolButtonStyle()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    return useful ? useful->ToolButtonStyle() : Qt::ToolButtonTextUnderIcon;
}

int controlMargin()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    return useful ? useful->Density() : 2;
}

bool isTableView(const omForm *form)
{
    const auto *link = dynamic_cast<const omFormLink *>(form);
    return form->type == Enums::FormT_List && link && link->view == 2;
}
} // namespace

void sdiObjects::createButtons()
{
    using S = sdiObjects;
    // translator keys: 2
    const QList<rowSpec> rows{
        {ui->hl_ControlButtons,
         {{&S::btnOFCreate, "btnOFCreate", "Create", &IconAdd, 'A'},
          {&S::btnOFEdit, "btnOFEdit", "Edit", &IconEdit, 'A'},
          {&S::btnOFMore, "btnOFMore", "More", &IconMore, 'A', true},
          {&S::btnOFTemplates, "btnOFTemplates", "Templates", &IconPrint, 'A'}},
         3},
        {ui->hl_ControlButtonsMacro,
         {{&S::btnMacroCreate, "btnMacroCreate", "Create", &IconAdd, 'B'},
          {&S::btnMacroEdit, "btnMacroEdit", "Edit", &IconEdit, 'B'},
          {&S::btnMacroCopy, "btnMacroCopy", "Copy", &IconAdd, 'B'}},
         3},
        {ui->hl_ObjInitialRecords,
         {{&S::btnInitialAdd, "btnInitialAdd", "Add", &IconAdd, 'C'},
          {&S::btnInitialEdit, "btnInitialEdit", "Edit", &IconEdit, 'C'},
          {&S::btnInitialUp, "btnInitialUp", "Up", &IconUp, 'C'},
          {&S::btnInitialDown, "btnInitialDown", "Down", &IconDown, 'C'}},
         4},
        {ui->hl_LinkChildControl,
         {{&S::btnChildAdd, "btnChildAdd", "Add", &IconAdd, 'D'},
          {&S::btnChildEdit, "btnChildEdit", "Edit", &IconEdit, 'D'},
          {&S::btnChildUp, "btnChildUp", "Up", &IconUp, 'E'},
          {&S::btnChildDown, "btnChildDown", "Down", &IconDown, 'E'}},
         4},
        {ui->hl_ResultFieldsControl,
         {{&S::btnResFieldAdd, "btnResFieldAdd", "Add", &IconAdd, 'F'},
          {&S::btnResFieldEdit, "btnResFieldEdit", "Edit", &IconEdit, 'F'},
          {&S::btnResFieldUp, "btnResFieldUp", "Up", &IconUp, 'G'},
          {&S::btnResFieldDown, "btnResFieldDown", "Down", &IconDown, 'G'}},
         4},
        {ui->hl_ResultFieldsCalcControl,
         {{&S::btnResCalcAdd, "btnResCalcAdd", "Add", &IconAdd, 'H'},
          {&S::btnResCalcEdit, "btnResCalcEdit", "Edit", &IconEdit, 'H'}},
         2},
        {ui->hl_FormResultFinalCalc,
         {{&S::btnPostCalcAdd, "btnPostCalcAdd", "Add", &IconAdd, 'I'},
          {&S::btnPostCalcEdit, "btnPostCalcEdit", "Edit", &IconEdit, 'I'},
          {&S::btnPostCalcUp, "btnPostCalcUp", "Up", &IconUp, 'J'},
          {&S::btnPostCalcDown, "btnPostCalcDown", "Down", &IconDown, 'J'}},
         4},
        {ui->hl_BalanceObjectsControl,
         {{&S::btnBalObjAdd, "btnBalObjAdd", "Add", &IconAdd, 'K'},
          {&S::btnBalObjEdit, "btnBalObjEdit", "Edit", &IconEdit, 'K'}},
         2},
    };

    const int style = toolButtonStyle();
    QMap<char, QList<QPair<QToolButton *, bool>>> groups;
    for (const rowSpec &row : rows) {
        for (int i = 0; i < row.buttons.size(); ++i) {
            const buttonSpec &spec = row.buttons.at(i);
            auto *button = new QToolButton(this);
            button->setObjectName(QLatin1String(spec.name));
            button->setText(Translator::Tr(QLatin1String(spec.key)));
            button->setIcon(QIcon(*spec.icon));
            button->setProperty("iconSource", *spec.icon);
            button->setAccessibleName(QStringLiteral("menu"));
            // The style keeps room for the arrow beside the label.
            if (spec.menu)
                button->setAccessibleDescription(QStringLiteral("menuArrow"));
            button->setToolButtonStyle(Qt::ToolButtonStyle(style));
            this->*spec.member = button;
            if (i == row.beforeSpacer)
                row.row->addStretch(1);
            row.row->addWidget(button);
            groups[spec.group].append({button, !spec.menu});
        }
        if (row.beforeSpacer == row.buttons.size())
            row.row->addStretch(1);
    }

    const int extra = style == Qt::ToolButtonTextBesideIcon ? 3 * controlMargin() : 0;
    for (const auto &group : qAsConst(groups)) {
        int cap = 0;
        for (const auto &entry : group) {
            entry.first->adjustSize();
            cap = qMax(cap, entry.first->width());
        }
        for (const auto &entry : group) {
            if (entry.second)
                entry.first->setMaximumWidth(cap + extra);
        }
    }

    for (const rowSpec &row : rows) {
        for (int i = 0; i < row.row->count(); ++i)
            row.row->setStretch(i, row.row->itemAt(i)->widget() ? 1 : 0);
    }
}

QList<QToolButton *> sdiObjects::allButtons() const
{
    return {btnOFCreate,    btnOFEdit,       btnOFMore,       btnOFTemplates,  btnInitialAdd,
            btnInitialEdit, btnInitialUp,    btnInitialDown,  btnMacroCreate,  btnMacroEdit,
            btnMacroCopy,   btnChildAdd,     btnChildEdit,    btnChildUp,      btnChildDown,
            btnResFieldAdd, btnResFieldEdit, btnResFieldUp,   btnResFieldDown, btnResCalcAdd,
            btnResCalcEdit, btnPostCalcAdd,  btnPostCalcEdit, btnPostCalcUp,   btnPostCalcDown,
            btnBalObjAdd,   btnBalObjEdit};
}

void sdiObjects::createMenus()
{
    const QIcon deleteIcon(Res::DelIcon());
    const QString deleteText = Translator::Tr(QStringLiteral("Delete"));

    menuOF = new ContextMenu(this, true);
    menuOF->setObjectName(QStringLiteral("menuOF"));
    actDeleteOF = new QAction(deleteIcon, deleteText, this);
    actDeleteOF->setObjectName(QStringLiteral("actDeleteOF"));
    menuOF->addAction(actDeleteOF);
    connect(actDeleteOF, SIGNAL(triggered()), this, SLOT(deleteOFClicked()));

    menuForms = new QMenu(Translator::Tr(QStringLiteral("Forms")), this);
    menuForms->setObjectName(QStringLiteral("menuForms"));

    const auto deleteMenu = [&](ContextMenu *&menu, const char *name, const char *slot) {
        menu = new ContextMenu(this, true);
        menu->setObjectName(QLatin1String(name));
        QAction *entry = menu->addAction(deleteIcon, deleteText);
        entry->setShortcut(QKeySequence());
        connect(entry, SIGNAL(triggered()), this, slot);
    };
    deleteMenu(menuInitialRecords, "menuInitialRecords", SLOT(deleteObjInitialRecord()));
    deleteMenu(menuFormLinkChildren, "menuFormLinkChildren", SLOT(deleteFormLinkChild()));
    deleteMenu(menuResultFields, "menuResultFields", SLOT(deleteFormResultField()));
    deleteMenu(menuResultCalcs, "menuResultCalcs", SLOT(deleteFormResultCalc()));
    deleteMenu(menuPostCalcs, "menuPostCalcs", SLOT(deleteFormResultPostCalc()));
    deleteMenu(menuBalanceObjects, "menuBalanceObjects", SLOT(deleteFormBalanceObj()));
    deleteMenu(menuMacros, "menuMacros", SLOT(deleteMacro()));

    auto *menuMore = new ContextMenu(this, false);
    menuMore->setObjectName(QStringLiteral("menuMore"));
    const auto moreEntry = [&](QAction *&action, const char *name, const char *icon,
                               const char *key, const char *slot) {
        action = new QAction(QIcon(QLatin1String(icon)), Translator::Tr(QLatin1String(key)), this);
        action->setObjectName(QLatin1String(name));
        menuMore->addAction(action);
        connect(action, SIGNAL(triggered()), this, slot);
    };
    moreEntry(actCopyForm, "actCopyForm", ":/ctrl/img/ctrl/copy.png", "Copy", SLOT(copyForm()));
    moreEntry(actRecalc, "actRecalc", ":/ctrl/img/ctrl/recalc.png", "Recalc",
              SLOT(recalcObj_Full()));
    moreEntry(actRecalcForDate, "actRecalcForDate", ":/field/img/field/date.png", "Recalc for date",
              SLOT(recalcObj_ForDate()));
    btnOFMore->setMenu(menuMore);
    btnOFMore->setPopupMode(QToolButton::InstantPopup);
}

void sdiObjects::AdjustButtons()
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons(allButtons(), false, false);
    const int side = btnOFCreate->height();
    for (QToolButton *button : {btnOFCreate, btnOFEdit, btnOFMore, btnOFTemplates, btnMacroCreate,
                                btnMacroEdit, btnMacroCopy})
        button->setMinimumWidth(side);
}

void sdiObjects::enableOFButtons(bool enable)
{
    btnOFEdit->setEnabled(enable);
    btnOFMore->setEnabled(enable);
}

void sdiObjects::setLabelShadow(QLabel *)
{
    // Captions are drawn flat: the shadow is left out on purpose.
}

void sdiObjects::OFContextMenu(const QPoint &pos)
{
    auto *list = qobject_cast<QListWidget *>(sender());
    if (!list)
        list = ui->listObjForm;
    QListWidgetItem *item = list->itemAt(pos);
    if (!item)
        return;
    menuForms->clear();
    const int id = item->data(Qt::UserRole).toInt();

    QList<omForm *> forms;
    if (const omObject *object = FindObj(id)) {
        if (object->type == Enums::OT_List) {
            forms = FindObjForms(id);
        } else if (object->type == Enums::OT_Link) {
            const QList<omObjLinkField *> links = omObject::FindInnerLinks(object);
            if (links.size() == 2)
                forms = FindEqualLinkForms(links.at(0)->objectId, links.at(1)->objectId);
        }
    }
    menuForms->setEnabled(!forms.isEmpty());
    if (!forms.isEmpty()) {
        const QList<omForm *> ordered = designerNavigation::MenuForms(forms);
        for (omForm *form : ordered) {
            QAction *entry = menuForms->addAction(
                QIcon(Res::FormIcon(form->type, isTableView(form))), form->PrefixedName());
            entry->setData(form->id);
            connect(entry, SIGNAL(triggered()), this, SLOT(gotoForm()));
        }
        if (!menuOF->actions().contains(menuForms->menuAction()))
            menuOF->insertMenu(actDeleteOF, menuForms);
    }
    menuOF->setEnabled(id != 0);
    menuOF->exec(list->viewport()->mapToGlobal(pos));
}
