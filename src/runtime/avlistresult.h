#pragma once

#include "runtime/arealistbase.h"
#include "runtime/listtotals.h"

#include <QStringList>

class QToolButton;
class omFormRes;
class totalsBar;

// The list area of a result form: a page of the form's object with the form's fields, its
// result columns and final calculations, total cells under the list and the totals a form
// shows as a row as the last row. Create and Edit open the record card, Delete is offered
// when the form allows it, and an Object column with a go-to target offers a go-to action.
class avListResult : public areaListBase
{
    Q_OBJECT
public:
    avListResult(windowHost *host, omFormRes *form, const omObject *object,
                 QWidget *parent = nullptr);

    // Read by the view for requests 27 and 28 (colRequests and extraRequests are the form's
    // columns and the colouring columns).
    QStringList gotoRequests;
    QStringList postCalcRequests;
    QStringList operandRequests;
    QStringList operandNames;
    QStringList columnKeys;

    QString GetRequest4UsualTotals() const;
    // Fills the page from an answer of codes 27 and 28 and selects the record.
    void FillData(const QString &answer, int rIdToSel, bool warnOnNavFail);
    void Clear();

    totalsBar *Totals() const { return m_totals; }

signals:
    void OpenModal(int recId, int activeTab);
    void DeleteRecord(int objId, int recId, bool confirm);
    void ExportToOffice(QString templateNameExt, bool printOrSend);

protected:
    void deleteOne(bool confirm) override;
    void rowsChanged(bool hasRows) override;
    void documentsDialogMade(modalDocuments *dialog) override;

private:
    // A column of the list beyond the object's fields, or a total.
    struct computed
    {
        QString header;
        int decimals = 0;
        int total = 0;
    };
    void buildColumns();
    void buildRequests();
    void buildButtons();
    void buildTotals();

    omFormRes *m_form;
    totalsBar *m_totals = nullptr;
    QToolButton *m_edit = nullptr;
    // The result columns shown and every final calculation, in answer order.
    QList<computed> m_computed;
    int m_firstComputedColumn = 0;
    // The usual totals in request order.
    QList<listTotals::Item> m_usual;
    QList<int> m_usualColumns;
    // The totals of result columns and final calculations, in answer order, with their
    // list columns (-1 when not shown).
    QList<computed> m_resultTotals;
    QList<int> m_resultTotalColumns;
    QList<computed> m_postTotals;
    QList<int> m_postTotalColumns;
};
