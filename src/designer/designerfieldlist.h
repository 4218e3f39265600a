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

    // menuName: the object name of the row menu, whose one entry deletes the row.
    designerFieldList(QWidget *dialog, QListWidget *toolbox, QListWidget *list, formSide side,
                      int options, const QString &menuName);

    // Replaces the toolbox rows (and empties the list): the fields a newly chosen object offers.
    void FillToolbox(const QList<row> &rows);
    // Lists the rows of a loaded form and selects the one with that text.
    void Load(const QList<row> &rows, const QString &current);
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
