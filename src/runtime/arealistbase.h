#pragma once

#include "core/enums.h"
#include "runtime/listmodel.h"
#include "runtime/listpaging.h"
#include "runtime/listsort.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <memory>

class QAction;
class QKeyEvent;
class QTableView;
class QToolButton;
class Ui_areaListBase;
class hintWidget;
class modalDocuments;
class omForm;
class omField;
class omObject;
class paintRules;
class smartContextMenu;
class windowHost;

// The base of the record lists: one page of an object's records in a table with a column per
// list field, Hint buttons, picture columns for switches drawn as images, rows coloured by the
// object's Paint fields, a paging bar and optional record buttons and delete commands. The
// list does not ask for its own page: its host builds the list request from the public
// members, the paging and the sort string, and hands the answer to FillData. The only request
// the list sends itself is a Hint field's text.
class areaListBase : public QWidget
{
    Q_OBJECT
public:
    areaListBase(windowHost *host, const omObject *object, QWidget *parent = nullptr);
    ~areaListBase() override;

    // A released Delete key deletes the current record when the list offers deletion (Shift
    // without asking); true when it did.
    bool DeleteKey(const QKeyEvent *key);

    // Read by the host to build the list request.
    int objId = -1;
    // The fields with a data column, in column order (Hint columns have none), and their
    // column requests.
    QList<int> colFieldIds;
    QStringList colRequests;
    // The fields that may be list columns but are not shown, and their column requests.
    QList<int> otherFieldIds;
    QStringList otherRequests;
    // One column per colouring condition key; sent after colRequests.
    QStringList extraRequests;
    // The current record and the record of the row above it (-1 on the first row).
    int recId = -1;
    int prevRecId = -1;
    // When set, FillData ends with SelRecordChanged(recId, prevRecId, false).
    bool signalOnFill = true;
    // Set by every fill that reaches the table.
    bool listFilled = false;
    // The table's unfiltered total from the last answer.
    int recordCount = 0;

    // Paging string of the current page; sort string of the clicked column or of the
    // object's sort fields.
    QString GetPagingStr();
    QString GetSortStr() const;
    // Back to page 1.
    void ClearPaging();
    // Rebuilds the colouring rules and their extra columns.
    void InitPaintFields();
    // Fills the table from one "L" part of a list answer and selects rIdToSel, else the
    // fallback record, else the first row; with warnOnNavFail tells the user once when
    // rIdToSel is not on the page. Any other shape of part changes nothing.
    void FillData(const QString &part, int rIdToSel, int fallbackRecId, bool warnOnNavFail);
    void Clear();
    bool IsEmpty() const;
    // The text of the first non-empty cell of the current row.
    QString GetFirstFidValue() const;
    int GetCurrentRecId() const;
    // The text of the current row's first cell.
    QString GetCurrentDisplayName() const;
    void SelectFirst();
    // The record ids of all rows of the page.
    QList<int> PageRecIds() const;
    // Refresh and Journal.
    void ActivateUpdateButton(bool on);
    void EnableNavigation(bool on);
    // Adds a filter panel as a further tab; its ApplyClicked brings the list back.
    void AddFilterTab(QWidget *panel);
    // Code 42: the Hint text at the pressed Hint button.
    void HandleAnswer(int code, const QString &text);

    // Document templates. The Documents button shows while the element has templates (every
    // page that arrives looks again); the server's list of them (answer 19) is kept for the
    // documents dialog and handed to it when it is there.
    void ShowDocumentsButton(bool show);
    void ProcessTemplatesList(const QByteArray &answer);
    // The window's request failed or was refused: a documents dialog waiting for the list
    // stops waiting; the next opening asks again.
    void RequestFailed();
    bool TemplatesReceived() const { return m_templatesReceived; }
    QByteArray TemplatesList() const { return m_templates; }
    modalDocuments *DocumentsDialog() const;

    QTableView *Table() const;
    const listPaging &Paging() const { return m_paging; }
    const listSort &Sort() const { return m_sort; }

public slots:
    void activateFirstTab();

signals:
    void SelRecordChanged(int recId, int prevRecId, bool requestData);
    void PageChanged();
    void RefreshData(int rIdToSel);
    void RequestData(Enums::RCode code, QByteArray data);
    void DoubleClick(int recId);
    // The go-to action of an Object column with a target form or object.
    void Goto(int objFormId, int recId);

protected:
    // A list whose columns are the given fields in that order, whatever their own display
    // setting says (the lists of forms).
    areaListBase(windowHost *host, const omObject *object, const QList<int> &fieldIds,
                 QWidget *parent);
    // Answer cells a derived list asks for after the colouring columns; each row keeps them
    // in listModel::Row::extra.
    int trailingCells = 0;
    // Whether a list part may carry column totals; they reach totalsRead after the fill.
    bool acceptTotals = false;
    virtual void totalsRead(const QString &totals);
    // The counts of an answer, and the rows of a page shown and selected as FillData does.
    void setPageCounts(int total, int filtered, int page);
    void showPage(const QVector<listModel::Row> &rows, int rIdToSel, int fallbackRecId,
                  bool warnOnNavFail);
    const paintRules *paint() const { return m_paint.get(); }
    // The table column of a shown field, -1 when it has none.
    int columnOfField(int fieldId) const;
    // The context menu, made on first use.
    smartContextMenu *ensureContextMenu();
    // A go-to action for an Object column: it opens the target form or object (named on the
    // action) at the linked record that the current row holds in its extra cell. False, and
    // no action, when the target is not in the project.
    bool addGotoAction(int fieldId, int targetId, int extraCell);
    // Record buttons above the table, in the order added.
    QToolButton *addTopButton(const QString &name, const QString &text, const QString &icon);
    // The record buttons every list has alike: Create (Insert), Edit (Ctrl+E) and Copy.
    QToolButton *addCreateButton();
    QToolButton *addEditButton();
    QToolButton *addCopyButton();
    // Ends the row of record buttons and gives them one style.
    void finishTopButtons();
    // The Documents button of the form's templates (the object's for null), hidden at first;
    // a click opens the documents dialog.
    QToolButton *addDocumentsButton(const omForm *form);
    QToolButton *documentsButton() const { return m_documents; }
    // The dialog has just been made: the derived list passes its choice on.
    virtual void documentsDialogMade(modalDocuments *dialog);
    // The sub-folder the dialog shows.
    virtual QString documentsSubFolder() const;
    // Tells the user that a document chosen in the dialog is not made from this list.
    void documentsNotMadeHere();
    // A context menu with a delete action; Delete released over the table deletes too.
    void addDeleteAction();
    smartContextMenu *contextMenu() const { return m_menu; }
    // Record commands of the derived lists.
    virtual void deleteOne(bool confirm);
    virtual void rowsChanged(bool hasRows);
    // Whether a Number colouring item may compare with another field of the row (set before
    // InitPaintFields).
    bool paintFieldOperands = false;
    // Whether a double click reports the record.
    bool doubleClickOpens = true;
    // Texts wider than the column's set width show whole as tooltips.
    void showWideTextTips();
    // Whether the record count stays hidden.
    void setCountHidden(bool hidden) { m_countHidden = hidden; }
    void setCheckable(bool on);
    listModel *model() const { return m_model; }
    windowHost *host() const { return m_host; }
    const omObject *object() const { return m_object; }

    bool eventFilter(QObject *watched, QEvent *event) override;

    Ui_areaListBase *ui;

protected slots:
    // A click on a column header sorts by its field; a second click reverses the order.
    void headerClicked(int section);

private slots:
    void listSelectionChanged();
    void listDoubleClicked(const QModelIndex &index);
    void listContextMenu(const QPoint &pos);
    void gotoNextPage();
    void gotoPreviousPage();
    void btnRefreshClicked();
    void btnJournalClicked();
    void btnHintClicked();
    void btnDocumentsClicked();

private:
    void setUp(const QList<int> *fieldIds);
    void buildColumns(const QList<int> *fieldIds);
    void updatePaging();
    void pageChanged();
    void selectRow(int row);
    QHash<QString, QPixmap> loadPictures(int height) const;
    void addHintButtons();

    windowHost *m_host;
    const omObject *m_object;
    listModel *m_model;
    QList<omField *> m_listFields;
    QSet<int> m_pictureColumns;
    QHash<int, int> m_widths;
    std::unique_ptr<paintRules> m_paint;
    listPaging m_paging;
    listSort m_sort;
    hintWidget *m_hint;
    QRect m_hintAnchor;
    smartContextMenu *m_menu = nullptr;
    QList<QToolButton *> m_topButtons;
    bool m_filling = false;
    bool m_updating = false;
    bool m_countHidden = false;
    bool m_hasHints = false;
    QToolButton *m_documents = nullptr;
    const omForm *m_documentsForm = nullptr;
    int m_documentsId = -1;
    // Made with the main window as parent on the first click, deleted with the list.
    QPointer<modalDocuments> m_documentsDialog;
    bool m_templatesReceived = false;
    QByteArray m_templates;
};
