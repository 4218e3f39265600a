#pragma once

#include "designer/fieldlistdrop.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class ContextMenu;
class QListWidget;
class QListWidgetItem;
class QPoint;
class QWidget;
class omObject;

// The ordered list of a form designer beside its toolbox: rows added from the toolbox by
// double-click or drop, moved by drop, deleted by the Delete key or the row menu, the toolbox
// rows already used shown in grey, and the property panel of the selected row. Rows and the
// form's entries are matched by id; the form may hold entries that have no row (their source
// field is gone), and a row placed before another goes before that row's entry.
class designerFieldList : public QObject
{
    Q_OBJECT
public:
    // What the list asks of the form it edits.
    struct formSide
    {
        // The ids of the form's entries, in order.
        std::function<QList<int>()> ids;
        // Makes the entry for the toolbox row of toolId and puts it at index (the entry count:
        // at the end); the new entry's id, or -1 when the row gives none.
        std::function<int(int toolId, int index)> add;
        // The field type of the entry at index: its row's icon.
        std::function<int(int index)> type;
        // Moves the entry at from to to, as QList::move does.
        std::function<void(int from, int to)> move;
        // Takes the entry at index (-1: the row has none) out; false when the form keeps it.
        std::function<bool(int index)> remove;
        // Shows the entry of that id in the property panel; -1 hides the panel.
        std::function<void(int id)> show;
    };

    enum option {
        // Toolbox rows already in the list turn grey.
        Greying = 1,
        // Rows can be renamed in place.
        EditableRows = 2,
        // Rows are dropped on the list and deleted with the Delete key.
        Drops = 4,
        // The list's look follows how many rows it has.
        OneItemStyle = 8,
    };

    struct row
    {
        int type;
        QString text;
        int id;
    };

    // The parts of a form's list of elements with an id and a type: their ids, a row's icon,
    // moves, and removal, after release has let the property panel go.
    template <typename List> static formSide ListSide(List &entries, std::function<void()> release);
    // Adding the element make gives for the field that field finds for a toolbox row (null:
    // none), once per field.
    template <typename List, typename Field, typename Make>
    static std::function<int(int, int)> AddFrom(List &entries, Field field, Make make);
    // The panel shows the element find gives for the selected row's id with load (its empty
    // page when there is none); with no row selected it hides.
    template <typename Panel, typename Find, typename LoadEntry>
    static std::function<void(int)> ShowIn(Panel *panel, Find find, LoadEntry load);

    // The rows of the object's fields that a list can show, in field order.
    static QList<row> ToolboxRows(const omObject *object);

    // menuName: the object name of the row menu, whose one entry deletes the row.
    designerFieldList(QWidget *dialog, QListWidget *toolbox, QListWidget *list, formSide side,
                      int options, const QString &menuName);

    // Replaces the toolbox rows (and empties the list): the fields a newly chosen object offers.
    void FillToolbox(const QList<row> &rows);
    // Lists the rows of a loaded form and selects the one with that text.
    void Load(const QList<row> &rows, const QString &current);
    // Lists a loaded form's entries whose fields the object has, and selects the one of that
    // prefixed name; an entry whose field is gone has no row and stays in the form.
    void LoadFields(const omObject *object, const QString &current);
    // The text of the selected row, empty when none: the last field name handed back on Save.
    QString SelectedText() const;
    // The id of the selected toolbox row; -1 when none.
    int ToolboxId() const { return toolboxId; }

    void Append();
    void Insert(int row);
    void Move(int newRow);
    void MoveToEnd();
    void Delete();
    // A drop at pos (list viewport coordinates) of rows dragged from source.
    void Drop(const QObject *source, const QPoint &pos);
    void UpdateGreying();
    // Opens the row menu at pos (list viewport coordinates) when a row lies there.
    void OpenMenu(const QPoint &pos);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void add(int row);
    void toolboxSelectionChanged();
    void selectionChanged();
    void select(QListWidgetItem *item);
    QListWidgetItem *selectedRow() const;
    // Gives the row of the entry at source a new row at newRow (-1: the end) and the entry the
    // place target.
    void moveRow(QListWidgetItem *item, int source, int target, int newRow);
    void rowCountChanged();
    QListWidgetItem *makeRow(int type, const QString &text, int id) const;
    QList<int> rowIds() const;
    fieldListDrop::actions dropActions();

    QListWidget *toolbox;
    QListWidget *list;
    formSide side;
    int options;
    ContextMenu *menu;
    int toolboxId = -1;
    QString toolboxText;
    bool loading = false;
};

template <typename List>
designerFieldList::formSide designerFieldList::ListSide(List &entries,
                                                        std::function<void()> release)
{
    formSide side;
    side.ids = [&entries] {
        QList<int> ids;
        for (const auto &entry : entries)
            ids << entry->id;
        return ids;
    };
    side.type = [&entries](int index) { return int(entries.at(index)->type); };
    side.move = [&entries](int from, int to) { entries.move(from, to); };
    side.remove = [&entries, release](int index) {
        release();
        if (index >= 0)
            entries.removeAt(index);
        return true;
    };
    return side;
}

template <typename List, typename Field, typename Make>
std::function<int(int, int)> designerFieldList::AddFrom(List &entries, Field field, Make make)
{
    return [&entries, field, make](int toolId, int index) {
        const auto source = field(toolId);
        if (!source)
            return -1;
        for (const auto &entry : entries) {
            if (entry->id == source->id)
                return -1;
        }
        const auto made = make(source);
        if (!made)
            return -1;
        entries.insert(index, typename List::value_type(made));
        return source->id;
    };
}

template <typename Panel, typename Find, typename LoadEntry>
std::function<void(int)> designerFieldList::ShowIn(Panel *panel, Find find, LoadEntry load)
{
    return [panel, find, load](int id) {
        panel->setVisible(id >= 0);
        if (id < 0)
            return;
        if (const auto entry = find(id))
            load(entry);
        else
            panel->LoadEmpty();
    };
}
