#include "designer/designerfieldlist.h"

#include "core/enums.h"
#include "core/res.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "structure/resultformrules.h"
#include "widgets/contextmenu.h"
#include "widgets/listdelegate.h"

#include <QAbstractItemView>
#include <QListWidget>
#include <QSet>

designerFieldList::designerFieldList(QWidget *dialog, QListWidget *toolbox, QListWidget *list,
                                     formSide side, int options, const QString &menuName)
    : QObject(dialog), toolbox(toolbox), list(list), side(std::move(side)), options(options)
{
    toolbox->setItemDelegate(new ListDelegate(dialog));
    list->setItemDelegate(new ListDelegate(dialog));
    menu = new ContextMenu(dialog, true);
    menu->setObjectName(menuName);
    menu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                    Translator::Tr(QStringLiteral("Delete")), this, &designerFieldList::Delete);

    connect(toolbox, &QListWidget::itemSelectionChanged, this,
            &designerFieldList::toolboxSelectionChanged);
    connect(toolbox, &QListWidget::itemDoubleClicked, this, &designerFieldList::Append);
    connect(list, &QListWidget::itemSelectionChanged, this, &designerFieldList::selectionChanged);
    connect(list, &QWidget::customContextMenuRequested, this, &designerFieldList::OpenMenu);
    if (options & Drops) {
        toolbox->viewport()->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);
    }
}

QListWidgetItem *designerFieldList::makeRow(int type, const QString &text, int id) const
{
    auto *item = new QListWidgetItem(QIcon(Res::FieldIcon(Enums::FieldType(type))), text);
    item->setData(Qt::UserRole, id);
    if (options & EditableRows)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

QList<int> designerFieldList::rowIds() const
{
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

void designerFieldList::select(QListWidgetItem *item)
{
    list->clearSelection();
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
}

void designerFieldList::rowCountChanged()
{
    if (options & OneItemStyle) {
        if (usefulFunctions *useful = usefulFunctions::s_pInstance)
            useful->SetListOneItemStyleSheet(list);
    }
    UpdateGreying();
}

QList<designerFieldList::row> designerFieldList::ToolboxRows(const omObject *object)
{
    QList<row> rows;
    for (const omField *field : object->fields) {
        if (omField::CanBeInList(field->type))
            rows.append({field->type, field->PrefixedName(), field->id});
    }
    return rows;
}

void designerFieldList::LoadFields(const omObject *object, const QString &current)
{
    QList<row> rows;
    for (const int id : side.ids()) {
        if (const omField *field = omObject::FindField(object, id))
            rows.append({field->type, field->PrefixedName(), field->id});
    }
    Load(rows, current);
}

void designerFieldList::FillToolbox(const QList<row> &rows)
{
    list->clear();
    toolbox->setUpdatesEnabled(false);
    toolbox->clear();
    for (const row &each : rows)
        toolbox->addItem(makeRow(each.type, each.text, each.id));
    toolbox->setUpdatesEnabled(true);
    if (options & OneItemStyle) {
        if (usefulFunctions *useful = usefulFunctions::s_pInstance)
            useful->SetListOneItemStyleSheet(toolbox);
    }
    UpdateGreying();
}

void designerFieldList::Load(const QList<row> &rows, const QString &current)
{
    loading = true;
    QListWidgetItem *chosen = nullptr;
    for (const row &each : rows) {
        QListWidgetItem *item = makeRow(each.type, each.text, each.id);
        list->addItem(item);
        if (!chosen && !current.isEmpty() && item->text() == current)
            chosen = item;
    }
    if (chosen) {
        chosen->setSelected(true);
        list->scrollToItem(chosen, QAbstractItemView::PositionAtCenter);
    }
    loading = false;
    rowCountChanged();
}

QString designerFieldList::SelectedText() const
{
    const QListWidgetItem *item = selectedRow();
    return item ? item->text() : QString();
}

void designerFieldList::toolboxSelectionChanged()
{
    const QList<QListWidgetItem *> selected = toolbox->selectedItems();
    toolboxId = selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
    toolboxText = selected.isEmpty() ? QString() : selected.first()->text();
}

void designerFieldList::Append()
{
    add(-1);
}

void designerFieldList::Insert(int row)
{
    add(row);
}

void designerFieldList::add(int row)
{
    if (toolboxId < 0)
        return;
    const bool atEnd = row < 0 || row >= list->count();
    const QList<int> ids = side.ids();
    const int index = atEnd ? ids.size() : resultFormRules::IndexAtRow(ids, rowIds(), row);
    const int id = side.add(toolboxId, index);
    if (id < 0)
        return;
    QListWidgetItem *item = makeRow(side.type(index), toolboxText, id);
    if (atEnd)
        list->addItem(item);
    else
        list->insertItem(row, item);
    usefulFunctions::Pink(list, false);
    select(item);
    rowCountChanged();
}

QListWidgetItem *designerFieldList::selectedRow() const
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void designerFieldList::moveRow(QListWidgetItem *item, int source, int target, int newRow)
{
    const int from = list->row(item);
    QListWidgetItem *moved =
        makeRow(side.type(source), item->text(), item->data(Qt::UserRole).toInt());
    side.move(source, target);
    if (newRow < 0) {
        delete list->takeItem(from);
        list->addItem(moved);
    } else {
        list->insertItem(newRow, moved);
        delete list->takeItem(from < newRow ? from : from + 1);
    }
    select(moved);
    UpdateGreying();
}

void designerFieldList::Move(int newRow)
{
    QListWidgetItem *item = selectedRow();
    if (!item)
        return;
    const QList<int> ids = side.ids();
    const int source = ids.indexOf(item->data(Qt::UserRole).toInt());
    const int target = resultFormRules::MovedIndex(ids, rowIds(), list->row(item), newRow);
    if (source >= 0 && target >= 0)
        moveRow(item, source, target, newRow);
}

void designerFieldList::MoveToEnd()
{
    QListWidgetItem *item = selectedRow();
    if (!item)
        return;
    const QList<int> ids = side.ids();
    const int source = ids.indexOf(item->data(Qt::UserRole).toInt());
    if (source >= 0)
        moveRow(item, source, ids.size() - 1, -1);
}

void designerFieldList::Delete()
{
    QListWidgetItem *item = selectedRow();
    if (!item)
        return;
    if (!side.remove(side.ids().indexOf(item->data(Qt::UserRole).toInt())))
        return;
    delete item;
    rowCountChanged();
}

void designerFieldList::UpdateGreying()
{
    if (loading || !(options & Greying))
        return;
    const QList<int> used = rowIds();
    const QSet<int> usedSet(used.begin(), used.end());
    for (int i = 0; i < toolbox->count(); ++i) {
        QListWidgetItem *item = toolbox->item(i);
        if (usedSet.contains(item->data(Qt::UserRole).toInt()))
            item->setForeground(QColor(QStringLiteral("#aaa")));
        else
            item->setData(Qt::ForegroundRole, QVariant());
    }
}

void designerFieldList::selectionChanged()
{
    const QListWidgetItem *item = selectedRow();
    side.show(item ? item->data(Qt::UserRole).toInt() : -1);
}

void designerFieldList::OpenMenu(const QPoint &pos)
{
    if (list->itemAt(pos))
        menu->popup(list->viewport()->mapToGlobal(pos));
}

fieldListDrop::actions designerFieldList::dropActions()
{
    return {[this] { Append(); }, [this](int row) { Insert(row); }, [this](int row) { Move(row); },
            [this] { MoveToEnd(); }};
}

void designerFieldList::Drop(const QObject *source, const QPoint &pos)
{
    fieldListDrop::Drop(toolbox, list, source, pos, dropActions());
}

bool designerFieldList::eventFilter(QObject *watched, QEvent *event)
{
    // Only drags, drops and key releases matter; other events also come while the lists go.
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::Drop && type != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    if (watched == list->viewport()) {
        if (fieldListDrop::Filter(toolbox, list, toolboxId >= 0, event, dropActions()))
            return true;
    } else if (fieldListDrop::DeleteReleased(list, watched, event)) {
        Delete();
    }
    return QObject::eventFilter(watched, event);
}
