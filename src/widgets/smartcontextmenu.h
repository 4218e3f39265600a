#pragma once

#include <QMenu>

class QAction;

// A context menu with a drop shadow whose delete action says whether it will ask first:
// "Delete ?" normally, "Delete" while Shift is held (then it deletes without asking).
class smartContextMenu : public QMenu
{
    Q_OBJECT
public:
    explicit smartContextMenu(QWidget *parent = nullptr);

    void SetActionDel(QAction *action);
    // Shift pressed or released; does nothing without a delete action.
    void SetShift(bool held);
    bool IsShift() const { return m_shift; }
    QAction *ActionDel() const { return m_delete; }

private:
    QAction *m_delete = nullptr;
    bool m_shift = false;
};
