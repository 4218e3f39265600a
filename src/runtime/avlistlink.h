#pragma once

#include "runtime/arealistbase.h"
#include "runtime/datetable.h"

#include <QStringList>

class QLabel;
class QStandardItemModel;
class QTableView;
class QToolButton;
class omFormLink;
class totalsBar;

// The list area of a list form: the paged list of the form's columns with total cells under
// it, and, for a table form, the date-by-value table (with the list beside it when the form
// asks for both). Record buttons follow the form's buttons and card tabs; an Object column
// with a go-to target offers a go-to action for its linked record.
class avListLink : public areaListBase
{
    Q_OBJECT
public:
    avListLink(windowHost *host, omFormLink *form, const omObject *object,
               QWidget *parent = nullptr);

    // The table's columns: the date (stored), the row field (stored and as text) and the
    // value field; their requests.
    QList<int> tableFieldIds;
    QStringList tableRequests;
    // One stored link column per go-to column, sent after the colouring columns.
    QList<int> gotoFieldIds;
    QStringList gotoRequests;
    // Set by the view after a save in table mode.
    bool tableRefresh = false;

    // Shows the list tab, the table tab or both by the form's view mode.
    void SetupListTable();
    // "L" for the list, "T" for the table.
    QString GetCurrentCtrlCode() const;
    // The row-object item of a table request; empty for a Time row field.
    QString GetColObjRequest() const;
    QString GetRequest4UsualTotals() const;
    // The days the table spans when the Date filter sets them (day numbers; 0 for none).
    void SetDateRange(int firstDay, int lastDay);

    void FillDataList(const QString &part, int rIdToSel, int fallbackRecId, bool warnOnNavFail);
    void FillDataTable(const QString &part, int rIdToSel, bool warnOnNavFail);
    void Clear();
    void ClearList();

    QTableView *TableTab() const { return m_table; }
    totalsBar *Totals() const { return m_totals; }
    // The record ids of the current table cell.
    QStringList CurrentCellIds() const;

signals:
    void OpenModal(int formId, int objId, int recId, int tabCode, bool copy, int mainObjId);
    void SelRecordChanged(QStringList recIds, bool requestData);
    void Edit(int recId);
    void DoubleClick(int recId, QString colText, QString rowText);
    void DeleteRecord(int objId, int recId, bool confirmDel);
    void TableGotoList(QStringList recIds);
    void ExportToOffice(QString templateNameExt, bool printOrSend, QString subFolder);

protected:
    void deleteOne(bool confirm) override;
    void rowsChanged(bool hasRows) override;
    void totalsRead(const QString &totals) override;
    void documentsDialogMade(modalDocuments *dialog) override;

private:
    void buildButtons();
    void buildTotals();
    void buildGotoActions();
    void buildTable();
    void listObjectsAndForms();
    void tableCellChanged();
    void tableDoubleClicked(int row, int column);
    void tabChanged(int index);

    omFormLink *m_form;
    totalsBar *m_totals = nullptr;
    QToolButton *m_create = nullptr;
    QToolButton *m_edit = nullptr;
    QWidget *m_tableTab = nullptr;
    QTableView *m_table = nullptr;
    // Tells that the table left out days that the Date filter would show.
    QLabel *m_tableNote = nullptr;
    QStandardItemModel *m_tableModel = nullptr;
    dateTable m_dates;
    int m_firstDay = 0;
    int m_lastDay = 0;
    QWidget *m_lastTab = nullptr;
    bool m_tableFilling = false;
};
