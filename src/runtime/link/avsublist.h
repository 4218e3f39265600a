#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QPair>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class ContextMenu;
class QFrame;
class QListWidgetItem;
class fileListCore;
class QLabel;
class QListWidget;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class omField;
class omForm;
class omObjLinkField;
class omObject;
class paintRules;
class windowHost;

// A sub-list under a list form: a table of the records linked to the form's current record.
// It never asks for its rows itself: the view builds the list request from the columns it
// supplies, sends it and hands the answer to FillData. Records are created, edited, deleted
// and opened through signals to the view.
class avSublist : public QWidget
{
    Q_OBJECT
public:
    avSublist(windowHost *mainWindow, Enums::FormRelation relation, QWidget *parent);
    ~avSublist() override;

    Enums::FormRelation relation;
    // The object whose table is listed: the child object, or the link object of equal links.
    int listObjId = -1;
    int childObjId = -1;
    // The record of the selected row; -1 for none.
    int recId = -1;
    // The columns of an answer row after the record id, in this order.
    QList<int> valueFields;
    QStringList valueRequests;
    QList<QPair<int, int>> paintDataFields;
    QStringList paintDataRequests;
    QList<QPair<int, int>> fileFields; // (field id, value position)
    QStringList fileRequests;
    QList<int> extraIdFields;
    QStringList extraIdRequests;
    // Cells an SMS-mailing form reads per row, keyed "object:field", after the extra ids.
    QStringList smsKeys;
    QStringList smsRequests;
    bool singleFile = false;
    bool fileOnly = false;

    // The column items of the list request: the record id, then (unless only files show) the
    // values and the Paint data, then the files and the extra ids.
    QStringList RequestColumns() const;

    virtual void HandleAnswer(int code, const QString &text);
    virtual void FillData(const QString &answer, int recIdToSelect);
    virtual bool IsEmpty() const;
    virtual void Clear();
    virtual void EnableControlButtons(bool enable);
    virtual QString GetFirstFidValue() const;
    // Sub-lists are not paged: every record comes in one answer.
    virtual QString GetPagingStr() const;
    virtual QString GetSortStr() const;
    // The attached files the view fetched: thumbnails to show, or the one file to open; each
    // call is counted.
    virtual void DisplayFiles();
    virtual void OpenFileReady();
    int filesDisplayed = 0;
    int filesOpened = 0;
    // The file list's shared part (menu, opening, the watch on opened copies).
    fileListCore *FileList() const { return fileCore; }

    QTableWidget *Table() const { return table; }

signals:
    void OpenModalSub(int objId, int recId, bool copy, bool singleFile = false);
    void OpenModalEqual(int objId, int recId);
    void DoubleClick(int objId, int recId);
    void DeleteRecord(int objId, int recId);
    void Goto(int objFormId, int recId);
    void RequestData(Enums::RCode code, QByteArray data);
    void DownloadFiles(QStringList list, bool thumbs);
    void SelRecordChanged(int recId);
    void FileChanged(const QString &fileName);
    void RenameFile(int subObjId, int subRecId, int fileFid, QString newName);
    void DelFile(int subObjId, int subRecId, int fileFid, QString fileName);
    void YandexRename(int objId, int recId, int fileFid, const QString &fileName,
                      const QString &newName);
    void YandexDelete(int objId, int recId, int fileFid, const QString &fileName);

protected slots:
    void listContextMenu(const QPoint &pos);
    void listSelectionChanged();
    void deleteOne();
    // Attached files (avsublist_files.cpp).
    void fileContextMenu(const QPoint &pos);
    void fileDoubleClicked(QListWidgetItem *item);
    void openFileClicked();
    void openFileWith();
    void openFileLocation();
    void deleteFile();
    void singleFileSelectionChanged();

protected:
    // Wires the generated widgets the subclass made.
    void setWidgets(QTableWidget *table, QListWidget *files, QWidget *modalTop, QFrame *paging,
                    QLabel *recCount);
    QToolButton *createButton(const QString &text, const QString &icon);
    // The shared maximum width of the record buttons; extra is added with text beside icons.
    static void equalWidths(const QList<QToolButton *> &buttons, bool extra);
    static void adjustButtons(const QList<QToolButton *> &buttons);
    // The form, the object whose table is listed and the child object, with their ids.
    void setObjects(const omForm *form, const omObject *listObject, int childObjId);
    // Tells whether the listed object keeps only files and splits them from its table as far
    // as it does.
    void prepareFiles();
    // The file list of the record (allRecords: of every record), its thumbnails fetched.
    void setFileValues(int recordId, bool allRecords);
    void initFiles();
    // The host's key filter on the table.
    void installListFilter();
    // Delete in the list menu, also by the Delete key on the table.
    void addDeleteAction();
    // The table's context menu and selection, unless the object shows a single file.
    void connectTable();

    // Columns. The header of a field's column: its name, with its suffix below for a Number
    // or Calculation (also behind a Link to field, looked up through lookupObject).
    QString columnHeader(omField *field, const omObject *lookupObject) const;
    void addHintColumn(omField *hint);
    void addValueColumn(omField *field, const QString &header, const QString &request);
    // The request of a field of the linked object reached through the inner link.
    QString linkedRequest(omField *link, const omObject *linked, omField *field) const;
    // The columns of the listed object's fields shown in lists: Hints, then values (a Link to
    // field only where lookupObject resolves it); its inner links go to innerLink.
    void addFieldColumns(const omObject *lookupObject,
                         const std::function<void(omObjLinkField *)> &innerLink);
    // Image columns and fixed widths, the Paint data, the cell delegate, the file fields (list
    // forms) and the headers with the filler column.
    void finishColumns(const omObject *lookupObject);

    // Filling.
    struct fillState
    {
        QHash<QString, QString> paths;
        QHash<QString, QPixmap> cache;
        int rowHeight = 0;
        // Whether rows take their Paint colour; a row refilled alone keeps the plain one.
        bool colourRows = false;
        // The colours found in this fill by the rows' Paint data: rows alike are alike.
        QHash<QStringList, QString> colours;
        // Each column's text alignment, asked once a fill.
        QVector<QVariant> alignments;
    };
    // The rows of a list answer; false when it is not one (then nothing changes).
    static bool answerRows(const QString &answer, QStringList *rows);
    // Rebuilds the table (or, for a single-file object, the file values) from the rows and
    // selects the row of recIdToSelect, else the first; tells which rows were accepted.
    // hintItems: Hint columns get empty items instead of buttons.
    QList<bool> fillTable(const QStringList &rows, int recIdToSelect, bool hintItems);
    int rowHeight() const;
    // The project's images by lower-cased base name without its leading "~".
    QHash<QString, QString> pictureMap() const;
    QPixmap picture(const QString &text, fillState *state) const;
    // A row's cells; false when the row has the wrong length (it stays empty).
    bool fillRow(int row, const QString &line, int recIdToSelect, fillState *state, bool hintItems);
    // The item of one cell on the background given, or null for a cell left without one.
    QTableWidgetItem *makeItem(int column, const QString &value, int rowRecId,
                               const QString &background, fillState *state) const;
    void finishFill();
    void updatePaging();
    // What the subclasses add to the row fill.
    virtual void hintCell(int row, int column, omField *hint, int rowRecId);
    virtual void itemMade(QTableWidgetItem *item, const QString &value) const;
    virtual void extraValues(int rowRecId, const QStringList &values, int *next);
    virtual void enableRowButtons(bool hasRows) = 0;

    windowHost *mainWindow;
    const omForm *form = nullptr;
    const omObject *listObject = nullptr;
    QTableWidget *table = nullptr;
    QListWidget *files = nullptr;
    QWidget *modalTop = nullptr;
    QFrame *framePaging = nullptr;
    QLabel *labelRecCount = nullptr;
    ContextMenu *listMenu = nullptr;

    QList<omField *> columnFields;
    QMap<int, QString> imageColumns;
    QMap<int, int> fixedWidths;
    std::unique_ptr<paintRules> paint;
    QList<int> fileFieldIds;
    QMultiHash<int, QPair<int, QString>> fileValues;
    fileListCore *fileCore = nullptr;
    bool filling = false;
};
