#pragma once

#include "core/enums.h"
#include "core/requestengine.h"
#include "engine/sqlclause.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

class QSqlQuery;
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
    // How long a batch that saved records waits before it answers; 250 ms unless set.
    void SetWritePause(int milliseconds);

    // Pieces of page requests as the page handlers pass them around. One step of a column
    // chain: an object and one of its fields.
    struct columnStep
    {
        int objectId;
        int fieldId;
    };
    using columnChain = QList<columnStep>;

    // The rows of a page: record ids, and the cells in the order of the request's columns.
    struct pageRows
    {
        QStringList recordIds;
        QVector<QStringList> grid;
    };

private:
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
    bool fillChainedColumns(const QList<columnChain> &columns, pageRows *rows);

    // Table and balance-card pages ("T", "C"), and what they share with the list page.
    struct pageQuery
    {
        const omObject *object = nullptr;
        QList<columnChain> columns;
        int positionFlag = -1;
        int positionRecordId = -1;
        sqlClause where;
        sqlClause tail;
    };
    bool preparePage(const QString &table, const QString &columns, const QString &filter,
                     const QString &sort, pageQuery *page);
    QString LoadTable(const QString &view, const QStringList &fields);
    QString LoadCard(const QString &view, const QStringList &fields);
    QStringList tableHeaders(const QString &request) const;
    bool parseColumns(const QStringList &items, const QString &stepSeparator,
                      const QString &partSeparator, const omObject *object,
                      QList<columnChain> *columns);
    bool parseTotals(const QString &text, const omObject *object, const QString &table,
                     QStringList *sums);
    bool readTotals(const QString &table, const QStringList &sums, const sqlClause &where,
                    QString *totals);

    // Record writes (codes 9, 10, 11 and 24). Each writes in one transaction.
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
    QString AddRecord(const QString &table, const QString &items, const QString &backLinks);
    QString EditRecord(const QString &table, int recordId, const QString &items,
                       const QString &backLinks);
    QString saveRecord(const QString &table, std::optional<int> editedId, const QString &items,
                       const QString &backLinks);
    QString DelRecords(const QString &table, const QString &ids, const QString &backLinks,
                       const QString &linkRows);
    QString DelSubRecord(int objectId, const QString &table, int rowId);
    void deleteRecordFiles(int recordId);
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

    // Filter and ordering SQL. Each returns false when the request names something the model
    // does not have or holds an operator, direction or number that is not one of the fixed
    // ones; the request is then refused and nothing runs.
    bool processFilters(const QString &filter, int *positionFlag, int *positionRecordId,
                        const QString &table, sqlClause *condition) const;
    bool getFilterStatement(Enums::FieldType type, int fieldId, const QString &value,
                            const QString &table, sqlClause *condition) const;
    bool getWhereOrderByStr(const QString &table, const QString &sort, const sqlClause &where,
                            sqlClause *tail) const;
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

    // The values of one field for the given record ids, keyed by record id as text.
    static bool lookupValues(const QSqlDatabase &db, int objectId, int fieldId,
                             const QStringList &ids, QHash<QString, QString> *values);
    // Runs of three or more double quotes in a stored text as two.
    static QString reduceQuotes(QString value);

    // Names checked against the model: only these reach SQL text.
    const omObject *tableObject(const QString &table) const;
    const omObject *listObject(int objectId) const;
    const omObject *listObject(const QString &objectId) const;
    static bool isColumn(const omObject *object, int fieldId);
    static bool isColumn(const omObject *object, const QString &fieldId);

    // Tells the asker about a failure under the negative of the code being served.
    void report(const QString &message) const;
    void answer(int code, const QString &text) const;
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
    // Set by a save; the batch pauses once before it answers.
    bool writePauseDue = false;
    int m_writePause = 250;
};
