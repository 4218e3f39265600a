#pragma once

#include "runtime/link/avsublist.h"

class Ui_avSublistEqual;

// The sub-list of the records of another object that a link object pairs with the form's
// current record: the link records that hold it, shown with the other object's fields and the
// link object's own. Create picks a record to pair, Edit opens the link record's own fields,
// Delete removes the pairing, and the go-to opens the record a row points to.
class avSublistEqual : public avSublist
{
    Q_OBJECT
public:
    // childObjId: the other object; gotoId: the form or object its go-to opens (-1 none).
    avSublistEqual(windowHost *mainWindow, const omForm *form, int childObjId, int gotoId,
                   bool manage, QWidget *parent = nullptr);
    ~avSublistEqual() override;

    // The link object of the project that pairs the two objects; null for none.
    static omObject *LinkObject(const windowHost *host, int first, int second);

    void HandleAnswer(int code, const QString &text) override;
    void FillData(const QString &answer, int recIdToSelect) override;
    void EnableControlButtons(bool enable) override;
    // Updates the row of the one-row answer, or appends it, and selects it.
    void FillOne(int recId, const QString &answer);

    int gotoId;
    // The record id of every answer row in table order, -1 for a row left empty.
    QList<int> rowIds;
    // Per inner link among the extra id fields: link record id to the record it points to.
    QHash<int, QHash<int, int>> gotoIds;
    QToolButton *btnAdd = nullptr;
    QToolButton *btnEdit = nullptr;
    // An SMS-mailing form's cells of each row by link record id: "object:field" to text.
    QHash<int, QHash<QString, QString>> smsRows;
    // The link record ids of the rows in table order.
    QList<int> RowIds() const;

signals:
    // The Send action of an SMS-mailing form's row.
    void SendOne(int recId);

private slots:
    void btnAddClicked();
    void btnEditEqualClicked();
    void listItemDoubleClicked(QTableWidgetItem *item);
    void gotoActionTriggered();

private:
    void buildColumns();
    void buildMenus(bool manage);
    void buildSmsColumns();
    void itemMade(QTableWidgetItem *item, const QString &value) const override;
    void extraValues(int rowRecId, const QStringList &values, int *next) override;
    void enableRowButtons(bool hasRows) override;

    Ui_avSublistEqual *ui;
};
