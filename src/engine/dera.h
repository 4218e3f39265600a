#pragma once

#include "core/enums.h"
#include "core/requestengine.h"
#include "engine/listcountcache.h"
#include "engine/sqlclause.h"
#include "storage/transactionguard.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;
class omFormRes;
class omFormResResField;
class omFormResResFieldCalc;
class omObject;
class projectStructure;

// The local request engine: serves the windows' requests against the open project's database
// and answers through the responder it is handed, never to a window. Failures are answered
// with the negative request code and the message as text; a page that fails inside a batch
// is reported that way and keeps an empty place in the batch's answer.
class Dera : public QObject, public requestEngine
{
    Q_OBJECT
public:
    using DatabaseProvider = std::function<QSqlDatabase()>;

    // The structure is not owned and must outlive the engine; the provider hands the working
    // connection of the open project, opened on demand.
    Dera(const projectStructure *structure, DatabaseProvider database, QObject *parent = nullptr);
    ~Dera() override;

    void RunBatch(Enums::RCode code, const QStringList &requests,
                  const Responder &respond) override;
    void ProcessRequest(Enums::RCode code, const QByteArray &data,
                        const Responder &respond) override;

    // The debug-log switch, asked before every log line.
    void SetLogSwitch(std::function<bool()> logOn);

    // The progress overlay of a long request (the CSV import); parts left empty do nothing.
    // `update` lets pending events through, so that the title timer and Cancel can act.
    struct progressHooks
    {
        std::function<void()> show;
        std::function<void(const QString &title)> setTitle;
        std::function<void()> update;
    };
    void SetProgressHooks(progressHooks hooks);
    // The date format and the locale of numbers that imported cells are read with; by default
    // those of the utility singleton, else the system's.
    void SetImportFormats(const QString &dateFormat, const QLocale &locale);

public slots:
    // Puts the import counter into the progress title while an import reads its file.
    void importProgressTimeout();
    // Stops the import before its next record; what it read is not written.
    void importProgressCanceled();

public:
    // Pieces of page requests as the page handlers pass them around. One step of a column
    // chain: an object and one of its fields, and the step's table when it is not "t<object>"
    // (a link object's records live in the table of the two objects it links).
    struct columnStep
    {
        int objectId;
        int fieldId;
        QString table;
    };
    using columnChain = QList<columnStep>;

    // The rows of a page: record ids, and the cells in the order of the request's columns.
    struct pageRows
    {
        QStringList recordIds;
        QVector<QStringList> grid;
        // The cells of each row joined, and the rows joined.
        QString joined(const QString &cellSeparator, const QString &rowSeparator) const;
    };

private:
    // An answer kept back until the batch's writes are committed.
    struct heldAnswer
    {
        int code;
        QByteArray data;
        int number;
    };
    static bool sharesTransaction(Enums::RCode code);
    bool serveBatchRequest(const QStringList &fields, QString *answer);
    bool servePage(const QStringList &fields, QString *answer);

    // Pages (view codes "L", "SL" and "D").
    QString LoadList(const QString &view, const QStringList &fields);
    QString LoadDetail(const QString &view, const QString &columns);
    bool parseListColumns(const QString &text, const omObject *object, QList<columnChain> *columns);
    bool readOrderedIds(const QString &table, const sqlClause &tail,
                        std::optional<qlonglong> stopAt, QVector<qlonglong> *ids);
    bool readPage(const QString &table, const QList<columnChain> &columns, const sqlClause &tail,
                  int pageSize, int offset, pageRows *rows);
    bool readRecords(const QString &table, const QList<columnChain> &columns,
                     const QVector<qlonglong> &ids, pageRows *rows);
    bool fillChainedColumns(const QString &table, const QList<columnChain> &columns,
                            pageRows *rows);

    // Table and balance-card pages ("T", "C"), and what they share with the list page.
    struct pageQuery
    {
        const omObject *object = nullptr;
        QList<columnChain> columns;
        int positionFlag = -1;
        int positionRecordId = -1;
        sqlClause where;
        sqlClause tail;
        bool sorted = false;
        // The column sums of the totals list, when the request has one.
        QStringList sums;
    };
    bool preparePage(const QString &table, const QString &columns, const QString &filter,
                     const QString &sort, const QString *totals, pageQuery *page);
    // A paging string "size||,offset": the page size (0 without paging), the offset of the
    // page's first row and its number from 1. Both false after telling the failure.
    struct pageSpan
    {
        int size = 0;
        int offset = 0;
        int number = 1;
    };
    bool parsePaging(const QString &text, pageSpan *span);
    // The records of the table that pass the condition; false after telling the failure.
    bool countRecords(const QString &table, const sqlClause &where, int *count);
    QString LoadTable(const QString &view, const QStringList &fields);
    QString LoadCard(const QString &view, const QStringList &fields);
    QStringList tableHeaders(const QString &request) const;
    bool parseColumns(const QStringList &items, const QString &stepSeparator,
                      const QString &partSeparator, const omObject *object,
                      QList<columnChain> *columns);
    bool parseTotals(const QString &text, const omObject *object, const QString &table,
                     QStringList *sums);
    bool appendTotals(const QString &table, const pageQuery &page, QStringList *answerParts);

    // Record writes (codes 9, 10, 11 and 24). Each writes in one transaction, or in a savepoint
    // of the batch's transaction.
    struct fieldValue
    {
        int fieldId;
        QString value;
    };
    struct backLink
    {
        int objectId;
        int fieldId;
        QVariant recordId;
        bool cleared;
    };
    bool serveWrite(const QStringList &fields, QString *answer);
    TransactionGuard::nesting writeNesting() const;
    QString AddRecord(const QString &table, const QString &items, const QString &backLinks);
    QString EditRecord(const QString &table, int recordId, const QString &items,
                       const QString &backLinks);
    QString saveRecord(const QString &table, std::optional<int> editedId, const QString &items,
                       const QString &backLinks);
    QString DelRecords(const QString &table, const QString &ids, const QString &backLinks,
                       const QString &linkRows);
    QString DelSubRecord(int objectId, const QString &table, int rowId);
    // Records of one object that a deletion takes away.
    struct deletionSet
    {
        const omObject *object;
        QVector<qlonglong> ids;
    };
    struct recordRef
    {
        int objectId;
        qlonglong recordId;
    };
    bool deleteRecords(QSqlQuery &query, const QVector<deletionSet> &asked,
                       QVector<recordRef> *deleted);
    // Moves the attached-file folders of deleted records to the trash; in a batch, once the
    // batch's transaction is committed.
    void moveRecordFoldersOnCommit(const QVector<recordRef> &records);
    void moveRecordFolders(const QVector<recordRef> &records);
    QString writeTable(const QString &sent) const;
    bool parseItems(const QString &items, const omObject *object, QList<fieldValue> *values) const;
    QList<backLink> parseBackLinks(const QString &text, const omObject *saved) const;
    bool writeBackLinks(QSqlQuery &query, const QList<backLink> &links, qlonglong savedId);
    bool isBackLinkField(const QString &objectId, const QString &fieldId, int savedObjectId,
                         int *linkedObjectId, int *linkedFieldId) const;
    QString deletionFailed() const;

    // Single codes 8, 30 and 26.
    void GetFilterData(const QByteArray &data);
    void GetTagsList(const QByteArray &data);
    void CalcSum(const QByteArray &data);

    // Result forms: pages (27 and 28) and the data of office documents (29 and 33).
public:
    // Why a result-form computation stopped; each request words and reports it its own way.
    enum class resultError {
        None,
        Path,
        SourceObject,
        LinkField,
        LinkPath,
        Database,
        ConditionText,
        Operand,
        PathToOperand,
        DateField,
        PathToDateField,
        Period,
        FormulaOperand,
        ColumnName,
        PostConditionOperand,
        PostConditionValue,
    };
    // Where the cells that post-conditions compare lie in a work-table row.
    struct postConditionCells
    {
        int firstResultCell;      // the first result column
        QStringList operandNames; // the columns a condition value may name in brackets
        int firstOperandCell;     // the cell of the first of them
        QStringList names;        // the name of every cell
        bool namedValues;         // a value in brackets names a cell; otherwise only numbers
    };
    // The record a batch's pages have made current so far; -1 for none.
    int CurrentRecordId() const { return currentRecordId; }

private:
    struct resultSum;
    QString LoadListResult(const QStringList &fields);
    QString LoadListResultPostCond(const QStringList &fields);
    void ExportOfficeListResult(const QByteArray &data);
    void ExportOfficeListResultPostCond(const QByteArray &data);
    void exportOfficeResult(const QByteArray &data, bool postConditions);
    QString resultPage(const QStringList &fields, bool postConditions);
    const omFormRes *resultForm(const QString &formId) const;
    // Fills one cell of every row with the value the path reaches from the row's record.
    resultError fillPathColumn(const columnChain &path, pageRows *table, int cell);
    resultError resultTotalsPass(const omFormRes *form, const QList<columnChain> &columns,
                                 const QStringList &names, const sqlClause &where,
                                 const QString &date, const QString &period,
                                 QStringList *resultTotals, QStringList *postTotals);
    // Sums of linked records into the result cells from firstCell on; narrowed sums only
    // the records that link to the table's rows. With a list, the totals of the totalled
    // columns over those records go to it as well.
    resultError calcResultColumns(const omFormRes *form, pageRows *table, int firstCell,
                                  bool narrowed, const QString &date, const QString &period,
                                  QStringList *totals = nullptr);
    // The totals of the totalled columns over the records that link to the ids.
    resultError calcResultTotals(const omFormRes *form, const QStringList &ids, const QString &date,
                                 const QString &period, QStringList *totals);
    // What one calculation of a result column sums: for each record that has linked records,
    // its row and their sum, in the order of the keys they are grouped by; and the sum over
    // every record.
    struct calcSum
    {
        int column = -1;
        double sign = 1;
        QVector<QPair<int, double>> rows;
        double total = 0;
    };
    // The calculations of the result columns (with totalledOnly, of the totalled ones), in
    // the form's order, over the records that link to the ids; one pass over each source
    // table and link. The sums are exact, so they do not depend on the order of the records.
    // byRow false leaves the rows out and gives the totals only.
    resultError sumCalculations(const omFormRes *form, const QStringList &ids, bool narrowed,
                                bool totalledOnly, bool byRow, const QString &date,
                                const QString &period, QVector<calcSum> *sums);
    // The totals of the totalled columns from their calculations' totals.
    static QStringList columnTotals(const omFormRes *form, const QVector<calcSum> &sums);
    // The final calculations of every row; operands are written with operandDecimals, or
    // with each column's own decimals when it is -1. Totals only when a list is given.
    resultError calcPostCalcs(const omFormRes *form, pageRows *table, const QStringList &names,
                              int operandDecimals, QStringList *totals) const;
    // Drops the rows that fail the post-conditions on result columns, or on final
    // calculations; the ids of dropped rows go to the list when one is given.
    resultError applyPostConditions(const omFormRes *form, bool finalColumns,
                                    const postConditionCells &cells, pageRows *table,
                                    QStringList *dropped) const;
    // The table, grouping and conditions of one calculation.
    resultError prepareSum(const omFormRes *form, const omFormResResField &column,
                           const omFormResResFieldCalc &calc, const QString &idList, bool narrowed,
                           const QString &date, const QString &period, resultSum *sum);
    resultError throughLinks(const omObject *source, const QString &name, int objectId,
                             const sqlClause &term, resultError noPath, sqlClause *condition) const;
    // Steps of a path, each an object id, the separator and a field id; false for a step that
    // is not two numbers.
    static bool parsePath(const QStringList &steps, const QString &separator, columnChain *chain);
    // Record ids as integers joined with ","; texts that are no integer are left out.
    static QString idListText(const QStringList &ids);
    // A number in fixed notation with the decimals; a zero is never written with a sign.
    static QString fixedNumber(double value, int decimals);

    // Filter and ordering SQL. Each returns false when the request names something the model
    // does not have or holds an operator, direction or number that is not one of the fixed
    // ones; the request is then refused and nothing runs.
    bool processFilters(const QString &filter, int *positionFlag, int *positionRecordId,
                        const QString &table, sqlClause *condition) const;
    bool getFilterStatement(Enums::FieldType type, int fieldId, const QString &value,
                            const QString &table, sqlClause *condition) const;
    // Without a valid sort the records come in the order of their ids; sorted tells which.
    bool getWhereOrderByStr(const QString &table, const QString &sort, const sqlClause &where,
                            sqlClause *tail, bool *sorted = nullptr) const;
    bool fieldLinkStatement(const QString &value, const QString &table, sqlClause *condition) const;

    // Record-card data (codes 6 and 25), composite fields from child records (34), hint texts
    // (42), SMS gateway data and results (39, 40) and macro queries (43).
    QString LoadModal(Enums::RSubCode subCode, const QString &table, const QString &payload);
    QString loadModalUsual(const QString &table, const QString &payload);
    QString loadModalHidden(const QString &table, const QString &payload);
    QString loadModalValues(Enums::RSubCode subCode, const QString &table, const QString &payload);
    QString loadModalAutogen(const QString &table, const QString &payload);
    QString loadModalOLArea(const QString &payload);
    QString loadModalOLArea2(const QString &payload);
    QString loadModalOLDefaults(const QString &payload);
    QString loadModalOLDefaults2(const QString &payload);
    QString loadModal_PassParams(const QString &payload);
    QString loadModalChain(Enums::RSubCode subCode, const QString &payload);
    QString loadModalAutofit(const QString &payload);
    QString loadModalUnique(const QString &payload);
    QString loadModalFormulas_FieldLink(int subCode, const QString &payload);
    // Walks a chain of "object||+field" steps from a record; false when a step is malformed.
    // A link that leads nowhere goes on with missingLink; an empty value ends it empty.
    bool walkChain(const QStringList &steps, const QString &startId, int missingLink,
                   QString *value);
    // The field of one record: false when the read failed or found no row.
    bool readField(int objectId, int fieldId, const QVariant &recordId, QString *value);
    // The answer of a record-card loader, and its refusal of a payload.
    static QString modalAnswer(int subCode, const QString &data);
    static QString modalRefusal(const QString &message);
    QString GetFieldHint(const QStringList &fields);
    QString SMSResult(const QString &table, const QString &recordId, const QString &items);
    void CompositeByChild(const QByteArray &data);
    bool composeFromChildren(const QStringList &fields, QString *failure);
    void SMSGateParams(const QByteArray &data);
    void MacroDera(const QByteArray &data);

    // The values of one field of a table for the given record ids, keyed by record id as text;
    // the table is one the model checked.
    static bool lookupValues(const QSqlDatabase &db, const QString &table, int fieldId,
                             const QStringList &ids, QHash<QString, QString> *values);
    // The table a column step reads.
    static QString stepTable(const columnStep &step);
    // Runs of three or more double quotes in a stored text as two.
    static QString reduceQuotes(QString value);

    // Names checked against the model: only these reach SQL text.
    const omObject *tableObject(const QString &table) const;
    const omObject *listObject(int objectId) const;
    const omObject *listObject(const QString &objectId) const;
    static bool isColumn(const omObject *object, int fieldId);
    static bool isColumn(const omObject *object, const QString &fieldId);

    // CSV import (13) and export (14), office-document data (15 to 18).
    QString ImportCSV(const QStringList &fields);
    void ExportCSV(const QByteArray &data);
    struct exportCursor;
    bool readExportColumns(const QString &text, const omObject *object, exportCursor *cursor);
    bool readExportRows(exportCursor *cursor, qlonglong offset, qlonglong count);
    void ExportOffice(const QByteArray &data);
    void ExportOfficeList(const QByteArray &data);
    void ExportOfficeChildList(const QByteArray &data);
    void ExportOfficeFilters(const QByteArray &data);
    bool officeRecord(const QString &objectId, const QString &recordId, const QString &list,
                      QString *answerItems);
    bool officeList(const QString &objectId, const QString &table, const QString &list,
                    const QString &filter, const QString &sort, bool child, QString *answerItems);
    QString importDateFormat() const;
    QLocale importLocale() const;
    void progressUpdate();
    friend class csvImport;

    // Tells the asker about a failure under the negative of the code being served.
    void report(const QString &message) const;
    void answer(int code, const QString &text) const;
    void answerUtf8(int code, const QByteArray &text) const;
    void log(const QString &line) const;
    QSqlDatabase db() const { return m_database(); }

    const projectStructure *m_structure;
    DatabaseProvider m_database;
    std::function<bool()> m_logOn;

    // State of the request being served; saved and restored around every call, so a request
    // that arrives while a message box of another one is open cannot disturb it.
    Enums::RCode currentCode = Enums::RC_None;
    const Responder *currentResponder = nullptr;
    int currentObjectId = -1;
    int currentRecordId = -1;
    // Whether the batch being served holds a transaction that its writes nest in.
    bool batchTransaction = false;
    // The folders of the records its deletions took, moved once it is committed.
    QVector<recordRef> batchFolders;

    // The import's progress title and cancelling.
    progressHooks m_progress;
    QElapsedTimer m_progressThrottle;
    QString importTitleFormat;
    QString importCounter;
    QString importCounter2;
    bool importCanceled = false;
    QString m_importDateFormat;
    std::optional<QLocale> m_importLocale;
    // The list being exported, kept while its chunks follow one another: its ordered record
    // ids and the rows read ahead, so no chunk counts or skips the records before it again.
    std::shared_ptr<exportCursor> m_exportCursor;
    // Counts of lists, so paging through one list counts its records once.
    listCountCache m_counts;
};
