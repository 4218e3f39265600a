#pragma once

#include "runtime/link/avsublist.h"

#include <QRect>

class QPushButton;
class hintWidget;
class omFormChild;
class Ui_avSublistSub;

// The sub-list of the child records of the form's current record: the records of the child
// object whose inner link holds it, with Create, Edit and Copy, a row menu with the go-to and
// Delete, Hint buttons whose text floats above them, and row colours from Paint fields.
class avSublistSub : public avSublist
{
    Q_OBJECT
public:
    avSublistSub(windowHost *mainWindow, const omForm *form, const omFormChild *child,
                 QWidget *parent = nullptr);
    ~avSublistSub() override;

    void HandleAnswer(int code, const QString &text) override;
    void FillData(const QString &answer, int recIdToSelect) override;
    void EnableControlButtons(bool enable) override;

    QToolButton *btnCreate = nullptr;
    QToolButton *btnEdit = nullptr;
    QToolButton *btnCopy = nullptr;
    hintWidget *Hint() const { return m_hint; }

private slots:
    void btnCreateClicked();
    void btnCopyClicked();
    void btnEditClicked();
    void listItemDoubleClicked(QTableWidgetItem *item);
    void gotoActionTriggered();
    void btnHintClicked();

private:
    void createButtons();
    void buildColumns();
    void buildMenus();
    void hintCell(int row, int column, omField *hint, int rowRecId) override;
    void enableRowButtons(bool hasRows) override;

    Ui_avSublistSub *ui;
    const omFormChild *child;
    hintWidget *m_hint;
    QRect hintAnchor;
};
